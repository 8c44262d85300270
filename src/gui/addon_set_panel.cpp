/*
 * Builds the row of label, list and buttons and places its parts by hand, without a layout. A
 * refill through showSets() selects a name, enables the actions that need one, then measures the
 * names in fitListToNames(), which ends in arrange(); a new available width runs the same last two
 * steps. What the player does leaves as signals only, and no set is changed here. Changes that can
 * disable a control run inside keepingFocus(). sizeHint() reads the positions arrange() left
 * behind, so it is right only after that has run.
 */
#include "gui/addon_set_panel.h"

#include "gui/widget_edges.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int rowHeight = 23;
// Names are up to 200 characters long: the list shows the start of a long one.
constexpr int widestList = 320;

// A caption that the toolkit would read "&" in as a shortcut key.
QString literal(QString text)
{
    // "Tanks & Guns" becomes "Tanks && Guns", which is drawn with a single ampersand.
    return text.replace(u'&', QStringLiteral("&&"));
}

} // namespace

AddonSetPanel::AddonSetPanel(const TranslatableTexts& texts, QWidget* parent)
    : QWidget(parent)
    , m_label(new QLabel(literal(texts[TextId::addonSetLabel]), this))
    , m_list(new QComboBox(this))
    , m_saveAction(new QAction(literal(texts[TextId::saveAddonSet]), this))
    , m_renameAction(new QAction(literal(texts[TextId::renameAddonSet]), this))
    , m_deleteAction(new QAction(literal(texts[TextId::deleteAddonSet]), this))
{
    setObjectName(QStringLiteral("pnlAddonSet"));
    // Presses here must not reach the window, which would start a window move.
    setAttribute(Qt::WA_NoMousePropagation);
    m_label->setObjectName(QStringLiteral("lblAddonSet"));
    m_label->setAttribute(Qt::WA_NoMousePropagation);
    m_label->setBuddy(m_list);
    m_list->setObjectName(QStringLiteral("cbAddonSet"));
    m_list->setAttribute(Qt::WA_NoMousePropagation);
    m_list->setAccessibleName(texts[TextId::addonSet]);
    m_list->setPlaceholderText(texts[TextId::noAddonSet]);
    // Keeps the list's own size hint independent of the names; its width comes from
    // fitListToNames().
    m_list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_list->setMinimumContentsLength(1);
    // activated, not currentIndexChanged: only the player's choice switches
    // sets, also one made with the arrow keys on the closed list.
    connect(m_list, &QComboBox::activated, this,
            [this](int index) { emit setChosen(m_list->itemText(index)); });

    m_saveAction->setObjectName(QStringLiteral("actSaveAddonSet"));
    m_renameAction->setObjectName(QStringLiteral("actRenameAddonSet"));
    m_deleteAction->setObjectName(QStringLiteral("actDeleteAddonSet"));
    connect(m_saveAction, &QAction::triggered, this, &AddonSetPanel::saveRequested);
    connect(m_renameAction, &QAction::triggered, this, &AddonSetPanel::renameRequested);
    connect(m_deleteAction, &QAction::triggered, this, &AddonSetPanel::deleteRequested);
    // Filled before showSets() below, because arrange() goes through these buttons and sizeHint()
    // needs a last one.
    m_buttons = {button(m_saveAction, "btnSaveAddonSet"),
                 button(m_renameAction, "btnRenameAddonSet"),
                 button(m_deleteAction, "btnDeleteAddonSet")};
    showSets({}, std::nullopt);
}

QToolButton* AddonSetPanel::button(QAction* action, const char* name)
{
    auto* created = new QToolButton(this);
    created->setObjectName(QString::fromLatin1(name));
    created->setAttribute(Qt::WA_NoMousePropagation);
    // The button takes its text and its enabled state from the action, so enabling or disabling
    // the action is enough.
    created->setDefaultAction(action);
    created->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Reached by Tab like the window's other buttons.
    created->setFocusPolicy(Qt::StrongFocus);
    return created;
}

