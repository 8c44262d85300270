#pragma once

#include <QProxyStyle>

// The launcher's look: Fusion in the night colours, with what Fusion leaves
// faint made plain. Every enabled control shows its edge at 3:1 or more
// against what lies behind it, the control with focus shows a ring of its
// own colour whether the focus came by keyboard or mouse, and dialog
// buttons carry their words alone.
class LauncherStyle : public QProxyStyle {
    Q_OBJECT

public:
    LauncherStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
};
