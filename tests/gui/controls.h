#pragma once

// The windows' controls, found by their object names as accessibility tools
// and scripts find them.

#include "gui/active_addon_panel.h"
#include "gui/addon_drop_import.h"
#include "gui/addon_set_panel.h"
#include "gui/addons/addon_tiles_panel.h"
#include "gui/addons/load_order_dialog.h"
#include "gui/addons/load_order_list.h"
#include "gui/addons/tiles_scroll_area.h"
#include "gui/banner.h"
#include "gui/image_control.h"
#include "gui/launcher_window.h"
#include "gui/settings_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>

struct LauncherWindowControls {
    Banner* banner;
    ImageControl* bannerPicture;
    ImageControl* bannerOverlay;
    SettingsPanel* settingsPanel;
    QLabel* detailPresetLabel;
    QComboBox* detailPresetList;
    QLabel* displacementTexturesLabel;
    QComboBox* displacementTexturesList;
    QLabel* languageLabel;
    QComboBox* languageList;
    QCheckBox* developerCommentaryCheckBox;
    ActiveAddonPanel* activeAddonPanel;
    QLabel* activeAddonLabel;
    QCheckBox* launchWithAddonCheckBox;
    AddonSetPanel* addonSetPanel;
    QLabel* addonSetLabel;
    QComboBox* addonSetList;
    QToolButton* saveAddonSetButton;
    QToolButton* renameAddonSetButton;
    QToolButton* deleteAddonSetButton;
    QPushButton* playButton;
    QPushButton* exitButton;
    QPushButton* scanAddonsButton;
    QPushButton* selectMultipleAddonsButton;
    TilesScrollArea* tilesScrollArea;
    AddonTilesPanel* tilesPanel;
    AddonDropImport* dropImport;
    QTimer* overlayTimer;
    QTimer* fitTimer;
};

struct LoadOrderDialogControls {
    QLabel* availableLabel;
    QLabel* loadOrderLabel;
    QListWidget* availableList;
    LoadOrderList* loadOrderList;
    QWidget* arrowPanel;
    QToolButton* addButton;
    QToolButton* removeButton;
    QToolButton* moveUpButton;
    QToolButton* moveDownButton;
    QPushButton* applyButton;
    QPushButton* cancelButton;
    QLabel* overlapLabel;
};

// Throws when a control is missing, so that a renamed object fails the test.
LauncherWindowControls ui(const LauncherWindow& window);
LoadOrderDialogControls ui(const LoadOrderDialog& dialog);

// The texts of the launcher's catalogue of that language; English for none.
TranslatableTexts textsIn(const char* code);
