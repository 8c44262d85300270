#include "gui/addons/tiles_scroll_area.h"

#include "core/text/text_rules.h"
#include "gui/addons/addon_preview.h"
#include "gui/addons/addon_scanner.h"
#include "gui/addons/addon_tile.h"
#include "gui/addons/addon_tiles_panel.h"
#include "gui/addons/preview_image_loader.h"
#include "gui/addons/typed_text_indicator.h"
#include "gui/after_next_paint.h"
#include "gui/error_dialog.h"
#include "gui/notice_box.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScrollBar>
#include <QWheelEvent>

#include <utility>

namespace {

constexpr int wheelPixelsPerStep = 60;
constexpr int hintInset = 15; // from the view's edges

// The folder's path, its line free to break after each separator, each name
// in it no wider than `room`: lines break only between words, and a path
// has none.
QString breakablePath(const QString& path, const QFontMetrics& metrics, int room)
{
    const QChar separator = QDir::separator();
    QStringList names = path.split(separator);
    for (QString& name : names)
        name = metrics.elidedText(name, Qt::ElideMiddle, room);
    return names.join(QString(separator) + QChar(0x200B));
}

} // namespace

TilesScrollArea::TilesScrollArea(AddonCatalogue& addonFiles, const TranslatableTexts& texts,
                                 QWidget* parent)
    : QScrollArea(parent)
    , m_addonFiles(addonFiles)
    , m_texts(texts)
    , m_tilesPanel(new AddonTilesPanel(texts))
    , m_typedText(new TypedTextIndicator(texts, viewport()))
    , m_noAddonsHint(new QLabel(viewport()))
    , m_scanner(new AddonScanner(this))
{
    // The bar follows the window.
    parentWidget()->installEventFilter(this);
    // Started as the window was built, the scanner's threads lengthened its
    // start; started after its first paint, they still wait for the first Scan.
    afterNextPaint(m_scanner, [scanner = m_scanner] { scanner->startThreads(); });
    m_noAddonsHint->setObjectName(QStringLiteral("lblNoAddons"));
    m_noAddonsHint->setTextFormat(Qt::PlainText);
    m_noAddonsHint->setWordWrap(true);
    m_noAddonsHint->setAlignment(Qt::AlignCenter);
    m_noAddonsHint->hide();
    connect(m_tilesPanel, &AddonTilesPanel::searched, this,
            [this](const QString& sought, bool found) {
                m_typedText->showSought(sought, found,
                                        m_progressBar && !isHidden() ? m_progressBar->height() : 0);
            });
    setObjectName(QStringLiteral("ScrollBox1"));
    setFocusPolicy(Qt::NoFocus);
    // Presses here are no window move.
    setAttribute(Qt::WA_NoMousePropagation);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setPageStep(1);
    setWidget(m_tilesPanel);
    connect(m_tilesPanel, &AddonTilesPanel::tileFocused, this, &TilesScrollArea::keepInView);
    connect(m_tilesPanel, &AddonTilesPanel::previewRequested, this,
            reportingErrors(this, &TilesScrollArea::showPreview));
    connect(m_tilesPanel, &AddonTilesPanel::viewShiftNeeded, this, [this](int pixels) {
        verticalScrollBar()->setValue(verticalScrollBar()->value() + pixels);
    });
    // The bar counts the tiles from 0: its position is the tile placed last.
    connect(m_tilesPanel, &AddonTilesPanel::buildProgressed, this, [this](int placed) {
        // The bar repaints at once when its value changes, and the tiles
        // beneath it with it: updated instead, it paints with them at the
        // end of the turn.
        m_progressBar->setUpdatesEnabled(false);
        m_progressBar->setValue(placed - 1);
        m_progressBar->setUpdatesEnabled(true);
    });
    connect(m_scanner, &AddonScanner::listed, this,
            [this](int archives) { m_progressBar->setRange(0, archives - 1); });
    connect(m_scanner, &AddonScanner::read, this, [this](const QList<AddonTileRecord>& records) {
        if (m_buildOwnsCatalogue) {
            for (const AddonTileRecord& tile : records)
                m_addonFiles.append(tile.record);
        }
        m_tilesPanel->addRecords(records);
    });
    connect(m_scanner, &AddonScanner::finished, this, [this](const QStringList& errors) {
        if (m_buildOwnsCatalogue)
            m_unreadable = errors;
        m_tilesPanel->endOfRecords();
    });
    // Connected before anyone else can: the bar is gone when others hear of the end.
    connect(m_tilesPanel, &AddonTilesPanel::buildFinished, this, [this] {
        delete m_progressBar;
        if (m_tilesPanel->count() == 0) {
            placeNoAddonsHint();
            m_noAddonsHint->show();
        }
        reportUnreadable(std::exchange(m_unreadable, {}));
    });
}

