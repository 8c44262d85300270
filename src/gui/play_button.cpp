#include "gui/play_button.h"

#include <QAction>
#include <QMenu>

PlayButton::PlayButton(const TranslatableTexts& texts, QWidget* window)
    : QPushButton(texts[TextId::play], window)
    , m_copyAction(new QAction(texts[TextId::copyCommandLine], this))
{
    // One action for the key and the menu, so that the menu names the key.
    m_copyAction->setObjectName(QStringLiteral("actCopyCommandLine"));
    m_copyAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    m_copyAction->setShortcutContext(Qt::WindowShortcut);
    // Some desktops hide the keys of context menus; this one is where the key is learnt.
    m_copyAction->setShortcutVisibleInContextMenu(true);
    window->addAction(m_copyAction);
    connect(m_copyAction, &QAction::triggered, this, &PlayButton::copyCommandLineRequested);

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("playMenu"));
        menu.addAction(m_copyAction);
        menu.exec(mapToGlobal(at));
    });
}
