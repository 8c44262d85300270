#pragma once

#include "core/settings/player_choices.h"

#include <QString>
#include <QStringList>

// What the engine command is built from: the player's choices and what the
// launcher found when it started.
struct LaunchSettings {
    QString engineExecutable;
    QString dataArchive;
    QStringList languageCodes; // of the language list's items after the first
    QStringList passThroughArguments;
    PlayerChoices choices;
};
