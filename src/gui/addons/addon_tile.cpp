/*
 * Turns one addon record into a tile: addonTileTexts() prepares the wording, the constructor
 * creates the child widgets, and arrangeAddonTile() computes where they go. That computation
 * touches no widget; parts() feeds it, and both heightForWidth() and resizeEvent() use it, so the
 * height reported and the placement agree. A tile without addon info has just a title, which the
 * code recognises by m_credits being null. m_picture is null when there is no picture and can
 * become null later. Input from the title, credits, picture and keyboard ends in signals that
 * carry the file name, or the tile itself when its title gets focus.
 */
#include "gui/addons/addon_tile.h"

#include "core/text/text_rules.h"
#include "gui/image_control.h"
#include "gui/plain_tool_tip.h"
#include "gui/widget_edges.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int inset = 10; // from the tile's edges to its contents
// The width at 96 dpi; pictureBox() scales it.
constexpr int designPictureWidth = 128;
constexpr int creditsInset = 5;   // from the title button's right edge
constexpr int creditsSpacing = 5; // between the title's text and the credits

} // namespace

AddonTileTexts addonTileTexts(const AddonRecord& record, const TranslatableTexts& texts)
{
    AddonTileTexts shown;
    shown.title = record.info.title;
    if (!record.hasAddonInfo)
        return shown;
    const QString caption = substituted(texts[TextId::creditsAuthor], u"%s", record.info.credits);
    shown.credits = caption;
    if (!record.info.creditsFull.isEmpty()) {
        // Marks that there is more to read, which the tooltip then holds.
        shown.credits += QStringLiteral("(...)");
        // The descriptor writes a line break as a backslash followed by n, two characters, which
        // are turned into a real one here.
        shown.creditsToolTip = plainToolTip(
            QString(record.info.creditsFull).replace(QStringLiteral("\\n"), QStringLiteral("\n")));
    }
    shown.description = texts[TextId::description] + u'\n' + record.info.description;
    shown.requirements = texts[TextId::requirements] + u'\n' + record.info.requirements;
    // Built from the caption, so the "(...)" mark is not read out.
    shown.accessibleDescription = caption.trimmed() + u'\n' + shown.description;
    return shown;
}

AddonTileGeometry arrangeAddonTile(const AddonTileParts& parts, int width)
{
    // The rectangle has no height yet: only its left, top and width are used, and the bottom frame
    // is added to the height at the end.
    const QRect inner = QRect(0, 0, width, 0).marginsRemoved(parts.frame);
    const int left = inner.left() + inset;
    // Computed from the width because QRect::right() lies one pixel further in.
    const int right = inner.left() + inner.width() - inset;
    constexpr int gap = AddonTile::gap;

    AddonTileGeometry g;
    g.title = QRect(left, inner.top() + gap, std::max(0, right - left), parts.titleHeight);
    g.titleTextRoom = g.title.width();
    if (!parts.hasAddonInfo) {
        g.height = bottomOf(g.title) + gap + parts.frame.bottom();
        return g;
    }

    // Title and credits share the title bar; when both do not fit, the
    // credits get what the title leaves, but at least two fifths of it.
    const int shared = std::max(0, g.title.width() - creditsInset - creditsSpacing);
    // With 300 to share, a title text ending at 250 leaves 50, so the credits get two fifths, 120;
    // a title ending at 100 leaves them 200. Credits that need only 80 get 80 in both cases.
    const int creditsWidth =
        std::clamp(std::max(shared - parts.titleTextEnd, shared * 2 / 5), 0, parts.credits.width());
    // One pixel taller than the label, which resizeEvent() takes off again when it places the
    // label inside.
    const QSize holder(creditsWidth, parts.credits.height() + 1);
    g.creditsHolder = QRect(QPoint(left + g.title.width() - creditsInset - holder.width(),
                                   g.title.y() + (g.title.height() - holder.height()) / 2),
                            holder);
    g.titleTextRoom = g.creditsHolder.x() - creditsSpacing - left;

    const int below = bottomOf(g.title) + gap;
    int textRight = right;
    if (parts.pictureSize) {
        // The column keeps its full width for a narrower picture, which is centred in it. With the
        // right edge at 500 and a column of 128, a picture 100 wide starts at 372 + 14 = 386 and
        // the text ends at 362.
        const int column = right - parts.pictureColumn;
        g.picture =
            QRect(QPoint(column + (parts.pictureColumn - parts.pictureSize->width()) / 2, below),
                  *parts.pictureSize);
        textRight = column - inset;
    }
    const int textWidth = std::max(0, textRight - left);
    // The heights can be asked for only now, as wrapped text depends on the width the picture
    // leaves.
    g.description = QRect(left, below, textWidth, parts.descriptionHeight(textWidth));
    g.requirements =
        QRect(left, bottomOf(g.description) + 10, textWidth, parts.requirementsHeight(textWidth));
    // The taller side decides: the texts with a gap below them, or the picture without one.
    g.height = std::max(bottomOf(g.requirements) + gap, bottomOf(g.picture)) + parts.frame.bottom();
    return g;
}

