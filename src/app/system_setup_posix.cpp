#include "app/system_setup.h"
#include "core/i18n/po_catalogue.h"
#include "core/i18n/translatable_texts.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

// The texts in the launcher's language, read before the toolkit starts,
// when the launcher's folder comes from the system.
TranslatableTexts textsBeforeToolkit(const QString& launcherLanguage)
{
    const QString launcherFolder =
        QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
    TranslatableTexts texts;
    const QString catalogue = catalogueFileName(launcherLanguage);
    if (!catalogue.isEmpty())
        if (const auto loaded = PoCatalogue::load(QDir(launcherFolder).filePath(catalogue)))
            texts.applyCatalogue(*loaded);
    return texts;
}

QtMessageHandler toolkitMessageHandler = nullptr;
QByteArray unreachableDisplayMessage;

// The toolkit's one fatal message while it starts: it found no platform it could open.
void reportFailedPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        toolkitMessageHandler(type, context, message);
        return;
    }
    std::fprintf(stderr, "%s\n", unreachableDisplayMessage.constData());
    std::fflush(stderr);
    // The toolkit is half made: nothing of it may be destroyed.
    std::_Exit(EXIT_FAILURE);
}

} // namespace

void prepareToolkitForThisSystem() {}

bool reportMissingDisplay(const QString& launcherLanguage)
{
    // A platform named by the player (offscreen, say) needs no display.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return false;
    std::fprintf(stderr, "%s\n",
                 textsBeforeToolkit(launcherLanguage)[TextId::noDisplay].toLocal8Bit().constData());
    return true;
}

UnreachableDisplayReport::UnreachableDisplayReport(const QString& launcherLanguage)
{
    // Made now: the handler runs where the toolkit has failed.
    unreachableDisplayMessage =
        textsBeforeToolkit(launcherLanguage)[TextId::unreachableDisplay].toLocal8Bit();
    toolkitMessageHandler = qInstallMessageHandler(&reportFailedPlatform);
}

UnreachableDisplayReport::~UnreachableDisplayReport()
{
    qInstallMessageHandler(toolkitMessageHandler);
}

int finishProgram(int exitCode)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return exitCode;
    std::fflush(nullptr);
    std::_Exit(exitCode);
}
