#pragma once

#include <QString>

class QMessageBox;

// Makes `box` a notice: a message that asks for no decision, with one button
// that closes it, unlike the error dialog, which offers to end the program.
void makeNotice(QMessageBox& box, const QString& message, const QString& objectName);
