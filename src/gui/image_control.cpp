#include "gui/image_control.h"

#include <QBuffer>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

#include <utility>

QImage decodePicture(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

ImageControl::ImageControl(QWidget* parent)
    : QWidget(parent)
{}

void ImageControl::setPicture(const QImage& picture)
{
    m_picture = picture;
    m_scaled = QPixmap();
    update();
}

void ImageControl::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull() || size().isEmpty())
        return;
    const QSize pixels = size() * devicePixelRatioF();
    if (m_scaled.size() != pixels) {
        m_scaled = QPixmap::fromImage(
            m_picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        m_scaled.setDevicePixelRatio(devicePixelRatioF());
    }
    QPainter(this).drawPixmap(0, 0, m_scaled);
}

void ImageControl::mousePressEvent(QMouseEvent* event)
{
    // A new press starts a new click, also when the release that ended a
    // double-click went to a window it opened.
    if (event->type() == QEvent::MouseButtonPress)
        m_releaseEndsDoubleClick = false;
    emit mouseDown(event->globalPosition().toPoint());
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event)
{
    // A double-click is one click and one double-click, as elsewhere on the desktop.
    const bool endsDoubleClick = std::exchange(m_releaseEndsDoubleClick, false);
    if (!endsDoubleClick && rect().contains(event->position().toPoint()))
        emit clicked();
}

void ImageControl::mouseDoubleClickEvent(QMouseEvent*)
{
    m_releaseEndsDoubleClick = true;
    emit doubleClicked();
}
