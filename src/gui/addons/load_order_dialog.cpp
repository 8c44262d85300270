#include "gui/addons/load_order_dialog.h"

#include "core/addons/overlap_summary.h"
#include "gui/addons/load_order_list.h"
#include "gui/plain_tool_tip.h"
#include "gui/screen_area.h"
#include "gui/widget_edges.h"

#include <QAction>
#include <QLabel>
#include <QPromise>
#include <QPushButton>
#include <QShortcut>
#include <QThreadPool>
#include <QToolButton>

#include <utility>

namespace {

constexpr int margin = 10;
constexpr int panelWidth = 50;
constexpr int arrowButtonSize = 35;
constexpr int designHeight = 400;

// The selected row, or -1. A list can have a current row that is not
// selected (it gets one with the focus), and only a selection counts.
int selectedRow(const QListWidget* list)
{
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// The list without focus draws its selection weaker, so that the one that
// keys act on shows; the selected text still reads at 4.5:1 and more.
void weakenSelectionWithoutFocus(QListWidget* list)
{
    QPalette colours = list->palette();
    const QColor strong = colours.color(QPalette::Active, QPalette::Highlight);
    const QColor base = colours.color(QPalette::Active, QPalette::Base);
    const auto between = [](int from, int to) {
        return from + (to - from) * 2 / 5;
    };
    colours.setColor(QPalette::Inactive, QPalette::Highlight,
                     QColor(between(base.red(), strong.red()),
                            between(base.green(), strong.green()),
                            between(base.blue(), strong.blue())));
    list->setPalette(colours);
}

} // namespace

LoadOrderDialog::LoadOrderDialog(const TranslatableTexts& texts,
                                 std::shared_ptr<AddonOverlapFinder> finder, QWidget* owner)
    : QDialog(owner)
    , m_texts(texts)
    , m_overlapFinder(std::move(finder))
{
    setObjectName(QStringLiteral("Form2"));
    const auto named = [](auto* control, const char* name) {
        control->setObjectName(QString::fromLatin1(name));
        return control;
    };
    m_availableLabel = named(new QLabel(this), "Label1");
    m_loadOrderLabel = named(new QLabel(this), "Label2");
    m_availableList = named(new TitleList(m_texts, this), "ListBox1");
    m_loadOrderList = named(new LoadOrderList(m_texts, this), "ListBox2");
    m_arrowPanel = named(new QWidget(this), "Panel1");
    m_overlapLabel = named(new QLabel(this), "Label3");
    m_overlapLabel->setTextFormat(Qt::PlainText);
    connect(&m_overlapSearch, &QFutureWatcher<OverlapReport>::resultReadyAt, this,
            [this](int index) { showOverlaps(m_overlapSearch.resultAt(index)); });

    addActions();
    const auto arrowButton = [&](const char* name, const char* picture, QAction* operation) {
        auto* button = named(new QToolButton(m_arrowPanel), name);
        button->setIcon(QIcon(QString::fromLatin1(picture)));
        button->setIconSize(QSize(32, 32));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->resize(arrowButtonSize, arrowButtonSize);
        connect(button, &QToolButton::clicked, operation, &QAction::trigger);
        return button;
    };
    m_addButton = arrowButton("SpeedButton1", ":/ARROWRIGHT", m_addAction);
    m_removeButton = arrowButton("SpeedButton2", ":/ARROWLEFT", m_removeAction);
    m_moveUpButton = arrowButton("SpeedButton3", ":/ARROWUP", m_moveUpAction);
    m_moveDownButton = arrowButton("SpeedButton4", ":/ARROWDOWN", m_moveDownAction);

    m_applyButton = named(new QPushButton(this), "Button1");
    m_cancelButton = named(new QPushButton(this), "Button2");
    // Neither button is the default, so that Enter in a list never applies;
    // Enter on a focused button presses it.
    for (QPushButton* button : {m_applyButton, m_cancelButton}) {
        button->setAutoDefault(false);
        for (const QKeySequence& keys : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)})
            connect(new QShortcut(keys, button, nullptr, nullptr, Qt::WidgetShortcut),
                    &QShortcut::activated, button, &QPushButton::click);
    }
    connect(m_applyButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_availableList, &QListWidget::itemDoubleClicked, m_addAction, &QAction::trigger);
    connect(m_loadOrderList, &QListWidget::itemDoubleClicked, m_removeAction, &QAction::trigger);
    connect(m_loadOrderList, &LoadOrderList::entryDropped, this, &LoadOrderDialog::entryDropped);
    for (QListWidget* list : {m_availableList, static_cast<QListWidget*>(m_loadOrderList)}) {
        weakenSelectionWithoutFocus(list);
        connect(list, &QListWidget::itemSelectionChanged, this,
                &LoadOrderDialog::enableArrowButtons);
    }
    enableArrowButtons();

    setTabOrder(m_availableList, m_loadOrderList);
    setTabOrder(m_loadOrderList, m_applyButton);
    setTabOrder(m_applyButton, m_cancelButton);
    // The overlap line below the lists adds its height to the design size.
    // A screen too small for it gets the dialog at the screen's size.
    resize(QSize(500, designHeight + overlapLineHeight()).boundedTo(largestInnerSize(this)));
    arrangeControls();
    centreInAvailableArea(this);
    applyTexts(texts);
}

