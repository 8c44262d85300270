#pragma once

#include "core/i18n/translatable_texts.h"
#include "core/text/incremental_search.h"

#include <QElapsedTimer>
#include <QListWidget>

class TypedTextIndicator;

// A list of addon titles where typing moves to the next title holding the
// typed text anywhere, not only at its start; what was typed shows for a
// moment over the list's corner.
class TitleList : public QListWidget {
    Q_OBJECT

public:
    explicit TitleList(const TranslatableTexts& texts, QWidget* parent = nullptr);

    void keyboardSearch(const QString& text) override;

private:
    IncrementalSearch m_search;
    TypedTextIndicator* m_typedText;
    QElapsedTimer m_clock;
};
