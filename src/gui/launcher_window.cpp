#include "gui/launcher_window.h"

#include "core/addons/addon_overlaps.h"
#include "core/launch/engine_parameters.h"
#include "core/launch/language_options.h"
#include "core/launch/patchable_names.h"
#include "core/launcher_error.h"
#include "core/settings/settings_file.h"
#include "core/text/text_rules.h"
#include "gui/active_addon_panel.h"
#include "gui/addon_drop_import.h"
#include "gui/addons/addon_tiles_panel.h"
#include "gui/addons/load_order_dialog.h"
#include "gui/addons/tiles_scroll_area.h"
#include "gui/banner.h"
#include "gui/button_row.h"
#include "gui/error_dialog.h"
#include "gui/play_button.h"
#include "gui/settings_panel.h"
#include "gui/widget_edges.h"
#include "gui/window_drag.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

LauncherWindow::LauncherWindow(const CommandLine& commandLine, const TranslatableTexts& texts,
                               QWidget* parent)
    : QWidget(parent)
    , m_commandLine(commandLine)
    , m_texts(texts)
    , m_drag(new WindowDrag(this))
    , m_engineExecutable(rawEngineExecutable())
    , m_dataArchive(rawDataArchive())
    , m_overlapFinder(std::make_shared<AddonOverlapFinder>())
{
    createControls();
    if (const QScreen* display = screen())
        move(display->availableGeometry().center() - rect().center());
    loadState();
    m_banner->showPictures();
}

void LauncherWindow::createControls()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Vorthane"));
    resize(900, 300);
    setMinimumWidth(900);

    m_banner = new Banner(this);
    connect(m_banner, &Banner::pressed, m_drag, &WindowDrag::start);
    m_settingsPanel = new SettingsPanel(m_texts, this);
    connect(m_settingsPanel, &SettingsPanel::pressed, m_drag, &WindowDrag::start);
    m_activeAddonPanel = new ActiveAddonPanel(m_texts, this);

    const auto button = [this](auto* control, const char* name, int width,
                               void (LauncherWindow::*handler)()) {
        connect(setUpRowButton(control, name, width), &QPushButton::clicked, this,
                reportingErrors(this, handler));
        return control;
    };
    m_playButton = button(new PlayButton(m_texts, this), "btnPlay", 75, &LauncherWindow::play);
    connect(m_playButton, &PlayButton::copyCommandLineRequested, this,
            reportingErrors(this, &LauncherWindow::copyCommandLine));
    m_exitButton =
        button(new QPushButton(m_texts[TextId::exit], this), "btnExit", 75, &LauncherWindow::exit);
    m_scanAddonsButton = button(new QPushButton(m_texts[TextId::addonScan], this), "btnAddonScan",
                                153, &LauncherWindow::toggleAddonTiles);
    m_selectMultipleAddonsButton =
        button(new QPushButton(m_texts[TextId::addonMultiselect], this), "btnAddonMultiselect", 151,
               &LauncherWindow::selectMultipleAddons);

    m_tilesScrollArea = new TilesScrollArea(m_addonFiles, m_texts, this);
    m_tilesScrollArea->hide();
    m_tilesPanel = m_tilesScrollArea->tilesPanel();
    connect(m_tilesPanel, &AddonTilesPanel::tileSelected, this,
            reportingErrors(this, &LauncherWindow::selectAddon));

    m_dropImport = new AddonDropImport(m_texts, this);
    connect(m_dropImport, &AddonDropImport::dialogOpen, m_tilesPanel,
            &AddonTilesPanel::setBuildPaused);
    connect(m_dropImport, &AddonDropImport::addonsAdded, this,
            reportingErrors(this, &LauncherWindow::showAddedAddons));

    // Started once the window's state is loaded; runs when the window shows.
    m_fitTimer = new QTimer(this);
    m_fitTimer->setObjectName(QStringLiteral("delayedExecutionTimer"));
    m_fitTimer->setSingleShot(true);
    connect(m_fitTimer, &QTimer::timeout, this,
            reportingErrors(this, &LauncherWindow::fitControlsToTexts));

    setFocusOrder();
    arrangeControls();
}

void LauncherWindow::setFocusOrder()
{
    const QList<QWidget*> order = QList<QWidget*>{m_playButton, m_exitButton, m_scanAddonsButton,
                                                  m_selectMultipleAddonsButton, m_tilesScrollArea} +
                                  m_settingsPanel->focusOrder() + m_activeAddonPanel->focusOrder();
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    m_playButton->setFocus();
}

