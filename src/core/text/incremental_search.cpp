#include "core/text/incremental_search.h"

int IncrementalSearch::type(const QString& text, const QStringList& titles, int current,
                            qint64 nowMs)
{
    const bool continues = nowMs - m_lastMs <= pauseMs;
    // Space also selects in a list: only within a search is it sought.
    if (!continues && text.trimmed().isEmpty()) {
        m_sought.clear();
        return -1;
    }
    m_lastMs = nowMs;
    m_sought = continues ? m_sought + text : text;
    // A longer text may still fit the entry found so far; a new one moves on.
    const int count = int(titles.size());
    const int start = current < 0 ? 0 : (continues ? current : current + 1);
    for (int step = 0; step < count; ++step) {
        const int index = (start + step) % count;
        if (titles[index].contains(m_sought, Qt::CaseInsensitive))
            return index;
    }
    return -1;
}
