/*
 * Lays out and paints a row of controller buttons with their meanings, in a frameless window
 * placed beside the window it describes. setHints() stores the merged list and the label style,
 * and placeBy() fixes the maximum width and the final position. Both sizeHint() and paintEvent()
 * get their rectangles from arrangement(), which works them out afresh from m_hints, the font and
 * maximumWidth(), so measured size and drawn picture agree. badgeWidth() and drawBadge() must be
 * changed together: what the second draws has to fit the width the first returns.
 */
#include "gui/controller_hints.h"

#include "gui/screen_area.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <algorithm>

namespace {

// Also the vertical distance between two lines of hints, besides the margin inside the window's
// edge.
constexpr int padding = 6;
constexpr int hintGap = 18;
constexpr int badgeGap = 6;
constexpr int windowGap = 4;

// True where drawBadge() paints a path instead of text.
bool isShape(ControllerButton button, bool symbols)
{
    return symbols && (button == ControllerButton::A || button == ControllerButton::B ||
                       button == ControllerButton::X || button == ControllerButton::Y);
}

} // namespace

ControllerHints::ControllerHints()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("controllerHints"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // Set on the widget, so that fontMetrics() and the painter use the same bold font and the
    // measured widths hold for what is drawn.
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
}

// Within this class the four face symbols go only into the accessible name, since drawBadge()
// paints those buttons as shapes.
QString ControllerHints::buttonLabel(ControllerButton button, bool symbols)
{
    switch (button) {
    case ControllerButton::A:
        return symbols ? QStringLiteral("\u2715") : QStringLiteral("A");
    case ControllerButton::B:
        return symbols ? QStringLiteral("\u25CB") : QStringLiteral("B");
    case ControllerButton::X:
        return symbols ? QStringLiteral("\u25A1") : QStringLiteral("X");
    case ControllerButton::Y:
        return symbols ? QStringLiteral("\u25B3") : QStringLiteral("Y");
    case ControllerButton::LeftShoulder:
        return symbols ? QStringLiteral("L1") : QStringLiteral("LB");
    case ControllerButton::RightShoulder:
        return symbols ? QStringLiteral("R1") : QStringLiteral("RB");
    case ControllerButton::Start:
        return symbols ? QStringLiteral("Options") : QStringLiteral("Start");
    default:
        return QString::fromLatin1(controllerButtonName(button).data(),
                                   qsizetype(controllerButtonName(button).size()));
    }
}

void ControllerHints::setHints(const QList<Hint>& hints, bool symbols)
{
    QList<Hint> merged;
    for (const Hint& hint : hints) {
        // Folds a right shoulder only into a left one directly before it: LB "Page", RB "Page"
        // become one hint, while RB before LB stay two.
        if (hint.button == ControllerButton::RightShoulder && !merged.isEmpty() &&
            merged.last().button == ControllerButton::LeftShoulder &&
            merged.last().text == hint.text) {
            merged.last().bothShoulders = true;
            continue;
        }
        merged.append(hint);
    }
    // Compared after merging, as m_hints holds the merged list. The navigation calls this every 50
    // ms while in use, so an unchanged row must cost no resize or repaint.
    if (merged == m_hints && symbols == m_symbols)
        return;
    m_hints = merged;
    m_symbols = symbols;
    QStringList spoken;
    for (const Hint& hint : m_hints)
        spoken.append((hint.bothShoulders
                           ? buttonLabel(ControllerButton::LeftShoulder, symbols) + u'/' +
                                 buttonLabel(ControllerButton::RightShoulder, symbols)
                           : buttonLabel(hint.button, symbols)) +
                      QStringLiteral(": ") + hint.text);
    // The row is painted, not built from labels, so this name is its only text for a screen
    // reader, such as "LB/RB: Page, A: Open".
    setAccessibleName(spoken.join(QStringLiteral(", ")));
    resize(sizeHint());
    update();
}

