#pragma once

#include "core/i18n/translatable_texts.h"

#include <QPushButton>

class QAction;

// The Play button. Its context menu, and Ctrl+Shift+C anywhere in its
// window, ask for the command Play would start, for a terminal or a bug
// report; nothing is saved then.
class PlayButton : public QPushButton {
    Q_OBJECT

public:
    PlayButton(const TranslatableTexts& texts, QWidget* window);

signals:
    void copyCommandLineRequested();

private:
    QAction* m_copyAction;
};
