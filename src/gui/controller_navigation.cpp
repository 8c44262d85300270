/*
 * Turns controller input into focus moves, clicks and triggered actions in the current window, and
 * keeps the hint row and the focus ring in step with it. An input goes with context() through its
 * controller's own navigator, and the action that comes out goes to perform(). Held buttons repeat
 * through one timer, set by scheduleRepeat() and answered by repeatDue() on the same path. m_inUse
 * governs the display: a pushed button turns it on, keyboard, mouse or another program turns it
 * off, and refresh() does nothing without it. An action may run a modal window before it returns,
 * so state read before it can be out of date afterwards.
 */
#include "gui/controller_navigation.h"

#include "core/controller/stick_direction.h"
#include "gui/addons/addon_preview.h"
#include "gui/addons/addon_tile.h"
#include "gui/addons/addon_tiles_panel.h"
#include "gui/addons/load_order_dialog.h"
#include "gui/addons/tile_title_button.h"
#include "gui/after_next_paint.h"
#include "gui/controller/controller_source.h"
#include "gui/controller_focus_frame.h"
#include "gui/launcher_window.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace {

using enum ControllerAction;

// Scrolling, moving a window or a button becoming enabled is not signalled to this class, so the
// display is brought up to date by polling, 20 times a second.
constexpr int followIntervalMs = 50;

// Searches all descendants by object name and gives null where there is none, which hintText()
// uses to tell whether a window has a second list.
QAction* actionOf(const QObject& owner, const char* name)
{
    return owner.findChild<QAction*>(QString::fromLatin1(name));
}

QString caption(const QAbstractButton& button)
{
    // Without the mnemonic's marker: "&&" stays one "&".
    QString text = button.text();
    // Pairs are set aside before single marks are removed, or both their characters would go:
    // "Save && &Quit" becomes "Save & Quit".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

// The window test leaves out controls of dialogs that are children of this window. One with a
// focus proxy is left out because the focus would land on the proxy instead.
bool takesFocus(const QWidget& widget, const QWidget& window)
{
    return widget.window() == &window && widget.isVisible() && widget.isEnabled() &&
           (widget.focusPolicy() & Qt::TabFocus) && !widget.focusProxy();
}

// The button of a message box that B stands for: Escape's, as the box finds
// it (its one button, or the one that rejects or says no), or where Escape
// has none (the error box), the default, which goes on with the program.
QAbstractButton* goBackAnswer(const QMessageBox& box)
{
    if (QAbstractButton* escape = box.escapeButton())
        return escape;
    const QList<QAbstractButton*> buttons = box.buttons();
    if (buttons.size() == 1)
        return buttons.first();
    // Roles outside, buttons inside: a rejecting button wins over one that says no, wherever the
    // two stand in the box.
    for (const QMessageBox::ButtonRole role : {QMessageBox::RejectRole, QMessageBox::NoRole}) {
        for (QAbstractButton* button : buttons) {
            if (box.buttonRole(button) == role)
                return button;
        }
    }
    return box.defaultButton();
}

} // namespace

ControllerNavigation::ControllerNavigation(ControllerSource& source, const TranslatableTexts& texts)
    : m_source(source)
    , m_texts(texts)
    , m_hints(std::make_unique<ControllerHints>())
{
    // The one time base: the navigators are given its elapsed time, and scheduleRepeat() subtracts
    // it from their due times.
    m_clock.start();
    afterNextPaint(&source, [&source] { source.start(); });
    // Queued: an action may run a modal window, whose event loop must go on
    // reading the controllers, which the source's timer would not while its
    // own call is still under way.
    connect(&source, &ControllerSource::input, this, &ControllerNavigation::input,
            Qt::QueuedConnection);
    // Drops a held button's pending repeat along with the navigator. The timer may still fire
    // once; repeatDue() then finds nothing for this controller.
    connect(&source, &ControllerSource::disconnected, this,
            [this](int controller) { m_navigators.erase(controller); });
    m_repeatTimer.setSingleShot(true);
    connect(&m_repeatTimer, &QTimer::timeout, this, &ControllerNavigation::repeatDue);
    m_followTimer.setInterval(followIntervalMs);
    connect(&m_followTimer, &QTimer::timeout, this, &ControllerNavigation::refresh);
    // Follows a focus change at once instead of at the next tick of the follow timer.
    connect(qApp, &QApplication::focusChanged, this, [this] {
        if (m_inUse)
            refresh();
    });
    // The hints stand above every window: they go when another program
    // takes over, and come back with the next button.
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state != Qt::ApplicationActive)
                    setInUse(false);
            });
    // On the application object the filter sees the events of every widget, so keyboard or mouse
    // use is noticed in whichever window it happens.
    qApp->installEventFilter(this);
}

