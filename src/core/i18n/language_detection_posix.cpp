#include "core/i18n/language_detection.h"

#include <QLocale>

QString detectLauncherLanguage()
{
    const QLocale system = QLocale::system();
    if (system.language() == QLocale::C || system.language() == QLocale::AnyLanguage)
        return {};
    const QString name = system.name(); // "de_DE"
    const qsizetype separator = name.indexOf(u'_');
    if (separator < 0)
        return languageFromLocale(name, {});
    return languageFromLocale(name.left(separator), name.mid(separator + 1));
}
