"""A repository in a folder whose path the build tools cannot take (CMake
fails on a double quote, Qt's resource compiler on an ampersand): the demo
script says so before it sets up or builds anything."""

import os
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

from vorthane_e2e import DEFAULT_TIMEOUT, REPOSITORY


class DemoFolderPathTest(unittest.TestCase):

    def test_demo_script_refuses_a_path_the_build_cannot_take(self):
        for name in ('say "hello"', "Tom & Jerry"):
            with self.subTest(name):
                # A copy with only what the check needs: were the script to go
                # on, it would find no setup script, and build nothing here.
                parent = Path(tempfile.mkdtemp(prefix="vorthane-demo-"))
                self.addCleanup(shutil.rmtree, parent)
                folder = parent / name
                (folder / "scripts").mkdir(parents=True)
                for script in ("run-demo.sh", "cmake-presets.sh"):
                    shutil.copy2(REPOSITORY / "scripts" / script, folder / "scripts" / script)
                before = sorted(folder.rglob("*"))
                result = subprocess.run(
                    [str(folder / "scripts" / "run-demo.sh")], capture_output=True, text=True,
                    env={**os.environ, "QT_QPA_PLATFORM": "offscreen"}, timeout=DEFAULT_TIMEOUT)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertEqual(
                    result.stderr,
                    f"run-demo.sh cannot build in {folder}: CMake and Qt's resource compiler "
                    "take no \" or & in a folder's path. Move the folder, or clone the "
                    "repository, to a path without them.\n")
                self.assertEqual(sorted(folder.rglob("*")), before)


if __name__ == "__main__":
    unittest.main()
