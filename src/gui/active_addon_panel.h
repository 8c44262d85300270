#pragma once

#include "core/i18n/translatable_texts.h"

#include <QList>
#include <QWidget>

#include <limits>

class QCheckBox;
class QLabel;

// The line that names the addon or addons Play would start, behind the
// "Launch with:" check box. Its size follows its content, up to the width it
// is given; a longer caption ends in an ellipsis, whole in its tooltip and
// for a screen reader.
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

    // The widest the line may be.
    void setAvailableWidth(int width);

    QSize sizeHint() const override;
    // The controls in the order Tab visits them.
    QList<QWidget*> focusOrder() const;

private:
    QRect captionRect(QRect* checkRect) const;
    void showCaption();
    void arrange();

    const QString m_noAddonSelected;
    QString m_captionText;
    int m_availableWidth = std::numeric_limits<int>::max();
    QLabel* m_caption;
    QCheckBox* m_launchWithAddonCheckBox;
};