ControllerNavigation::~ControllerNavigation()
{
    qApp->removeEventFilter(this);
    // The ring is a child of the window it was last drawn in, not of this object, so it has to be
    // removed here.
    delete m_focusFrame;
}

// A modal window comes first, as it blocks the others. Null until the launcher window is set,
// unless a modal window is open, so callers must check.
QWidget* ControllerNavigation::currentWindow() const
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return m_window;
}

void ControllerNavigation::setLauncherWindow(LauncherWindow* window)
{
    m_window = window;
}

// Asks the window rather than the application for its focus widget, so there is an answer even
// while the window is not active. An open popup comes first, itself standing in where nothing
// inside it has the focus.
QWidget* ControllerNavigation::focusedControl() const
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    QWidget* window = currentWindow();
    return window ? window->focusWidget() : nullptr;
}

ControlContext ControllerNavigation::context() const
{
    // The order of the tests matters. The popup comes first, because the window under it keeps its
    // own focus widget; message box and preview come before the general test for another window,
    // which would make plain dialogs of them.
    if (QApplication::activePopupWidget())
        return ControlContext::OpenComboBox;
    QWidget* window = currentWindow();
    if (!window)
        return ControlContext::Button;
    QWidget* focus = window->focusWidget();
    if (qobject_cast<QMessageBox*>(window))
        return ControlContext::MessageBox;
    if (qobject_cast<AddonPreview*>(window))
        return ControlContext::Preview;
    if (window != m_window) {
        if (const auto* dialog = qobject_cast<LoadOrderDialog*>(window)) {
            if (focus == dialog->availableList())
                return ControlContext::AvailableList;
            if (focus == dialog->loadOrderList())
                return ControlContext::LoadOrderList;
        }
        return ControlContext::Dialog;
    }
    if (qobject_cast<TileTitleButton*>(focus))
        return ControlContext::Tile;
    if (qobject_cast<QComboBox*>(focus))
        return ControlContext::ClosedComboBox;
    if (qobject_cast<QCheckBox*>(focus))
        return ControlContext::CheckBox;
    return ControlContext::Button;
}

void ControllerNavigation::input(int controller, const ControllerInput& input)
{
    // Before the window stands (an error while it is made), only the errors'
    // boxes take buttons.
    if (!currentWindow())
        return;
    // Releases and small stick movements still reach the navigator below, but they neither show
    // the hints nor move the focus.
    const bool pushed = input.kind == ControllerInput::Kind::ButtonPress ||
                        (input.kind == ControllerInput::Kind::AxisMotion &&
                         std::abs(int(input.value)) >= StickDirection::pressThreshold);
    if (pushed) {
        m_lastController = controller;
        // A controller used while another program has the focus brings the
        // launcher forward: its answer is for the launcher.
        if (!QApplication::activeWindow())
            currentWindow()->activateWindow();
        // A window that the system did not activate has no focus yet: the
        // button acts on its first control, as Tab would reach it.
        if (!focusedControl())
            focusFirstControl(currentWindow());
        // Comes after the focus was set, so that the first hints and ring already describe the
        // control the button acts on.
        setInUse(true);
    }
    // The navigator is looked up anew: the action may run a modal window,
    // during which controllers come and go.
    const ControllerAction action =
        m_navigators[controller].input(input, context(), m_clock.elapsed());

    // Before perform(), which may not return until a modal window closes: a button held meanwhile
    // must go on repeating in that window.
    scheduleRepeat();
    perform(action);
}

// One timer serves all navigators, set to the earliest due time: with repeats due at 1200 and 1350
// and the clock at 1100 it waits 100 ms. A time already past gives 0, the next pass of the event
// loop.
void ControllerNavigation::scheduleRepeat()
{
    std::optional<qint64> next;
    for (const auto& [id, navigator] : m_navigators) {
        if (const auto due = navigator.nextRepeatMs())
            next = next ? std::min(*next, *due) : *due;
    }
    if (!next) {
        m_repeatTimer.stop();
        return;
    }
    m_repeatTimer.start(int(std::max<qint64>(0, *next - m_clock.elapsed())));
}