AddonTile::AddonTile(int index, const AddonTileRecord& tile, const TranslatableTexts& texts,
                     QWidget* parent)
    : QFrame(parent)
    , m_index(index)
    , m_fileName(tile.record.fileName)
    , m_titleText(tile.record.info.title)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setObjectName(QStringLiteral("addonTile%1").arg(index));
    const AddonTileTexts shown = addonTileTexts(tile.record, texts);

    m_title = new TileTitleButton(shown.title, this);
    m_title->setAccessibleName(shown.title);
    connect(m_title, &QPushButton::clicked, this, [this] { emit selected(m_fileName); });
    // Lets eventFilter() see the title receive focus.
    m_title->installEventFilter(this);

    if (tile.record.hasAddonInfo) {
        m_creditsHolder = new QWidget(this);
        // The credits lie over the title button and do nothing when clicked.
        m_creditsHolder->setAttribute(Qt::WA_NoMousePropagation);
        // A click on the credits gives the title focus, as one on the rest of the tile.
        m_creditsHolder->installEventFilter(this);
        m_creditsText = shown.credits;
        m_creditsToolTip = shown.creditsToolTip;
        m_credits = new QLabel(onOneLine(shown.credits), m_creditsHolder);
        m_credits->setTextFormat(Qt::PlainText);
        m_credits->setAccessibleName(shown.credits.trimmed());
        QFont bold = m_credits->font();
        bold.setBold(true);
        m_credits->setFont(bold);
        // Measured in bold and before any shortening. showCredits() replaces the label's text, so
        // a later size hint could describe cut credits, and they would not grow back when the tile
        // widens.
        m_creditsSize = m_credits->sizeHint();
        showCredits(m_creditsSize.width());

        // A click on either label reaches the tile, which selects.
        m_description = textLabel(this);
        m_description->setText(shown.description);
        m_title->setAccessibleDescription(shown.accessibleDescription);
        m_requirements = textLabel(this);
        m_requirements->setText(shown.requirements);

        if (tile.pictureSize) {
            m_picture = new ImageControl(this);
            // The size is known before the picture is, so an empty control holds its place and the
            // layout does not move when the picture arrives.
            m_pictureSize = tile.pictureSize;
            if (!tile.picture.isNull())
                m_picture->setPicture(tile.picture);
            connect(m_picture, &ImageControl::mouseDown, this, &AddonTile::focusTitle);
            connect(m_picture, &ImageControl::clicked, this, [this] { emit selected(m_fileName); });
            // A tile can have a picture and still no preview images; then a double click does
            // nothing.
            m_previewable = tile.record.info.previewImageCount > 0;
            if (m_previewable) {
                m_picture->setCursor(Qt::PointingHandCursor);
                m_picture->setToolTip(texts[TextId::doubleClick]);
                connect(m_picture, &ImageControl::doubleClicked, this, &AddonTile::requestPreview);
            }
        }
    }
    // Comes last, since the height is asked of the children created above.
    resize(width(), heightForWidth(width()));
}

QSize AddonTile::pictureBox(const QWidget& widget)
{
    // At 144 dpi this gives 192, and so a box of 192 by 384.
    const int width = int(designPictureWidth * (widget.logicalDpiX() / 96.0));
    return {width, 2 * width};
}

