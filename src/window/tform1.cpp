#include "tform1.h"

#include "addons/addon_preview.h"
#include "addons/addon_tile.h"
#include "addons/addon_tiles_panel.h"
#include "addons/preview_images.h"
#include "addons/tform2.h"
#include "addons/tile_picture.h"
#include "app/error_dialog.h"
#include "embedded_pictures.h"
#include "image_control.h"
#include "launch/engine_parameters.h"
#include "launch/game_process.h"
#include "launch/language_options.h"
#include "launch/patchable_names.h"
#include "settings_file.h"
#include "window_drag.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

namespace {

constexpr int overlayStepInterval = 100;
constexpr int overlayRestInterval = 1000;
constexpr int overlayHighest = 4;
constexpr int wheelPixelsPerStep = 60;

} // namespace

TForm1::TForm1(const CommandLine& commandLine, const TranslatableTexts& texts, QWidget* parent)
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
    runReportingErrors([this] { FormCreate(); });
}

void TForm1::createControls()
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
    const auto button = [&](const char* name, int width, void (TForm1::*handler)()) {
        auto* control = new QPushButton(this);
        control->setObjectName(QString::fromLatin1(name));
        control->resize(width, 25);
        noDragThrough(control);
        if (handler)
            connect(control, &QPushButton::clicked, this, handler);
        return control;
    };

    Image1 = new ImageControl(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    connect(Image1, &ImageControl::mouseDown, this, &TForm1::FormMouseDown);
    Image2 = new ImageControl(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    connect(Image2, &ImageControl::mouseDown, this, &TForm1::FormMouseDown);

    pnlSettingsControls = new QWidget(this);
    pnlSettingsControls->setObjectName(QStringLiteral("pnlSettingsControls"));
    pnlSettingsControls->installEventFilter(this);
    lblDetailPreset = label(pnlSettingsControls, "lblDetailPreset");
    cbDetailPreset = list(pnlSettingsControls, "cbDetailPreset");
    lblDisplacementTextures = label(pnlSettingsControls, "lblDisplacementTextures");
    cbDisplacementTextures = list(pnlSettingsControls, "cbDisplacementTextures");
    lblLanguage = label(pnlSettingsControls, "lblLanguage");
    cbLanguage = list(pnlSettingsControls, "cbLanguage");
    chkbDeveloperCommentary = new QCheckBox(pnlSettingsControls);
    chkbDeveloperCommentary->setObjectName(QStringLiteral("chkbDeveloperCommentary"));
    noDragThrough(chkbDeveloperCommentary);

    pnlActiveAddon = noDragThrough(new QWidget(this));
    pnlActiveAddon->setObjectName(QStringLiteral("pnlActiveAddon"));
    lblActiveAddon = label(pnlActiveAddon, "lblActiveAddon");
    lblActiveAddon->setText(QStringLiteral("ACTIVEADDON"));
    chkbLaunchWithAddon = new QCheckBox(pnlActiveAddon);
    chkbLaunchWithAddon->setObjectName(QStringLiteral("chkbLaunchWithAddon"));
    noDragThrough(chkbLaunchWithAddon);

    btnPlay = button("btnPlay", 75, &TForm1::btnPlayClick);
    btnExit = button("btnExit", 75, &TForm1::btnExitClick);
    btnAddonScan = button("btnAddonScan", 153, &TForm1::btnAddonScanClick);
    btnAddonMultiselect = button("btnAddonMultiselect", 151, &TForm1::btnAddonMultiselectClick);

    ScrollBox1 = noDragThrough(new QScrollArea(this));
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->verticalScrollBar()->setSingleStep(1);
    ScrollBox1->verticalScrollBar()->setPageStep(1);
    ScrollBox1->viewport()->installEventFilter(this);
    ScrollBox1->hide();
    pnlAddonsContainer = new AddonTilesPanel;
    ScrollBox1->setWidget(pnlAddonsContainer);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer1->start(overlayStepInterval);

    setFocusOrder();
    arrangeControls();
}

void TForm1::setFocusOrder()
{
    QWidget* const order[] = {btnPlay,
                              btnExit,
                              btnAddonScan,
                              btnAddonMultiselect,
                              ScrollBox1,
                              cbDetailPreset,
                              cbDisplacementTextures,
                              cbLanguage,
                              chkbDeveloperCommentary,
                              chkbLaunchWithAddon};
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    btnPlay->setFocus();
}

void TForm1::FormCreate()
{
    lblDetailPreset->setText(m_texts[TextId::detailPreset]);
    cbDetailPreset->addItems(
        {m_texts[TextId::useLastSettings], m_texts[TextId::resetToDefaultSettings],
         m_texts[TextId::veryLowDetail], m_texts[TextId::lowDetail], m_texts[TextId::normalDetail],
         m_texts[TextId::highDetail], m_texts[TextId::veryHighDetail]});
    cbDetailPreset->setCurrentIndex(0);
    lblDisplacementTextures->setText(m_texts[TextId::displacementTextures]);
    cbDisplacementTextures->addItems({m_texts[TextId::displacementTexturesDisable],
                                      m_texts[TextId::displacementTexturesEnable]});
    cbDisplacementTextures->setCurrentIndex(0);
    lblLanguage->setText(m_texts[TextId::language]);
    cbLanguage->addItem(m_texts[TextId::useLastSettings]);
    cbLanguage->setCurrentIndex(0);
    chkbDeveloperCommentary->setText(m_texts[TextId::developerCommentary]);
    chkbLaunchWithAddon->setText(m_texts[TextId::launchWithAddon]);
    btnPlay->setText(m_texts[TextId::play]);
    btnExit->setText(m_texts[TextId::exit]);
    btnAddonScan->setText(m_texts[TextId::addonScan]);
    btnAddonMultiselect->setText(m_texts[TextId::addonMultiselect]);
    arrangeControls();

    loadSettings();

    Image1->setPicture(embeddedPicture(EmbeddedPicture::launcherImage));
    Image2->setPicture(embeddedPicture(EmbeddedPicture::simpleAnimation));

    cutAtColon(m_engineExecutable);
    cutAtColon(m_dataArchive);

    loadLanguageOptions();

    delayedExecutionTimer = new QTimer(this);
    delayedExecutionTimer->setObjectName(QStringLiteral("delayedExecutionTimer"));
    connect(delayedExecutionTimer, &QTimer::timeout, this, &TForm1::delayedExecution);
    delayedExecutionTimer->start(1);
}

void TForm1::loadSettings()
{
    const StoredSettings stored =
        readSettingsFile(settingsFilePath(m_commandLine.launcherMainPath));
    chkbDeveloperCommentary->setChecked(stored.devCommentary);
    // Like the list itself, ignore an index it does not hold; -1 clears the selection.
    if (stored.displacementTextures >= -1 &&
        stored.displacementTextures < cbDisplacementTextures->count())
        cbDisplacementTextures->setCurrentIndex(stored.displacementTextures);
    m_addonTitle = stored.addonTitle;
    m_addonFileName = stored.addonFileName;
    chkbLaunchWithAddon->setChecked(stored.launchWithAddon);
    if (!m_addonTitle.isEmpty() && !m_addonFileName.isEmpty()) {
        lblActiveAddon->setText(m_addonTitle.startsWith(u'"') ? m_addonTitle
                                                              : u'"' + m_addonTitle + u'"');
        arrangeControls();
    } else {
        chkbLaunchWithAddon->setChecked(false);
        chkbLaunchWithAddonVisibilityChange(false);
    }
}

void TForm1::loadLanguageOptions()
{
    for (const GameLanguage& language : readLanguageOptions(m_dataArchive)) {
        m_languageCodes.append(language.code);
        cbLanguage->addItem(language.name);
    }
}

void TForm1::saveSettings()
{
    StoredSettings settings;
    settings.devCommentary = chkbDeveloperCommentary->isChecked();
    settings.displacementTextures = cbDisplacementTextures->currentIndex();
    settings.launchWithAddon = chkbLaunchWithAddon->isChecked();
    settings.addonTitle = m_addonTitle;
    settings.addonFileName = m_addonFileName;
    saveSettingsFile(settingsFilePath(m_commandLine.launcherMainPath), settings);
}

void TForm1::launchGame()
{
    LaunchSettings settings;
    settings.engineExecutable = m_engineExecutable;
    settings.dataArchive = m_dataArchive;
    settings.addonFileName = m_addonFileName;
    settings.launchWithAddon = chkbLaunchWithAddon->isChecked();
    settings.displacementTexturesIndex = cbDisplacementTextures->currentIndex();
    settings.detailPresetIndex = cbDetailPreset->currentIndex();
    settings.developerCommentary = chkbDeveloperCommentary->isChecked();
    settings.languageIndex = cbLanguage->currentIndex();
    settings.languageCodes = m_languageCodes;
    settings.passThroughArguments = m_commandLine.passThroughArguments;
    startGame(
        gameCommand(settings.engineExecutable, engineArguments(buildEngineParameters(settings))));
}

void TForm1::chkbLaunchWithAddonVisibilityChange(bool visible)
{
    if (chkbLaunchWithAddon->isHidden() != visible)
        return;
    chkbLaunchWithAddon->setVisible(visible);
    if (!visible)
        lblActiveAddon->setText(m_texts[TextId::noAddonSelected]);
    arrangeControls();
}

void TForm1::FormMouseDown(const QPoint& globalPosition)
{
    m_drag->start(globalPosition);
}

void TForm1::mousePressEvent(QMouseEvent* event)
{
    FormMouseDown(event->globalPosition().toPoint());
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pnlSettingsControls && event->type() == QEvent::MouseButtonPress) {
        FormMouseDown(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    }
    // Filters are installed while the controls are created; the scroll box may not exist yet.
    if (!ScrollBox1 || watched != ScrollBox1->viewport())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::Resize)
        pnlAddonsContainer->fitWidth(ScrollBox1->viewport()->width());
    // The scroll bar moves one pixel a step; the wheel moves as far as elsewhere.
    if (event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const int pixels = wheel->pixelDelta().isNull()
                               ? wheel->angleDelta().y() * wheelPixelsPerStep / 120
                               : wheel->pixelDelta().y();
        QScrollBar* bar = ScrollBox1->verticalScrollBar();
        bar->setValue(bar->value() - pixels);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::Timer1Timer()
{
    Timer1->setInterval(overlayStepInterval);
    if (!m_overlayDescending) {
        ++m_overlayOffset;
        if (m_overlayOffset >= overlayHighest) {
            Timer1->setInterval(overlayRestInterval);
            m_overlayDescending = true;
        }
    } else {
        --m_overlayOffset;
        if (m_overlayOffset <= 0) {
            Timer1->setInterval(overlayRestInterval);
            m_overlayDescending = false;
        }
    }
    arrangeControls();
}

void TForm1::btnPlayClick()
{
    saveSettings();
    launchGame();
    QApplication::quit();
}

void TForm1::btnExitClick()
{
    m_exitRequested = true;
    QApplication::quit();
}

void TForm1::btnAddonScanClick()
{
    if (!ScrollBox1->isHidden()) {
        ScrollBox1->hide();
        settingsControlsHorizontal(true);
        btnAddonScan->setText(m_texts[TextId::addonScan]);
        return;
    }
    settingsControlsHorizontal(false);
    ScrollBox1->show();
    btnAddonScan->setText(m_texts[TextId::addonHide]);
    if (!m_addonTilesBuilding)
        buildAddonTiles();
}

void TForm1::buildAddonTiles()
{
    const QStringList unreadable = scanAddonFiles(m_addonFiles, m_commandLine.launcherLanguage);

    auto* panel = new AddonTilesPanel;
    ScrollBox1->setWidget(panel); // the scroll box deletes the former panel and its tiles
    pnlAddonsContainer = panel;
    panel->fitWidth(ScrollBox1->viewport()->width());

    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setRange(0, int(m_addonFiles.size()) - 1);
    m_progressBar->setTextVisible(false);
    m_progressBar->show();
    arrangeControls();

    {
        m_addonTilesBuilding = true;
        const auto finish = qScopeGuard([this] {
            delete m_progressBar;
            m_addonTilesBuilding = false;
        });
        // Events run between tiles: the catalogue may be rescanned and shortened meanwhile.
        for (int i = 0; i < m_addonFiles.size(); ++i) {
            if (m_exitRequested)
                break;
            m_progressBar->setValue(i);
            QCoreApplication::processEvents();
            if (m_exitRequested || i >= m_addonFiles.size())
                break;

            const dotVorFile& record = m_addonFiles[i];
            QImage picture;
            if (record.hasAddonInfo) {
                if (const auto bytes = readTilePicture(record.fileName, record.previewImageCount))
                    picture = decodePicture(*bytes);
            }
            auto* tile = new AddonTile(i, record, picture, m_texts, panel);
            connect(tile, &AddonTile::selected, this, &TForm1::addonTileClick);
            connect(tile, &AddonTile::titleFocused, this, &TForm1::addonTileEnter);
            connect(tile, &AddonTile::pictureDoubleClicked, this, &TForm1::addonImageDblClick);
            panel->addTile(tile);
            tile->show();
            m_addonFiles[i].tile = tile;
        }
    }
    if (!m_exitRequested)
        reportUnreadableAddons(unreadable);
}

void TForm1::reportUnreadableAddons(const QStringList& errors)
{
    if (!errors.isEmpty())
        reportError(errors.join(u'\n'));
}

void TForm1::addonTileClick(int index)
{
    if (m_addonTilesBuilding || index < 0 || index >= m_addonFiles.size())
        return;
    const dotVorFile& record = m_addonFiles[index];
    m_addonTitle = record.title;
    m_addonFileName = record.fileName;
    lblActiveAddon->setText(u'"' + record.title + u'"');
    chkbLaunchWithAddon->setChecked(true);
    chkbLaunchWithAddonVisibilityChange(true);
    arrangeControls();
    for (qsizetype i = 0; i < m_addonFiles.size(); ++i) {
        if (auto* tile = qobject_cast<AddonTile*>(m_addonFiles[i].tile.data()))
            tile->setHighlighted(i == index);
    }
}

void TForm1::addonTileEnter(AddonTile* tile)
{
    // Scroll so that the gap above the tile starts the view, when the tile is
    // above the view or in its lowest quarter or below.
    const int target = tile->y() - 15;
    QScrollBar* bar = ScrollBox1->verticalScrollBar();
    const int position = bar->value();
    if (position > target || target - position > (3 * ScrollBox1->height()) / 4)
        bar->setValue(target);
}

void TForm1::addonImageDblClick(int index)
{
    if (index < 0 || index >= m_addonFiles.size() || m_addonFiles[index].previewImageCount <= 0)
        return;
    QList<QByteArray> previewStreams =
        readPreviewImages(m_addonFiles[index].fileName, m_addonFiles[index].previewImageCount);
    previewStreams.removeIf([](const QByteArray& bytes) { return decodePicture(bytes).isNull(); });
    if (previewStreams.isEmpty())
        return;
    AddonPreview preview(previewStreams, m_texts, this);
    preview.exec();
}

void TForm1::btnAddonMultiselectClick()
{
    TForm2 Form2(m_texts, this);
    reportUnreadableAddons(scanAddonFiles(m_addonFiles, m_commandLine.launcherLanguage));
    Form2.setEditor(LoadOrderEditor(m_addonFiles, m_addonFileName));
    if (Form2.exec() != QDialog::Accepted)
        return;

    const QList<AddonEntry>& loadOrder = Form2.editor().loadOrder();
    if (loadOrder.isEmpty()) {
        chkbLaunchWithAddon->setChecked(false);
        chkbLaunchWithAddonVisibilityChange(false);
        m_addonFileName.clear();
        return;
    }
    chkbLaunchWithAddon->setChecked(true);
    chkbLaunchWithAddonVisibilityChange(true);
    m_addonTitle = loadOrderTitle(loadOrder, m_texts[TextId::andMore]);
    m_addonFileName = loadOrderFileNames(loadOrder);
    lblActiveAddon->setText(m_addonTitle);
    arrangeControls();
}