LoadOrderDialog::~LoadOrderDialog()
{
    m_overlapSearchesStop.request_stop();
}

void LoadOrderDialog::addActions()
{
    // Each operation is an action, with the keys of the list it works on, so
    // that keys, the arrow buttons, double clicks and controllers run the
    // same code.
    const auto action = [this](const char* name, QWidget* list, QList<QKeySequence> keys,
                               void (LoadOrderDialog::*operation)()) {
        auto* command = new QAction(this);
        command->setObjectName(QString::fromLatin1(name));
        command->setShortcuts(keys);
        command->setShortcutContext(Qt::WidgetShortcut);
        if (list)
            list->addAction(command);
        connect(command, &QAction::triggered, this, operation);
        return command;
    };
    m_addAction = action(
        "addAction", m_availableList,
        {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Insert)},
        &LoadOrderDialog::addSelected);
    m_removeAction = action("removeAction", m_loadOrderList, {QKeySequence(Qt::Key_Delete)},
                            &LoadOrderDialog::removeSelected);
    m_moveUpAction = action("moveUpAction", m_loadOrderList, {QKeySequence(Qt::CTRL | Qt::Key_Up)},
                            &LoadOrderDialog::moveSelectedUp);
    m_moveDownAction =
        action("moveDownAction", m_loadOrderList, {QKeySequence(Qt::CTRL | Qt::Key_Down)},
               &LoadOrderDialog::moveSelectedDown);
    // Tab reaches the other list too; this is the controller's shorter way.
    action("switchListAction", nullptr, {}, &LoadOrderDialog::focusOtherList);
}

QListWidget* LoadOrderDialog::loadOrderList() const
{
    return m_loadOrderList;
}

void LoadOrderDialog::focusOtherList()
{
    QListWidget* other = m_availableList->hasFocus() ? m_loadOrderList : m_availableList;
    other->setFocus(Qt::TabFocusReason);
}

void LoadOrderDialog::applyTexts(const TranslatableTexts& texts)
{
    // The product name is not translated.
    setWindowTitle(QStringLiteral("Vorthane: ") + texts[TextId::multiselect]);
    m_availableLabel->setText(texts[TextId::availableAddons]);
    m_loadOrderLabel->setText(texts[TextId::loadOrder]);
    // Screen readers announce each list by its caption.
    m_availableList->setAccessibleName(m_availableLabel->text());
    m_loadOrderList->setAccessibleName(m_loadOrderLabel->text());
    // The arrows say nothing to a screen reader, nor to a new player.
    for (const auto& [button, text] : {std::pair{m_addButton, TextId::addButton},
                                       std::pair{m_removeButton, TextId::removeButton},
                                       std::pair{m_moveUpButton, TextId::moveUpButton},
                                       std::pair{m_moveDownButton, TextId::moveDownButton}}) {
        button->setAccessibleName(texts[text]);
        button->setToolTip(texts[text]);
    }
    m_applyButton->setText(texts[TextId::apply]);
    m_cancelButton->setText(texts[TextId::cancel]);
}