// A step that fails shows its error and the others still run, so that a
// damaged file leaves a whole window: fitted, with the names Play needs.
void LauncherWindow::loadState()
{
    runReportingErrors([this] { loadSettings(); });
    cutAtColon(m_engineExecutable);
    cutAtColon(m_dataArchive);
    runReportingErrors([this] { loadLanguageOptions(); });
    m_fitTimer->start(1);
}

// A file that cannot be read leaves the defaults on screen, then reports
// that Play will keep what the file holds of the choices left as they are.
void LauncherWindow::loadSettings()
{
    PlayerChoices stored;
    std::optional<QString> failure;
    try {
        stored = readSettingsFile(settingsFilePath(m_commandLine.launcherMainPath));
    } catch (const LauncherError& error) {
        failure = error.message();
    }
    m_settingsPanel->showChoices(stored);
    setSelection(AddonSelection::fromStored(stored.addonTitle, stored.addonFileName),
                 stored.launchWithAddon);
    if (failure) {
        m_choicesShownForUnreadFile = currentChoices();
        throw LauncherError(*failure + u'\n' + m_texts[TextId::unreadSettingsKept]);
    }
}

void LauncherWindow::loadLanguageOptions()
{
    QStringList names;
    for (const GameLanguage& language : readLanguageOptions(m_dataArchive)) {
        m_languageCodes.append(language.code);
        names.append(language.name);
    }
    m_settingsPanel->addLanguages(names);
}

PlayerChoices LauncherWindow::currentChoices() const
{
    PlayerChoices choices = m_settingsPanel->choices();
    choices.launchWithAddon = m_activeAddonPanel->launchWithAddon();
    choices.addonTitle = m_selection.title();
    choices.addonFileName = m_selection.fileNames();
    return choices;
}

GameCommand LauncherWindow::gameCommand(const PlayerChoices& choices) const
{
    const LaunchSettings settings{m_engineExecutable, m_dataArchive, m_languageCodes,
                                  m_commandLine.passThroughArguments, choices};
    return playCommand(settings.engineExecutable, buildEngineParameters(settings));
}

void LauncherWindow::copyCommandLine()
{
    // Relative names in the arguments refer to the game folder.
    const PastableCommandLine pastable =
        pastableCommandLine(QDir::currentPath(), gameCommand(currentChoices()));
    if (pastable.refusedPart)
        throw LauncherError(
            substituted(m_texts[TextId::commandLineNotCopied], u"%s", *pastable.refusedPart));
    QGuiApplication::clipboard()->setText(pastable.line);
}

void LauncherWindow::play()
{
    const PlayerChoices choices = currentChoices();
    const QString settingsFile = settingsFilePath(m_commandLine.launcherMainPath);
    if (m_choicesShownForUnreadFile)
        saveChangedSettings(settingsFile, choices, *m_choicesShownForUnreadFile);
    else
        saveSettingsFile(settingsFile, choices);
    startGame(gameCommand(choices));
    QApplication::quit();
}

void LauncherWindow::exit()
{
    m_exitRequested = true;
    m_tilesScrollArea->abandon();
    QApplication::quit();
}

void LauncherWindow::setSelection(const AddonSelection& selection, bool launchWith)
{
    m_selection = selection;
    if (selection.showsAddon())
        m_activeAddonPanel->showAddon(selection.caption(), launchWith);
    else
        m_activeAddonPanel->clear();
    arrangeControls();
}

void LauncherWindow::mousePressEvent(QMouseEvent* event)
{
    m_drag->start(event->globalPosition().toPoint());
}

bool LauncherWindow::addonTilesBuilding() const
{
    return m_tilesPanel->isBuilding();
}

void LauncherWindow::toggleAddonTiles()
{
    if (!m_tilesScrollArea->isHidden()) {
        m_tilesScrollArea->hide();
        setSettingsHorizontal(true);
        m_scanAddonsButton->setText(m_texts[TextId::addonScan]);
        return;
    }
    setSettingsHorizontal(false);
    m_tilesScrollArea->show();
    m_scanAddonsButton->setText(m_texts[TextId::addonHide]);
    if (!addonTilesBuilding())
        buildAddonTiles();
}