void ControllerNavigation::repeatDue()
{
    // The ids are copied because perform() may run an event loop in which controllers are added or
    // erased, which could invalidate an iterator into the map.
    std::vector<int> controllers;
    for (const auto& [id, navigator] : m_navigators)
        controllers.push_back(id);
    for (const int id : controllers) {
        const auto found = m_navigators.find(id);
        // Disconnected while an earlier controller's action was running.
        if (found == m_navigators.end())
            continue;
        const ControllerAction action = found->second.repeat(context(), m_clock.elapsed());
        scheduleRepeat();
        perform(action);
    }
    // Once more, as the last action may have taken time or changed which controllers there are.
    scheduleRepeat();
}

// Used by perform() for the click and by hintText() for the caption, so the hint names the very
// button that will be pressed. Null where the action has no button here.
QAbstractButton* ControllerNavigation::targetButton(ControllerAction action) const
{
    QWidget* window = currentWindow();
    if (!window)
        return nullptr;
    QWidget* focus = window->focusWidget();
    switch (action) {
    case Activate:
    case Toggle:
        return qobject_cast<QAbstractButton*>(focus);
    case PressDefaultButton: {
        // The answer the d-pad moved to, else the default one.
        const auto* box = qobject_cast<QMessageBox*>(window);
        auto* focused = qobject_cast<QAbstractButton*>(focus);
        // Only an answer of the box counts: with the focus on the box's check box, the default
        // button is still the one pressed.
        if (box && focused && box->buttons().contains(focused))
            return focused;
        return box ? box->defaultButton() : nullptr;
    }
    case DismissMessage: {
        const auto* box = qobject_cast<QMessageBox*>(window);
        return box ? goBackAnswer(*box) : nullptr;
    }
    case AcceptDialog: {
        if (const auto* dialog = qobject_cast<LoadOrderDialog*>(window))
            return dialog->applyButton();
        for (const QDialogButtonBox* buttons : window->findChildren<QDialogButtonBox*>()) {
            for (QAbstractButton* button : buttons->buttons()) {
                if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                    return button;
            }
        }
        return nullptr;
    }
    default:
        return nullptr;
    }
}

void ControllerNavigation::perform(ControllerAction action)
{
    QWidget* window = currentWindow();
    QWidget* focus = focusedControl();
    if (!window)
        return;
    switch (action) {
    case None:
        // Input that leads to nothing, such as many a release, skips the refresh at the end.
        return;
    case FocusUp:
        moveFocus(FocusDirection::Up);
        break;
    case FocusDown:
        moveFocus(FocusDirection::Down);
        break;
    case FocusLeft:
        moveFocus(FocusDirection::Left);
        break;
    case FocusRight:
        moveFocus(FocusDirection::Right);
        break;
    case Activate:
    case Toggle:
    case PressDefaultButton:
    case DismissMessage:
    case AcceptDialog:
        // click() can open a modal window and return only when that closes; the refresh below
        // looks up window and focus again.
        if (QAbstractButton* button = targetButton(action); button && button->isEnabled())
            button->click();
        break;
    case OpenPreview:
        if (focus)
            if (auto* tile = qobject_cast<AddonTile*>(focus->parentWidget()))
                tile->requestPreview();
        break;
    case OpenList:
        if (auto* list = qobject_cast<QComboBox*>(focus))
            list->showPopup();
        break;
    case Choose:
        // Goes to the open list, which focusedControl() returns while a popup is up.
        sendKey(focus, Qt::Key_Return);
        break;
    case ClosePopup:
        sendKey(focus, Qt::Key_Escape);
        break;
    case CancelDialog:
    case ClosePreview:
        if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->reject();
        break;
    case HideTiles:
        if (m_window && window == m_window && m_window->addonTilesShown()) {
            actionOf(*m_window, "addonScanAction")->trigger();
            // Back where the tiles came from.
            if (auto* scan = m_window->findChild<QPushButton*>(QStringLiteral("btnAddonScan")))
                scan->setFocus(Qt::OtherFocusReason);
        }
        break;
    case SwitchList:
        if (QAction* other = actionOf(*window, "switchListAction"))
            other->trigger();
        // Asked of the window again, since focus was read before the trigger and may still be the
        // list just left. focusControl() also selects an entry there, so the next button has one
        // to act on.
        focusControl(window->focusWidget());
        break;
    case PreviousPicture:
    case NextPicture:
        if (QAction* step = actionOf(*window, action == NextPicture ? "nextPictureAction"
                                                                    : "previousPictureAction"))
            step->trigger();
        break;
    case Play:
        play();
        break;
    case AddEntry:
    case RemoveEntry:
    case MoveEntryUp:
    case MoveEntryDown: {
        const char* name = action == AddEntry      ? "addAction"
                           : action == RemoveEntry ? "removeAction"
                           : action == MoveEntryUp ? "moveUpAction"
                                                   : "moveDownAction";
        // Has to precede the trigger, because the dialog's commands work on the selection and not
        // on the current entry.
        if (auto* list = qobject_cast<QAbstractItemView*>(focus))
            selectCurrentEntry(*list);
        if (QAction* edit = actionOf(*window, name))
            edit->trigger();
        break;
    }
    }
    // Shows the result at once. Actions that return early, None and those without a window, do not
    // get here.
    refresh();
}