int ControllerHints::badgeWidth(const Hint& hint) const
{
    // Two pixels above and below the text. arrangement() and sizeHint() repeat this sum for the
    // line height, so the three must stay equal.
    const int height = fontMetrics().height() + 4;
    // Both halves take the right shoulder's width: 30 pixels each and a gap of 3 make 63. The
    // inner hint leaves bothShoulders false, which ends the recursion after one level.
    if (hint.bothShoulders)
        return 2 * badgeWidth({ControllerButton::RightShoulder, {}}) + badgeGap / 2;
    // A square for the triangle, then the arrows, which drawBadge() starts at one badge height
    // from the left, and 8 pixels to spare at the end.
    if (isShape(hint.button, m_symbols) && hint.button == ControllerButton::Y)
        return height + fontMetrics().horizontalAdvance(QStringLiteral("+ \u2191\u2193")) + 8;
    if (isShape(hint.button, m_symbols) || hint.button == ControllerButton::A ||
        hint.button == ControllerButton::B || hint.button == ControllerButton::X)
        return height;
    const int label = fontMetrics().horizontalAdvance(buttonLabel(hint.button, m_symbols)) + 10;
    // Y moves with up and down: its badge carries both arrows.
    const int arrows = hint.button == ControllerButton::Y
                           ? fontMetrics().horizontalAdvance(QStringLiteral(" + \u2191\u2193"))
                           : 0;
    return std::max(height, label + arrows);
}

// Slot i belongs to m_hints[i]; paintEvent() pairs them by index, so no hint may be skipped or
// reordered here.
QList<ControllerHints::Slot> ControllerHints::arrangement() const
{
    QList<Slot> placed;
    const int height = fontMetrics().height() + 4;
    int x = padding;
    int y = padding;
    for (const Hint& hint : m_hints) {
        const int width = badgeWidth(hint) + badgeGap + fontMetrics().horizontalAdvance(hint.text);
        // Wider than the screen allows: the next line, as a narrow screen
        // at a large scale with long texts needs.
        if (x > padding && x + width + padding > maximumWidth()) {
            // Only a line that already holds a hint is broken, so a hint wider than a whole line
            // is still placed, and no line stays empty.
            x = padding;
            y += height + padding;
        }
        const QRect badge(x, y, badgeWidth(hint), height);
        // QRect::right() is the last pixel inside, hence the + 1: a badge at x 6, 20 wide, ends at
        // 25, and its text starts at 32.
        const QRect text(badge.right() + 1 + badgeGap, y,
                         fontMetrics().horizontalAdvance(hint.text), height);
        placed.append({badge, text});
        x = text.right() + 1 + hintGap;
    }
    return placed;
}

QSize ControllerHints::sizeHint() const
{
    const QList<Slot> placed = arrangement();
    int width = 2 * padding;
    // With several lines the widest one decides; the last slot is on the lowest line, so its
    // bottom gives the height.
    for (const Slot& slot : placed)
        width = std::max(width, slot.text.right() + 1 + padding);
    const int height = placed.isEmpty() ? fontMetrics().height() + 4 + 2 * padding
                                        : placed.last().text.bottom() + 1 + padding;
    return {width, height};
}

