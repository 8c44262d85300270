#include "gui/addons/typed_text_indicator.h"

#include "core/text/incremental_search.h"
#include "core/text/text_rules.h"
#include "gui/notice_look.h"

#include <QEvent>

#include <algorithm>

namespace {

constexpr int inset = 4; // from the parent's edges

} // namespace

TypedTextIndicator::TypedTextIndicator(const TranslatableTexts& texts, QWidget* parent)
    : QLabel(parent)
    , m_typed(texts[TextId::findTyped])
    , m_noMatch(texts[TextId::findNoMatch])
{
    setObjectName(QStringLiteral("lblTypedText"));
    giveNoticeLook(*this, 3);
    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(int(IncrementalSearch::pauseMs));
    connect(&m_hideTimer, &QTimer::timeout, this, &QWidget::hide);
    // A view that changes its size while the box shows keeps it inside.
    parent->installEventFilter(this);
}

void TypedTextIndicator::showSought(const QString& sought, bool found, int clearance)
{
    if (sought.isEmpty()) {
        m_hideTimer.stop();
        hide();
        return;
    }
    m_sought = sought;
    m_found = found;
    m_clearance = clearance;
    place();
    raise();
    show();
    m_hideTimer.start();
}

bool TypedTextIndicator::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && !isHidden())
        place();
    return QLabel::eventFilter(watched, event);
}

void TypedTextIndicator::place()
{
    const QWidget& view = *parentWidget();
    const int widest = std::max(0, view.width() - 2 * inset);
    const QString& format = m_found ? m_typed : m_noMatch;
    // Lines break only between words: a typed word wider than the box keeps
    // its end, what was typed last. The label indents its text by half an x.
    const int room = widest - 2 * (frameWidth() + margin()) - fontMetrics().horizontalAdvance(u'x');
    setText(substituted(format, u"%s",
                        fontMetrics().elidedText(m_sought, Qt::ElideLeft, std::max(0, room))));
    setAccessibleName(substituted(format, u"%s", m_sought));
    // Wider than the view, it takes more lines.
    setWordWrap(false);
    QSize size = sizeHint();
    if (size.width() > widest) {
        setWordWrap(true);
        size = QSize(widest, heightForWidth(widest));
    }
    setGeometry(inset, view.height() - m_clearance - inset - size.height(), size.width(),
                size.height());
}
