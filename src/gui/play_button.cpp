#include "gui/play_button.h"

#include <QMenu>
#include <QShortcut>

PlayButton::PlayButton(const TranslatableTexts& texts, QWidget* window)
    : QPushButton(texts[TextId::play], window)
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    const QString copyCaption = texts[TextId::copyCommandLine];
    connect(this, &QWidget::customContextMenuRequested, this, [this, copyCaption](QPoint at) {
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("playMenu"));
        menu.addAction(copyCaption, this, &PlayButton::copyCommandLineRequested);
        menu.exec(mapToGlobal(at));
    });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), window),
            &QShortcut::activated, this, &PlayButton::copyCommandLineRequested);
}
