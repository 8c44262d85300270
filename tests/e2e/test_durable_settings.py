"""Killing the launcher while it saves never leaves a partial settings file."""

import os
import random
import signal
import time
import unittest

from vorthane_e2e import LauncherTestCase

# A large file, so that saving takes long enough to be interrupted.
OLD = (b"[Launcher]\r\nDevCommentary=1\r\n\r\n[Journal]\r\n" +
       b"".join(b"entry%d=an old line of the journal\r\n" % i for i in range(200_000)))


class DurableSettingsTest(LauncherTestCase):

    def play_and_time(self):
        self.game.write("vor-launcher.ini", OLD)
        launcher = self.start()
        launcher.main_window()
        started = time.monotonic()
        launcher.press_play()
        launcher.wait_for_exit()
        return time.monotonic() - started

    def test_killed_while_saving_leaves_the_old_or_the_new_file(self):
        self.game.add_recording_engine()
        duration = self.play_and_time()
        new = self.game.read("vor-launcher.ini")
        self.assertNotEqual(new, OLD)

        random.seed(20261213)
        outcomes = {"old": 0, "new": 0}
        for _ in range(12):
            self.game.write("vor-launcher.ini", OLD)
            launcher = self.start()
            window = launcher.main_window()
            launcher.xdotool("windowfocus", "--sync", window)
            time.sleep(0.2)
            launcher.xdotool("key", "space")
            time.sleep(random.uniform(0, duration))
            os.kill(launcher.process.pid, signal.SIGKILL)
            launcher.process.wait()
            content = self.game.read("vor-launcher.ini")
            self.assertIn(content, (OLD, new), "the settings file is partial")
            outcomes["old" if content == OLD else "new"] += 1
        print(f"\nkilled while saving: {outcomes}")


if __name__ == "__main__":
    unittest.main()
