#include "gui/addons/title_list.h"

#include "gui/addons/typed_text_indicator.h"

TitleList::TitleList(const TranslatableTexts& texts, QWidget* parent)
    : QListWidget(parent)
    , m_typedText(new TypedTextIndicator(texts, viewport()))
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
    m_typedText->showSought(m_search.sought(), found >= 0);
}
