#pragma once

#include "core/text/incremental_search.h"

#include <QElapsedTimer>
#include <QListWidget>

// A list of addon titles where typing moves to the next title holding the
// typed text anywhere, not only at its start.
class TitleList : public QListWidget {
    Q_OBJECT

public:
    explicit TitleList(QWidget* parent = nullptr);

    void keyboardSearch(const QString& text) override;

private:
    IncrementalSearch m_search;
    QElapsedTimer m_clock;
};
