#include "gui/launcher_style.h"

#include "gui/colour_contrast.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolButton>
#include <QtMath>

#include <algorithm>

namespace {

// Light enough for 3:1 against every background the launcher paints,
// the selected tile's included.
const QColor focusRing(255, 214, 150);
// The edge of a control: light on the night colours, dark where a
// control lies on a light background.
const QColor lightEdge(128, 118, 138);
const QColor darkEdge(8, 7, 10);

constexpr int ringWidth = 2;

// A stroke of `width` logical pixels in whole device pixels.
int deviceWidth(int width, qreal scale)
{
    return std::max(1, qRound(width * scale));
}

// The colour a control is drawn on: the first ancestor that paints its background.
QColor behind(const QWidget* widget, const QPalette& palette)
{
    for (const QWidget* ancestor = widget ? widget->parentWidget() : nullptr; ancestor;
         ancestor = ancestor->parentWidget()) {
        if (ancestor->autoFillBackground() || ancestor->isWindow())
            return ancestor->palette().color(ancestor->backgroundRole());
    }
    return palette.color(QPalette::Window);
}

QColor edgeColour(const QWidget* widget, const QPalette& palette)
{
    const QColor background = behind(widget, palette);
    return contrastRatio(lightEdge, background) >= contrastRatio(darkEdge, background) ? lightEdge
                                                                                       : darkEdge;
}

// The stroke lies on whole device pixels, `width` logical pixels rounded:
// at a fractional scale (150 % from a font DPI of 144) a pen of logical
// pixels would straddle device pixels and blur into a thinner, fainter line.
void strokeEdge(QPainter* painter, const QRect& rect, const QColor& colour, int width)
{
    const QTransform toDevice = painter->deviceTransform();
    const QRectF onDevice = toDevice.mapRect(QRectF(rect));
    const qreal scale = toDevice.map(QLineF(0, 0, 1, 0)).length();
    const int strokeWidth = deviceWidth(width, scale);
    const qreal inset = strokeWidth / 2.0;
    const QRectF snapped = QRectF(QPointF(qRound(onDevice.left()), qRound(onDevice.top())),
                                  QPointF(qRound(onDevice.right()), qRound(onDevice.bottom())))
                               .adjusted(inset, inset, -inset, -inset);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    QPen pen(colour, strokeWidth);
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(toDevice.inverted().mapRect(snapped), 2, 2);
    painter->restore();
}

// The ring on a control's edge when it has focus, else the edge itself.
// A disabled control keeps Fusion's faint edge: it is no control to use now.
void drawEdge(QPainter* painter, const QStyleOption& option, const QWidget* widget)
{
    if (!(option.state & QStyle::State_Enabled))
        return;
    if (option.state & QStyle::State_HasFocus)
        strokeEdge(painter, option.rect, focusRing, ringWidth);
    else
        strokeEdge(painter, option.rect, edgeColour(widget, option.palette), 1);
}

// These show their focus on their edge, in place of a rectangle inside.
bool focusOnEdge(const QWidget* widget)
{
    return qobject_cast<const QPushButton*>(widget) || qobject_cast<const QToolButton*>(widget) ||
           qobject_cast<const QComboBox*>(widget);
}

} // namespace

LauncherStyle::LauncherStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{}

void LauncherStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const
{
    switch (element) {
    case PE_FrameFocusRect:
        // Fusion draws it only after a key moved the focus, and faintly.
        if (!focusOnEdge(widget))
            strokeEdge(painter, option->rect, focusRing, ringWidth);
        return;
    case PE_PanelButtonCommand:
    case PE_FrameLineEdit:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        drawEdge(painter, *option, widget);
        return;
    case PE_FrameMenu:
    case PE_PanelMenu:
        // A menu, the drop-downs' lists too, stands out from the window it
        // opens over; menus draw their frame without an enabled state.
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        strokeEdge(painter, option->rect, edgeColour(widget, option->palette), 1);
        return;
    case PE_IndicatorCheckBox:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        // The focus ring goes around the caption.
        if (option->state & State_Enabled)
            strokeEdge(painter, option->rect, edgeColour(widget, option->palette), 1);
        return;
    case PE_Frame:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (qobject_cast<const QAbstractItemView*>(widget))
            drawEdge(painter, *option, widget);
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void LauncherStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                       QPainter* painter, const QWidget* widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    // A tool button that raises only under the mouse has an edge all the same.
    if (control == CC_ComboBox || control == CC_ToolButton)
        drawEdge(painter, *option, widget);
}

int LauncherStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                               const QWidget* widget) const
{
    // Room on a list's frame for the whole focus ring, which the list's
    // contents would cover in part at 125 %.
    if (metric == PM_DefaultFrameWidth && qobject_cast<const QAbstractItemView*>(widget)) {
        const qreal scale = widget->devicePixelRatio();
        return qCeil(deviceWidth(ringWidth, scale) / scale);
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int LauncherStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                             QStyleHintReturn* returnData) const
{
    // Clip-art ticks and balls on Yes, No and OK clash with the night colours.
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
