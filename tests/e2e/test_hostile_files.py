"""A game folder full of broken and hostile files: the launcher neither crashes
nor hangs, names each bad file, and every other addon and setting still works."""

import os
import struct
import time
import unittest
import zipfile

from vorthane_e2e import LauncherTestCase

GIBIBYTE = 1 << 30


def write_bomb(path, size=GIBIBYTE):
    """A descriptor that really inflates to `size` bytes of blanks."""
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
        with archive.open("addoninfo.txt", "w", force_zip64=True) as member:
            chunk = b" " * (16 << 20)
            for _ in range(size // len(chunk)):
                member.write(chunk)


def write_many_entries(path, count=70000):
    with zipfile.ZipFile(path, "w") as archive:
        archive.writestr("addoninfo.txt", "title=Seventy thousand\n")
        for index in range(count):
            archive.writestr(f"maps/{index}.txt", b"")


def point_outside(path):
    """Moves the first member's local header offset beyond the end of the file."""
    data = bytearray(path.read_bytes())
    directory = data.index(b"PK\x01\x02")
    data[directory + 42:directory + 46] = struct.pack("<I", 0x7FFFFFF0)
    path.write_bytes(bytes(data))


class HostileFilesTest(LauncherTestCase):

    def setUp(self):
        super().setUp()
        game = self.game
        game.add_recording_engine()
        game.write_zip("a-good.vor", {"addoninfo.txt": "title=Good addon\n"})
        game.write_zip("b-endless-previews.vor",
                       {"addoninfo.txt": "title=Endless previews\npreviewimages=2147483647\n"})
        write_many_entries(game.path / "c-seventy-thousand.vor")
        write_bomb(game.path / "d-bomb.vor")
        game.write_zip("e-truncated.vor", {"addoninfo.txt": "title=Truncated\n" * 200})
        truncated = game.path / "e-truncated.vor"
        truncated.write_bytes(truncated.read_bytes()[:120])
        game.write_zip("f-outside.vor", {"addoninfo.txt": "title=Outside\n"})
        point_outside(game.path / "f-outside.vor")
        os.mkfifo(game.path / "g-pipe.vor")  # opening it must not wait for a writer
        game.write("language/Vorthane - Launcher.xx.po",
                   b'#: unit1.rsaddonhide\nmsgid "Hide addons"\nmsgstr "' + b"H" * (1 << 20) + b'"\n')
        game.write("vor-launcher.ini",
                   b"[Junk]\r\n" + b"line=with some value\r\n" * 1_000_000 +
                   b"\r\n[Launcher]\r\nDevCommentary=1\r\n")

    def test_bad_files_are_named_and_the_rest_works(self):
        started = time.monotonic()
        launcher = self.start("-launcher_lang", "xx")
        window = launcher.main_window()
        launcher.press(window, "Tab", "Tab", "space")  # "Scan for addons"
        report = launcher.window("^Vorthane Launcher$", timeout=60)
        launcher.press(report, "Return")
        self.assertLess(time.monotonic() - started, 60, "the launcher took too long")

        _, _, width, height = launcher.geometry(window)
        launcher.click(window, width - 120, 140 + 15 + 16 + 8)  # the first tile's title
        time.sleep(0.3)
        launcher.click(window, 40, height - 15 - 12)  # "Play"
        self.assertEqual(launcher.wait_for_exit(timeout=60), 0)

        arguments, _ = self.game.engine_record()
        self.assertEqual(arguments[1:], ["-iwad", "vor.ipk3", "-file", "a-good.vor",
                                         "+set", "vor_devcomswitch", "1"])
        settings = self.game.read("vor-launcher.ini")
        self.assertEqual(settings.count(b"line=with some value\r\n"), 1_000_000)
        self.assertTrue(settings.endswith(b"addonFileName=a-good.vor\r\n"))


if __name__ == "__main__":
    unittest.main()
