#include "gui/addons/typed_text_indicator.h"

#include "core/text/incremental_search.h"
#include "core/text/text_rules.h"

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
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // As a tooltip looks: it lies over the titles for a moment.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(3);
    hide();
    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(int(IncrementalSearch::pauseMs));
    connect(&m_hideTimer, &QTimer::timeout, this, &QWidget::hide);
}

void TypedTextIndicator::showSought(const QString& sought, bool found, int clearance)
{
    if (sought.isEmpty()) {
        m_hideTimer.stop();
        hide();
        return;
    }
    const QString whole = substituted(found ? m_typed : m_noMatch, u"%s", sought);
    setText(whole);
    const QWidget& view = *parentWidget();
    const int widest = std::max(0, view.width() - 2 * inset);
    if (sizeHint().width() > widest) {
        const int frame = sizeHint().width() - fontMetrics().horizontalAdvance(whole);
        setText(fontMetrics().elidedText(whole, Qt::ElideLeft, std::max(0, widest - frame)));
    }
    setAccessibleName(whole);
    const QSize size(std::min(sizeHint().width(), widest), sizeHint().height());
    setGeometry(inset, view.height() - clearance - inset - size.height(), size.width(),
                size.height());
    raise();
    show();
    m_hideTimer.start();
}
