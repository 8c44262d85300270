#pragma once

#include <QCollator>
#include <QLocale>
#include <QStringView>

// Titles and names in the order a player reads them: as the language sorts
// them, accents and letter case included, with each run of digits compared by
// its value ("Addon 24" before "Addon 239"). Texts the language takes for
// equal, such as "7" and "007", still come in one fixed order.
class NaturalOrder {
public:
    // The player's language by default; a locale of no language ("C") sorts
    // as the language-neutral order does.
    explicit NaturalOrder(const QLocale& locale = QLocale());

    int compare(QStringView a, QStringView b) const;
    bool operator()(QStringView a, QStringView b) const { return compare(a, b) < 0; }

private:
    QCollator m_collator;
};
