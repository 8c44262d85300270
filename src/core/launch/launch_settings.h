#pragma once

#include <QString>
#include <QStringList>

// The choices from which the engine command is built; filled from the window.
struct LaunchSettings {
    QString engineExecutable;
    QString dataArchive;
    QString addonFileName; // empty, one archive, or several joined by ":"
    bool launchWithAddon = false;
    int displacementTexturesIndex = 0;
    int detailPresetIndex = 0;
    bool developerCommentary = false;
    int languageIndex = 0; // 0 = "Use last settings"
    QStringList languageCodes;
    QStringList passThroughArguments;
};
