#include "gui/banner.h"

#include "gui/embedded_pictures.h"
#include "gui/image_control.h"

#include <QTimer>

namespace {

constexpr int bannerHeight = 140;
constexpr int overlayStepInterval = 100;
constexpr int overlayRestInterval = 1000;
constexpr int overlayHighest = 4;

} // namespace

Banner::Banner(QWidget* parent)
    : QWidget(parent)
    , m_picture(new ImageControl(this))
    , m_overlay(new ImageControl(this))
    , m_overlayTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("banner"));
    setFixedHeight(bannerHeight);
    m_picture->setObjectName(QStringLiteral("Image1"));
    m_overlay->setObjectName(QStringLiteral("Image2"));
    for (ImageControl* image : {m_picture, m_overlay})
        connect(image, &ImageControl::mouseDown, this, &Banner::pressed);

    m_overlayTimer->setObjectName(QStringLiteral("Timer1"));
    connect(m_overlayTimer, &QTimer::timeout, this, &Banner::stepOverlay);
    m_overlayTimer->start(overlayStepInterval);
    arrange();
}

void Banner::showPictures()
{
    m_picture->setPicture(embeddedPicture(EmbeddedPicture::launcherImage));
    m_overlay->setPicture(embeddedPicture(EmbeddedPicture::simpleAnimation));
}

void Banner::stepOverlay()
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
    arrange();
}

void Banner::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

// Called directly as well: a hidden widget gets its resize events only when shown.
void Banner::arrange()
{
    m_picture->setGeometry(rect());
    m_overlay->setGeometry(0, -m_overlayOffset, width(), height());
}
