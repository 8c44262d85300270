#include "gui/launcher_window.h"

#include "core/addons/addon_import.h"
#include "core/addons/addon_selection.h"
#include "core/addons/preview_images.h"
#include "core/launch/engine_parameters.h"
#include "core/launch/game_process.h"
#include "core/launch/language_options.h"
#include "core/launch/patchable_names.h"
#include "core/launcher_error.h"
#include "core/settings/settings_file.h"
#include "core/text/text_rules.h"
#include "gui/addons/addon_preview.h"
#include "gui/addons/addon_tile.h"
#include "gui/addons/addon_tiles_panel.h"
#include "gui/addons/load_order_dialog.h"
#include "gui/addons/tiles_scroll_area.h"
#include "gui/embedded_pictures.h"
#include "gui/error_dialog.h"
#include "gui/image_control.h"
#include "gui/window_drag.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

namespace {

constexpr int overlayStepInterval = 100;
constexpr int overlayRestInterval = 1000;
constexpr int overlayHighest = 4;
constexpr int wheelPixelsPerStep = 60;

} // namespace

LauncherWindow::LauncherWindow(const CommandLine& commandLine, const TranslatableTexts& texts,
                               QWidget* parent)
    : QWidget(parent)
    , m_commandLine(commandLine)
    , m_texts(texts)
    , m_drag(new WindowDrag(this))
    , m_engineExecutable(rawEngineExecutable())
    , m_dataArchive(rawDataArchive())
{
    createControls();
    if (const QScreen* display = screen())
        move(display->availableGeometry().center() - rect().center());
    applyTexts();
    loadState();
}

void LauncherWindow::createControls()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Vorthane"));
    resize(900, 300);
    setMinimumWidth(900);

    // Presses on these must not reach a parent that starts a window move.
    const auto noDragThrough = [](auto* control) {
        control->setAttribute(Qt::WA_NoMousePropagation);
        return control;
    };
    const auto label = [&](QWidget* parent, const char* name) {
        auto* control = new QLabel(parent);
        control->setObjectName(QString::fromLatin1(name));
        noDragThrough(control);
        return control;
    };
    const auto list = [&](QWidget* parent, const char* name) {
        auto* control = new QComboBox(parent);
        control->setObjectName(QString::fromLatin1(name));
        control->resize(100, 23);
        return noDragThrough(control);
    };
    const auto button = [&](const char* name, int width, void (LauncherWindow::*handler)()) {
        auto* control = new QPushButton(this);
        control->setObjectName(QString::fromLatin1(name));
        control->resize(width, 25);
        noDragThrough(control);
        connect(control, &QPushButton::clicked, this, handler);
        return control;
    };

    m_banner = new ImageControl(this);
    m_banner->setObjectName(QStringLiteral("Image1"));
    connect(m_banner, &ImageControl::mouseDown, this, &LauncherWindow::startDrag);
    m_bannerOverlay = new ImageControl(this);
    m_bannerOverlay->setObjectName(QStringLiteral("Image2"));
    connect(m_bannerOverlay, &ImageControl::mouseDown, this, &LauncherWindow::startDrag);

    m_settingsPanel = new QWidget(this);
    m_settingsPanel->setObjectName(QStringLiteral("pnlSettingsControls"));
    m_settingsPanel->installEventFilter(this);
    m_detailPresetLabel = label(m_settingsPanel, "lblDetailPreset");
    m_detailPresetList = list(m_settingsPanel, "cbDetailPreset");
    m_displacementTexturesLabel = label(m_settingsPanel, "lblDisplacementTextures");
    m_displacementTexturesList = list(m_settingsPanel, "cbDisplacementTextures");
    m_languageLabel = label(m_settingsPanel, "lblLanguage");
    m_languageList = list(m_settingsPanel, "cbLanguage");
    m_developerCommentaryCheckBox = new QCheckBox(m_settingsPanel);
    m_developerCommentaryCheckBox->setObjectName(QStringLiteral("chkbDeveloperCommentary"));
    noDragThrough(m_developerCommentaryCheckBox);

    m_activeAddonPanel = noDragThrough(new QWidget(this));
    m_activeAddonPanel->setObjectName(QStringLiteral("pnlActiveAddon"));
    m_activeAddonLabel = label(m_activeAddonPanel, "lblActiveAddon");
    // Titles come from archives and the settings file: shown as written.
    m_activeAddonLabel->setTextFormat(Qt::PlainText);
    m_activeAddonLabel->setText(QStringLiteral("ACTIVEADDON"));
    m_launchWithAddonCheckBox = new QCheckBox(m_activeAddonPanel);
    m_launchWithAddonCheckBox->setObjectName(QStringLiteral("chkbLaunchWithAddon"));
    noDragThrough(m_launchWithAddonCheckBox);

    // Addon archives dropped from a file manager are copied into the game folder.
    setAcceptDrops(true);
    m_playButton = button("btnPlay", 75, &LauncherWindow::play);
    // What Play would start, for a terminal or a bug report; nothing is saved.
    m_playButton->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_playButton, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("playMenu"));
        menu.addAction(m_texts[TextId::copyCommandLine], this, &LauncherWindow::copyCommandLine);
        menu.exec(m_playButton->mapToGlobal(at));
    });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this),
            &QShortcut::activated, this, &LauncherWindow::copyCommandLine);
    m_exitButton = button("btnExit", 75, &LauncherWindow::exit);
    m_scanAddonsButton = button("btnAddonScan", 153, &LauncherWindow::toggleAddonTiles);
    m_selectMultipleAddonsButton =
        button("btnAddonMultiselect", 151, &LauncherWindow::selectMultipleAddons);

    m_tilesScrollArea = noDragThrough(new TilesScrollArea(this));
    m_tilesScrollArea->setObjectName(QStringLiteral("ScrollBox1"));
    m_tilesScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tilesScrollArea->verticalScrollBar()->setSingleStep(1);
    m_tilesScrollArea->verticalScrollBar()->setPageStep(1);
    m_tilesScrollArea->viewport()->installEventFilter(this);
    m_tilesScrollArea->hide();
    m_tilesPanel = new AddonTilesPanel(m_texts);
    m_tilesScrollArea->setWidget(m_tilesPanel);
    connect(m_tilesPanel, &AddonTilesPanel::tileSelected, this, &LauncherWindow::selectAddon);
    connect(m_tilesPanel, &AddonTilesPanel::tileFocused, this, &LauncherWindow::keepTileInView);
    connect(m_tilesPanel, &AddonTilesPanel::previewRequested, this,
            &LauncherWindow::showAddonPreview);
    connect(m_tilesPanel, &AddonTilesPanel::buildProgressed, this,
            [this](int built) { m_progressBar->setValue(built); });
    connect(m_tilesPanel, &AddonTilesPanel::buildFinished, this,
            &LauncherWindow::tilesBuildFinished);

    m_overlayTimer = new QTimer(this);
    m_overlayTimer->setObjectName(QStringLiteral("Timer1"));
    connect(m_overlayTimer, &QTimer::timeout, this, &LauncherWindow::stepOverlay);
    m_overlayTimer->start(overlayStepInterval);

    // Started once the window's state is loaded; runs when the window shows.
    m_fitTimer = new QTimer(this);
    m_fitTimer->setObjectName(QStringLiteral("delayedExecutionTimer"));
    m_fitTimer->setSingleShot(true);
    connect(m_fitTimer, &QTimer::timeout, this, &LauncherWindow::fitControlsToTexts);

    setFocusOrder();
    arrangeControls();
}

