"""Addons whose preview images would inflate to hundreds of megabytes: one
deflated record of 200 MB named by six preview members, and one 200 MB
picture member. The launcher reads none of them, stays small and answers, and
the preview of an ordinary addon still opens."""

import struct
import time
import unittest
import zipfile

from vorthane_e2e import LauncherTestCase
from vorthane_e2e.pictures import png

HUGE = 200 << 20
# The largest memory the launcher may have held; a single 200 MB member read
# into memory would pass it.
PEAK_LIMIT = 150 << 20
FIRST_TITLE_FROM_TOP = 140 + 15 + 16 + 8  # the banner, the panel's gap, the tile's top


def write_huge_preview(path, title, images, aliases=()):
    """A picture padded to HUGE bytes (a decoder stops at its end), as
    "preview/1.jpg"; each of `aliases` names that same record."""
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
        with archive.open("preview/1.jpg", "w") as member:
            picture = png(300, 200)
            member.write(picture)
            chunk = bytes(16 << 20)
            left = HUGE - len(picture)
            while left:
                member.write(chunk[:min(left, len(chunk))])
                left -= min(left, len(chunk))
        archive.writestr("addoninfo.txt", f"title={title}\npreviewimages={images}\n")
    if aliases:
        data = bytearray(path.read_bytes())
        start = data.index(b"PK\x01\x02")
        name_length, extra_length, comment_length = struct.unpack_from("<HHH", data, start + 28)
        first = bytes(data[start:start + 46 + name_length + extra_length + comment_length])
        copies = b"".join(first[:46] + alias + first[46 + len(alias):] for alias in aliases)
        data[start + len(first):start + len(first)] = copies
        # The end record follows the directory: more entries, a longer directory.
        end = data.rindex(b"PK\x05\x06")
        on_disk, total, size = struct.unpack_from("<HHI", data, end + 8)
        struct.pack_into("<HHI", data, end + 8, on_disk + len(aliases), total + len(aliases),
                         size + len(copies))
        path.write_bytes(bytes(data))


def peak_memory(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) * 1024
    raise AssertionError("no peak memory in the process status")


class HugePreviewsTest(LauncherTestCase):

    def setUp(self):
        super().setUp()
        write_huge_preview(self.game.path / "a-six-names.vor", "Six names", 6,
                           [f"preview/{n}.jpg".encode() for n in range(2, 7)])
        write_huge_preview(self.game.path / "b-one-member.vor", "One member", 1)
        self.game.write_zip("c-fine.vor", {
            "addoninfo.txt": "title=Fine\npreviewimages=2\n",
            "preview/1.jpg": png(300, 200), "preview/2.jpg": png(200, 300)})

    def test_huge_previews_are_not_read_and_the_window_answers(self):
        launcher = self.start()
        window = launcher.main_window()
        launcher.press(window, "Tab", "Tab", "space")  # "Scan for addons"
        time.sleep(1.5)
        _, _, width, _ = launcher.geometry(window)
        launcher.click(window, width - 120, FIRST_TITLE_FROM_TOP)  # "Six names"
        launcher.press(window, "Return")
        launcher.press(window, "O", "n", "e")  # on to "One member"
        launcher.press(window, "Return")
        time.sleep(1.2)  # a new search
        launcher.press(window, "F", "i", "n", "e", "Return")
        preview = launcher.window("^Addon preview \\(use arrow keys")
        launcher.press(preview, "Right", "Escape")
        peak = peak_memory(launcher.pid)
        print(f"peak memory of the launcher: {peak >> 20} MB")
        self.assertLess(peak, PEAK_LIMIT)


if __name__ == "__main__":
    unittest.main()
