#pragma once

// What a screen reader finds in the addon tiles panel: every tile placed,
// built or not, in catalogue order. A built tile is the tile itself, with its
// title and texts; one not built stands in as its title would: a button named
// by the title and described as it is, checked while its addon is the
// selected one, off screen, pressed and focused as the title is.
void installTilesPanelAccessible();
