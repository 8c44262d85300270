#pragma once

#include <QPushButton>

// The title of an addon tile. On screen only a colour marks the selected
// tile; a screen reader learns it from this button, which it reads as
// checked while its tile is the selected one.
class TileTitleButton : public QPushButton {
    Q_OBJECT

public:
    // The title shows as written: an "&" is no mnemonic marker here.
    TileTitleButton(const QString& title, QWidget* parent);
    // The height this button would ask for with that title, as sizeHint()
    // finds it, without showing the title: no screen reader hears of it.
    int heightFor(const QString& title) const;

    bool isSelectedTile() const { return m_selectedTile; }
    void setSelectedTile(bool selected);

private:
    bool m_selectedTile = false;
};
