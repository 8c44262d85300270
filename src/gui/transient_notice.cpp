#include "gui/transient_notice.h"

#include "gui/notice_look.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QTimer>

namespace {

constexpr int bottomMargin = 8;

QAccessibleInterface* noticeAccessible(const QString& className, QObject* object)
{
    if (className != QLatin1String(TransientNotice::staticMetaObject.className()))
        return nullptr;
    // Qt's accessibility cache owns the interfaces a factory makes.
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
}

} // namespace

TransientNotice::TransientNotice(QWidget* parent)
    : QLabel(parent)
    , m_hideTimer(new QTimer(this))
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&noticeAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled)
    giveNoticeLook(*this, 6);
    m_hideTimer->setSingleShot(true);
    m_hideTimer->setInterval(shownMs);
    connect(m_hideTimer, &QTimer::timeout, this, &QWidget::hide);
    parent->installEventFilter(this);
}

void TransientNotice::showText(const QString& text)
{
    // Shown anew, so that a screen reader hears a repeated notice again.
    hide();
    setText(text);
    setAccessibleName(text);
    place();
    raise();
    show();
    m_hideTimer->start();
}

bool TransientNotice::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        place();
    return QLabel::eventFilter(watched, event);
}

void TransientNotice::place()
{
    adjustSize();
    const QWidget* area = parentWidget();
    move((area->width() - width()) / 2, area->height() - height() - bottomMargin);
}
