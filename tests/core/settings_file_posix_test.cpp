#include "core/launcher_error.h"
#include "core/settings/settings_file.h"
#include "support/file_size_limit.h"
#include "support/qt_printing.h"
#include "support/shipped_texts.h"
#include "support/unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

// Permission bits and inodes: POSIX only.

namespace {

ino_t inodeOf(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// The settings file in a new folder of `root`, named after `index`: holding
// `content` with `fileMode`, or no file for mode 0; the folder takes `folderMode`.
QString settingsFileInNewFolder(const QTemporaryDir& root, int index, mode_t fileMode,
                                mode_t folderMode, const QByteArray& content)
{
    const QDir folder(root.filePath(QString::number(index)));
    EXPECT_TRUE(folder.mkpath("."));
    const QString file = folder.filePath("vor-launcher.ini");
    if (fileMode != 0) {
        QFile initial(file);
        EXPECT_TRUE(initial.open(QIODevice::WriteOnly));
        initial.write(content);
        initial.close();
        EXPECT_EQ(::chmod(QFile::encodeName(file).constData(), fileMode), 0);
    }
    EXPECT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), folderMode), 0);
    return file;
}

// Run as a user whom permissions bind, even when the tests run as root.
TEST(SettingsFilePermissions, SavesWhereverTheFileCanBeWrittenAndNamesWhatBlocksIt)
{
    enum Outcome { saved, refusedNamingIt, refusedNamingSomethingElse };
    const struct {
        const char* name;
        mode_t fileMode; // 0: no file
        mode_t folderMode;
        const char* target;
        Outcome outcome;
        const char* named; // what the error names, relative to the folder
        bool replaced;     // a new file took the old one's place
    } cases[] = {
        {"writable file, writable folder", 0666, 0777, "vor-launcher.ini", saved, "", true},
        {"writable file, read-only folder", 0666, 0555, "vor-launcher.ini", saved, "", false},
        {"read-only file, writable folder", 0444, 0777, "vor-launcher.ini", refusedNamingIt,
         "vor-launcher.ini", false},
        {"read-only file, read-only folder", 0444, 0555, "vor-launcher.ini", refusedNamingIt,
         "vor-launcher.ini", false},
        {"no file, read-only folder", 0, 0555, "vor-launcher.ini", refusedNamingIt,
         "vor-launcher.ini", false},
        {"missing folder in a read-only folder", 0, 0555, "sub/vor-launcher.ini", refusedNamingIt,
         "sub", false},
    };
    const QByteArray before = "[Launcher]\nDevCommentary=0\n";
    const QByteArray after =
        "[Launcher]\r\nDevCommentary=1\r\nDisplacementTextures=0\r\nLaunchWithAddon=0\r\n";

    QTemporaryDir root;
    ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0711), 0);
    int index = 0;
    for (const auto& c : cases) {
        const QString file =
            settingsFileInNewFolder(root, index++, c.fileMode, c.folderMode, before);
        const QDir folder = QFileInfo(file).dir();
        const ino_t inodeBefore = inodeOf(file);

        const QString named = folder.filePath(c.named);
        const int outcome = runUnprivileged([&] {
            PlayerChoices settings;
            settings.developerCommentary = true;
            try {
                saveSettingsFile(folder.filePath(c.target), settings);
                return saved;
            } catch (const LauncherError& error) {
                if (error.message().contains(named))
                    return refusedNamingIt;
                std::fprintf(stderr, "%s\n", error.what());
                return refusedNamingSomethingElse;
            }
        });
        // Let the temporary folder be removed also without root's rights.
        ::chmod(QFile::encodeName(folder.path()).constData(), 0700);

        EXPECT_EQ(outcome, c.outcome) << c.name;
        QFile result(file);
        if (c.fileMode != 0 || c.outcome == saved) {
            ASSERT_TRUE(result.open(QIODevice::ReadOnly)) << c.name;
            EXPECT_EQ(result.readAll(), c.outcome == saved ? after : before) << c.name;
            EXPECT_EQ(inodeOf(file) != inodeBefore, c.replaced) << c.name;
        } else {
            EXPECT_FALSE(result.exists()) << c.name;
        }
    }
}

// Written in place, a shorter new content leaves nothing of the old behind it.
TEST(SettingsFilePermissions, InPlaceTheFileEndsWithItsNewContent)
{
    QTemporaryDir root;
    ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0711), 0);
    const QString file = settingsFileInNewFolder(root, 0, 0666, 0555,
                                                 "[Launcher]\r\n;" + QByteArray(300, '.') +
                                                     "\r\nDevCommentary=1\r\n\r\n\r\n\r\n");
    const int outcome = runUnprivileged([&] {
        saveSettingsFile(file, {});
        return 0;
    });
    ::chmod(QFile::encodeName(QFileInfo(file).path()).constData(), 0700);
    EXPECT_EQ(outcome, 0);
    QFile result(file);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    EXPECT_EQ(result.readAll(), "[Launcher]\r\n;" + QByteArray(300, '.') +
                                    "\r\nDevCommentary=0\r\nDisplacementTextures=0\r\n"
                                    "LaunchWithAddon=0\r\n");
}

