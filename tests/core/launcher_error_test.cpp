#include "core/launcher_error.h"
#include "support/qt_printing.h"
#include "support/shipped_texts.h"

#include <QDir>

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

} // namespace
