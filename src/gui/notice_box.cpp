#include "gui/notice_box.h"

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
