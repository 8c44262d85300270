#pragma once

#include "core/settings/ini_document.h"
#include "core/settings/player_choices.h"

#include <QString>

#include <functional>

// The settings file inside the folder prefix `launcherMainPath`.
QString settingsFilePath(const QString& launcherMainPath);

// The file as it is now; an empty document when there is no file. Throws
// LauncherError naming the file when it exists but cannot be read.
IniDocument readSettingsDocument(const QString& path);

// The choices the document remembers; defaults for a missing section or key
// and for the choices it does not keep.
PlayerChoices playerChoicesOf(const IniDocument& document);

// The choices the file remembers, as playerChoicesOf reads them. Throws
// LauncherError naming the file when it exists but cannot be read.
PlayerChoices readSettingsFile(const QString& path);

// Rewrites the file with the choices it keeps, keeping everything else it holds; the
// addon keys are written only when `launchWithAddon` is set. The folder is
// created first, and the new content replaces the old in one step, so a crash
// or a full disk leaves either; where the folder takes no new file, a writable
// file is written in place, and a write that fails there puts the old bytes
// back. Throws LauncherError naming the folder or file and the system's reason.
void saveSettingsFile(const QString& path, const PlayerChoices& choices);

// Reads the file as it is now, lets `change` change it and writes it back as
// saveSettingsFile does: all of it or nothing, the folder made first. Throws
// as saveSettingsFile, and when the file exists but cannot be read.
void rewriteSettingsFile(const QString& path, const std::function<void(IniDocument&)>& change);

// Saves the choices that differ from `shown`, which the window showed in place
// of a file it could not read; for the others the file keeps what it holds now.
// The addon, its title and "launch with" count as one choice. Throws as
// saveSettingsFile, and when the file still cannot be read.
void saveChangedSettings(const QString& path, const PlayerChoices& choices,
                         const PlayerChoices& shown);
