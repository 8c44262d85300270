#include "image_control.h"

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
    update();
}

void ImageControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), m_picture);
}

void ImageControl::mousePressEvent(QMouseEvent* event)
{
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
