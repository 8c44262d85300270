#include "gui/addons/title_list.h"

TitleList::TitleList(QWidget* parent)
    : QListWidget(parent)
{
    m_clock.start();
}

void TitleList::keyboardSearch(const QString& text)
{
    QStringList titles;
    for (int row = 0; row < count(); ++row)
        titles.append(item(row)->text());
    const int found = m_search.type(text, titles, currentRow(), m_clock.elapsed());
    if (found >= 0)
        setCurrentRow(found);
}
