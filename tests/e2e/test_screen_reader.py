"""What a screen reader finds in the launcher, read through the accessibility
bus: every control it can reach has a name, the selected tile is marked as
such, and the changes a player makes are announced."""

import time
import unittest

from vorthane_e2e import LauncherTestCase
from vorthane_e2e.accessibility_bus import AccessibilityBus, walk
from vorthane_e2e.pictures import png

DIALOG = "^Vorthane: select multiple addons$"
# Roles a player reaches and a screen reader announces by name.
NAMED_ROLES = {"push button", "toggle button", "check box", "combo box", "list item", "menu item",
               "radio button", "page tab"}


def nameless(tree):
    """The showing nodes of the roles above that have no name."""
    return [node for node in walk(tree) if node["role"] in NAMED_ROLES
            and "showing" in node["states"] and not node["name"].strip()]


def focused(tree):
    return [node for node in walk(tree) if "focused" in node["states"]]


class ScreenReaderTest(LauncherTestCase):

    def setUp(self):
        super().setUp()
        self.game.write_zip("kestrel.vor", {
            "addoninfo.txt": "title=Kestrel\ncredits=Ann\ndescription=Cliffs.\npreviewimages=2\n",
            "preview/icon.png": png(64, 48), "preview/1.jpg": png(40, 30),
            "preview/2.jpg": png(30, 40)})
        self.game.write_zip("osprey.vor", {"addoninfo.txt": "title=Osprey\n"})
        self.game.write_zip("plain.vor", {"readme.txt": "no descriptor"})
        self.bus = AccessibilityBus(self.display_server.display)
        self.addCleanup(self.bus.stop)
        self.launcher = self.start(environment_changes=self.bus.launcher_environment())
        self.window = self.launcher.main_window()

    def tree(self):
        return self.bus.tree(self.launcher.pid)

    def wait_for(self, condition):
        return self.bus.wait_for(self.launcher.pid, condition)

    def test_plays_context_menu_and_the_load_order_dialog_are_named(self):
        # Focus starts on "Play"; the menu key opens its menu. A menu is no
        # child of the application: a screen reader hears of its items as
        # they take focus.
        self.wait_for(lambda node: node["name"] == "Play")
        listener = self.bus.listen(self.launcher.pid)
        self.addCleanup(listener.stop)
        self.launcher.press(self.window, "Menu")
        self.launcher.press(self.launcher.window("^Vorthane Launcher$"), "Down")
        listener.wait_for(lambda event: event["type"].endswith("focused") and event["detail"] == 1
                          and event["role"] == "menu item" and event["name"] == "Copy command line")
        self.launcher.press(self.window, "Escape")

        self.launcher.press(self.window, "Tab", "Tab", "Tab", "space")  # "Select multiple addons"
        self.launcher.window(DIALOG)
        self.wait_for(lambda node: node["role"] == "list item" and node["name"] == "Osprey")
        tree = self.tree()
        self.assertEqual(nameless(tree), [])
        arrows = {node["name"] for node in walk(tree) if node["role"] == "push button"
                  and "showing" in node["states"]}
        self.assertLessEqual({"Add", "Remove", "Move up", "Move down", "Apply", "Cancel"}, arrows)

    def test_a_copied_command_line_is_announced(self):
        # Copying changes nothing else on screen: the notice that says so
        # shows as an alert, which a screen reader reads as it appears.
        self.wait_for(lambda node: node["name"] == "Play")
        listener = self.bus.listen(self.launcher.pid)
        self.addCleanup(listener.stop)
        self.launcher.press(self.window, "ctrl+shift+c")
        listener.wait_for(lambda event: event["type"].endswith("showing") and event["detail"] == 1
                          and event["role"] == "alert" and event["name"] == "Command line copied")

    def test_tiles_are_named_reached_by_tab_selected_and_previewed(self):
        self.launcher.press(self.window, "Tab", "Tab", "space")  # "Scan for addons"
        kestrel = self.wait_for(lambda node: node["name"] == "Kestrel"
                                and node["role"] in ("push button", "toggle button")
                                and "showing" in node["states"])
        self.assertIn("Cliffs.", kestrel["description"])
        self.assertNotIn("checked", kestrel["states"])
        self.assertEqual(nameless(self.tree()), [])

        # Tab goes round the whole window and never stops on a nameless control.
        stops = []
        for _ in range(14):
            self.launcher.press(self.window, "Tab")
            deadline = time.monotonic() + 5
            while not (now := focused(self.tree())) and time.monotonic() < deadline:
                time.sleep(0.1)
            self.assertEqual(len(now), 1, f"after {stops}")
            stops.append(now[0]["name"])
            self.assertTrue(now[0]["name"].strip(), f"a nameless {now[0]['role']} after {stops}")
        self.assertIn("Kestrel", stops)
        self.assertIn("Osprey", stops)

        listener = self.bus.listen(self.launcher.pid)
        self.addCleanup(listener.stop)
        x, y, width, height = kestrel["extents"]
        left, top, _, _ = self.launcher.geometry(self.window)
        self.launcher.click(self.window, x - left + width // 4, y - top + height // 2)
        self.wait_for(lambda node: node["name"] == "Kestrel" and "checked" in node["states"])
        others = [node for node in walk(self.tree())
                  if node["name"] in ("Osprey", "plain.vor") and "checked" in node["states"]]
        self.assertEqual(others, [])
        listener.wait_for(lambda event: event["type"].endswith("checked")
                          and event["name"] == "Kestrel" and event["detail"] == 1)
        listener.wait_for(lambda event: event["type"].endswith("accessible-name")
                          and event["name"] == "\"Kestrel\"")

        # The clicked title has focus: Return opens the preview, arrows step through it.
        self.launcher.press(self.window, "Return")
        self.wait_for(lambda node: node["name"] == "Preview 1 of 2" and "showing" in node["states"])
        preview = self.launcher.window("^Addon preview")
        self.launcher.press(preview, "Right")
        self.wait_for(lambda node: node["name"] == "Preview 2 of 2" and "showing" in node["states"])
        self.launcher.press(preview, "Escape")


class ManyTilesScreenReaderTest(LauncherTestCase):
    """Tiles far below the view are not built (but the last, for Tab); a screen
    reader still finds each."""

    def setUp(self):
        super().setUp()
        for index in range(150):
            self.game.write_zip(f"addon-{index:03}.vor", {"readme.txt": "no descriptor"})
        self.bus = AccessibilityBus(self.display_server.display)
        self.addCleanup(self.bus.stop)
        self.launcher = self.start(environment_changes=self.bus.launcher_environment())
        self.window = self.launcher.main_window()

    def test_a_tile_far_below_is_found_by_its_title_and_chosen_from_the_keyboard(self):
        self.launcher.press(self.window, "Tab", "Tab", "space")  # "Scan for addons"
        far = self.bus.wait_for(self.launcher.pid, lambda node: node["name"] == "addon-100.vor"
                                and node["role"] in ("push button", "toggle button"))
        self.assertNotIn("showing", far["states"])
        self.assertNotIn("checked", far["states"])

        # A screen reader's press on it chooses it, and tells it is checked.
        listener = self.bus.listen(self.launcher.pid)
        self.addCleanup(listener.stop)
        self.bus.do_action(self.launcher.pid, "addon-120.vor", "Press")
        listener.wait_for(lambda event: event["type"].endswith("checked")
                          and event["name"] == "addon-120.vor" and event["detail"] == 1)
        listener.wait_for(lambda event: event["type"].endswith("accessible-name")
                          and event["name"] == "\"addon-120.vor\"")

        # From the first title, typing finds another and Space chooses it.
        self.launcher.press(self.window, "Tab", "Tab", "1", "0", "0", "space")
        self.bus.wait_for(self.launcher.pid, lambda node: node["name"] == "addon-100.vor"
                          and "showing" in node["states"] and "checked" in node["states"])
        listener.wait_for(lambda event: event["type"].endswith("checked")
                          and event["name"] == "addon-120.vor" and event["detail"] == 0)


if __name__ == "__main__":
    unittest.main()
