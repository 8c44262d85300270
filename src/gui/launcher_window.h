#pragma once

#include "core/addons/addon_catalogue.h"
#include "core/addons/addon_selection.h"
#include "core/addons/addon_sets.h"
#include "core/i18n/translatable_texts.h"
#include "core/launch/game_process.h"
#include "core/settings/ini_document.h"
#include "core/settings/player_choices.h"
#include "core/startup/command_line.h"

#include <QPoint>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class ActiveAddonPanel;
class AddonDropImport;
class AddonSetPanel;
class AddonOverlapFinder;
class AddonTilesPanel;
class Banner;
class PlayButton;
class QPushButton;
class QTimer;
class SettingsPanel;
class TilesScrollArea;
class TransientNotice;
class WindowDrag;

// The launcher window: the banner, the settings panel, the line naming the
// active addon, four buttons and the addon tiles, hidden at first. It holds
// the addon the player chose and the names Play needs, handles Play and Exit
// and places its panels; the panels keep their own controls and say what
// happened through signals.
class LauncherWindow : public QWidget {
    Q_OBJECT

public:
    LauncherWindow(const CommandLine& commandLine, const TranslatableTexts& texts,
                   QWidget* parent = nullptr);

    const AddonSelection& selection() const { return m_selection; }
    const QString& addonFileName() const { return m_selection.fileNames(); }
    const QString& addonTitle() const { return m_selection.title(); }
    const QStringList& languageCodes() const { return m_languageCodes; }
    bool exitRequested() const { return m_exitRequested; }
    const AddonCatalogue& addonFiles() const { return m_addonFiles; }
    const QList<AddonSet>& addonSets() const { return m_addonSets; }
    bool addonTilesBuilding() const;
    bool addonTilesShown() const;

    // The settings in a row under the banner, or in a column beside the
    // tiles; the window's height follows them and keeps its vertical centre.
    void setSettingsHorizontal(bool horizontal);

public slots:
    // Fits lists, buttons and the window's height to the (translated) texts.
    void fitControlsToTexts();
    // The addon of a tile; nothing when the catalogue no longer holds it.
    void selectAddon(const QString& fileName);
    // Puts on the clipboard the command that Play would start now, quoted for a
    // shell, and says so for a moment over the banner.
    void copyCommandLine();
    // The set's addons become the selection; those that the game folder
    // lacks or cannot read are left out, and a message names them.
    void chooseAddonSet(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Closed by the desktop: ends as Exit does, the window left up.
    void closeEvent(QCloseEvent* event) override;

private slots:
    void play();
    void exit();
    void toggleAddonTiles();
    void selectMultipleAddons();
    // Shown tiles are built anew to show what a drop added.
    void showAddedAddons(const QStringList& fileNames);
    // Each asks first and writes the sets at once.
    void saveAddonSet();
    void renameAddonSet();
    void deleteAddonSet();

private:
    void createControls();
    // Ends the program's event loops after Play or Exit.
    void leaveEventLoops();
    void setFocusOrder();
    void loadState();
    // The file as read, for the steps that follow; throws when it cannot be.
    IniDocument loadSettings();
    void loadLanguageOptions();
    void loadAddonSets(const IniDocument& settings);
    // The set of "-launcher_set"; an unknown name leaves the stored choice.
    void chooseAddonSetAtStart();
    // The one message of a step that fails also says that the set of
    // "-launcher_set", which could not be looked for, was not chosen.
    void namingSetNotChosen(const std::function<void()>& step) const;
    // The player's choices as the controls show them now.
    PlayerChoices currentChoices() const;
    GameCommand gameCommand(const PlayerChoices& choices) const;
    void buildAddonTiles();
    // The selection that "Play" launches, shown with "Launch with:" ticked or
    // not; a selection without an addon unticks and hides it. `set` is the
    // addon set it was chosen as, if any.
    void setSelection(const AddonSelection& selection, bool launchWith,
                      const std::optional<QString>& set = std::nullopt);
    // Marks the tiles of the chosen addons, and only those.
    void highlightChosenTiles();
    void showAddonSets();
    // Writes what `change` makes of the sets that the settings file holds now.
    void changeAddonSets(const std::function<QList<AddonSet>(QList<AddonSet>)>& change);
    // A name for a set, or nothing when the player cancels; a name that
    // another set has is taken only once the player agrees to replace it.
    // `current`, the name of a set to rename, must still be a set's.
    std::optional<QString> askAddonSetName(const QString& proposed, const QString& current);
    bool askYesNo(const QString& question, const char* objectName);
    // A notice with one button; the tiles wait while it is open.
    void showMessage(const QString& message, const QString& objectName);

    // Places the panels and buttons from the sizes they have.
    void arrangeControls();
    // Places them, and where the set row's buttons moved to a line of their
    // own or back, fits the window's height again.
    void arrangeFittingHeight();
    enum class KeptEdge { top, centre };
    // The one rule for the window's height and minimum height: Play with 15
    // pixels free below it; the window keeps its top edge or its vertical centre.
    // Whatever the window's height, its frame ends up inside the screen's
    // available area; a later fit that keeps the centre first undoes the
    // moves that took, while the window stands where they left it.
    void fitHeight(KeptEdge kept);
    // The design's width, or the screen's where that is narrower.
    void fitWidthToScreen();
    // The column's gaps as designed, or smaller where the screen is too low
    // for the column at its design height.
    void fitColumnToScreen();
    int contentHeight() const;

    const CommandLine m_commandLine;
    const TranslatableTexts m_texts;
    WindowDrag* m_drag;

    Banner* m_banner = nullptr;
    SettingsPanel* m_settingsPanel = nullptr;
    ActiveAddonPanel* m_activeAddonPanel = nullptr;
    AddonSetPanel* m_addonSetPanel = nullptr;
    PlayButton* m_playButton = nullptr;
    QPushButton* m_exitButton = nullptr;
    QPushButton* m_scanAddonsButton = nullptr;
    QPushButton* m_selectMultipleAddonsButton = nullptr;
    TilesScrollArea* m_tilesScrollArea = nullptr;
    AddonTilesPanel* m_tilesPanel = nullptr;
    AddonDropImport* m_dropImport = nullptr;
    TransientNotice* m_copiedNotice = nullptr;
    QTimer* m_fitTimer = nullptr;

    QString m_engineExecutable;
    QString m_dataArchive;
    QStringList m_languageCodes;
    AddonSelection m_selection;
    QList<AddonSet> m_addonSets;
    // The set the selection was chosen as, while the player keeps it.
    std::optional<QString> m_chosenSet;
    AddonCatalogue m_addonFiles;
    // The load-order dialogs' listings of archives, kept from one dialog to the next.
    std::shared_ptr<AddonOverlapFinder> m_overlapFinder;
    bool m_exitRequested = false;
    // What the window showed in place of a settings file it could not read:
    // Play stores only the choices that differ from it.
    std::optional<PlayerChoices> m_choicesShownForUnreadFile;
    // Distance from the settings panel's bottom to the window's bottom, once
    // the panel follows the window's height.
    std::optional<int> m_panelBottomDistance;
    // How far keeping the window inside the screen has moved it, and where
    // that left it.
    struct KeptInside {
        QPoint shift;
        QPoint place;
    };
    std::optional<KeptInside> m_keptInside;
};
