#pragma once

#include "core/controller/controller_input.h"

#include <QList>
#include <QString>
#include <QWidget>

// The row of button hints shown while a controller is in use: each button
// that does something where the focus is, drawn as the controller labels it,
// and what it does there. A window of its own that takes no focus and lets
// clicks through, placed below the window it speaks of, or over that
// window's top where the screen has no room below.
class ControllerHints : public QWidget {
    Q_OBJECT

public:
    struct Hint {
        ControllerButton button;
        QString text;
        bool bothShoulders = false; // LB (button) and RB alike
        friend bool operator==(const Hint&, const Hint&) = default;
    };

    ControllerHints();

    // `symbols`: the controller's face buttons carry the cross, circle,
    // square and triangle rather than letters. Two shoulder buttons with the
    // same text share one hint.
    void setHints(const QList<Hint>& hints, bool symbols);
    const QList<Hint>& hints() const { return m_hints; }
    bool showsSymbols() const { return m_symbols; }

    // How the row names a button: "A", "LB", or for the other layout the
    // symbol's name, "L1"; Y for moving carries the d-pad's up and down.
    static QString buttonLabel(ControllerButton button, bool symbols);

    void placeBy(const QWidget& window);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // A hint's badge and text, left to right, on a next line where the
    // row would pass its maximum width.
    struct Slot {
        QRect badge;
        QRect text;
    };
    QList<Slot> arrangement() const;
    int badgeWidth(const Hint& hint) const;
    void drawBadge(QPainter& painter, const QRect& badge, const Hint& hint) const;

    QList<Hint> m_hints;
    bool m_symbols = false;
};
