"""A distributor renames the engine by overwriting the field in the executable."""

import unittest

from vorthane_e2e import DATA_FIELD, ENGINE_FIELD, LauncherTestCase


class PatchedExecutableTest(LauncherTestCase):

    def test_patched_names_reach_the_engine_command(self):
        self.game.patch_name(ENGINE_FIELD, b"my engine")
        self.game.patch_name(DATA_FIELD, b"ashen.pk3")
        engine = self.game.add_recording_engine("my engine")

        launcher = self.start("+developer", "1")
        launcher.press_play()
        self.assertEqual(launcher.wait_for_exit(), 0)
        arguments, _ = self.game.engine_record()
        self.assertEqual(arguments, [str(engine), "-iwad", "ashen.pk3",
                                     "+set", "vor_devcomswitch", "0", "+developer", "1"])

    def test_engine_name_in_utf8(self):
        name = "spiel-ü.exe"
        self.game.patch_name(ENGINE_FIELD, name.encode())
        engine = self.game.add_recording_engine(name)

        launcher = self.start()
        launcher.press_play()
        self.assertEqual(launcher.wait_for_exit(), 0)
        arguments, _ = self.game.engine_record()
        self.assertEqual(arguments[0], str(engine))


if __name__ == "__main__":
    unittest.main()
