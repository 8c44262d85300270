#include "core/settings/settings_file.h"

#include "core/launcher_error.h"
#include "core/settings/ini_document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString section = QStringLiteral("Launcher");

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

IniDocument readDocument(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw LauncherError(QStringLiteral("%1: the settings file cannot be read (%2).")
                                .arg(shown(path), file.errorString()));
    return IniDocument::parse(file.readAll());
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

PlayerChoices readSettingsFile(const QString& path)
{
    const IniDocument document = readDocument(path);
    PlayerChoices choices;
    choices.developerCommentary = readBoolean(document, QStringLiteral("DevCommentary"));
    choices.displacementTexturesIndex =
        readInteger(document, QStringLiteral("DisplacementTextures"));
    choices.addonTitle = document.value(section, QStringLiteral("addonTitle")).value_or(QString());
    choices.addonFileName =
        document.value(section, QStringLiteral("addonFileName")).value_or(QString());
    choices.launchWithAddon = readBoolean(document, QStringLiteral("LaunchWithAddon"));
    return choices;
}

void saveSettingsFile(const QString& path, const PlayerChoices& choices)
{
    IniDocument document = readDocument(path);
    document.setValue(section, QStringLiteral("DevCommentary"), flag(choices.developerCommentary));
    document.setValue(section, QStringLiteral("DisplacementTextures"),
                      QString::number(choices.displacementTexturesIndex));
    document.setValue(section, QStringLiteral("LaunchWithAddon"), flag(choices.launchWithAddon));
    if (choices.launchWithAddon) {
        document.setValue(section, QStringLiteral("addonTitle"), choices.addonTitle);
        document.setValue(section, QStringLiteral("addonFileName"), choices.addonFileName);
    }

    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    if (!QDir().mkpath(folder))
        throw LauncherError(
            QStringLiteral("%1: the settings folder cannot be created.").arg(shown(folder)));
    // Replacing by rename would overwrite a read-only file; refuse as a direct write would.
    if (target.exists() && !target.isWritable())
        throw LauncherError(QStringLiteral("%1: the settings file is read-only.").arg(shown(path)));

    QSaveFile file(path);
    // A folder that refuses new files still lets a writable file be written in
    // place, without the crash safety of a replacement.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) || file.write(document.toBytes()) < 0 || !file.commit())
        throw LauncherError(QStringLiteral("%1: the settings file cannot be written (%2).")
                                .arg(shown(path), file.errorString()));
}
