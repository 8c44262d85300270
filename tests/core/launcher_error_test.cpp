#include "core/i18n/toolkit_translation.h"
#include "core/launcher_error.h"
#include "support/qt_printing.h"
#include "support/shipped_texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

TEST(LauncherError, TheSystemsReasonStandsInASentenceWithoutItsFullStop)
{
    const struct {
        const char* reason;
        const char* shown;
    } cases[] = {
        {"Sharing violation.", "Sharing violation"},
        {"Access is denied.\r\n", "Access is denied"},
        {"Permission denied", "Permission denied"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(systemReason(c.reason), c.shown) << c.reason;
}

TEST(LauncherError, AFileIsNamedByItsFullPath)
{
    const QString here = QDir::currentPath();
    const struct {
        QString path;
        QString shown;
    } cases[] = {
        {"./vor-launcher.ini", here + "/vor-launcher.ini"},
        {"vor-launcher.ini", here + "/vor-launcher.ini"},
        {"sub/../a.vor", here + "/a.vor"},
        {here + "/x/./sub/../vor-launcher.ini", here + "/x/vor-launcher.ini"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shownPath(c.path), QDir::toNativeSeparators(c.shown)) << c.path.toStdString();
}

TEST(LauncherError, AKeyedMessageSpeaksTheProcesssLanguage)
{
    EXPECT_EQ(LauncherError(TextId::settingsReadOnly, {"/g/vor-launcher.ini"}).message(),
              "/g/vor-launcher.ini: the settings file is read-only.");
    const ProcessLanguage german("de");
    EXPECT_EQ(LauncherError(TextId::settingsReadOnly, {"/g/vor-launcher.ini"}).message(),
              "/g/vor-launcher.ini: Die Einstellungsdatei ist schreibgeschützt.");
}

// The reader on POSIX gives the C library's reason, in English; the toolkit
// says the common ones in the player's language, as in the settings file's
// messages beside them.
TEST(LauncherError, AnArchivesSystemReasonIsSaidAsTheToolkitSaysIt)
{
    int argc = 1;
    char name[] = "core_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    QTranslator toolkit;
    ASSERT_TRUE(loadToolkitTranslation(toolkit, QStringLiteral(TOOLKIT_TRANSLATIONS_PARENT) + u'/' +
                                                    toolkitTranslationFileName("de")));
    QCoreApplication::installTranslator(&toolkit);
    const ProcessLanguage german("de");
    const QString path = shownPath("/g/a.vor");
    EXPECT_EQ(LauncherError(
                  ArchiveError("/g/a.vor", {}, archiveProblem::cannotOpen, {"Permission denied"}))
                  .message(),
              path + QString::fromUtf8(": die Datei kann nicht geöffnet werden (") +
                  QCoreApplication::translate("QIODevice", "Permission denied") + ").");
    EXPECT_NE(QCoreApplication::translate("QIODevice", "Permission denied"), "Permission denied")
        << "the toolkit's German has no such wording";
    // A reason the toolkit has no words for stays as the system gave it.
    EXPECT_EQ(LauncherError(
                  ArchiveError("/g/a.vor", {}, archiveProblem::cannotRead, {"Input/output error"}))
                  .message(),
              path +
                  QString::fromUtf8(": die Datei kann nicht gelesen werden (Input/output error)."));
}

} // namespace
