#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The launcher's own options and the arguments it hands on to the engine.
struct CommandLine {
    QString launcherMainPath = QStringLiteral("./");
    QString launcherLanguage;
    // The addon set to start with, named by "-launcher_set"; none for an empty name.
    std::optional<QString> launcherSet;
    QStringList passThroughArguments;
};

// `arguments` excludes the executable's own name.
CommandLine parseCommandLine(const QStringList& arguments);