void LauncherWindow::setFocusOrder()
{
    QWidget* const order[] = {m_playButton,
                              m_exitButton,
                              m_scanAddonsButton,
                              m_selectMultipleAddonsButton,
                              m_tilesScrollArea,
                              m_detailPresetList,
                              m_displacementTexturesList,
                              m_languageList,
                              m_developerCommentaryCheckBox,
                              m_launchWithAddonCheckBox};
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    m_playButton->setFocus();
}

void LauncherWindow::applyTexts()
{
    // These labels name their lists, so an "&" would mark a shortcut key.
    const auto literal = [](QString text) {
        return text.replace(u'&', QStringLiteral("&&"));
    };
    m_detailPresetLabel->setText(literal(m_texts[TextId::detailPreset]));
    m_detailPresetList->addItems(
        {m_texts[TextId::useLastSettings], m_texts[TextId::resetToDefaultSettings],
         m_texts[TextId::veryLowDetail], m_texts[TextId::lowDetail], m_texts[TextId::normalDetail],
         m_texts[TextId::highDetail], m_texts[TextId::veryHighDetail]});
    m_detailPresetList->setCurrentIndex(0);
    m_displacementTexturesLabel->setText(literal(m_texts[TextId::displacementTextures]));
    m_displacementTexturesList->addItems({m_texts[TextId::displacementTexturesDisable],
                                          m_texts[TextId::displacementTexturesEnable]});
    m_displacementTexturesList->setCurrentIndex(0);
    m_languageLabel->setText(literal(m_texts[TextId::language]));
    m_languageList->addItem(m_texts[TextId::useLastSettings]);
    m_languageList->setCurrentIndex(0);
    // Screen readers announce each list by its caption, not only its value:
    // as its name, and as the label that labels it (which Linux's bridge
    // reads instead of a drop-down list's name).
    for (auto [list, label] : {std::pair{m_detailPresetList, m_detailPresetLabel},
                               {m_displacementTexturesList, m_displacementTexturesLabel},
                               {m_languageList, m_languageLabel}}) {
        list->setAccessibleName(
            QString(label->text()).replace(QStringLiteral("&&"), QStringLiteral("&")));
        label->setBuddy(list);
    }
    m_developerCommentaryCheckBox->setText(m_texts[TextId::developerCommentary]);
    m_launchWithAddonCheckBox->setText(m_texts[TextId::launchWithAddon]);
    m_playButton->setText(m_texts[TextId::play]);
    m_exitButton->setText(m_texts[TextId::exit]);
    m_scanAddonsButton->setText(m_texts[TextId::addonScan]);
    m_selectMultipleAddonsButton->setText(m_texts[TextId::addonMultiselect]);
    arrangeControls();
}

