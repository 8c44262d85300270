#include "gui/addons/load_order_list.h"

#include <QDropEvent>

LoadOrderList::LoadOrderList(const TranslatableTexts& texts, QWidget* parent)
    : TitleList(texts, parent)
{
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(true);
}

void LoadOrderList::dropCurrentAt(const QPoint& position)
{
    const QModelIndex target = indexAt(position);
    if (!target.isValid()) {
        emit entryDropped(currentRow(), -1);
        return;
    }
    // The lower half of an entry means after it.
    const bool after = position.y() > visualRect(target).center().y();
    const int before = after ? target.row() + 1 : target.row();
    emit entryDropped(currentRow(), before >= count() ? -1 : before);
}

void LoadOrderList::dropEvent(QDropEvent* event)
{
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    dropCurrentAt(event->position().toPoint());
}
