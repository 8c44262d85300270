#pragma once

#include <QString>

// What the player chose in the launcher window, read from its controls once
// and used both to remember the choices and to start the game.
// "vor-launcher.ini" keeps all but the detail preset and the language.
struct PlayerChoices {
    int detailPresetIndex = 0; // 0 = "Use last settings"
    int displacementTexturesIndex = 0;
    bool developerCommentary = false;
    int languageIndex = 0; // 0 = "Use last settings"
    bool launchWithAddon = false;
    QString addonTitle;
    QString addonFileName; // empty, one archive, or several joined by ":"
    // The addon set the addons were chosen as; empty for none, which no set is named.
    QString addonSet;
};
