#include "core/settings/settings_file.h"

#include "core/complete_write.h"
#include "core/launcher_error.h"
#include "core/settings/ini_document.h"
#include "core/text/escaped_value.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <optional>

namespace {

const QString section = QStringLiteral("Launcher");
const QString addonSetKey = QStringLiteral("addonSet");

// The file's bytes; nothing when there is no file.
std::optional<QByteArray> readStoredBytes(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    // Windows refuses to open a folder with "Access denied", which misleads.
    if (QFileInfo(path).isDir())
        throw LauncherError(TextId::settingsIsFolder, {shownPath(path)});
    if (!file.open(QIODevice::ReadOnly))
        throw LauncherError(TextId::settingsUnreadable,
                            {shownPath(path), systemReason(file.errorString())});
    return file.readAll();
}

LauncherError cannotBeWritten(const QString& path, const QString& reason)
{
    return LauncherError(TextId::settingsNotWritten, {shownPath(path), systemReason(reason)});
}

// For a folder that takes no new file. The bytes the new content needs beyond
// the old are written behind the old ones first, so that a full disk fails
// before an old byte changes; any later failure puts the old bytes back.
void writeInPlace(const QString& path, const QByteArray& stored, const QByteArray& content)
{
    QFile file(path);
    // Unbuffered: no byte may reach the file after the old ones are back.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        throw cannotBeWritten(path, file.errorString());
    const qsizetype kept = std::min(stored.size(), content.size());
    const QByteArrayView tail = QByteArrayView(content).sliced(kept);
    if (!tail.isEmpty() && !(file.seek(stored.size()) && writeCompletely(file, tail))) {
        const QString reason = file.errorString();
        file.resize(stored.size());
        throw cannotBeWritten(path, reason);
    }
    if (file.seek(0) && writeCompletely(file, QByteArrayView(content).first(kept)) &&
        file.resize(content.size()))
        return;
    const QString reason = file.errorString();
    if (file.seek(0) && writeCompletely(file, stored) && file.resize(stored.size()))
        throw cannotBeWritten(path, reason);
    throw LauncherError(TextId::settingsNotRestored, {shownPath(path), systemReason(reason)});
}

bool readBoolean(const IniDocument& document, const QString& key)
{
    return document.value(section, key).value_or(QString()).startsWith(u'1');
}

int readInteger(const IniDocument& document, const QString& key)
{
    bool ok = false;
    const int value = document.value(section, key).value_or(QString()).toInt(&ok);
    return ok ? value : 0;
}

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QString settingsFilePath(const QString& launcherMainPath)
{
    return launcherMainPath + QStringLiteral("vor-launcher.ini");
}

IniDocument readSettingsDocument(const QString& path)
{
    return IniDocument::parse(readStoredBytes(path).value_or(QByteArray()));
}

PlayerChoices playerChoicesOf(const IniDocument& document)
{
    PlayerChoices choices;
    choices.developerCommentary = readBoolean(document, QStringLiteral("DevCommentary"));
    choices.displacementTexturesIndex =
        readInteger(document, QStringLiteral("DisplacementTextures"));
    choices.addonTitle = document.value(section, QStringLiteral("addonTitle")).value_or(QString());
    choices.addonFileName =
        document.value(section, QStringLiteral("addonFileName")).value_or(QString());
    choices.launchWithAddon = readBoolean(document, QStringLiteral("LaunchWithAddon"));
    // Escaped as set names are in their section; a damaged value names no set.
    choices.addonSet = unescapedValue(document.value(section, addonSetKey).value_or(QString()))
                           .value_or(QString());
    return choices;
}

PlayerChoices readSettingsFile(const QString& path)
{
    return playerChoicesOf(readSettingsDocument(path));
}

void saveSettingsFile(const QString& path, const PlayerChoices& choices)
{
    rewriteSettingsFile(path, [&](IniDocument& document) {
        document.setValue(section, QStringLiteral("DevCommentary"),
                          flag(choices.developerCommentary));
        document.setValue(section, QStringLiteral("DisplacementTextures"),
                          QString::number(choices.displacementTexturesIndex));
        document.setValue(section, QStringLiteral("LaunchWithAddon"),
                          flag(choices.launchWithAddon));
        if (choices.launchWithAddon) {
            document.setValue(section, QStringLiteral("addonTitle"), choices.addonTitle);
            document.setValue(section, QStringLiteral("addonFileName"), choices.addonFileName);
            // Written only once a set is played, so a file without sets stays as before.
            if (!choices.addonSet.isEmpty() || document.value(section, addonSetKey))
                document.setValue(section, addonSetKey, escapedValue(choices.addonSet));
        }
    });
}

void rewriteSettingsFile(const QString& path, const std::function<void(IniDocument&)>& change)
{
    const std::optional<QByteArray> stored = readStoredBytes(path);
    // A file the launcher creates starts with its own section, whatever writes first.
    IniDocument document = IniDocument::parse(stored.value_or("[" + section.toUtf8() + "]"));
    change(document);

    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    if (!QDir().mkpath(folder))
        throw LauncherError(TextId::settingsFolderNotCreated, {shownPath(folder)});
    // Replacing by rename would overwrite a read-only file; refuse as a direct write would.
    if (target.exists() && !target.isWritable())
        throw LauncherError(TextId::settingsReadOnly, {shownPath(path)});

    const QByteArray content = document.toBytes();
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        // commit() flushes the last buffered bytes without saying whether they
        // were written: flush first. A file not committed is removed.
        if (!writeCompletely(file, content) || !file.commit())
            throw cannotBeWritten(path, file.errorString());
        return;
    }
    // A folder that refuses new files still lets a writable file be written in
    // place, without the crash safety of a replacement.
    if (!stored)
        throw cannotBeWritten(path, file.errorString());
    writeInPlace(path, *stored, content);
}

void saveChangedSettings(const QString& path, const PlayerChoices& choices,
                         const PlayerChoices& shown)
{
    PlayerChoices kept = readSettingsFile(path);
    if (choices.developerCommentary != shown.developerCommentary)
        kept.developerCommentary = choices.developerCommentary;
    if (choices.displacementTexturesIndex != shown.displacementTexturesIndex)
        kept.displacementTexturesIndex = choices.displacementTexturesIndex;
    if (choices.launchWithAddon != shown.launchWithAddon ||
        choices.addonTitle != shown.addonTitle || choices.addonFileName != shown.addonFileName ||
        choices.addonSet != shown.addonSet) {
        kept.launchWithAddon = choices.launchWithAddon;
        kept.addonTitle = choices.addonTitle;
        kept.addonFileName = choices.addonFileName;
        kept.addonSet = choices.addonSet;
    }
    saveSettingsFile(path, kept);
}
