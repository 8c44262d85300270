#include "gui/launcher_window.h"

#include "core/addons/addon_overlaps.h"
#include "core/launch/engine_parameters.h"
#include "core/launch/language_options.h"
#include "core/launch/patchable_names.h"
#include "core/launcher_error.h"
#include "core/settings/addon_sets_section.h"
#include "core/settings/settings_file.h"
#include "core/text/file_name_rules.h"
#include "core/text/text_rules.h"
#include "gui/active_addon_panel.h"
#include "gui/addon_drop_import.h"
#include "gui/addon_set_name_dialog.h"
#include "gui/addon_set_panel.h"
#include "gui/addons/addon_tiles_panel.h"
#include "gui/addons/load_order_dialog.h"
#include "gui/addons/tiles_scroll_area.h"
#include "gui/banner.h"
#include "gui/button_row.h"
#include "gui/error_dialog.h"
#include "gui/notice_box.h"
#include "gui/play_button.h"
#include "gui/screen_area.h"
#include "gui/settings_panel.h"
#include "gui/transient_notice.h"
#include "gui/widget_edges.h"
#include "gui/window_drag.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int designWidth = 900;
// What is left of the column's gaps on the lowest screens.
constexpr int smallestColumnGap = 6;

} // namespace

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
    fitWidthToScreen();
    centreInAvailableArea(this);
    loadState();
    m_banner->showPictures();
}

void LauncherWindow::createControls()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Vorthane"));
    resize(designWidth, 300);
    setMinimumWidth(designWidth);

    m_banner = new Banner(this);
    connect(m_banner, &Banner::pressed, m_drag, &WindowDrag::start);
    // Over the banner's picture, where it covers no control.
    m_copiedNotice = new TransientNotice(m_banner);
    m_copiedNotice->setObjectName(QStringLiteral("lblCommandLineCopied"));
    m_settingsPanel = new SettingsPanel(m_texts, this);
    connect(m_settingsPanel, &SettingsPanel::pressed, m_drag, &WindowDrag::start);
    m_activeAddonPanel = new ActiveAddonPanel(m_texts, this);
    m_addonSetPanel = new AddonSetPanel(m_texts, this);
    connect(m_addonSetPanel, &AddonSetPanel::setChosen, this,
            reportingErrors(this, &LauncherWindow::chooseAddonSet));
    connect(m_addonSetPanel, &AddonSetPanel::saveRequested, this,
            reportingErrors(this, &LauncherWindow::saveAddonSet));
    connect(m_addonSetPanel, &AddonSetPanel::renameRequested, this,
            reportingErrors(this, &LauncherWindow::renameAddonSet));
    connect(m_addonSetPanel, &AddonSetPanel::deleteRequested, this,
            reportingErrors(this, &LauncherWindow::deleteAddonSet));

    // Each button's command is an action of the window, so that a click, a
    // key, a controller and a screen reader run the same code.
    const auto button = [this](auto* control, const char* name, int width, const char* actionName,
                               void (LauncherWindow::*handler)()) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(actionName));
        connect(action, &QAction::triggered, this, reportingErrors(this, handler));
        connect(setUpRowButton(control, name, width), &QPushButton::clicked, action,
                &QAction::trigger);
        return control;
    };
    m_playButton =
        button(new PlayButton(m_texts, this), "btnPlay", 75, "playAction", &LauncherWindow::play);
    connect(m_playButton, &PlayButton::copyCommandLineRequested, this,
            reportingErrors(this, &LauncherWindow::copyCommandLine));
    m_exitButton = button(new QPushButton(m_texts[TextId::exit], this), "btnExit", 75, "exitAction",
                          &LauncherWindow::exit);
    m_scanAddonsButton = button(new QPushButton(m_texts[TextId::addonScan], this), "btnAddonScan",
                                153, "addonScanAction", &LauncherWindow::toggleAddonTiles);
    m_selectMultipleAddonsButton =
        button(new QPushButton(m_texts[TextId::addonMultiselect], this), "btnAddonMultiselect", 151,
               "addonMultiselectAction", &LauncherWindow::selectMultipleAddons);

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
                                  m_settingsPanel->focusOrder() + m_activeAddonPanel->focusOrder() +
                                  m_addonSetPanel->focusOrder();
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    m_playButton->setFocus();
}