void LauncherWindow::buildAddonTiles()
{
    m_tilesScrollArea->build(scanAddonFiles(m_addonFiles, m_commandLine.launcherLanguage));
}

void LauncherWindow::selectAddon(const QString& fileName)
{
    const AddonRecord* record = findAddon(m_addonFiles, fileName);
    if (addonTilesBuilding() || !record)
        return;
    setSelection(AddonSelection::ofAddon({record->info.title, record->fileName}), true);
    m_tilesPanel->highlight(fileName);
}

void LauncherWindow::showAddedAddons(const QStringList& fileNames)
{
    // A replaced addon that the line shows is named as its new descriptor
    // names it, also within a load order.
    if (m_activeAddonPanel->showsAddon())
        runReportingErrors([&] {
            setSelection(m_selection.afterReplacing(fileNames, m_commandLine.launcherLanguage,
                                                    m_texts[TextId::andMore]),
                         m_activeAddonPanel->launchWithAddon());
        });
    if (!m_tilesScrollArea->isHidden())
        buildAddonTiles();
}

void LauncherWindow::selectMultipleAddons()
{
    LoadOrderDialog dialog(m_texts, m_overlapFinder, this);
    // This scan reports for itself; a build in progress keeps nothing to report.
    m_tilesScrollArea->dropReport();
    reportErrors(scanAddonFiles(m_addonFiles, m_commandLine.launcherLanguage));
    dialog.setEditor(LoadOrderEditor(m_addonFiles, m_selection.fileNames()));
    if (m_tilesScrollArea->runModal(dialog) != QDialog::Accepted)
        return;

    const QList<AddonEntry>& loadOrder = dialog.editor().loadOrder();
    if (loadOrder.isEmpty())
        setSelection(m_selection.withoutAddons(), false);
    else
        setSelection(AddonSelection::ofLoadOrder(loadOrder, m_texts[TextId::andMore]), true);
}

void LauncherWindow::arrangeControls()
{
    m_banner->setGeometry(0, 0, width(), m_banner->height());
    const QSize settings = m_settingsPanel->sizeHint();
    const int top = bottomOf(m_banner->geometry()) + 15;
    const int left = m_settingsPanel->inColumn() ? 15 : (width() - settings.width()) / 2;
    const int settingsHeight = m_panelBottomDistance
                                   ? std::max(0, height() - top - *m_panelBottomDistance)
                                   : settings.height();
    m_settingsPanel->setGeometry(left, top, settings.width(), settingsHeight);
    const QRect panel = m_settingsPanel->geometry();
    m_activeAddonPanel->setGeometry(
        QRect(QPoint(panel.x(), bottomOf(panel) + 5), m_activeAddonPanel->sizeHint()));

    placeInRow({m_playButton, m_exitButton, m_scanAddonsButton, m_selectMultipleAddonsButton},
               QPoint(panel.x(), bottomOf(m_activeAddonPanel->geometry()) + 13));
    const int tilesLeft = rightOf(panel) + 15;
    m_tilesScrollArea->setGeometry(tilesLeft, panel.y(), std::max(0, width() - 15 - tilesLeft),
                                   panel.height());
}

int LauncherWindow::contentHeight() const
{
    return bottomOf(m_playButton->geometry()) + 15;
}

void LauncherWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrangeControls();
}

void LauncherWindow::fitControlsToTexts()
{
    m_fitTimer->stop();
    m_settingsPanel->fitListsToTexts();
    fitToCaptions({m_playButton, m_exitButton});
    fitToCaptions({m_scanAddonsButton});
    fitToCaptions({m_selectMultipleAddonsButton});
    arrangeControls();
    const int fittedHeight = contentHeight();
    setMinimumHeight(fittedHeight);
    resize(width(), fittedHeight);
}

void LauncherWindow::setSettingsHorizontal(bool horizontal)
{
    m_panelBottomDistance.reset();
    m_settingsPanel->setInColumn(!horizontal);
    arrangeControls();

    const int fittedHeight = contentHeight();
    move(x(), y() - (fittedHeight - height()) / 2);
    // The window may grow, but never hide a settings control.
    setMinimumHeight(fittedHeight);
    resize(width(), fittedHeight);
    arrangeControls();
    m_panelBottomDistance = height() - bottomOf(m_settingsPanel->geometry());
}
