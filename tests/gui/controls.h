#pragma once

// The windows' controls, found by their object names as accessibility tools
// and scripts find them.

#include "gui/addons/addon_tiles_panel.h"
#include "gui/addons/load_order_dialog.h"
#include "gui/addons/load_order_list.h"
#include "gui/image_control.h"
#include "gui/launcher_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>

struct LauncherWindowControls {
    ImageControl* banner;
    ImageControl* bannerOverlay;
    QWidget* settingsPanel;
    QLabel* detailPresetLabel;
    QComboBox* detailPresetList;
    QLabel* displacementTexturesLabel;
    QComboBox* displacementTexturesList;
    QLabel* languageLabel;
    QComboBox* languageList;
    QCheckBox* developerCommentaryCheckBox;
    QWidget* activeAddonPanel;
    QLabel* activeAddonLabel;
    QCheckBox* launchWithAddonCheckBox;
    QPushButton* playButton;
    QPushButton* exitButton;
    QPushButton* scanAddonsButton;
    QPushButton* selectMultipleAddonsButton;
    QScrollArea* tilesScrollArea;
    AddonTilesPanel* tilesPanel;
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
};

// Throws when a control is missing, so that a renamed object fails the test.
LauncherWindowControls ui(const LauncherWindow& window);
LoadOrderDialogControls ui(const LoadOrderDialog& dialog);