// A step that fails shows its error and the others still run, so that a
// damaged file leaves a whole window: fitted, with the names Play needs.
void LauncherWindow::loadState()
{
    std::optional<IniDocument> stored;
    runReportingErrors([&] { namingSetNotChosen([&] { stored = loadSettings(); }); });
    // A file that could not be read at all is reported once, for the choices;
    // without the sets a name given for one would be reported as unknown.
    if (stored)
        runReportingErrors([&] {
            namingSetNotChosen([&] { loadAddonSets(*stored); });
            chooseAddonSetAtStart();
        });
    cutAtColon(m_engineExecutable);
    cutAtColon(m_dataArchive);
    runReportingErrors([this] { loadLanguageOptions(); });
    m_fitTimer->start(1);
}

// A file that cannot be read leaves the defaults on screen, then reports
// that Play will keep what the file holds of the choices left as they are.
IniDocument LauncherWindow::loadSettings()
{
    IniDocument document;
    std::optional<QString> failure;
    try {
        document = readSettingsDocument(settingsFilePath(m_commandLine.launcherMainPath));
    } catch (const LauncherError& error) {
        failure = error.message();
    }
    const PlayerChoices stored = playerChoicesOf(document);
    m_settingsPanel->showChoices(stored);
    // The stored set stays the choice until the sets are read, also when
    // they cannot be, so that Play keeps it.
    setSelection(AddonSelection::fromStored(stored.addonTitle, stored.addonFileName),
                 stored.launchWithAddon,
                 stored.addonSet.isEmpty() ? std::nullopt : std::optional(stored.addonSet));
    if (failure) {
        m_choicesShownForUnreadFile = currentChoices();
        throw LauncherError(*failure + u'\n' + m_texts[TextId::unreadSettingsKept]);
    }
    return document;
}

// The drop-down shows the set that the stored choice is, so that the set
// played last is the one shown at the next start.
void LauncherWindow::loadAddonSets(const IniDocument& settings)
{
    try {
        m_addonSets = addonSetsOfFile(settings, settingsFilePath(m_commandLine.launcherMainPath));
    } catch (const LauncherError& error) {
        throw LauncherError(error.message() + u'\n' + m_texts[TextId::addonSetsUnreadable]);
    }
    const AddonSet* stored =
        findSetOf(m_addonSets, m_selection.addonFileNames(), m_chosenSet.value_or(QString()));
    m_chosenSet = m_selection.showsAddon() && stored ? std::optional(stored->name) : std::nullopt;
    showAddonSets();
}

void LauncherWindow::namingSetNotChosen(const std::function<void()>& step) const
{
    try {
        step();
    } catch (const LauncherError& error) {
        if (!m_commandLine.launcherSet)
            throw;
        throw LauncherError(
            error.message() + u'\n' +
            substituted(m_texts[TextId::addonSetNotChosen], u"%s", *m_commandLine.launcherSet));
    }
}

void LauncherWindow::chooseAddonSetAtStart()
{
    if (!m_commandLine.launcherSet)
        return;
    if (!findSet(m_addonSets, *m_commandLine.launcherSet))
        throw LauncherError(
            substituted(m_texts[TextId::unknownAddonSet], u"%s", *m_commandLine.launcherSet));
    chooseAddonSet(*m_commandLine.launcherSet);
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
    choices.addonSet = m_chosenSet.value_or(QString());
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
    // Nothing to decide: the player learns why and goes on.
    if (pastable.refusedPart)
        return showMessage(
            substituted(m_texts[TextId::commandLineNotCopied], u"%s", *pastable.refusedPart),
            QStringLiteral("commandLineMessage"));
    QGuiApplication::clipboard()->setText(pastable.line);
    m_copiedNotice->showText(m_texts[TextId::commandLineCopied]);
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
    leaveEventLoops();
}