void TilesScrollArea::build(const QString& launcherLanguage)
{
    m_unreadable.clear();
    m_tilesPanel->stopBuilding();
    m_addonFiles.clear();
    m_buildOwnsCatalogue = true;
    m_noAddonsHint->hide();
    // The window's, not the box's: hiding the tiles during a build leaves it shown.
    m_progressBar = new QProgressBar(parentWidget());
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setAccessibleName(m_texts[TextId::readingAddons]);
    // Until the folder is listed.
    m_progressBar->setRange(0, 0);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);
    // It lies over the tiles, and a press there is no more a window move than on them.
    m_progressBar->setAttribute(Qt::WA_NoMousePropagation);
    placeProgressBar();
    m_progressBar->show();
    m_tilesPanel->startBuild();
    m_scanner->start(launcherLanguage, AddonTile::pictureBox(*m_tilesPanel),
                     m_tilesPanel->devicePixelRatioF(), viewport()->height(),
                     m_tilesPanel->tileHeightBesidePicture());
}

void TilesScrollArea::abandon()
{
    m_unreadable.clear();
    m_buildOwnsCatalogue = false;
    m_scanner->cancel();
    m_tilesPanel->stopBuilding();
}

void TilesScrollArea::catalogueRescanned()
{
    m_buildOwnsCatalogue = false;
    m_unreadable.clear();
}

void TilesScrollArea::showPreview(const QString& fileName)
{
    const AddonRecord* record = findAddon(m_addonFiles, fileName);
    if (!record || record->info.previewImageCount <= 0)
        return;
    // A new request replaces one whose images are still being read.
    delete m_previewImages;
    auto* images = new PreviewImageLoader(record->fileName, record->info.previewImageCount,
                                          AddonPreview::largestPictureArea(window()),
                                          window()->devicePixelRatioF(), this);
    m_previewImages = images;
    connect(images, &PreviewImageLoader::changed, this, [this, images] {
        if (images->pictures().isEmpty() && images->pending() > 0)
            return;
        disconnect(images, &PreviewImageLoader::changed, this, nullptr);
        m_previewImages = nullptr;
        // Without a picture that decodes, or once the player has gone on to
        // another modal window, there is nothing to show.
        if (!images->pictures().isEmpty() && !QApplication::activeModalWidget()) {
            AddonPreview preview(*images, m_texts, window());
            runModal(preview);
        }
        // Maybe still reading: it stops after the image under way.
        images->deleteLater();
    });
}

int TilesScrollArea::runModal(QDialog& window)
{
    m_tilesPanel->setBuildPaused(true);
    const auto resume = qScopeGuard([this] { m_tilesPanel->setBuildPaused(false); });
    return window.exec();
}

void TilesScrollArea::reportUnreadable(const QStringList& faults)
{
    const QStringList news = m_reportedFaults.unreported(faults);
    if (news.isEmpty())
        return;
    QMessageBox box(window());
    makeListNotice(box, news, m_texts[TextId::overlapMore],
                   QStringLiteral("unreadableAddonsMessage"));
    runModal(box);
}

void TilesScrollArea::placeProgressBar()
{
    if (!m_progressBar)
        return;
    const int barHeight = m_progressBar->sizeHint().height();
    // Hidden, the area may lie beyond the window's new arrangement: the bar
    // then runs along the window's bottom, where the player still sees it.
    const QRect along = isHidden() ? parentWidget()->rect() : geometry();
    m_progressBar->setGeometry(along.x(), along.y() + along.height() - barHeight, along.width(),
                               barHeight);
}

void TilesScrollArea::placeNoAddonsHint()
{
    const QRect area = viewport()->rect().adjusted(hintInset, hintInset, -hintInset, -hintInset);
    const QString folder = QDir::toNativeSeparators(QDir::current().absolutePath());
    const QString& format = m_texts[TextId::noAddonsFound];
    m_noAddonsHint->setText(substituted(
        format, u"%s", breakablePath(folder, m_noAddonsHint->fontMetrics(), area.width())));
    m_noAddonsHint->setAccessibleName(substituted(format, u"%s", folder));
    m_noAddonsHint->setGeometry(area);
}

bool TilesScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        placeProgressBar();
    return QScrollArea::eventFilter(watched, event);
}

bool TilesScrollArea::event(QEvent* event)
{
    const bool handled = QScrollArea::event(event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Resize:
    case QEvent::Move:
        placeProgressBar();
        break;
    default:
        break;
    }
    return handled;
}

bool TilesScrollArea::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        m_tilesPanel->fitWidth(viewport()->width());
        placeNoAddonsHint();
    }
    // The scroll bar moves one pixel a step; the wheel moves as far as elsewhere.
    if (event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const int pixels = wheel->pixelDelta().isNull()
                               ? wheel->angleDelta().y() * wheelPixelsPerStep / 120
                               : wheel->pixelDelta().y();
        verticalScrollBar()->setValue(verticalScrollBar()->value() - pixels);
        return true;
    }
    return QScrollArea::viewportEvent(event);
}

void TilesScrollArea::keepInView(const AddonTile* tile)
{
    const int target = tile->y() - AddonTile::gap;
    QScrollBar* bar = verticalScrollBar();
    const int position = bar->value();
    if (position > target || target - position > (3 * height()) / 4)
        bar->setValue(target);
}