void LoadOrderDialog::setEditor(const LoadOrderEditor& editor)
{
    m_editor = editor;
    showLists({});
}

// Shows the editor's lists and the selection it asks for.
void LoadOrderDialog::showLists(const LoadOrderEditor::Selection& selection)
{
    const int keptAvailable = selectedRow(m_availableList);
    const int keptLoadOrder = selectedRow(m_loadOrderList);
    m_availableList->clear();
    for (const AddonEntry& entry : m_editor.available())
        m_availableList->addItem(entry.title);
    m_loadOrderList->clear();
    for (const AddonEntry& entry : m_editor.loadOrder())
        m_loadOrderList->addItem(entry.title);
    auto* end = new QListWidgetItem(QStringLiteral(" "), m_loadOrderList); // never moved
    end->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    // A blank to the eye, a place to add at to a screen reader.
    end->setData(Qt::AccessibleTextRole, m_texts[TextId::endOfLoadOrder]);

    const auto select = [](QListWidget* list, int row) {
        if (row >= 0 && row < list->count()) {
            list->setCurrentRow(row);
        } else {
            list->setCurrentRow(-1);
            list->clearSelection();
        }
    };
    select(m_availableList, selection.available.value_or(keptAvailable));
    select(m_loadOrderList, selection.loadOrder.value_or(keptLoadOrder));
    enableArrowButtons();
    findOverlaps();
}

void LoadOrderDialog::enableArrowButtons()
{
    const int a = selectedRow(m_availableList);
    const int b = selectedRow(m_loadOrderList);
    m_addButton->setEnabled(m_editor.canAdd(a));
    m_removeButton->setEnabled(m_editor.canRemove(b));
    m_moveUpButton->setEnabled(m_editor.canMoveUp(b));
    m_moveDownButton->setEnabled(m_editor.canMoveDown(b));
}

QThreadPool& LoadOrderDialog::overlapSearches()
{
    static QThreadPool pool;
    return pool;
}

void LoadOrderDialog::findOverlaps()
{
    QStringList archives;
    for (const AddonEntry& entry : m_editor.loadOrder())
        archives.append(entry.fileName);
    // A search the player has moved on from is still finished, and its result
    // dropped: the listings it reads serve the newer one. Only closing the
    // dialog stops it.
    auto search = std::make_shared<QPromise<OverlapReport>>();
    m_overlapSearch.setFuture(search->future());
    overlapSearches().start(
        [search, finder = m_overlapFinder, archives, stop = m_overlapSearchesStop.get_token()] {
            search->start();
            if (const std::optional<OverlapReport> report =
                    finder->find(archives, [&stop] { return stop.stop_requested(); }))
                search->addResult(*report);
            search->finish();
        });
}

// The report is of the load order shown: any change since started a newer
// search, and the watcher only reports the newest.
void LoadOrderDialog::showOverlaps(const OverlapReport& report)
{
    QStringList titles;
    for (const AddonEntry& entry : m_editor.loadOrder())
        titles.append(entry.title);
    const OverlapSummary summary = summarizeOverlaps(report, titles, m_texts);
    m_overlapLine = summary.line;
    m_overlapLabel->setAccessibleName(summary.line);
    m_overlapLabel->setAccessibleDescription(summary.details);
    m_overlapLabel->setToolTip(summary.details.isEmpty() ? QString()
                                                         : plainToolTip(summary.details));
    showOverlapLine();
}

void LoadOrderDialog::showOverlapLine()
{
    m_overlapLabel->setText(m_overlapLabel->fontMetrics().elidedText(m_overlapLine, Qt::ElideRight,
                                                                     m_overlapLabel->width()));
}

int LoadOrderDialog::overlapLineHeight() const
{
    return m_overlapLabel->fontMetrics().height() + 4;
}

void LoadOrderDialog::addSelected()
{
    // A list without a selection passes -1, and the blank end row passes the number of addons;
    // what either means is left to the editor. The same holds for the operations below.
    showLists(m_editor.add(selectedRow(m_availableList), selectedRow(m_loadOrderList)));
}

void LoadOrderDialog::removeSelected()
{
    showLists(m_editor.remove(selectedRow(m_loadOrderList)));
}