void LauncherWindow::exit()
{
    m_exitRequested = true;
    m_tilesScrollArea->abandon();
    leaveEventLoops();
}

void LauncherWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    exit();
}

void LauncherWindow::leaveEventLoops()
{
    // Not quit(), which first closes every window: the program ends with its
    // windows up, so that on Wayland it need not take them down.
    QCoreApplication::exit(EXIT_SUCCESS);
}

void LauncherWindow::setSelection(const AddonSelection& selection, bool launchWith,
                                  const std::optional<QString>& set)
{
    m_selection = selection;
    m_chosenSet = set;
    if (selection.showsAddon())
        m_activeAddonPanel->showAddon(selection.caption(), launchWith);
    else
        m_activeAddonPanel->clear();
    highlightChosenTiles();
    showAddonSets();
}

void LauncherWindow::highlightChosenTiles()
{
    // The tiles show what the line names: one addon, every addon of a load order, or none.
    m_tilesPanel->highlight(m_selection.showsAddon() ? m_selection.addonFileNames()
                                                     : QStringList());
}

void LauncherWindow::showAddonSets()
{
    m_addonSetPanel->showSets(m_addonSets, m_chosenSet);
    m_addonSetPanel->setSavable(m_selection.showsAddon());
    arrangeFittingHeight();
}

void LauncherWindow::chooseAddonSet(const QString& name)
{
    const AddonSet* set = findSet(m_addonSets, name);
    if (!set)
        return;
    // Read as the load-order dialog reads the folder: what it cannot read is
    // left out. The window's catalogue stays the tiles'.
    AddonCatalogue catalogue;
    scanAddonFiles(catalogue, m_commandLine.launcherLanguage);
    const AddonSelection::Checked checked =
        AddonSelection::ofFileNames(set->fileNames, catalogue, m_texts[TextId::andMore]);
    if (checked.selection.showsAddon())
        setSelection(checked.selection, true, name);
    else
        setSelection(m_selection.withoutAddons(), false, name);
    if (!checked.missing.isEmpty())
        showMessage(
            substitutedInTurn(m_texts[TextId::addonSetAddonsMissing],
                              {name, shortNameList(checked.missing, m_texts[TextId::andMore])}),
            QStringLiteral("addonSetMessage"));
}

void LauncherWindow::saveAddonSet()
{
    if (!m_selection.showsAddon())
        return;
    const std::optional<QString> name = askAddonSetName(m_chosenSet.value_or(QString()), {});
    if (!name)
        return;
    const AddonSet set{*name, m_selection.addonFileNames()};
    changeAddonSets([&](QList<AddonSet> sets) { return withSet(std::move(sets), set); });
    m_chosenSet = *name;
    showAddonSets();
}

void LauncherWindow::renameAddonSet()
{
    const std::optional<QString> shown = m_addonSetPanel->shownSet();
    if (!shown)
        return;
    const std::optional<QString> name = askAddonSetName(*shown, *shown);
    if (!name || *name == *shown)
        return;
    changeAddonSets(
        [&](QList<AddonSet> sets) { return withSetRenamed(std::move(sets), *shown, *name); });
    if (m_chosenSet == shown)
        m_chosenSet = *name;
    showAddonSets();
}

void LauncherWindow::deleteAddonSet()
{
    const std::optional<QString> shown = m_addonSetPanel->shownSet();
    if (!shown || !askYesNo(substituted(m_texts[TextId::deleteAddonSetQuestion], u"%s", *shown),
                            "deleteAddonSetQuestion"))
        return;
    changeAddonSets([&](QList<AddonSet> sets) { return withoutSet(std::move(sets), *shown); });
    if (m_chosenSet == shown)
        m_chosenSet.reset();
    showAddonSets();
}

