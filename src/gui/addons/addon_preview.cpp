#include "gui/addons/addon_preview.h"

#include "core/text/text_rules.h"
#include "gui/image_control.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int frame = 10; // black border around the picture

} // namespace

AddonPreview::AddonPreview(const QList<QByteArray>& previewStreams, const TranslatableTexts& texts,
                           QWidget* owner)
    : QDialog(owner,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_previewStreams(previewStreams)
    , m_previewImage(new ImageControl(this))
    , m_pictureName(texts[TextId::previewPicture])
{
    setObjectName(QStringLiteral("previewForm"));
    setWindowTitle(previewStreams.size() >= 2 ? texts[TextId::addonPreviewAlt]
                                              : texts[TextId::addonPreview]);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    m_previewImage->setObjectName(QStringLiteral("previewImage"));
    connect(m_previewImage, &ImageControl::clicked, this, &QDialog::reject);

    showPreview(0);
    // The first picture sets the size, within six tenths of the whole desktop.
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    const QSize inner = (m_previewImage->picture().size() + QSize(2 * frame, 2 * frame))
                            .boundedTo(QSize(desktop.width() * 6 / 10, desktop.height() * 6 / 10));
    setFixedSize(inner);
    m_previewImage->setGeometry(frame, frame, inner.width() - 2 * frame,
                                inner.height() - 2 * frame);
    move(QGuiApplication::primaryScreen()->availableGeometry().center() - rect().center());
}

void AddonPreview::showPreview(int index)
{
    m_previewIndex = index;
    m_previewImage->setPicture(decodePicture(m_previewStreams[index]));
    m_previewImage->setAccessibleName(substitutedInTurn(
        m_pictureName, {QString::number(index + 1), QString::number(m_previewStreams.size())}));
}

void AddonPreview::stepOrClose(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        showPreview(std::max(m_previewIndex - 1, 0));
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        showPreview(std::min(m_previewIndex + 1, int(m_previewStreams.size()) - 1));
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

void AddonPreview::mouseReleaseEvent(QMouseEvent*)
{
    reject();
}
