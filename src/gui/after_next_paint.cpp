#include "gui/after_next_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <utility>

namespace {

// Watches every object's events until the first paint; owned by the context.
class PaintWatcher : public QObject {
public:
    PaintWatcher(QObject* context, std::function<void()> task)
        : QObject(context)
        , m_task(std::move(task))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            QCoreApplication::instance()->removeEventFilter(this);
            // After the rest of the window has painted and gone to the screen.
            QTimer::singleShot(0, parent(), std::move(m_task));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_task;
    bool m_painted = false;
};

} // namespace

void afterNextPaint(QObject* context, std::function<void()> task)
{
    new PaintWatcher(context, std::move(task));
}
