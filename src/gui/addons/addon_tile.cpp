/*
 * Builds one addon's tile and lays out its parts by hand. One const function works out every
 * rectangle and the height for a given width; the height queries and the resize handler share it,
 * so the height a tile asks for and the places its parts take agree. Clicks on the title, the
 * picture and the bare tile end in the same signal, which carries the file name. The credits label
 * doubles as the mark of a record with addon info: while it is null, the description, requirements
 * and picture are null too.
 */
#include "gui/addons/addon_tile.h"

#include "core/text/text_rules.h"
#include "gui/image_control.h"
#include "gui/widget_edges.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

constexpr int inset = 10; // from the tile's edges to its contents
constexpr int designPictureWidth = 128;

// Descriptor texts are shown as written, never read as markup.
QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A tooltip that keeps the line breaks of plain text.
QString plainToolTip(const QString& text)
{
    // Only the text is escaped, not the paragraph around it: a "<b>" in a descriptor appears as
    // typed, while the style that keeps the line breaks still works.
    return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped());
}

} // namespace

AddonTile::AddonTile(int index, const AddonRecord& record, const QImage& picture,
                     const TranslatableTexts& texts, QWidget* parent)
    : QFrame(parent)
    , m_index(index)
    , m_fileName(record.fileName)
    , m_titleText(record.info.title)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setObjectName(QStringLiteral("addonTile%1").arg(index));

    m_title = new TileTitleButton(this);
    // Left-aligned, the title leaves the button's right end to the credits over it.
    m_title->setStyleSheet(QStringLiteral("text-align: left; padding: 4px 10px;"));
    // A title shows as written: an "&" is no mnemonic marker here.
    m_title->setText(QString(record.info.title).replace(u'&', QStringLiteral("&&")));
    // The button's text may hold doubled ampersands by now, so screen readers get the title as
    // written.
    m_title->setAccessibleName(record.info.title);
    connect(m_title, &QPushButton::clicked, this, [this] { emit selected(m_fileName); });
    // Focus events go to the button, not to the tile around it; the filter is how the tile learns
    // of them.
    m_title->installEventFilter(this);

    if (record.hasAddonInfo) {
        m_creditsHolder = new QWidget(this);
        // The credits lie over the title button and do nothing when clicked.
        m_creditsHolder->setAttribute(Qt::WA_NoMousePropagation);
        const QString caption =
            substituted(texts[TextId::creditsAuthor], u"%s", record.info.credits);
        m_credits = plainLabel(caption, m_creditsHolder);
        QFont bold = m_credits->font();
        bold.setBold(true);
        m_credits->setFont(bold);
        if (!record.info.creditsFull.isEmpty()) {
            m_credits->setText(caption + QStringLiteral("(...)"));
            // Line breaks arrive as the two characters backslash and n. They become real line
            // feeds before the tooltip is made, so that its preformatted paragraph breaks there.
            m_credits->setToolTip(
                plainToolTip(QString(record.info.creditsFull)
                                 .replace(QStringLiteral("\\n"), QStringLiteral("\n"))));
            m_credits->setCursor(Qt::PointingHandCursor);
        }

        m_description =
            plainLabel(texts[TextId::description] + u'\n' + record.info.description, this);
        // The keyboard focus rests on the title button, so the texts of the labels beside it are
        // attached to the button for screen readers. This reads the description label, which must
        // exist by now.
        m_title->setAccessibleDescription(caption.trimmed() + u'\n' + m_description->text());
        m_requirements =
            plainLabel(texts[TextId::requirements] + u'\n' + record.info.requirements, this);
        // A click on either label reaches the tile, which selects.
        for (QLabel* label : {m_description, m_requirements}) {
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }

        if (!picture.isNull()) {
            m_picture = new ImageControl(this);
            m_pictureColumnWidth = pictureBox(*this).width();
            // The layout counts in device independent pixels: an image of 256 x 300 pixels with a
            // pixel ratio of 2 takes up 128 x 150.
            m_pictureSize = picture.deviceIndependentSize().toSize();
            m_picture->setPicture(picture);
            // Pressing on the picture moves the focus, as pressing on the bare tile does;
            // selecting waits for the completed click.
            connect(m_picture, &ImageControl::mouseDown, this, &AddonTile::focusTitle);
            connect(m_picture, &ImageControl::clicked, this, [this] { emit selected(m_fileName); });
            m_previewable = record.info.previewImageCount > 0;
            if (m_previewable) {
                m_picture->setCursor(Qt::PointingHandCursor);
                m_picture->setToolTip(texts[TextId::doubleClick]);
                connect(m_picture, &ImageControl::doubleClicked, this,
                        [this] { emit previewRequested(m_fileName); });
            }
        }
    }
    const Geometry geometry = geometryFor(width());
    resize(width(), geometry.height);
}

QSize AddonTile::pictureBox(const QWidget& widget)
{
    // At 144 dots per inch the factor is 1.5, which gives a box of 192 x 384.
    const int width = int(designPictureWidth * (widget.logicalDpiX() / 96.0));
    return {width, 2 * width};
}

