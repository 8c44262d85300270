"""An entry of the load order dragged down with the mouse lands at the drop line."""

import time
import unittest

from vorthane_e2e import LauncherTestCase

DIALOG = "^Vorthane: select multiple addons$"
# The load-order list's left part, in the dialog at its opening size: right
# of the list's frame, left of its centred caption.
TITLE_COLUMNS = range(280, 335)


def text_bands(rows):
    """The vertical centres of the lines of light text (the launcher's own
    palette is dark) in these pixel rows: a row counts when some but not
    most of its pixels are light (a frame line is alike all along)."""
    centres, start = [], None
    for y, row in enumerate(rows + [[]]):
        light = sum(1 for x in TITLE_COLUMNS if x < len(row) and sum(row[x]) > 3 * 150)
        if 0 < light < len(TITLE_COLUMNS) // 2:
            start = y if start is None else start
        elif start is not None:
            centres.append((start + y - 1) // 2)
            start = None
    return centres


class LoadOrderDragTest(LauncherTestCase):

    def setUp(self):
        super().setUp()
        self.game.add_recording_engine()
        for name in "abcd":
            self.game.write_zip(f"{name}.vor", {"addoninfo.txt": f"title=Drag {name.upper()}\n",
                                                "gameinfo.txt": f"load = {name}.pk3\n"})
        self.game.write("vor-launcher.ini", b"[Launcher]\nLaunchWithAddon=1\naddonTitle=x\n"
                                            b"addonFileName=a.vor:b.vor:c.vor:d.vor\n")

    def test_first_entry_dragged_onto_the_upper_half_of_the_third_goes_before_it(self):
        launcher = self.start()
        window = launcher.main_window()
        launcher.press(window, "Tab", "Tab", "Tab", "space")  # "Select multiple addons"
        dialog = launcher.window(DIALOG)
        time.sleep(0.5)
        _, _, _, height = launcher.geometry(dialog)
        # The caption "Load order:" lies right of the columns, the end-of-list
        # entry is blank, the buttons lie in the lower half.
        rows = text_bands(launcher.pixels(dialog, 0, height // 2))
        self.assertEqual(len(rows), 4, f"the four titles' lines, found at {rows}")
        row_height = rows[1] - rows[0]
        x = TITLE_COLUMNS.start + 10
        # A quarter of a row below where the second entry ends and the third begins.
        upper_half_of_third = (rows[1] + rows[2]) // 2 + row_height // 4

        left, top, _, _ = launcher.geometry(dialog)
        launcher.xdotool("mousemove", "--sync", str(left + x), str(top + rows[0]))
        launcher.xdotool("mousedown", "1")
        # In steps, as a hand moves; the toolkit's drag holds the pointer, so
        # no move waits for the X server to report it.
        for step in range(1, 11):
            y = rows[0] + (upper_half_of_third - rows[0]) * step // 10
            launcher.xdotool("mousemove", str(left + x), str(top + y))
            time.sleep(0.05)
        time.sleep(0.2)
        launcher.xdotool("mouseup", "1")
        time.sleep(0.3)

        launcher.press(dialog, "Tab", "space")  # from the load order to "Apply"
        time.sleep(0.5)
        launcher.press(window, "shift+Tab", "shift+Tab", "shift+Tab", "space")  # "Play"
        self.assertEqual(launcher.wait_for_exit(), 0)
        self.assertIn(b"addonFileName=b.vor:a.vor:c.vor:d.vor\r\n",
                      self.game.read("vor-launcher.ini"))
        arguments, _ = self.game.engine_record()
        self.assertEqual(arguments[1:], ["-iwad", "vor.ipk3", "-file",
                                         "b.pk3", "a.pk3", "c.pk3", "d.pk3",
                                         "+set", "vor_devcomswitch", "0"])


if __name__ == "__main__":
    unittest.main()