void ControllerHints::drawBadge(QPainter& painter, const QRect& badge, const Hint& hint) const
{
    if (hint.bothShoulders) {
        // Undoes the sum of badgeWidth(): of 63 pixels each half gets (63 - 3) / 2 = 30, the left
        // one from the left edge, the right one up to the right edge.
        const int half = (badge.width() - badgeGap / 2) / 2;
        drawBadge(painter, QRect(badge.topLeft(), QSize(half, badge.height())),
                  {ControllerButton::LeftShoulder, {}});
        drawBadge(painter,
                  QRect(QPoint(badge.right() + 1 - half, badge.top()), QSize(half, badge.height())),
                  {ControllerButton::RightShoulder, {}});
        return;
    }
    const QColor ink = palette().color(QPalette::BrightText);
    const bool round = hint.button == ControllerButton::A || hint.button == ControllerButton::B ||
                       hint.button == ControllerButton::X ||
                       (hint.button == ControllerButton::Y && !m_symbols);
    painter.setPen(QPen(ink, 1.5));
    painter.setBrush(palette().color(QPalette::Button));
    // Half the pen's 1.5 pixels, so that the stroke stays inside the badge.
    const QRectF outline = QRectF(badge).adjusted(0.75, 0.75, -0.75, -0.75);
    if (round && hint.button != ControllerButton::Y)
        painter.drawEllipse(outline);
    else
        painter.drawRoundedRect(outline, badge.height() / 2.0, badge.height() / 2.0);
    if (!isShape(hint.button, m_symbols)) {
        QString label = buttonLabel(hint.button, m_symbols);
        if (hint.button == ControllerButton::Y)
            label += QStringLiteral(" + \u2191\u2193");
        painter.setPen(ink);
        painter.drawText(badge, Qt::AlignCenter, label);
        return;
    }
    // The other layout's symbols, drawn as shapes rather than taken from a font.
    const qreal size = badge.height() * 0.28;
    // Y's triangle stands at the left end, before the arrows.
    const QPointF centre =
        hint.button == ControllerButton::Y
            ? QRectF(badge.topLeft(), QSizeF(badge.height(), badge.height())).center()
            : QRectF(badge).center();
    // size is half a shape's extent: in a badge 20 pixels high it is 5.6, so the cross spans about
    // 11.
    QPainterPath shape;
    switch (hint.button) {
    case ControllerButton::A:
        shape.moveTo(centre + QPointF(-size, -size));
        shape.lineTo(centre + QPointF(size, size));
        shape.moveTo(centre + QPointF(size, -size));
        shape.lineTo(centre + QPointF(-size, size));
        break;
    case ControllerButton::B:
        shape.addEllipse(centre, size, size);
        break;
    case ControllerButton::X:
        shape.addRect(QRectF(centre - QPointF(size, size), centre + QPointF(size, size)));
        break;
    default: // Y: the triangle
        shape.moveTo(centre + QPointF(0, -size * 1.1));
        shape.lineTo(centre + QPointF(size * 1.15, size * 0.9));
        shape.lineTo(centre + QPointF(-size * 1.15, size * 0.9));
        shape.closeSubpath();
        break;
    }
    painter.setPen(QPen(ink, 2.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
    if (hint.button == ControllerButton::Y) {
        painter.setPen(ink);
        painter.drawText(badge.adjusted(badge.height(), 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         QStringLiteral("+ \u2191\u2193"));
    }
}

void ControllerHints::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().color(QPalette::ToolTipBase));
    painter.setPen(palette().color(QPalette::BrightText));
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    const QList<Slot> placed = arrangement();
    for (qsizetype i = 0; i < placed.size(); ++i) {
        drawBadge(painter, placed[i].badge, m_hints[i]);
        // Set again for each hint, as drawBadge() leaves its own pen in the painter.
        painter.setPen(palette().color(QPalette::ToolTipText));
        painter.drawText(placed[i].text, Qt::AlignVCenter | Qt::AlignLeft, m_hints[i].text);
    }
}

void ControllerHints::placeBy(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect area = availableArea(&window);
    // Must come before sizeHint(), whose line breaks depend on the maximum width.
    setMaximumWidth(area.width());
    const QSize size = sizeHint().boundedTo(area.size());
    // Centred on the window but kept on the screen. The size was bounded to the area first, so the
    // upper limit cannot fall below the lower one, which std::clamp() requires.
    int x = std::clamp(frame.center().x() - size.width() / 2, area.left(),
                       area.right() + 1 - size.width());
    int y = frame.bottom() + 1 + windowGap;
    // No room below: over the window's top, where the banner or a dialog's
    // captions are, never over its buttons.
    if (y + size.height() > area.bottom() + 1)
        y = std::max(area.top(), window.geometry().top() + windowGap);
    setGeometry(QRect(QPoint(x, y), size));
}
