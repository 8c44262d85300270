#pragma once

#include <QString>
#include <QStringList>

// What is started for "Play": a program path and its argument vector.
struct GameCommand {
    QString program;
    QStringList arguments;
};

// "vor.cmd" when such a file exists in the current folder, else the engine;
// both taken relative to the current folder and never looked up on the path.
// A script that is not executable runs through /bin/sh.
GameCommand gameCommand(const QString& engineExecutable, const QStringList& parameters);

// Starts the command without waiting, in the current folder, with the
// launcher's environment. Throws LauncherError with the system's reason.
void startGame(const GameCommand& command);
