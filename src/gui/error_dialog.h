#pragma once

#include <QString>
#include <QStringList>

#include <exception>
#include <functional>

// Thrown once the player chose "End program": the code that reported the
// error goes no further. The event loop is told to end with a failure; before
// it runs, start-up ends the program itself.
struct ProgramEnding {};

// Whether the player chose "End program".
bool programEnding();

// Shows an error to the player, who may go on or end the program: then it
// throws ProgramEnding (at once, without a dialog, once the program ends).
void reportError(const QString& message);

// Several errors in one dialog, one per line; none when there are none.
void reportErrors(const QStringList& messages);

// Runs a step and reports the error it raises; the next step may run, unless
// the player ended the program (ProgramEnding passes on).
void runReportingErrors(const std::function<void()>& handler);

// Runs a handler that the toolkit calls, a slot or an event handler: its error
// is reported and, like the end of the program, stops here, so that no
// exception crosses the toolkit's code.
void runHandler(const std::function<void()>& handler);

// A slot for connect() that runs `handler` of `object` through runHandler.
template <typename Object, typename... Arguments>
auto reportingErrors(Object* object, void (Object::*handler)(Arguments...))
{
    return [object, handler](Arguments... arguments) {
        runHandler([&] { (object->*handler)(arguments...); });
    };
}