void LauncherWindow::changeAddonSets(const std::function<QList<AddonSet>(QList<AddonSet>)>& change)
{
    m_addonSets = ::changeAddonSets(settingsFilePath(m_commandLine.launcherMainPath), change);
}

std::optional<QString> LauncherWindow::askAddonSetName(const QString& proposed,
                                                       const QString& current)
{
    AddonSetNameDialog dialog(m_texts, proposed, this);
    if (m_tilesScrollArea->runModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    const QString name = dialog.name();
    // Another launcher may have changed the sets since they were read: the
    // questions go by the sets the file holds now.
    m_addonSets = readAddonSets(settingsFilePath(m_commandLine.launcherMainPath));
    if (m_chosenSet && !findSet(m_addonSets, *m_chosenSet))
        m_chosenSet.reset();
    showAddonSets();
    if (!current.isEmpty() && !findSet(m_addonSets, current)) {
        showMessage(substituted(m_texts[TextId::addonSetGone], u"%s", current),
                    QStringLiteral("addonSetMessage"));
        return std::nullopt;
    }
    if (name != current && findSet(m_addonSets, name) &&
        !askYesNo(substituted(m_texts[TextId::replaceAddonSet], u"%s", name),
                  "replaceAddonSetQuestion"))
        return std::nullopt;
    return name;
}

bool LauncherWindow::askYesNo(const QString& question, const char* objectName)
{
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), question,
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setObjectName(QString::fromLatin1(objectName));
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    return m_tilesScrollArea->runModal(box) == QMessageBox::Yes;
}

void LauncherWindow::showMessage(const QString& message, const QString& objectName)
{
    QMessageBox box(this);
    makeNotice(box, message, objectName);
    m_tilesScrollArea->runModal(box);
}

void LauncherWindow::mousePressEvent(QMouseEvent* event)
{
    m_drag->start(event->globalPosition().toPoint());
}

bool LauncherWindow::addonTilesShown() const
{
    return !m_tilesScrollArea->isHidden();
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
    m_tilesScrollArea->build(m_commandLine.launcherLanguage);
}

void LauncherWindow::selectAddon(const QString& fileName)
{
    const AddonRecord* record = findAddon(m_addonFiles, fileName);
    if (addonTilesBuilding() || !record)
        return;
    setSelection(AddonSelection::ofAddon({record->info.title, record->fileName}), true);
}

void LauncherWindow::showAddedAddons(const QStringList& fileNames)
{
    // An addon that the chosen set lacked is back: the set is chosen again,
    // so that Play starts what the drop-down names.
    const AddonSet* chosen = m_chosenSet ? findSet(m_addonSets, *m_chosenSet) : nullptr;
    const QStringList selected = m_selection.addonFileNames();
    if (chosen &&
        std::any_of(chosen->fileNames.begin(), chosen->fileNames.end(), [&](const QString& name) {
            return containsFileName(fileNames, name) && !containsFileName(selected, name);
        }))
        runReportingErrors([&] { chooseAddonSet(chosen->name); });
    // A replaced addon that the line shows is named as its new descriptor
    // names it, also within a load order.
    else if (m_activeAddonPanel->showsAddon())
        runReportingErrors([&] {
            setSelection(m_selection.afterReplacing(fileNames, m_commandLine.launcherLanguage,
                                                    m_texts[TextId::andMore]),
                         m_activeAddonPanel->launchWithAddon(), m_chosenSet);
        });
    if (!m_tilesScrollArea->isHidden()) {
        buildAddonTiles();
        // Built anew for the drop, not by Scan: the chosen addons stay marked.
        highlightChosenTiles();
    }
}