AddonTile::Geometry AddonTile::geometryFor(int width) const
{
    // The rectangle has no height of its own, so only its left, top and width are of use. With
    // frame margins of 1 and a width of 600, inner starts at 1 and is 598 wide; left is then 11,
    // right 589 and the title 578 wide.
    const QRect inner = QRect(0, 0, width, 0).marginsRemoved(contentsMargins());
    const int left = inner.left() + inset;
    const int right = inner.left() + inner.width() - inset;

    Geometry g;
    g.title =
        QRect(left, inner.top() + gap, std::max(0, right - left), m_title->sizeHint().height());
    if (!m_credits) {
        g.height = bottomOf(g.title) + gap + contentsMargins().bottom();
        return g;
    }

    const QSize credits = m_credits->sizeHint();
    // The holder is one pixel higher than its label; resizeEvent takes that pixel off again when
    // it sizes the label.
    const QSize holder(credits.width(), credits.height() + 1);
    // The credits end 5 px before the title's right end and are centred on its height. For a title
    // from 11 to 589 and credits 100 wide, the holder starts at 484 and ends at 584.
    g.creditsHolder = QRect(QPoint(left + g.title.width() - 5 - holder.width(),
                                   g.title.y() + (g.title.height() - holder.height()) / 2),
                            holder);

    const int below = bottomOf(g.title) + gap;
    int textRight = right;
    if (m_picture) {
        // The picture is centred in a column at the right, and the texts end one inset before that
        // column, however narrow the picture. With right at 589, a column of 128 and a picture 100
        // wide, the column starts at 461, the picture at 475, and the texts end at 451.
        const int column = right - m_pictureColumnWidth;
        g.picture =
            QRect(QPoint(column + (m_pictureColumnWidth - m_pictureSize.width()) / 2, below),
                  m_pictureSize);
        textRight = column - inset;
    }
    // Never negative, even on a tile too narrow for the picture column; the labels' heights are
    // asked for this width.
    const int textWidth = std::max(0, textRight - left);
    g.description = QRect(left, below, textWidth, m_description->heightForWidth(textWidth));
    g.requirements = QRect(left, bottomOf(g.description) + 10, textWidth,
                           m_requirements->heightForWidth(textWidth));
    // The taller side decides the height: the texts with a gap below them, or the picture without
    // one.
    g.height =
        std::max(bottomOf(g.requirements) + gap, bottomOf(g.picture)) + contentsMargins().bottom();
    return g;
}

int AddonTile::heightForWidth(int width) const
{
    return geometryFor(width).height;
}

QSize AddonTile::sizeHint() const
{
    return {width(), heightForWidth(width())};
}

void AddonTile::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    const Geometry g = geometryFor(width());
    m_title->setGeometry(g.title);
    if (!m_credits)
        return;
    m_creditsHolder->setGeometry(g.creditsHolder);
    m_credits->setGeometry(0, 0, g.creditsHolder.width(), g.creditsHolder.height() - 1);
    // The holder and the title button are siblings that overlap, so the stacking order decides
    // which is seen and clicked.
    m_creditsHolder->raise();
    m_description->setGeometry(g.description);
    m_requirements->setGeometry(g.requirements);
    if (m_picture)
        m_picture->setGeometry(g.picture);
}

void AddonTile::setHighlighted(bool highlighted)
{
    // The background fill is also the stored state: isHighlighted() reads this flag.
    setAutoFillBackground(highlighted);
    // A selected tile's texts take the selection's text colour, as a list's
    // selected row does: the ordinary text is too faint on the selection.
    const QPalette& unselected = parentWidget()->palette();
    // The ordinary brushes come from the parent, because the tile's own palette still holds the
    // selection colours after a highlight.
    QPalette colours = palette();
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
    // Enter on the keypad carries the keypad modifier, which is masked out; with Ctrl, Shift or
    // Alt held the key is passed on. So are other keys, which lets typed letters reach the panel's
    // title search.
    if (returnKey && m_previewable && (event->modifiers() & ~Qt::KeypadModifier) == 0)
        emit previewRequested(m_fileName);
    else
        QFrame::keyPressEvent(event);
}

void AddonTile::mousePressEvent(QMouseEvent* event)
{
    // Accepting the press keeps it from the panel and makes the matching release come to this
    // tile.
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
    // A press that is dragged off the tile before the release selects nothing.
    if (rect().contains(event->position().toPoint()))
        emit selected(m_fileName);
}

bool AddonTile::eventFilter(QObject* watched, QEvent* event)
{
    // Only the player's own moves bring a tile into view, not the window
    // getting focus back (after the preview, a dialog or another program).
    if (watched == m_title && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
            reason == Qt::MouseFocusReason)
            emit titleFocused(this);
    }
    // The focus event is only observed; the button still receives it.
    return QFrame::eventFilter(watched, event);
}
