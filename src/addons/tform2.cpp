#include "tform2.h"

#include "load_order_list.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

namespace {

constexpr int margin = 10;
constexpr int panelWidth = 50;
constexpr int arrowButtonSize = 35;

int bottomOf(const QWidget* widget)
{
    return widget->y() + widget->height();
}

int rightOf(const QWidget* widget)
{
    return widget->x() + widget->width();
}

} // namespace

TForm2::TForm2(const TranslatableTexts& texts, QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("Form2"));
    Label1 = new QLabel(this);
    Label2 = new QLabel(this);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox2 = new LoadOrderList(this);
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    Panel1 = new QWidget(this);

    const auto arrowButton = [this](const char* picture, void (TForm2::*handler)()) {
        auto* button = new QToolButton(Panel1);
        button->setIcon(QIcon(QString::fromLatin1(picture)));
        button->setIconSize(QSize(32, 32));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->resize(arrowButtonSize, arrowButtonSize);
        connect(button, &QToolButton::clicked, this, handler);
        return button;
    };
    SpeedButton1 = arrowButton(":/ARROWRIGHT", &TForm2::SpeedButton1Click);
    SpeedButton2 = arrowButton(":/ARROWLEFT", &TForm2::SpeedButton2Click);
    SpeedButton3 = arrowButton(":/ARROWUP", &TForm2::SpeedButton3Click);
    SpeedButton4 = arrowButton(":/ARROWDOWN", &TForm2::SpeedButton4Click);

    Button1 = new QPushButton(this);
    Button2 = new QPushButton(this);
    Button1->setAutoDefault(false);
    Button2->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TForm2::ListBox1DblClick);
    connect(ListBox2, &QListWidget::itemDoubleClicked, this, &TForm2::ListBox2DblClick);
    connect(ListBox2, &LoadOrderList::entryDropped, this, &TForm2::entryDropped);
    ListBox1->installEventFilter(this);
    ListBox2->installEventFilter(this);

    setTabOrder(ListBox1, ListBox2);
    setTabOrder(ListBox2, Button1);
    setTabOrder(Button1, Button2);
    resize(500, 400);
    arrangeControls();
    if (const QScreen* display = screen())
        move(display->availableGeometry().center() - rect().center());
    FormCreate(texts);
}

void TForm2::FormCreate(const TranslatableTexts& texts)
{
    // The product name is not translated.
    setWindowTitle(QStringLiteral("Vorthane: ") + texts[TextId::multiselect]);
    Label1->setText(texts[TextId::availableAddons]);
    Label2->setText(texts[TextId::loadOrder]);
    Button1->setText(texts[TextId::apply]);
    Button2->setText(texts[TextId::cancel]);
}

void TForm2::setEditor(const LoadOrderEditor& editor)
{
    m_editor = editor;
    showLists({});
}

// Shows the editor's lists and the selection it asks for.
void TForm2::showLists(const LoadOrderEditor::Selection& selection)
{
    const int keptAvailable = ListBox1->currentRow();
    const int keptLoadOrder = ListBox2->currentRow();
    ListBox1->clear();
    for (const AddonEntry& entry : m_editor.available())
        ListBox1->addItem(entry.title);
    ListBox2->clear();
    for (const AddonEntry& entry : m_editor.loadOrder())
        ListBox2->addItem(entry.title);
    ListBox2->addItem(QStringLiteral(" ")); // the end of the list, never moved
    ListBox2->item(ListBox2->count() - 1)->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);

    const auto select = [](QListWidget* list, int row) {
        if (row >= 0 && row < list->count())
            list->setCurrentRow(row);
        else
            list->setCurrentRow(-1);
    };
    select(ListBox1, selection.available.value_or(keptAvailable));
    select(ListBox2, selection.loadOrder.value_or(keptLoadOrder));
}

void TForm2::Button1Click()
{
    accept();
}

void TForm2::Button2Click()
{
    reject();
}

void TForm2::ListBox1DblClick()
{
    SpeedButton1Click();
}

void TForm2::SpeedButton1Click()
{
    showLists(m_editor.add(ListBox1->currentRow(), ListBox2->currentRow()));
}

void TForm2::ListBox2DblClick()
{
    SpeedButton2Click();
}

void TForm2::SpeedButton2Click()
{
    showLists(m_editor.remove(ListBox2->currentRow()));
}

void TForm2::SpeedButton3Click()
{
    showLists(m_editor.moveUp(ListBox2->currentRow()));
}

void TForm2::SpeedButton4Click()
{
    showLists(m_editor.moveDown(ListBox2->currentRow()));
}

void TForm2::entryDropped(int from, int to)
{
    showLists(m_editor.move(from, to));
}

bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool control = key->modifiers() & Qt::ControlModifier;
    if (watched == ListBox1 && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                                key->key() == Qt::Key_Insert)) {
        SpeedButton1Click();
        return true;
    }
    if (watched == ListBox2 && key->key() == Qt::Key_Delete) {
        SpeedButton2Click();
        return true;
    }
    if (watched == ListBox2 && control && key->key() == Qt::Key_Up) {
        SpeedButton3Click();
        return true;
    }
    if (watched == ListBox2 && control && key->key() == Qt::Key_Down) {
        SpeedButton4Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TForm2::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    arrangeControls();
}

void TForm2::arrangeControls()
{
    // 75 x 25, or wider where a translated caption needs it.
    const auto buttonSize = [](const QPushButton* button) {
        const int caption = button->fontMetrics().horizontalAdvance(button->text()) + 16;
        return QSize(std::max(75, caption), 25);
    };
    const int panelLeft = (width() - panelWidth) / 2;
    const int buttonTop = height() - 20 - 25;
    const QSize apply = buttonSize(Button1);
    Button1->setGeometry(QRect(QPoint(panelLeft - apply.width(), buttonTop), apply));
    Button2->setGeometry(QRect(QPoint(panelLeft + panelWidth, buttonTop), buttonSize(Button2)));

    const int labelHeight = std::max(Label1->sizeHint().height(), Label2->sizeHint().height());
    const int listTop = margin + labelHeight;
    const int listBottom = buttonTop - margin;
    ListBox1->setGeometry(margin, listTop, panelLeft - margin, listBottom - listTop);
    Panel1->setGeometry(panelLeft, listTop, panelWidth, listBottom - listTop);
    ListBox2->setGeometry(rightOf(Panel1), listTop, width() - margin - rightOf(Panel1),
                          listBottom - listTop);
    for (auto [label, list] : {std::pair{Label1, static_cast<QWidget*>(ListBox1)},
                               std::pair{Label2, static_cast<QWidget*>(ListBox2)}}) {
        const int labelWidth = label->sizeHint().width();
        label->setGeometry(list->x() + (list->width() - labelWidth) / 2, margin, labelWidth,
                           labelHeight);
    }

    const int arrowLeft = (panelWidth - arrowButtonSize) / 2;
    SpeedButton1->move(arrowLeft, 30);
    SpeedButton2->move(arrowLeft, bottomOf(SpeedButton1) + 10);
    SpeedButton3->move(arrowLeft, bottomOf(SpeedButton2) + 60);
    SpeedButton4->move(arrowLeft, bottomOf(SpeedButton3) + 10);
}
