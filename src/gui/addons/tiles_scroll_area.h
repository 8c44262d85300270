#pragma once

#include <QScrollArea>

// The scroll area of the addon tiles. Tab moves focus without scrolling here:
// the launcher window decides when a focused tile is brought into view.
class TilesScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};
