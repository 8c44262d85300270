#pragma once

#include <QString>
#include <QStringList>

#include <exception>
#include <functional>

class TranslatableTexts;

// The dialog's buttons take their wording from these texts from now on; they
// are English before, for errors raised while the catalogue is still read.
void translateErrorDialog(const TranslatableTexts& texts);

// Shows an error to the player, who may go on or end the program.
void reportError(const QString& message);

// Several errors in one dialog, one per line; none when there are none.
void reportErrors(const QStringList& messages);

// Runs a handler and reports the error it raises, the way the event loop does.
void runReportingErrors(const std::function<void()>& handler);
