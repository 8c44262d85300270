#include "core/i18n/language_detection.h"

QString languageFromLocale(const QString& language, const QString& country)
{
    const QString languagePart = language.left(2).toLower();
    if (languagePart.isEmpty() || country.isEmpty())
        return {};
    const QString locale = languagePart + u'_' + country.left(2);
    return locale.size() > 2 ? locale.left(2) : locale;
}
