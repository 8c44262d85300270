#pragma once

#include "core/addons/addon_catalogue.h"
#include "core/i18n/translatable_texts.h"
#include "core/launch/game_process.h"
#include "core/settings/player_choices.h"
#include "core/startup/command_line.h"

#include <QPointer>
#include <QProgressBar>
#include <QStringList>
#include <QWidget>

#include <optional>

class AddonTile;
class AddonTilesPanel;
class ImageControl;
class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QPushButton;
class QTimer;
class TilesScrollArea;
class WindowDrag;

// The launcher window. Its controls carry the object names that tests,
// scripts and accessibility tools know them by; the handlers read them, call
// the core and write them back.
class LauncherWindow : public QWidget {
    Q_OBJECT

public:
    LauncherWindow(const CommandLine& commandLine, const TranslatableTexts& texts,
                   QWidget* parent = nullptr);

    const QString& addonFileName() const { return m_addonFileName; }
    const QString& addonTitle() const { return m_addonTitle; }
    const QStringList& languageCodes() const { return m_languageCodes; }
    bool exitRequested() const { return m_exitRequested; }
    const AddonCatalogue& addonFiles() const { return m_addonFiles; }
    bool addonTilesBuilding() const;
    // From a drop until its files are copied and its questions answered.
    bool addingAddons() const { return m_addingAddons; }
    // The bar along the addon area's bottom while tiles are built.
    QProgressBar* progressBar() const { return m_progressBar; }
    // How far the overlay stands above its rest position.
    int overlayOffset() const { return m_overlayOffset; }

    // Shows or hides "Launch with:"; hidden, the caption says that no addon is selected.
    void showLaunchWithAddon(bool visible);
    void setSettingsHorizontal(bool horizontal);

public slots:
    void stepOverlay();
    // Fits lists, buttons and the window's height to the (translated) texts.
    void fitControlsToTexts();
    // The addon of a tile; nothing when the catalogue no longer holds it.
    void selectAddon(const QString& fileName);
    void showAddonPreview(const QString& fileName);
    // Puts on the clipboard the command that Play would start now, quoted for a shell.
    void copyCommandLine();
    // Copies addon archives into the game folder, asking before it replaces
    // one; the tiles, when shown, are built anew to show them.
    void addAddons(const QStringList& paths);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private slots:
    void play();
    void exit();
    void toggleAddonTiles();
    void selectMultipleAddons();
    void keepTileInView(AddonTile* tile);
    void tilesBuildFinished();

private:
    void createControls();
    void setFocusOrder();
    void applyTexts();
    void loadState();
    void loadSettings();
    void loadLanguageOptions();
    // The player's choices as the controls show them now.
    PlayerChoices currentChoices() const;
    GameCommand gameCommand(const PlayerChoices& choices) const;
    void startDrag(const QPoint& globalPosition);
    void buildAddonTiles();
    // The catalogue record of this archive, if it still holds one.
    const AddonRecord* findAddon(const QString& fileName) const;
    // The selection that "Play" launches, the caption shown for it and whether
    // "Launch with:" is ticked.
    void setActiveAddon(const QString& title, const QString& fileName, const QString& caption,
                        bool launchWith);
    // "Launch with:" unticked and hidden; the title and file name stay as they are.
    void clearActiveAddon();
    // Copies one dropped file; whether it now stands in the game folder.
    bool addAddon(const QString& path);
    void showMessage(const QString& text);
    // Runs a modal window; tiles being built wait until it closes.
    int runModal(QDialog& window);
    // The other addons stay usable; the player learns which archives are not.
    void reportUnreadableAddons(const QStringList& errors);

    // Layout: places every control from the sizes the operations above set.
    void arrangeControls();
    void arrangeSettingsPanel();
    void arrangeActiveAddonPanel();
    int contentHeight() const;
    void fitComboWidth(QComboBox* list);
    int paddedCaptionWidth(const QString& caption) const;

    const CommandLine m_commandLine;
    const TranslatableTexts m_texts;
    WindowDrag* m_drag;

    ImageControl* m_banner = nullptr;
    ImageControl* m_bannerOverlay = nullptr;
    QWidget* m_settingsPanel = nullptr;
    QLabel* m_detailPresetLabel = nullptr;
    QComboBox* m_detailPresetList = nullptr;
    QLabel* m_displacementTexturesLabel = nullptr;
    QComboBox* m_displacementTexturesList = nullptr;
    QLabel* m_languageLabel = nullptr;
    QComboBox* m_languageList = nullptr;
    QCheckBox* m_developerCommentaryCheckBox = nullptr;
    QWidget* m_activeAddonPanel = nullptr;
    QLabel* m_activeAddonLabel = nullptr;
    QCheckBox* m_launchWithAddonCheckBox = nullptr;
    QPushButton* m_playButton = nullptr;
    QPushButton* m_exitButton = nullptr;
    QPushButton* m_scanAddonsButton = nullptr;
    QPushButton* m_selectMultipleAddonsButton = nullptr;
    TilesScrollArea* m_tilesScrollArea = nullptr;
    AddonTilesPanel* m_tilesPanel = nullptr;
    QTimer* m_overlayTimer = nullptr;
    QTimer* m_fitTimer = nullptr;
    QPointer<QProgressBar> m_progressBar;

    QString m_engineExecutable;
    QString m_dataArchive;
    QStringList m_languageCodes;
    QString m_addonFileName;
    QString m_addonTitle;
    AddonCatalogue m_addonFiles;
    QStringList m_unreadableAddons; // found by the scan whose tiles are being built
    bool m_addingAddons = false;    // from a drop, until its questions are answered
    bool m_exitRequested = false;
    bool m_overlayDescending = false;
    int m_overlayOffset = 0;

    bool m_settingsInColumn = false;
    // Distance from the settings panel's bottom to the window's bottom, once
    // the panel follows the window's height.
    std::optional<int> m_panelBottomDistance;
};