void ControllerNavigation::play()
{
    // From the preview: it closes first, as the player leaves it for the game.
    if (auto* preview = qobject_cast<AddonPreview*>(QApplication::activeModalWidget())) {
        preview->reject();
        // The zero timer leaves the play action to a later pass of the event loop, so it does not
        // run inside the call that closes the preview.
        if (m_window)
            QTimer::singleShot(0, actionOf(*m_window, "playAction"), &QAction::trigger);
        return;
    }
    // Only from the launcher window itself: with some other modal window in front, the button does
    // nothing.
    if (m_window && currentWindow() == m_window)
        actionOf(*m_window, "playAction")->trigger();
}

void ControllerNavigation::sendKey(QWidget* target, int key)
{
    if (!target)
        return;
    // Qt's own handling of the key, as the open list expects it. Not
    // spontaneous, so not taken for the keyboard being used.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

void ControllerNavigation::moveFocus(FocusDirection direction)
{
    QWidget* focus = focusedControl();
    if (QApplication::activePopupWidget()) {
        if (direction == FocusDirection::Up || direction == FocusDirection::Down)
            sendKey(focus, direction == FocusDirection::Up ? Qt::Key_Up : Qt::Key_Down);
        // Left and right are swallowed while a list is open, so the focus cannot move in the
        // window beneath it.
        return;
    }
    QWidget* window = currentWindow();
    if (!window)
        return;
    // Without a focus there is no place to move from: this press only sets one, and the next one
    // moves.
    if (!focus) {
        focusFirstControl(window);
        return;
    }
    // A list or the tiles use the direction first; at their end moveWithin() returns false and the
    // focus goes on to a neighbouring control.
    if (!moveWithin(focus, direction))
        moveSpatially(window, focus, direction);
}

bool ControllerNavigation::moveWithin(QWidget* focus, FocusDirection direction)
{
    const bool vertical = direction == FocusDirection::Up || direction == FocusDirection::Down;
    // Also 1 for left and right, but those return below before it is used.
    const int step = direction == FocusDirection::Up ? -1 : 1;
    if (!vertical)
        return false;
    if (auto* list = qobject_cast<QAbstractItemView*>(focus)) {
        const int row = list->currentIndex().row();
        // In a list of five, down from row 4 gives 5, which is outside, so the focus may leave the
        // list. Row -1 means no current entry and leaves it too.
        const int next = row + step;
        if (row < 0 || next < 0 || next >= list->model()->rowCount())
            return false;
        // A key rather than a new index, so that the list selects and scrolls as it does for the
        // keyboard.
        sendKey(list, step < 0 ? Qt::Key_Up : Qt::Key_Down);
        return true;
    }
    // The tiles: the next one, built or not, brought into view.
    if (qobject_cast<TileTitleButton*>(focus)) {
        auto* tile = qobject_cast<AddonTile*>(focus->parentWidget());
        auto* panel = tile ? qobject_cast<AddonTilesPanel*>(tile->parentWidget()) : nullptr;
        // Without a tile the -1 fails the range check below, so no separate case is needed.
        const int next = tile ? tile->index() + step : -1;
        if (!panel || next < 0 || next >= panel->count())
            return false;
        panel->focusTile(next, Qt::TabFocusReason);
        return true;
    }
    return false;
}

void ControllerNavigation::moveSpatially(QWidget* window, QWidget* focus, FocusDirection direction)
{
    // Two lists in step: the index found among the places picks the control, so an entry must go
    // into both or neither.
    QList<QWidget*> controls;
    QList<QRect> places;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (control == focus || !takesFocus(*control, *window))
            continue;
        const QRect place = visibleRectInWindow(*control);
        // Scrolled or clipped out of view entirely. Partly hidden controls take part with the part
        // that shows.
        if (place.isEmpty())
            continue;
        controls.append(control);
        places.append(place);
    }
    // With nothing in that direction the focus stays where it is.
    if (const auto nearest = nearestInDirection(visibleRectInWindow(*focus), places, direction))
        focusControl(controls[*nearest]);
}

