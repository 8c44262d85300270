#pragma once

#include "core/i18n/translatable_texts.h"
#include "gui/addons/addon_tile.h"

class QFrame;
class QLabel;
class TileTitleButton;

// The height of an addon's tile, measured from its texts without building
// it: hidden stand-ins of the parts that decide it, children of the tiles' own parent,
// take the fonts and style a tile takes and are given each record's texts.
// Measuring costs the three texts' layout, a small part of building a tile.
class TileMeasure {
public:
    explicit TileMeasure(QWidget* tilesParent);

    int height(const AddonTileRecord& tile, const TranslatableTexts& texts, int width) const;
    // No tile is shorter than its picture's height and this: the frame and a
    // title of one line, which stand above and below a picture.
    int heightBesidePicture() const;

private:
    QFrame* m_frame;
    TileTitleButton* m_title;
    QLabel* m_description;
    QLabel* m_requirements;
};
