#include "gui/notice_box.h"

#include "core/text/text_rules.h"

#include <QApplication>
#include <QMessageBox>

void makeNotice(QMessageBox& box, const QString& message, const QString& objectName)
{
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(QApplication::applicationName());
    box.setObjectName(objectName);
    // Messages quote file names and texts from files, never markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(message);
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
}

void makeListNotice(QMessageBox& box, const QStringList& messages, const QString& andMoreFormat,
                    const QString& objectName)
{
    // A few lines of full paths still fit a low screen at 200 %.
    constexpr qsizetype listed = 5;
    QString text = messages.mid(0, listed).join(u'\n');
    if (messages.size() > listed)
        text +=
            u'\n' +
            substituted(andMoreFormat, u"%d", QString::number(messages.size() - listed)).trimmed();
    makeNotice(box, text, objectName);
    if (messages.size() > listed)
        box.setDetailedText(messages.join(u'\n'));
}
