#pragma once

#include "core/i18n/translatable_texts.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QLabel;

// The line that names the addon or addons Play would start, behind the
// "Launch with:" check box. Its size follows its content.
class ActiveAddonPanel : public QWidget {
    Q_OBJECT

public:
    explicit ActiveAddonPanel(const TranslatableTexts& texts, QWidget* parent = nullptr);

    // The caption after a shown "Launch with:", ticked or not.
    void showAddon(const QString& caption, bool launchWith);
    // "Launch with:" unticked and hidden.
    void clear();
    // Shows or hides "Launch with:"; hidden, the caption says that no addon is selected.
    void showLaunchWithAddon(bool visible);
    bool launchWithAddon() const;
    // Whether the line names an addon ("Launch with:" shows), ticked or not.
    bool showsAddon() const;

    QSize sizeHint() const override;
    // The controls in the order Tab visits them.
    QList<QWidget*> focusOrder() const;

private:
    QRect captionRect(QRect* checkRect) const;
    void arrange();

    const QString m_noAddonSelected;
    QLabel* m_caption;
    QCheckBox* m_launchWithAddonCheckBox;
};