// A step that fails shows its error and the others still run, so that a
// damaged file leaves a whole window: fitted, with the names Play needs.
void LauncherWindow::loadState()
{
    runReportingErrors([this] { loadSettings(); });

    m_banner->setPicture(embeddedPicture(EmbeddedPicture::launcherImage));
    m_bannerOverlay->setPicture(embeddedPicture(EmbeddedPicture::simpleAnimation));

    cutAtColon(m_engineExecutable);
    cutAtColon(m_dataArchive);

    runReportingErrors([this] { loadLanguageOptions(); });

    m_fitTimer->start(1);
}

// A file that cannot be read leaves the defaults on screen, then reports.
void LauncherWindow::loadSettings()
{
    PlayerChoices stored;
    std::exception_ptr failure;
    try {
        stored = readSettingsFile(settingsFilePath(m_commandLine.launcherMainPath));
    } catch (const LauncherError&) {
        failure = std::current_exception();
    }
    m_developerCommentaryCheckBox->setChecked(stored.developerCommentary);
    // Like the list itself, ignore an index it does not hold; -1 clears the selection.
    if (stored.displacementTexturesIndex >= -1 &&
        stored.displacementTexturesIndex < m_displacementTexturesList->count())
        m_displacementTexturesList->setCurrentIndex(stored.displacementTexturesIndex);
    m_addonTitle = stored.addonTitle;
    m_addonFileName = stored.addonFileName;
    if (!m_addonTitle.isEmpty() && !m_addonFileName.isEmpty())
        setActiveAddon(m_addonTitle, m_addonFileName, storedAddonCaption(m_addonTitle),
                       stored.launchWithAddon);
    else
        clearActiveAddon();
    if (failure)
        std::rethrow_exception(failure);
}

void LauncherWindow::loadLanguageOptions()
{
    for (const GameLanguage& language : readLanguageOptions(m_dataArchive)) {
        m_languageCodes.append(language.code);
        m_languageList->addItem(language.name);
    }
}

PlayerChoices LauncherWindow::currentChoices() const
{
    PlayerChoices choices;
    choices.detailPresetIndex = m_detailPresetList->currentIndex();
    choices.displacementTexturesIndex = m_displacementTexturesList->currentIndex();
    choices.developerCommentary = m_developerCommentaryCheckBox->isChecked();
    choices.languageIndex = m_languageList->currentIndex();
    choices.launchWithAddon = m_launchWithAddonCheckBox->isChecked();
    choices.addonTitle = m_addonTitle;
    choices.addonFileName = m_addonFileName;
    return choices;
}

GameCommand LauncherWindow::gameCommand(const PlayerChoices& choices) const
{
    LaunchSettings settings;
    settings.engineExecutable = m_engineExecutable;
    settings.dataArchive = m_dataArchive;
    settings.languageCodes = m_languageCodes;
    settings.passThroughArguments = m_commandLine.passThroughArguments;
    settings.choices = choices;
    return playCommand(settings.engineExecutable, buildEngineParameters(settings));
}

void LauncherWindow::copyCommandLine()
{
    // Relative names in the arguments refer to the game folder.
    QGuiApplication::clipboard()->setText(
        pastableCommandLine(QDir::currentPath(), gameCommand(currentChoices())));
}

namespace {

QStringList localFiles(const QMimeData* data)
{
    QStringList paths;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}

} // namespace

void LauncherWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Not while a dialog of the launcher or another drop is being handled.
    if (m_addingAddons || QApplication::activeModalWidget() ||
        localFiles(event->mimeData()).isEmpty())
        return;
    // Always a copy: a file manager asked to move would delete the download
    // before the copy, which comes after the drop.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void LauncherWindow::dropEvent(QDropEvent* event)
{
    const QStringList paths = localFiles(event->mimeData());
    event->setDropAction(Qt::CopyAction);
    event->accept();
    m_addingAddons = true;
    // The file manager waits for the drop to end: questions come after it.
    QTimer::singleShot(0, this, [this, paths] { addAddons(paths); });
}

void LauncherWindow::addAddons(const QStringList& paths)
{
    m_addingAddons = true;
    const auto done = qScopeGuard([this] { m_addingAddons = false; });
    bool added = false;
    for (const QString& path : paths)
        added = addAddon(path) || added;
    if (added && !m_tilesScrollArea->isHidden()) {
        // The new scan reports for itself.
        m_unreadableAddons.clear();
        m_tilesPanel->stopBuilding();
        buildAddonTiles();
    }
}

bool LauncherWindow::addAddon(const QString& path)
{
    const QFileInfo source(path);
    const QString name = source.fileName();
    if (!isAddonArchive(path)) {
        showMessage(substituted(m_texts[TextId::notAnAddon], u"%s", name));
        return false;
    }
    const QFileInfo target(QDir::current().filePath(name));
    if (target == source)
        return true;
    if (target.exists()) {
        QMessageBox question(QMessageBox::Question, QApplication::applicationName(),
                             substituted(m_texts[TextId::replaceAddon], u"%s", name),
                             QMessageBox::Yes | QMessageBox::No, this);
        question.setObjectName(QStringLiteral("replaceQuestion"));
        question.setTextFormat(Qt::PlainText);
        question.setDefaultButton(QMessageBox::No);
        if (runModal(question) != QMessageBox::Yes)
            return false;
    }

    std::unique_ptr<QProgressDialog> progress;
    if (source.size() > largeAddonBytes) {
        progress = std::make_unique<QProgressDialog>(
            substituted(m_texts[TextId::copyingAddon], u"%s", name), m_texts[TextId::cancel], 0,
            1000, this);
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(0);
    }
    try {
        return copyAddonInto(path, QDir::currentPath(), [&](qint64 copied, qint64 total) {
            if (!progress)
                return true;
            progress->setValue(int(copied * 1000 / std::max<qint64>(total, 1)));
            QCoreApplication::processEvents();
            return !progress->wasCanceled();
        });
    } catch (const LauncherError& error) {
        showMessage(substituted(m_texts[TextId::addonNotCopied], u"%s", name) + u'\n' +
                    error.message());
        return false;
    }
}

void LauncherWindow::showMessage(const QString& text)
{
    QMessageBox message(QMessageBox::Warning, QApplication::applicationName(), text,
                        QMessageBox::Ok, this);
    message.setObjectName(QStringLiteral("addonMessage"));
    message.setTextFormat(Qt::PlainText);
    runModal(message);
}

void LauncherWindow::showLaunchWithAddon(bool visible)
{
    if (m_launchWithAddonCheckBox->isHidden() != visible)
        return;
    m_launchWithAddonCheckBox->setVisible(visible);
    if (!visible)
        m_activeAddonLabel->setText(m_texts[TextId::noAddonSelected]);
    arrangeControls();
}

void LauncherWindow::setActiveAddon(const QString& title, const QString& fileName,
                                    const QString& caption, bool launchWith)
{
    m_addonTitle = title;
    m_addonFileName = fileName;
    m_activeAddonLabel->setText(caption);
    m_launchWithAddonCheckBox->setChecked(launchWith);
    showLaunchWithAddon(true);
    arrangeControls();
}

void LauncherWindow::clearActiveAddon()
{
    m_launchWithAddonCheckBox->setChecked(false);
    showLaunchWithAddon(false);
}

int LauncherWindow::runModal(QDialog& window)
{
    m_tilesPanel->setBuildPaused(true);
    const auto resume = qScopeGuard([this] { m_tilesPanel->setBuildPaused(false); });
    return window.exec();
}

void LauncherWindow::startDrag(const QPoint& globalPosition)
{
    m_drag->start(globalPosition);
}

void LauncherWindow::mousePressEvent(QMouseEvent* event)
{
    startDrag(event->globalPosition().toPoint());
}

