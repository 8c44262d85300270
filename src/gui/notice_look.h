#pragma once

#include <QLabel>

// A label that lies over other controls for a moment: the tooltip's colours,
// framed in its text colour so that it stays legible on any picture, and
// transparent to clicks, which reach what lies below. Hidden until shown.
inline void giveNoticeLook(QLabel& label, int margin)
{
    label.setTextFormat(Qt::PlainText);
    label.setFocusPolicy(Qt::NoFocus);
    label.setAttribute(Qt::WA_TransparentForMouseEvents);
    label.setAutoFillBackground(true);
    label.setBackgroundRole(QPalette::ToolTipBase);
    label.setForegroundRole(QPalette::ToolTipText);
    label.setFrameStyle(QFrame::Box | QFrame::Plain);
    label.setMargin(margin);
    label.hide();
}
