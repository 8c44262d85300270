#include "core/i18n/language_detection.h"

#include <windows.h>

#include <iterator>

namespace {

// One of the user's locale abbreviations ("DEU", "USA"); empty when the
// system has none.
QString localeAbbreviation(LCID locale, LCTYPE kind)
{
    wchar_t text[16];
    const int length = GetLocaleInfoW(locale, kind, text, int(std::size(text)));
    return length > 1 ? QString::fromWCharArray(text, length - 1) : QString();
}

} // namespace

QString detectLauncherLanguage()
{
    const LCID locale = GetUserDefaultLCID();
    return languageFromLocale(localeAbbreviation(locale, LOCALE_SABBREVLANGNAME),
                              localeAbbreviation(locale, LOCALE_SABBREVCTRYNAME));
}
