#pragma once

#include <QString>

#include <functional>

class AddonPreview;
class LauncherWindow;

// Runs `open`, then `inspect` on the preview window if one shows, and closes
// it; whether it showed, told once the preview's images are all let go.
bool previewShown(LauncherWindow& window, const std::function<void()>& open,
                  const std::function<void(AddonPreview&)>& inspect = {});

// The same for the preview that the tiles open for the addon of `fileName`.
bool previewShown(LauncherWindow& window, const QString& fileName,
                  const std::function<void(AddonPreview&)>& inspect = {});