void LauncherWindow::selectMultipleAddons()
{
    LoadOrderDialog dialog(m_texts, m_overlapFinder, this);
    // This scan reports for itself; a build in progress keeps nothing to report.
    m_tilesScrollArea->catalogueRescanned();
    m_tilesScrollArea->reportUnreadable(
        scanAddonFiles(m_addonFiles, m_commandLine.launcherLanguage));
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
    m_activeAddonPanel->setAvailableWidth(width() - 15 - panel.x());
    m_activeAddonPanel->setGeometry(
        QRect(QPoint(panel.x(), bottomOf(panel) + 5), m_activeAddonPanel->sizeHint()));
    m_addonSetPanel->setAvailableWidth(width() - 15 - panel.x());
    m_addonSetPanel->setGeometry(
        QRect(QPoint(panel.x(), bottomOf(m_activeAddonPanel->geometry()) + 5),
              m_addonSetPanel->sizeHint()));

    placeInRow({m_playButton, m_exitButton, m_scanAddonsButton, m_selectMultipleAddonsButton},
               QPoint(panel.x(), bottomOf(m_addonSetPanel->geometry()) + 13));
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
    // A wider window can take the set row's buttons back beside the list.
    arrangeFittingHeight();
}

void LauncherWindow::arrangeFittingHeight()
{
    const int setRowHeight = m_addonSetPanel->height();
    arrangeControls();
    if (m_addonSetPanel->height() != setRowHeight)
        fitHeight(KeptEdge::top);
}

void LauncherWindow::fitWidthToScreen()
{
    const int widest = largestInnerSize(this).width();
    if (widest <= 0)
        return;
    setMinimumWidth(std::min(designWidth, widest));
    if (width() > widest)
        resize(widest, height());
}

void LauncherWindow::fitColumnToScreen()
{
    m_settingsPanel->setColumnGap(SettingsPanel::designColumnGap);
    arrangeControls();
    if (!m_settingsPanel->inColumn())
        return;
    const int excess = contentHeight() - largestInnerSize(this).height();
    if (excess <= 0)
        return;
    // Four gaps give way alike: above the two lower labels, above the check
    // box and below it.
    m_settingsPanel->setColumnGap(
        std::max(smallestColumnGap, SettingsPanel::designColumnGap - (excess + 3) / 4));
    arrangeControls();
}

void LauncherWindow::fitHeight(KeptEdge kept)
{
    // Unless the player has moved the window since, keeping the centre starts
    // from where it would stand on a larger screen: Hide undoes what Scan did.
    QPoint keptInsideShift;
    if (m_keptInside && m_keptInside->place == pos())
        keptInsideShift = m_keptInside->shift;
    m_keptInside.reset();
    if (kept == KeptEdge::centre && !keptInsideShift.isNull()) {
        move(pos() - keptInsideShift);
        keptInsideShift = QPoint();
    }
    fitWidthToScreen();
    // Play's place is measured with the settings panel at its content's height.
    const bool panelFollows = m_panelBottomDistance.has_value();
    m_panelBottomDistance.reset();
    fitColumnToScreen();
    const int fittedHeight = contentHeight();
    if (kept == KeptEdge::centre)
        move(x(), y() - (fittedHeight - height()) / 2);
    // The window may grow, but never hide a settings control.
    setMinimumHeight(fittedHeight);
    resize(width(), fittedHeight);
    arrangeControls();
    if (panelFollows)
        m_panelBottomDistance = height() - bottomOf(m_settingsPanel->geometry());
    const QPoint unkept = pos();
    keepInsideAvailableArea(this);
    keptInsideShift += pos() - unkept;
    if (!keptInsideShift.isNull())
        m_keptInside = KeptInside{keptInsideShift, pos()};
}

void LauncherWindow::fitControlsToTexts()
{
    m_fitTimer->stop();
    m_settingsPanel->fitListsToTexts();
    fitToCaptions({m_playButton, m_exitButton});
    fitToCaptions({m_scanAddonsButton});
    fitToCaptions({m_selectMultipleAddonsButton});
    fitHeight(KeptEdge::top);
}

void LauncherWindow::setSettingsHorizontal(bool horizontal)
{
    m_settingsPanel->setInColumn(!horizontal);
    // From the first switch on, the settings panel follows the window's height.
    m_panelBottomDistance.emplace();
    fitHeight(KeptEdge::centre);
}
