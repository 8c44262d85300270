#pragma once

#include <QString>
#include <QStringList>

// The launcher's own options and the arguments it hands on to the engine.
struct CommandLine {
    QString launcherMainPath = QStringLiteral("./");
    QString launcherLanguage;
    QStringList passThroughArguments;
};

// `arguments` excludes the executable's own name.
CommandLine parseCommandLine(const QStringList& arguments);
