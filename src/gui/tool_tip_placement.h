#pragma once

#include <QObject>

// Moves every tooltip, wherever it comes from, off the buttons of the window
// under the mouse: a tip over a button would take the first click on it, to
// close the tip.
class ToolTipPlacement : public QObject {
public:
    explicit ToolTipPlacement(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