void ControllerNavigation::focusFirstControl(QWidget* window)
{
    // The focus chain is a ring that comes back to the window, which ends the loop. If no control
    // qualifies, the focus is left unchanged.
    for (QWidget* next = window->nextInFocusChain(); next != window;
         next = next->nextInFocusChain()) {
        if (takesFocus(*next, *window)) {
            focusControl(next);
            return;
        }
    }
}

void ControllerNavigation::focusControl(QWidget* control)
{
    // SwitchList passes on the window's focus widget, which may be null.
    if (!control)
        return;
    // Tab's reason: the tiles bring a title reached this way into view.
    control->setFocus(Qt::TabFocusReason);
    if (auto* list = qobject_cast<QAbstractItemView*>(control))
        selectCurrentEntry(*list);
}

// Leaves an existing selection alone and does nothing for an empty list. With three entries, none
// of them selected or current, row 0 becomes the current one.
void ControllerNavigation::selectCurrentEntry(QAbstractItemView& list)
{
    // A list that got the focus has a current entry that is not selected,
    // and its commands work on the selection: A acts on the entry shown.
    if (list.model()->rowCount() > 0 && !list.selectionModel()->hasSelection())
        list.setCurrentIndex(list.currentIndex().isValid() ? list.currentIndex()
                                                           : list.model()->index(0, 0));
}

// Decides only whether a hint is shown; perform() triggers the dialog's action without asking
// here.
bool ControllerNavigation::canEdit(ControllerAction action) const
{
    const auto* dialog = qobject_cast<const LoadOrderDialog*>(currentWindow());
    const auto* list = qobject_cast<const QAbstractItemView*>(focusedControl());
    if (!dialog || !list)
        return false;
    // The entry that selectCurrentEntry() makes the one acted on.
    const int row = list->currentIndex().isValid() ? list->currentIndex().row() : 0;
    const LoadOrderEditor& editor = dialog->editor();
    switch (action) {
    case AddEntry:
        return editor.canAdd(row);
    case RemoveEntry:
        return editor.canRemove(row);
    default: // moving, up or down with Y held
        return editor.canMoveUp(row) || editor.canMoveDown(row);
    }
}

