#pragma once

#include "addons/addon_catalogue.h"
#include "app/command_line.h"
#include "app/translatable_texts.h"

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
class QLabel;
class QPushButton;
class QScrollArea;
class QTimer;
class WindowDrag;

// The launcher window. Controls carry the names the rest of the launcher knows
// them by; the handlers read them, call the core and write them back.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    TForm1(const CommandLine& commandLine, const TranslatableTexts& texts,
           QWidget* parent = nullptr);

    ImageControl* Image1 = nullptr;
    ImageControl* Image2 = nullptr;
    QWidget* pnlSettingsControls = nullptr;
    QLabel* lblDetailPreset = nullptr;
    QComboBox* cbDetailPreset = nullptr;
    QLabel* lblDisplacementTextures = nullptr;
    QComboBox* cbDisplacementTextures = nullptr;
    QLabel* lblLanguage = nullptr;
    QComboBox* cbLanguage = nullptr;
    QCheckBox* chkbDeveloperCommentary = nullptr;
    QWidget* pnlActiveAddon = nullptr;
    QLabel* lblActiveAddon = nullptr;
    QCheckBox* chkbLaunchWithAddon = nullptr;
    QPushButton* btnPlay = nullptr;
    QPushButton* btnExit = nullptr;
    QPushButton* btnAddonScan = nullptr;
    QPushButton* btnAddonMultiselect = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    AddonTilesPanel* pnlAddonsContainer = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* delayedExecutionTimer = nullptr;

    const QString& addonFileName() const { return m_addonFileName; }
    const QString& addonTitle() const { return m_addonTitle; }
    const QStringList& languageCodes() const { return m_languageCodes; }
    bool exitRequested() const { return m_exitRequested; }
    const dotVorFileArray& addonFiles() const { return m_addonFiles; }
    bool addonTilesBuilding() const { return m_addonTilesBuilding; }
    // The bar along the addon area's bottom while tiles are built.
    QProgressBar* progressBar() const { return m_progressBar; }
    // How far the overlay stands above its rest position.
    int overlayOffset() const { return m_overlayOffset; }

    void chkbLaunchWithAddonVisibilityChange(bool visible);
    void settingsControlsHorizontal(bool horizontal);

public slots:
    void FormMouseDown(const QPoint& globalPosition);
    void Timer1Timer();
    void btnPlayClick();
    void btnExitClick();
    void delayedExecution();
    void btnAddonScanClick();
    void btnAddonMultiselectClick();
    void addonTileClick(int index);
    void addonTileEnter(AddonTile* tile);
    void addonImageDblClick(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void setFocusOrder();
    void FormCreate();
    void loadSettings();
    void loadLanguageOptions();
    void saveSettings();
    void launchGame();
    void buildAddonTiles();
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

    QString m_engineExecutable;
    QString m_dataArchive;
    QStringList m_languageCodes;
    QString m_addonFileName;
    QString m_addonTitle;
    dotVorFileArray m_addonFiles;
    bool m_exitRequested = false;
    bool m_addonTilesBuilding = false;
    QPointer<QProgressBar> m_progressBar;
    bool m_overlayDescending = false;
    int m_overlayOffset = 0;

    bool m_settingsInColumn = false;
    // Distance from the settings panel's bottom to the window's bottom, once
    // the panel follows the window's height.
    std::optional<int> m_panelBottomDistance;
};
