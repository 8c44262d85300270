#pragma once

#include <QString>

// What "vor-launcher.ini" remembers between runs.
struct StoredSettings {
    bool devCommentary = false;
    int displacementTextures = 0;
    bool launchWithAddon = false;
    QString addonTitle;
    QString addonFileName;
};

// The settings file inside the folder prefix `launcherMainPath`.
QString settingsFilePath(const QString& launcherMainPath);

// Defaults for a missing file, section or key. Throws LauncherError naming the
// file when it exists but cannot be read.
StoredSettings readSettingsFile(const QString& path);

// Rewrites the file with these values, keeping everything else it holds; the
// addon keys are written only when `launchWithAddon` is set. The folder is
// created first, and the new content replaces the old in one step, so a crash
// leaves either; where the folder takes no new file, a writable file is written
// in place. Throws LauncherError naming the folder or file.
void saveSettingsFile(const QString& path, const StoredSettings& settings);
