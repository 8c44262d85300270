#pragma once

#include <QPushButton>

#include <limits>

// The title of an addon tile. On screen only a colour marks the selected
// tile; a screen reader learns it from this button, which it reads as
// checked while its tile is the selected one. A title longer than the room
// its tile leaves it ends in an ellipsis; the tooltip and the screen reader
// have it whole.
class TileTitleButton : public QPushButton {
    Q_OBJECT

public:
    // The title shows as written: an "&" is no mnemonic marker here.
    TileTitleButton(const QString& title, QWidget* parent);
    // The height this button would ask for with that title, as sizeHint()
    // finds it, without showing the title: no screen reader hears of it.
    int heightFor(const QString& title) const;

    // Where the whole title's text would end, from the button's left edge.
    int textEnd() const;
    // The title's text ends before `x`, from the button's left edge.
    void setTextRoom(int x);

    bool isSelectedTile() const { return m_selectedTile; }
    void setSelectedTile(bool selected);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect textRect() const;
    void elide();

    const QString m_title;
    QString m_shownTitle;
    int m_textRoom = std::numeric_limits<int>::max();
    bool m_selectedTile = false;
};
