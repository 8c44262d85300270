#pragma once

#include <QString>
#include <QStringList>

#include <limits>

// Finds a title as the player types, the way file managers do: keys typed
// within a second of each other extend the text sought; after a pause the
// search starts anew from the entry after the current one. A title matches
// when it contains the text, in any letter case. A blank starts no search.
class IncrementalSearch {
public:
    static constexpr qint64 pauseMs = 1000;

    // The index the typed `text` leads to from `current` (-1: none yet), or
    // -1 when no title matches. `nowMs` is a monotonic clock's reading.
    int type(const QString& text, const QStringList& titles, int current, qint64 nowMs);
    // The text the last type() sought; empty when it started no search.
    const QString& sought() const { return m_sought; }

private:
    QString m_sought;
    qint64 m_lastMs = std::numeric_limits<qint64>::min() / 2;
};
