#pragma once

#include "core/i18n/translatable_texts.h"

#include <QLabel>
#include <QTimer>

// What typing to find a title has sought so far, in a small box over the
// bottom left corner of the view typed in, its parent. It says when no title
// holds the text, takes neither the focus nor clicks, and goes once the
// search's pause has passed. It stays inside the view at any length of the
// text and any size of the view.
class TypedTextIndicator : public QLabel {
    Q_OBJECT

public:
    TypedTextIndicator(const TranslatableTexts& texts, QWidget* parent);

    // Nothing shows for an empty `sought`, the search that a blank does not
    // start. The box keeps `clearance` free above the parent's bottom.
    void showSought(const QString& sought, bool found, int clearance = 0);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    const QString m_typed;
    const QString m_noMatch;
    QString m_sought;
    bool m_found = false;
    int m_clearance = 0;
    QTimer m_hideTimer;
};