// An empty text means that the button does nothing useful at the moment, and refresh() then leaves
// its hint out. The conditions here should therefore match what perform() does.
QString ControllerNavigation::hintText(ControllerAction action) const
{
    const QWidget* focus = focusedControl();
    switch (action) {
    case Activate:
        // A tile's title gets a fixed word instead of its caption; other buttons fall through and
        // are named by their own text.
        if (qobject_cast<const TileTitleButton*>(focus))
            return m_texts[TextId::hintSelect];
        [[fallthrough]];
    case PressDefaultButton:
    case DismissMessage:
    case AcceptDialog:
        if (const QAbstractButton* button = targetButton(action))
            return caption(*button);
        return {};
    case OpenPreview: {
        const auto* tile = focus ? qobject_cast<const AddonTile*>(focus->parentWidget()) : nullptr;
        return tile && tile->isPreviewable() ? m_texts[TextId::hintPreview] : QString();
    }
    case Toggle:
        return m_texts[TextId::hintToggle];
    case OpenList:
        return m_texts[TextId::hintOpenList];
    case Choose:
        return m_texts[TextId::hintChoose];
    case ClosePopup:
    case ClosePreview:
        return m_texts[TextId::hintClose];
    case CancelDialog:
        return m_texts[TextId::cancel];
    case HideTiles:
        return m_window && m_window->addonTilesShown() ? m_texts[TextId::addonHide] : QString();
    case SwitchList: {
        // Only the load-order dialog has two lists.
        const QWidget* window = currentWindow();
        return window && actionOf(*window, "switchListAction") ? m_texts[TextId::hintOtherList]
                                                               : QString();
    }
    case PreviousPicture:
    case NextPicture: {
        // Only towards a picture there is.
        const auto* preview = qobject_cast<const AddonPreview*>(currentWindow());
        if (!preview)
            return {};
        // At index 0 there is no previous picture; at index 4 of 5, 4 + 1 < 5 fails and there is
        // no next one.
        if (action == PreviousPicture)
            return preview->previewIndex() > 0 ? m_texts[TextId::hintPreviousPicture] : QString();
        return preview->previewIndex() + 1 < preview->imageCount()
                   ? m_texts[TextId::hintNextPicture]
                   : QString();
    }
    case Play:
        return m_texts[TextId::play];
    case AddEntry:
    case RemoveEntry:
    case MoveEntryUp:
    case MoveEntryDown:
        // Both directions share one text, as canEdit() asks only whether the entry can move at
        // all.
        return canEdit(action) ? m_texts[action == AddEntry      ? TextId::addButton
                                         : action == RemoveEntry ? TextId::removeButton
                                                                 : TextId::hintMoveEntry]
                               : QString();
    default:
        return {};
    }
}

void ControllerNavigation::setInUse(bool inUse)
{
    // Called for every pushed button, so repeated calls must not restart the timer.
    if (inUse == m_inUse)
        return;
    // Set before refresh(), which returns at once while this is false.
    m_inUse = inUse;
    if (inUse) {
        m_followTimer.start();
        refresh();
        return;
    }
    m_followTimer.stop();
    m_hints->hide();
    if (m_focusFrame)
        m_focusFrame->hide();
}

void ControllerNavigation::refresh()
{
    // perform() ends here whatever the state, and the display may have been switched off while its
    // action ran.
    if (!m_inUse)
        return;
    QWidget* window = currentWindow();
    if (!window) {
        m_hints->hide();
        return;
    }
    QList<ControllerHints::Hint> hints;
    for (const ControllerHint& hint : controllerHints(context())) {
        if (const QString text = hintText(hint.action); !text.isEmpty())
            hints.append({hint.button, text});
    }
    // With several controllers connected, the one pushed last decides between letters and symbols.
    m_hints->setHints(hints, m_source.hasSymbolButtons(m_lastController));
    // After setHints(), since the position depends on the size of the new row.
    m_hints->placeBy(*window);
    m_hints->setVisible(!hints.isEmpty() && window->isVisible());

    QWidget* focus = focusedControl();
    // The ring lies in the window, underneath an open popup, and would mark a control that the
    // buttons do not act on just then.
    if (!focus || QApplication::activePopupWidget()) {
        if (m_focusFrame)
            m_focusFrame->hide();
        return;
    }
    // The ring can only be drawn inside its parent, so another window needs a new one. The test
    // that follows relies on the pointer becoming null with the delete, as a QPointer does.
    if (m_focusFrame && m_focusFrame->parentWidget() != focus->window())
        delete m_focusFrame;
    if (!m_focusFrame)
        m_focusFrame = new ControllerFocusFrame(focus->window());
    m_focusFrame->surround(*focus);
}

bool ControllerNavigation::eventFilter(QObject* watched, QEvent* event)
{
    // Spontaneous events come from the window system. Those the program sends itself must not
    // count, or the controller would switch off its own display.
    if (m_inUse && event->spontaneous()) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
            setInUse(false);
            break;
        case QEvent::MouseMove: {
            // The pointer that moved, not a window that appeared under it.
            const QPoint position = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            // With no earlier position recorded, the first move only sets one; a later move to the
            // same place changes nothing.
            if (m_lastMousePosition && *m_lastMousePosition != position)
                setInUse(false);
            m_lastMousePosition = position;
            break;
        }
        default:
            break;
        }
    }
    // The filter only watches: the key or click that hides the hints still reaches its target.
    return QObject::eventFilter(watched, event);
}