bool LauncherWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_settingsPanel && event->type() == QEvent::MouseButtonPress) {
        startDrag(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    }
    // Filters are installed while the controls are created; the scroll box may not exist yet.
    if (!m_tilesScrollArea || watched != m_tilesScrollArea->viewport())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::Resize)
        m_tilesPanel->fitWidth(m_tilesScrollArea->viewport()->width());
    // The scroll bar moves one pixel a step; the wheel moves as far as elsewhere.
    if (event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const int pixels = wheel->pixelDelta().isNull()
                               ? wheel->angleDelta().y() * wheelPixelsPerStep / 120
                               : wheel->pixelDelta().y();
        QScrollBar* bar = m_tilesScrollArea->verticalScrollBar();
        bar->setValue(bar->value() - pixels);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void LauncherWindow::stepOverlay()
{
    m_overlayTimer->setInterval(overlayStepInterval);
    if (!m_overlayDescending) {
        ++m_overlayOffset;
        if (m_overlayOffset >= overlayHighest) {
            m_overlayTimer->setInterval(overlayRestInterval);
            m_overlayDescending = true;
        }
    } else {
        --m_overlayOffset;
        if (m_overlayOffset <= 0) {
            m_overlayTimer->setInterval(overlayRestInterval);
            m_overlayDescending = false;
        }
    }
    arrangeControls();
}

void LauncherWindow::play()
{
    const PlayerChoices choices = currentChoices();
    saveSettingsFile(settingsFilePath(m_commandLine.launcherMainPath), choices);
    startGame(gameCommand(choices));
    QApplication::quit();
}

void LauncherWindow::exit()
{
    m_exitRequested = true;
    m_tilesPanel->stopBuilding();
    QApplication::quit();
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
    m_unreadableAddons = scanAddonFiles(m_addonFiles, m_commandLine.launcherLanguage);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setRange(0, int(m_addonFiles.size()) - 1);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);
    m_progressBar->show();
    arrangeControls();
    m_tilesPanel->build(m_addonFiles);
}

void LauncherWindow::tilesBuildFinished()
{
    delete m_progressBar;
    if (!m_exitRequested)
        reportUnreadableAddons(std::exchange(m_unreadableAddons, {}));
}

void LauncherWindow::reportUnreadableAddons(const QStringList& errors)
{
    if (!errors.isEmpty())
        reportError(errors.join(u'\n'));
}

const AddonRecord* LauncherWindow::findAddon(const QString& fileName) const
{
    const auto record =
        std::find_if(m_addonFiles.begin(), m_addonFiles.end(),
                     [&](const AddonRecord& candidate) { return candidate.fileName == fileName; });
    return record == m_addonFiles.end() ? nullptr : &*record;
}

void LauncherWindow::selectAddon(const QString& fileName)
{
    const AddonRecord* record = findAddon(fileName);
    if (addonTilesBuilding() || !record)
        return;
    setActiveAddon(record->info.title, record->fileName, singleAddonCaption(record->info.title),
                   true);
    m_tilesPanel->highlight(fileName);
}

void LauncherWindow::keepTileInView(AddonTile* tile)
{
    // Scroll so that the gap above the tile starts the view, when the tile is
    // above the view or in its lowest quarter or below.
    const int target = tile->y() - 15;
    QScrollBar* bar = m_tilesScrollArea->verticalScrollBar();
    const int position = bar->value();
    if (position > target || target - position > (3 * m_tilesScrollArea->height()) / 4)
        bar->setValue(target);
}

void LauncherWindow::showAddonPreview(const QString& fileName)
{
    const AddonRecord* record = findAddon(fileName);
    if (!record || record->info.previewImageCount <= 0)
        return;
    QList<QByteArray> previewStreams =
        readPreviewImages(record->fileName, record->info.previewImageCount);
    previewStreams.removeIf([](const QByteArray& bytes) { return decodePicture(bytes).isNull(); });
    if (previewStreams.isEmpty())
        return;
    AddonPreview preview(previewStreams, m_texts, this);
    runModal(preview);
}

void LauncherWindow::selectMultipleAddons()
{
    LoadOrderDialog dialog(m_texts, this);
    // This scan reports for itself; a build in progress keeps nothing to report.
    m_unreadableAddons.clear();
    reportUnreadableAddons(scanAddonFiles(m_addonFiles, m_commandLine.launcherLanguage));
    dialog.setEditor(LoadOrderEditor(m_addonFiles, m_addonFileName));
    if (runModal(dialog) != QDialog::Accepted)
        return;

    const QList<AddonEntry>& loadOrder = dialog.editor().loadOrder();
    if (loadOrder.isEmpty()) {
        clearActiveAddon();
        m_addonFileName.clear();
        return;
    }
    const QString title = loadOrderTitle(loadOrder, m_texts[TextId::andMore]);
    setActiveAddon(title, loadOrderFileNames(loadOrder), title, true);
}