QLabel* AddonTile::textLabel(QWidget* parent)
{
    // Descriptor texts are shown as written, never read as markup.
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

AddonTileParts AddonTile::parts() const
{
    AddonTileParts parts;
    parts.frame = contentsMargins();
    parts.titleHeight = m_title->sizeHint().height();
    parts.titleTextEnd = m_title->textEnd();
    parts.hasAddonInfo = m_credits != nullptr;
    if (!m_credits)
        return parts;
    parts.credits = m_creditsSize;
    // These functions refer to the tile's labels, so the parts must not outlive the tile.
    parts.descriptionHeight = [this](int width) {
        return m_description->heightForWidth(width);
    };
    parts.requirementsHeight = [this](int width) {
        return m_requirements->heightForWidth(width);
    };
    // m_pictureSize keeps its value after setPicture() has removed the control, so the control
    // decides whether there is a picture.
    parts.pictureSize = m_picture ? m_pictureSize : std::nullopt;
    parts.pictureColumn = pictureBox(*this).width();
    return parts;
}

int AddonTile::heightForWidth(int width) const
{
    return arrangeAddonTile(parts(), width).height;
}

QSize AddonTile::sizeHint() const
{
    return {width(), heightForWidth(width())};
}

void AddonTile::setPicture(const QImage& picture)
{
    if (!m_picture)
        return;
    if (!picture.isNull()) {
        m_picture->setPicture(picture);
        return;
    }
    // A null picture means none will come: the control goes, and the preview with it. The pointer
    // is cleared before the new height is computed, because parts() looks at it, and later calls
    // return at the top.
    delete m_picture;
    m_picture = nullptr;
    m_previewable = false;
    resize(width(), heightForWidth(width()));
}

bool AddonTile::waitsForPicture() const
{
    // False both for a tile without a picture control and for one whose picture has arrived.
    return m_picture && m_picture->picture().isNull();
}

void AddonTile::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    const AddonTileGeometry g = arrangeAddonTile(parts(), width());
    m_title->setGeometry(g.title);
    m_title->setTextRoom(g.titleTextRoom);
    if (!m_credits)
        return;
    m_creditsHolder->setGeometry(g.creditsHolder);
    m_credits->setGeometry(0, 0, g.creditsHolder.width(), g.creditsHolder.height() - 1);
    showCredits(g.creditsHolder.width());
    // The holder overlaps the title button and must lie above it to be seen and to receive the
    // mouse.
    m_creditsHolder->raise();
    m_description->setGeometry(g.description);
    m_requirements->setGeometry(g.requirements);
    if (m_picture)
        m_picture->setGeometry(g.picture);
}

void AddonTile::showCredits(int width)
{
    // Starts from the stored text each time, not from the label's, so credits shortened earlier
    // lengthen again when there is room.
    const QString shown =
        m_credits->fontMetrics().elidedText(onOneLine(m_creditsText), Qt::ElideRight, width);
    m_credits->setText(shown);
    // Shortened, the credits show whole in the tooltip, the full credits after them.
    const QString toolTip = shown == m_creditsText
                                ? m_creditsToolTip
                                : plainToolTip(m_creditsText.trimmed()) + m_creditsToolTip;
    m_credits->setToolTip(toolTip);
    // The hand cursor tells that there is a tooltip. It is taken back as well, because a wider
    // tile may show the credits whole.
    if (toolTip.isEmpty())
        m_credits->unsetCursor();
    else
        m_credits->setCursor(Qt::PointingHandCursor);
}

void AddonTile::setHighlighted(bool highlighted)
{
    // Without the fill, the parent's background shows through.
    setAutoFillBackground(highlighted);
    // A selected tile's texts take the selection's text colour, as a list's
    // selected row does: the ordinary text is too faint on the selection.
    const QPalette& unselected = parentWidget()->palette();
    QPalette colours = palette();
    // The ordinary colours are taken from the parent, not remembered, so the tile must have one.
    colours.setBrush(QPalette::Window,
                     highlighted ? colours.brush(QPalette::Highlight) : unselected.window());
    colours.setBrush(QPalette::WindowText, highlighted ? colours.brush(QPalette::HighlightedText)
                                                       : unselected.windowText());
    setPalette(colours);
    m_title->setSelectedTile(highlighted);
}

void AddonTile::keyPressEvent(QKeyEvent* event)
{
    // The keyboard's way to the preview: the title ignores Return, outside a dialog.
    const bool returnKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the number pad carries the keypad modifier, which is ignored here; with Shift or
    // Ctrl held, the key goes on to the base class.
    if (returnKey && m_previewable && (event->modifiers() & ~Qt::KeypadModifier) == 0)
        requestPreview();
    else
        QFrame::keyPressEvent(event);
}

void AddonTile::requestPreview()
{
    if (m_previewable)
        emit previewRequested(m_fileName);
}

void AddonTile::mousePressEvent(QMouseEvent* event)
{
    // Accepted, the press is not passed on to the parent. It only moves focus; selecting waits for
    // the release.
    event->accept();
    focusTitle();
}

void AddonTile::focusTitle()
{
    // As a click on the title would: typing then finds the next title.
    m_title->setFocus(Qt::MouseFocusReason);
}

void AddonTile::mouseReleaseEvent(QMouseEvent* event)
{
    // Letting go outside the tile selects nothing, so a press can still be taken back by dragging
    // away.
    if (rect().contains(event->position().toPoint()))
        emit selected(m_fileName);
}

bool AddonTile::eventFilter(QObject* watched, QEvent* event)
{
    // Only the player's own moves bring a tile into view, not the window
    // getting focus back (after the preview, a dialog or another program).
    if (watched == m_creditsHolder && event->type() == QEvent::MouseButtonPress)
        focusTitle();
    if (watched == m_title && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // focusTitle() passes the mouse reason, so a click elsewhere on the tile counts too. A
        // title that already has focus gets no new event, and the signal is not repeated.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
            reason == Qt::MouseFocusReason)
            emit titleFocused(this);
    }
    // The event is only observed: the title and the credits still handle it themselves.
    return QFrame::eventFilter(watched, event);
}