void LoadOrderDialog::moveSelectedUp()
{
    showLists(m_editor.moveUp(selectedRow(m_loadOrderList)));
}

void LoadOrderDialog::moveSelectedDown()
{
    showLists(m_editor.moveDown(selectedRow(m_loadOrderList)));
}

void LoadOrderDialog::entryDropped(int from, int before)
{
    // A drop takes the same way as the arrows: the editor moves the entry, then both lists are
    // refilled from it.
    showLists(m_editor.move(from, before));
}

void LoadOrderDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The frame is known from here on: on a screen too small for the dialog,
    // its inner size gives way to it.
    resize(size().boundedTo(largestInnerSize(this)));
    keepInsideAvailableAreaWhenPlaced(this);
}

void LoadOrderDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    arrangeControls();
}

void LoadOrderDialog::arrangeControls()
{
    // 75 x 25, or wider where a translated caption needs it.
    const auto buttonSize = [](const QPushButton* button) {
        // A caption 50 px wide needs 66 and gets the minimum of 75; one of 60 px gets 76.
        const int caption = button->fontMetrics().horizontalAdvance(button->text()) + 16;
        return QSize(std::max(75, caption), 25);
    };
    // The arrow panel stands in the middle and the lists share the rest: at a width of 500 it
    // takes 225 to 275, and the available list runs from 10 to 225.
    const int panelLeft = (width() - panelWidth) / 2;
    const int buttonTop = height() - 20 - 25;
    const QSize apply = buttonSize(m_applyButton);
    // This button ends at the panel's left edge and the other starts at its right edge, so longer
    // captions grow outwards and the space between them stays.
    m_applyButton->setGeometry(QRect(QPoint(panelLeft - apply.width(), buttonTop), apply));
    m_cancelButton->setGeometry(
        QRect(QPoint(panelLeft + panelWidth, buttonTop), buttonSize(m_cancelButton)));

    // Both captions get the height of the taller one, so that the two lists start level.
    const int labelHeight =
        std::max(m_availableLabel->sizeHint().height(), m_loadOrderLabel->sizeHint().height());
    const int listTop = margin + labelHeight;
    // The overlap line lies between the lists and the buttons. At a height of 420 with a line of
    // 20, the buttons start at 375 and the lists end at 345, just as they would at 400 without the
    // line.
    const int listBottom = buttonTop - margin - overlapLineHeight();
    m_overlapLabel->setGeometry(margin, listBottom, width() - 2 * margin, overlapLineHeight());
    // Must follow the label's new geometry, since the text is shortened to the label's width.
    showOverlapLine();
    m_availableList->setGeometry(margin, listTop, panelLeft - margin, listBottom - listTop);
    m_arrowPanel->setGeometry(panelLeft, listTop, panelWidth, listBottom - listTop);
    const int loadOrderLeft = rightOf(m_arrowPanel->geometry());
    m_loadOrderList->setGeometry(loadOrderLeft, listTop, width() - margin - loadOrderLeft,
                                 listBottom - listTop);
    for (auto [label, list] :
         {std::pair{m_availableLabel, static_cast<QWidget*>(m_availableList)},
          std::pair{m_loadOrderLabel, static_cast<QWidget*>(m_loadOrderList)}}) {
        // Each caption is centred over its list: 75 px wide over a list 215 wide that starts at
        // 10, it begins at 80.
        const int labelWidth = label->sizeHint().width();
        label->setGeometry(list->x() + (list->width() - labelWidth) / 2, margin, labelWidth,
                           labelHeight);
    }

    // Positions inside the arrow panel, not the dialog: (50 - 35) / 2 puts the arrows 7 px from
    // its left edge. The wider space of 60 sets the pair that moves entries apart from the pair
    // that adds and removes them.
    const int arrowLeft = (panelWidth - arrowButtonSize) / 2;
    m_addButton->move(arrowLeft, 30);
    m_removeButton->move(arrowLeft, bottomOf(m_addButton->geometry()) + 10);
    m_moveUpButton->move(arrowLeft, bottomOf(m_removeButton->geometry()) + 60);
    m_moveDownButton->move(arrowLeft, bottomOf(m_moveUpButton->geometry()) + 10);
}
