#include "core/text/natural_order.h"

namespace {

// The "C" locale's collation compares code points, which puts "É" after "z"
// and "10" before "9".
QLocale collationLocale(const QLocale& locale)
{
    return locale.language() == QLocale::C ? QLocale(QLocale::English) : locale;
}

} // namespace

NaturalOrder::NaturalOrder(const QLocale& locale)
    : m_collator(collationLocale(locale))
{
    m_collator.setNumericMode(true);
}

int NaturalOrder::compare(QStringView a, QStringView b) const
{
    const int order = m_collator.compare(a, b);
    return order != 0 ? order : a.compare(b);
}
