#include "app/system_setup.h"
#include "core/i18n/po_catalogue.h"
#include "core/i18n/translatable_texts.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

#include <cstdio>

void prepareToolkitForThisSystem() {}

bool reportMissingDisplay(const QString& launcherLanguage)
{
    // A platform named by the player (offscreen, say) needs no display.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return false;
    // Before the toolkit starts, the launcher's folder comes from the system.
    const QString launcherFolder =
        QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
    TranslatableTexts texts;
    const QString catalogue = catalogueFileName(launcherLanguage);
    if (!catalogue.isEmpty())
        if (const auto loaded = PoCatalogue::load(QDir(launcherFolder).filePath(catalogue)))
            texts.applyCatalogue(*loaded);
    std::fprintf(stderr, "%s\n", texts[TextId::noDisplay].toLocal8Bit().constData());
    return true;
}
