#include "gui/controller_focus_frame.h"

#include <QPainter>

QRect visibleRectInWindow(const QWidget& widget)
{
    const QWidget* window = widget.window();
    QRect visible(widget.mapTo(window, QPoint(0, 0)), widget.size());
    for (const QWidget* ancestor = widget.parentWidget(); ancestor && ancestor != window;
         ancestor = ancestor->parentWidget())
        visible &= QRect(ancestor->mapTo(window, QPoint(0, 0)), ancestor->size());
    return visible;
}

ControllerFocusFrame::ControllerFocusFrame(QWidget* window)
    : QWidget(window)
{
    setObjectName(QStringLiteral("controllerFocusFrame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void ControllerFocusFrame::surround(const QWidget& control)
{
    const QRect visible = visibleRectInWindow(control);
    if (visible.isEmpty()) {
        hide();
        return;
    }
    const int out = thickness + 1;
    const QRect ring = visible.adjusted(-out, -out, out, out);
    if (geometry() != ring)
        setGeometry(ring);
    // Only the ring: the control stays as it is drawn inside it.
    setMask(QRegion(rect()).subtracted(QRegion(rect().adjusted(out, out, -out, -out))));
    raise();
    show();
}

void ControllerFocusFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The brightest colour of the palette: the strongest contrast with the
    // dark window and with the highlighted controls alike.
    painter.setPen(QPen(palette().color(QPalette::BrightText), thickness));
    const qreal half = thickness / 2.0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), 3, 3);
}
