#pragma once

#include <QString>
#include <QStringList>

class QMessageBox;

// Makes `box` a notice: a message that asks for no decision, with one button
// that closes it, unlike the error dialog, which offers to end the program.
void makeNotice(QMessageBox& box, const QString& message, const QString& objectName);

// A notice of several messages, one a line: the first few, then how many more
// (`andMoreFormat`, its "%d" the number) with every message in the details, so
// that the notice of a thousand stays smaller than the screen.
void makeListNotice(QMessageBox& box, const QStringList& messages, const QString& andMoreFormat,
                    const QString& objectName);
