#pragma once

#include <QString>

// The launcher language from the user's locale abbreviations: `language` such
// as "ENU" or "de", `country` such as "USA" or "DE". Empty when either is
// unknown, so that such a user gets no catalogue.
QString languageFromLocale(const QString& language, const QString& country);

// The user's language as the launcher language: on Windows from the user
// locale's three-letter abbreviations, elsewhere from the system locale.
QString detectLauncherLanguage();
