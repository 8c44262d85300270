#pragma once

#include "gui/addons/title_list.h"

// The load-order list: its entries can be dragged to another place. The list
// itself moves nothing; it reports the move, so that the dialog's rules
// decide.
class LoadOrderList : public TitleList {
    Q_OBJECT

public:
    explicit LoadOrderList(const TranslatableTexts& texts, QWidget* parent = nullptr);

    // The current entry was dropped at `position` of the viewport.
    void dropCurrentAt(const QPoint& position);

signals:
    // Row `from` was dropped just before row `before`; -1 when dropped below every row.
    void entryDropped(int from, int before);

protected:
    void dropEvent(QDropEvent* event) override;
};
