#include "gui/addons/addon_preview.h"

#include "core/text/text_rules.h"
#include "gui/addons/preview_image_loader.h"
#include "gui/image_control.h"
#include "gui/screen_area.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>
#include <utility>

namespace {

constexpr int frame = 10; // black border around the picture

// Six tenths of the whole desktop, for the window's inner size; no more than
// the screen it opens on, its owner's, leaves free, where the desktop spans
// several.
QSize largestWindow(const QWidget* owner)
{
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    return QSize(desktop.width() * 6 / 10, desktop.height() * 6 / 10)
        .boundedTo(largestInnerSize(owner));
}

} // namespace

AddonPreview::AddonPreview(const PreviewImageLoader& images, const TranslatableTexts& texts,
                           QWidget* owner)
    : QDialog(owner,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_images(images)
    , m_texts(texts)
    , m_previewImage(new ImageControl(this))
{
    setObjectName(QStringLiteral("previewForm"));
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    m_previewImage->setObjectName(QStringLiteral("previewImage"));
    m_previewImage->installEventFilter(this);

    // The first picture sets the size, within six tenths of the whole desktop.
    const QSize inner =
        (images.area() + QSize(2 * frame, 2 * frame)).boundedTo(largestWindow(owner));
    setFixedSize(inner);
    m_previewImage->setGeometry(frame, frame, inner.width() - 2 * frame,
                                inner.height() - 2 * frame);
    centreInAvailableArea(this);
    // The arrow keys act when released, so these carry no shortcut; they are
    // the one way of stepping for keys and controllers.
    const auto step = [this](const char* name, int by) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [this, by] {
            showPreview(std::clamp(m_previewIndex + by, 0, std::max(imageCount() - 1, 0)));
        });
        return action;
    };
    m_previousAction = step("previousPictureAction", -1);
    m_nextAction = step("nextPictureAction", 1);
    showPreview(0);
    connect(&images, &PreviewImageLoader::changed, this, &AddonPreview::imagesChanged);
}

QSize AddonPreview::largestPictureArea(const QWidget* owner)
{
    return largestWindow(owner) - QSize(2 * frame, 2 * frame);
}

int AddonPreview::imageCount() const
{
    return int(m_images.pictures().size()) + m_images.pending();
}

void AddonPreview::showPreview(int index)
{
    m_previewIndex = index;
    const QList<QImage>& pictures = m_images.pictures();
    // One still to come shows once it arrives; meanwhile the frame is empty.
    m_previewImage->setPicture(index < pictures.size() ? pictures[index] : QImage());
    const int count = imageCount();
    setWindowTitle(count >= 2 ? m_texts[TextId::addonPreviewAlt] : m_texts[TextId::addonPreview]);
    m_previewImage->setAccessibleName(substitutedInTurn(
        m_texts[TextId::previewPicture], {QString::number(index + 1), QString::number(count)}));
}

void AddonPreview::imagesChanged()
{
    // An image that does not decode leaves the count, and may have been the last one.
    showPreview(std::min(m_previewIndex, imageCount() - 1));
}

void AddonPreview::stepOrClose(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        m_previousAction->trigger();
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        m_nextAction->trigger();
        break;
    default:
        reject();
    }
}

void AddonPreview::keyPressEvent(QKeyEvent* event)
{
    // Keys act when released; Escape must not close the window on its press.
    event->accept();
    if (!event->isAutoRepeat())
        m_pressedKeys.insert(event->key());
}

void AddonPreview::keyReleaseEvent(QKeyEvent* event)
{
    // Holding an arrow key changes the image once, when it is let go. The
    // Return that opened the window from a tile was pressed before it: its
    // release must not close it at once.
    if (!event->isAutoRepeat() && m_pressedKeys.remove(event->key()))
        stepOrClose(event->key());
}

bool AddonPreview::eventFilter(QObject* watched, QEvent* event)
{
    // Presses on the picture are the window's.
    if (watched == m_previewImage && (event->type() == QEvent::MouseButtonPress ||
                                      event->type() == QEvent::MouseButtonRelease)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        pressOrRelease(*mouse, m_previewImage->mapTo(this, mouse->position().toPoint()));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void AddonPreview::mousePressEvent(QMouseEvent* event)
{
    pressOrRelease(*event, event->position().toPoint());
}

void AddonPreview::mouseReleaseEvent(QMouseEvent* event)
{
    pressOrRelease(*event, event->position().toPoint());
}

void AddonPreview::pressOrRelease(const QMouseEvent& event, QPoint position)
{
    // Only a click of the primary button closes, pressed and let go on the window.
    if (event.button() != Qt::LeftButton)
        return;
    if (event.type() == QEvent::MouseButtonPress)
        m_clickStarted = true;
    else if (std::exchange(m_clickStarted, false) && rect().contains(position))
        reject();
}

void AddonPreview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    keepInsideAvailableAreaWhenPlaced(this);
}
