#pragma once

#include "core/controller/controller_mapping.h"
#include "core/controller/controller_navigator.h"
#include "core/controller/focus_direction.h"
#include "core/i18n/translatable_texts.h"
#include "gui/controller_hints.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <map>
#include <memory>

class ControllerFocusFrame;
class ControllerSource;
class LauncherWindow;
class QAbstractButton;
class QAbstractItemView;
class QWidget;

// Plays the launcher by game controller: the input of every controller of
// `source` goes through the mapping, in the context of the control that has
// the focus (in the open list, the modal window or the launcher window), to
// the commands that keys and clicks trigger. While a controller is in use the
// focus has a bold ring and a row of hints says what the buttons do there;
// the keyboard or the mouse put both away.
class ControllerNavigation : public QObject {
    Q_OBJECT

public:
    // Made before the launcher window, so that a controller answers the
    // errors raised while the window is made. The source starts after the
    // first paint of any window: starting SDL would delay that paint.
    ControllerNavigation(ControllerSource& source, const TranslatableTexts& texts);
    ~ControllerNavigation() override;

    void setLauncherWindow(LauncherWindow* window);

    bool inUse() const { return m_inUse; }
    const ControllerHints& hints() const { return *m_hints; }

    // One controller's input, as the source reports it.
    void input(int controller, const ControllerInput& input);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The modal window on top, or the launcher window; null before it stands.
    QWidget* currentWindow() const;
    QWidget* focusedControl() const;
    ControlContext context() const;
    void perform(ControllerAction action);
    void moveFocus(FocusDirection direction);
    // Within a list or the tiles; false at their ends, where the focus leaves.
    bool moveWithin(QWidget* focus, FocusDirection direction);
    void moveSpatially(QWidget* window, QWidget* focus, FocusDirection direction);
    void focusControl(QWidget* control);
    void focusFirstControl(QWidget* window);
    static void selectCurrentEntry(QAbstractItemView& list);
    void sendKey(QWidget* target, int key);
    void play();
    // The button that an action presses here; null for none.
    QAbstractButton* targetButton(ControllerAction action) const;
    // Whether the dialog's add, remove or move would change the entry that
    // the focused list acts on.
    bool canEdit(ControllerAction action) const;
    // What a hint says for an action here; empty where it would do nothing.
    QString hintText(ControllerAction action) const;

    void scheduleRepeat();
    void repeatDue();
    void setInUse(bool inUse);
    void refresh();

    QPointer<LauncherWindow> m_window;
    ControllerSource& m_source;
    const TranslatableTexts m_texts;
    std::map<int, ControllerNavigator> m_navigators;
    int m_lastController = -1;
    QElapsedTimer m_clock;
    QTimer m_repeatTimer;
    QTimer m_followTimer; // the ring follows a control that scrolls or moves
    bool m_inUse = false;
    std::optional<QPoint> m_lastMousePosition;
    std::unique_ptr<ControllerHints> m_hints;
    QPointer<ControllerFocusFrame> m_focusFrame;
};