void AddonSetPanel::keepingFocus(const std::function<void()>& change)
{
    // The window's own focus widget is asked for, since it is known even while another window is
    // active.
    const QWidget* focused = window()->focusWidget();
    const bool hadFocus = focused && isAncestorOf(focused);
    change();
    focused = window()->focusWidget();
    if (!hadFocus || (focused && isAncestorOf(focused)))
        return;
    // If the list and two buttons were just disabled, focus lands on the save button; if nothing
    // in the row is enabled, it stays where Qt put it.
    for (QWidget* control : focusOrder()) {
        if (control->isEnabled()) {
            control->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void AddonSetPanel::showSets(const QList<AddonSet>& sets, const std::optional<QString>& shown)
{
    keepingFocus([&] { listSets(sets, shown); });
}

void AddonSetPanel::listSets(const QList<AddonSet>& sets, const std::optional<QString>& shown)
{
    // Refilling may change the current index, but it does not emit activated, so setChosen is not
    // sent.
    m_list->clear();
    for (const AddonSet& set : sets)
        m_list->addItem(set.name);
    // A name that is not in the list gives -1, the same as no name: the placeholder shows.
    m_list->setCurrentIndex(shown ? m_list->findText(*shown, Qt::MatchExactly) : -1);
    // Without a set the list is no stop for Tab; a screen reader still reads its name.
    m_list->setEnabled(!sets.isEmpty());
    const bool chosen = m_list->currentIndex() >= 0;
    // The list shows the start of a long name; the tooltip shows all of it.
    m_list->setToolTip(chosen ? m_list->currentText() : QString());
    m_renameAction->setEnabled(chosen);
    m_deleteAction->setEnabled(chosen);
    fitListToNames();
}

std::optional<QString> AddonSetPanel::shownSet() const
{
    if (m_list->currentIndex() < 0)
        return std::nullopt;
    return m_list->currentText();
}

void AddonSetPanel::setSavable(bool savable)
{
    keepingFocus([&] { m_saveAction->setEnabled(savable); });
}

void AddonSetPanel::setAvailableWidth(int width)
{
    if (width == m_availableWidth)
        return;
    m_availableWidth = width;
    fitListToNames();
}

void AddonSetPanel::fitListToNames()
{
    // Measured in the window's font, as the settings lists are.
    const QFontMetrics metrics = window()->fontMetrics();
    // Starting from the placeholder keeps room for it when all names are shorter.
    int widest = metrics.horizontalAdvance(m_list->placeholderText());
    for (int i = 0; i < m_list->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(m_list->itemText(i)));
    QStyleOptionComboBox option;
    option.initFrom(m_list);
    // The style adds its frame and arrow to the bare text width.
    const QSize whole = m_list->style()->sizeFromContents(QStyle::CT_ComboBox, &option,
                                                          QSize(widest, rowHeight), m_list);
    // With 300 available and a label 60 wide, 235 remain: a list that wants 404 is cut to 320 by
    // widestList and then to 235. In a very narrow window this goes negative, hence the lower
    // bound of 0 below.
    const int room = m_availableWidth - m_label->sizeHint().width() - 5;
    m_list->resize(std::max(0, std::min({whole.width() + 4, widestList, room})), rowHeight);
    arrange();
}

void AddonSetPanel::arrange()
{
    const QSize label = m_label->sizeHint();
    m_label->setGeometry(0, (rowHeight - label.height()) / 2, label.width(), label.height());
    m_list->setGeometry(rightOf(m_label->geometry()) + 5, 0, m_list->width(), rowHeight);
    int buttonsWidth = 0;
    for (const QToolButton* button : m_buttons)
        buttonsWidth += button->sizeHint().width() + 5;
    // Each button was counted with a gap of 5 after it, and the last gap is taken off again. With
    // the list ending at 215 and three buttons of 70, the row needs 215 + 10 + 225 - 5 = 445: at
    // 445 it stays on one line, at 444 the buttons move below.
    const bool ownLine = rightOf(m_list->geometry()) + 10 + buttonsWidth - 5 > m_availableWidth;
    int left = ownLine ? 0 : rightOf(m_list->geometry()) + 10;
    const int top = ownLine ? rowHeight + 5 : 0;
    for (QToolButton* button : m_buttons) {
        button->setGeometry(left, top, button->sizeHint().width(), rowHeight);
        left += button->width() + 5;
    }
    // The size hint follows from the positions just set, so a parent layout has to ask for it
    // again.
    updateGeometry();
}

QSize AddonSetPanel::sizeHint() const
{
    return {std::max(rightOf(m_list->geometry()), rightOf(m_buttons.back()->geometry())),
            bottomOf(m_buttons.back()->geometry())};
}

QList<QWidget*> AddonSetPanel::focusOrder() const
{
    // The indexes follow the order in which the constructor fills m_buttons: save, rename, delete.
    return {m_list, m_buttons[0], m_buttons[1], m_buttons[2]};
}
