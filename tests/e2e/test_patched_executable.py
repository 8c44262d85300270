"""A distributor renames the engine by overwriting the field in the executable."""

import unittest

from vorthane_e2e import LauncherTestCase

ENGINE_FIELD = b"vor.exe:PADDINGPADDINGPADDINGPADDINGFORYOURHEXEDITMODIFICATIONS"
DATA_FIELD = b"vor.ipk3:PADDINGPADDINGPADDINGPADDINGFORYOURHEXEDITMODIFICATIONS"


def patched(field: bytes, name: bytes) -> bytes:
    replacement = name + b":" + field[len(name) + 1:]
    assert len(replacement) == len(field)
    return replacement


class PatchedExecutableTest(LauncherTestCase):

    def test_patched_names_reach_the_engine_command(self):
        executable = self.game.launcher.read_bytes()
        self.assertEqual(executable.count(ENGINE_FIELD + b"\0"), 1)
        self.assertEqual(executable.count(DATA_FIELD + b"\0"), 1)
        executable = executable.replace(ENGINE_FIELD, patched(ENGINE_FIELD, b"my engine"))
        executable = executable.replace(DATA_FIELD, patched(DATA_FIELD, b"ashen.pk3"))
        self.game.launcher.write_bytes(executable)
        engine = self.game.add_recording_engine("my engine")

        launcher = self.start("+developer", "1")
        launcher.press_play()
        self.assertEqual(launcher.wait_for_exit(), 0)
        arguments, _ = self.game.engine_record()
        self.assertEqual(arguments, [str(engine), "-iwad", "ashen.pk3",
                                     "+set", "vor_devcomswitch", "0", "+developer", "1"])

    def test_engine_name_in_utf8(self):
        name = "spiel-ü.exe"
        executable = self.game.launcher.read_bytes()
        self.game.launcher.write_bytes(
            executable.replace(ENGINE_FIELD, patched(ENGINE_FIELD, name.encode())))
        engine = self.game.add_recording_engine(name)

        launcher = self.start()
        launcher.press_play()
        self.assertEqual(launcher.wait_for_exit(), 0)
        arguments, _ = self.game.engine_record()
        self.assertEqual(arguments[0], str(engine))


if __name__ == "__main__":
    unittest.main()
