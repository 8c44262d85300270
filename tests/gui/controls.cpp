#include "controls.h"

#include "support/shipped_texts.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

template <typename Control> Control* find(const QObject& parent, const char* name)
{
    auto* control = parent.findChild<Control*>(QString::fromLatin1(name));
    if (!control)
        throw std::logic_error(std::string("no control named ") + name);
    return control;
}

} // namespace

LauncherWindowControls ui(const LauncherWindow& window)
{
    return {find<Banner>(window, "banner"),
            find<ImageControl>(window, "Image1"),
            find<ImageControl>(window, "Image2"),
            find<SettingsPanel>(window, "pnlSettingsControls"),
            find<QLabel>(window, "lblDetailPreset"),
            find<QComboBox>(window, "cbDetailPreset"),
            find<QLabel>(window, "lblDisplacementTextures"),
            find<QComboBox>(window, "cbDisplacementTextures"),
            find<QLabel>(window, "lblLanguage"),
            find<QComboBox>(window, "cbLanguage"),
            find<QCheckBox>(window, "chkbDeveloperCommentary"),
            find<ActiveAddonPanel>(window, "pnlActiveAddon"),
            find<QLabel>(window, "lblActiveAddon"),
            find<QCheckBox>(window, "chkbLaunchWithAddon"),
            find<AddonSetPanel>(window, "pnlAddonSet"),
            find<QLabel>(window, "lblAddonSet"),
            find<QComboBox>(window, "cbAddonSet"),
            find<QToolButton>(window, "btnSaveAddonSet"),
            find<QToolButton>(window, "btnRenameAddonSet"),
            find<QToolButton>(window, "btnDeleteAddonSet"),
            find<QPushButton>(window, "btnPlay"),
            find<QPushButton>(window, "btnExit"),
            find<QPushButton>(window, "btnAddonScan"),
            find<QPushButton>(window, "btnAddonMultiselect"),
            find<TilesScrollArea>(window, "ScrollBox1"),
            find<AddonTilesPanel>(window, "pnlAddonsContainer"),
            find<AddonDropImport>(window, "addonDropImport"),
            find<QTimer>(window, "Timer1"),
            find<QTimer>(window, "delayedExecutionTimer")};
}

LoadOrderDialogControls ui(const LoadOrderDialog& dialog)
{
    return {find<QLabel>(dialog, "Label1"),
            find<QLabel>(dialog, "Label2"),
            find<QListWidget>(dialog, "ListBox1"),
            find<LoadOrderList>(dialog, "ListBox2"),
            find<QWidget>(dialog, "Panel1"),
            find<QToolButton>(dialog, "SpeedButton1"),
            find<QToolButton>(dialog, "SpeedButton2"),
            find<QToolButton>(dialog, "SpeedButton3"),
            find<QToolButton>(dialog, "SpeedButton4"),
            find<QPushButton>(dialog, "Button1"),
            find<QPushButton>(dialog, "Button2"),
            find<QLabel>(dialog, "Label3")};
}

// The texts of the catalogue of that language; English for none.
TranslatableTexts textsIn(const char* code)
{
    return *code ? shippedTexts(QString::fromLatin1(code)) : TranslatableTexts();
}
