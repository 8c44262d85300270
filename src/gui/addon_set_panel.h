#pragma once

#include "core/addons/addon_sets.h"
#include "core/i18n/translatable_texts.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QToolButton;

// The row under "Launch with:" that switches between the addon sets the
// player saved: the drop-down list of their names and the buttons that save,
// rename and delete a set. It says what the player asked for; the window does it.
class AddonSetPanel : public QWidget {
    Q_OBJECT

public:
    explicit AddonSetPanel(const TranslatableTexts& texts, QWidget* parent = nullptr);

    // The names of `sets` in their order; `shown` is the one the list shows,
    // none shows that no set is chosen.
    void showSets(const QList<AddonSet>& sets, const std::optional<QString>& shown);
    std::optional<QString> shownSet() const;
    // "Save as set…" can save only a selection that names an addon.
    void setSavable(bool savable);
    // The buttons go to a line of their own where the row would be wider.
    void setAvailableWidth(int width);

    QSize sizeHint() const override;
    // The controls in the order Tab visits them.
    QList<QWidget*> focusOrder() const;

signals:
    void setChosen(const QString& name);
    void saveRequested();
    void renameRequested();
    void deleteRequested();

private:
    QToolButton* button(QAction* action, const char* name);
    // A focused button that `change` disables would send focus along the
    // chain, round to Play, where the next Space starts the game: focus goes
    // to the row's first control that takes it instead.
    void keepingFocus(const std::function<void()>& change);
    void listSets(const QList<AddonSet>& sets, const std::optional<QString>& shown);
    void fitListToNames();
    void arrange();

    QLabel* m_label;
    QComboBox* m_list;
    QAction* m_saveAction;
    QAction* m_renameAction;
    QAction* m_deleteAction;
    QList<QToolButton*> m_buttons;
    int m_availableWidth = QWIDGETSIZE_MAX;
};