// A write cut short, as by a full disk, keeps every old byte, whether the file
// is replaced or written in place, and says which file and why.
TEST(SettingsFilePermissions, AWriteCutShortKeepsTheOldFile)
{
    // Longer once saved: an empty line between the sections and two more keys.
    QByteArray before = "[Other]\r\n";
    for (int line = 0; line < 90; ++line)
        before += "entry" + QByteArray::number(line) + "=a line the launcher does not use\r\n";
    before += "[Launcher]\r\nDevCommentary=0\r\n";
    const struct {
        const char* name;
        mode_t folderMode;
        qsizetype limit; // how many bytes a file may hold
    } cases[] = {
        {"replaced, no byte written", 0777, 0},
        {"replaced, cut short", 0777, before.size() + 8},
        {"in place, cut short", 0555, before.size() + 8},
    };

    QTemporaryDir root;
    ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0711), 0);
    int index = 0;
    for (const auto& c : cases) {
        const QString file = settingsFileInNewFolder(root, index++, 0666, c.folderMode, before);
        const QDir folder = QFileInfo(file).dir();

        enum Outcome { saved, refusedNamingFileAndReason, refusedOtherwise };
        const int outcome = runUnprivileged([&] {
            PlayerChoices choices;
            choices.developerCommentary = true;
            try {
                const FileSizeLimit limit{rlim_t(c.limit)};
                saveSettingsFile(file, choices);
                return saved;
            } catch (const LauncherError& error) {
                if (error.message().contains(file) && error.message().contains("File too large"))
                    return refusedNamingFileAndReason;
                std::fprintf(stderr, "%s\n", error.what());
                return refusedOtherwise;
            }
        });
        ::chmod(QFile::encodeName(folder.path()).constData(), 0700);

        EXPECT_EQ(outcome, refusedNamingFileAndReason) << c.name;
        QFile result(file);
        ASSERT_TRUE(result.open(QIODevice::ReadOnly)) << c.name;
        EXPECT_EQ(result.readAll(), before) << c.name;
        EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"vor-launcher.ini"})
            << c.name << ": no temporary file stays";
    }
}

// As a German player meets them: in German, with the file's full path although
// the launcher names it relative to its folder, one full stop, and a folder
// where the file belongs called a folder.
TEST(SettingsFilePermissions, EachFaultIsNamedInThePlayersLanguageWithTheFullPath)
{
    const ProcessLanguage german("de");

    enum Step { load, save };
    const struct {
        const char* name;
        mode_t fileMode; // 0: no file; 1: a folder of the file's name
        mode_t folderMode;
        Step step;
        const char* said; // after the full path
    } cases[] = {
        {"read-only file", 0444, 0777, save, ": Die Einstellungsdatei ist schreibgeschützt."},
        {"unreadable file", 0200, 0777, load,
         ": Die Einstellungsdatei kann nicht gelesen werden (Permission denied)."},
        {"no file, read-only folder", 0, 0555, save,
         ": Die Einstellungsdatei kann nicht geschrieben werden (Permission denied)."},
        {"a folder of the file's name", 1, 0777, load,
         ": Dies ist ein Ordner, nicht die Einstellungsdatei; benennen Sie den Ordner um oder "
         "entfernen Sie ihn."},
        {"a folder of the file's name", 1, 0777, save,
         ": Dies ist ein Ordner, nicht die Einstellungsdatei; benennen Sie den Ordner um oder "
         "entfernen Sie ihn."},
    };
    QTemporaryDir root;
    ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0711), 0);
    const QString launcherFolder = QDir::currentPath();
    const auto back = qScopeGuard([&] { QDir::setCurrent(launcherFolder); });
    int index = 0;
    for (const auto& c : cases) {
        const bool folderFile = c.fileMode == 1;
        const QString file = settingsFileInNewFolder(root, index++, folderFile ? 0 : c.fileMode,
                                                     c.folderMode, "[Launcher]\n");
        const QDir folder = QFileInfo(file).dir();
        if (folderFile) {
            ::chmod(QFile::encodeName(folder.path()).constData(), 0777);
            ASSERT_TRUE(QDir().mkdir(file));
            ::chmod(QFile::encodeName(folder.path()).constData(), c.folderMode);
        }
        ASSERT_TRUE(QDir::setCurrent(folder.path()));
        const QString expected = QString::fromUtf8(file.toUtf8() + c.said);
        const int outcome = runUnprivileged([&] {
            try {
                // Relative, as the launcher names it without -launcher_mainpath.
                const QString path = settingsFilePath(QStringLiteral("./"));
                if (c.step == load)
                    readSettingsFile(path);
                else
                    saveSettingsFile(path, PlayerChoices());
                return 1;
            } catch (const LauncherError& error) {
                if (error.message() == expected)
                    return 0;
                std::fprintf(stderr, "%s\n", error.what());
                return 2;
            }
        });
        QDir::setCurrent(launcherFolder);
        ::chmod(QFile::encodeName(folder.path()).constData(), 0700);
        EXPECT_EQ(outcome, 0) << c.name << ": 1 no fault, 2 another message; expected "
                              << expected.toStdString();
    }
}

} // namespace
