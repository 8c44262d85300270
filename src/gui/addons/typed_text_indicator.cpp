#include "gui/addons/typed_text_indicator.h"

#include "core/text/incremental_search.h"
#include "core/text/text_rules.h"
#include "gui/notice_look.h"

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
}

void TypedTextIndicator::showSought(const QString& sought, bool found, int clearance)
{
    if (sought.isEmpty()) {
        m_hideTimer.stop();
        hide();
        return;
    }
    setText(substituted(found ? m_typed : m_noMatch, u"%s", sought));
    // Wider than the view, it takes more lines.
    const QWidget& view = *parentWidget();
    const int widest = std::max(0, view.width() - 2 * inset);
    setWordWrap(false);
    QSize size = sizeHint();
    if (size.width() > widest) {
        setWordWrap(true);
        size = QSize(widest, heightForWidth(widest));
    }
    setGeometry(inset, view.height() - clearance - inset - size.height(), size.width(),
                size.height());
    raise();
    show();
    m_hideTimer.start();
}
