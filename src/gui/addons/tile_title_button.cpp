#include "gui/addons/tile_title_button.h"

#include "core/text/text_rules.h"
#include "gui/plain_tool_tip.h"

#include <QAccessibleWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

QString buttonText(const QString& title)
{
    return QString(title).replace(u'&', QStringLiteral("&&"));
}

// What a screen reader reads of the button: a push button whose checked
// state is its tile's selection (the button itself is no toggle: a click on
// it selects its tile whatever the state).
class TileTitleAccessible : public QAccessibleWidget {
public:
    explicit TileTitleAccessible(TileTitleButton* button)
        : QAccessibleWidget(button, QAccessible::Button)
    {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = titleButton()->isSelectedTile();
        return state;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction())
            titleButton()->click();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    TileTitleButton* titleButton() const { return static_cast<TileTitleButton*>(widget()); }
};

QAccessibleInterface* tileTitleAccessible(const QString& className, QObject* object)
{
    if (className != QLatin1String(TileTitleButton::staticMetaObject.className()))
        return nullptr;
    // Qt's accessibility cache owns the interfaces a factory makes.
    return new TileTitleAccessible(static_cast<TileTitleButton*>(object));
}

} // namespace

TileTitleButton::TileTitleButton(const QString& title, QWidget* parent)
    : QPushButton(parent)
    , m_title(title)
    , m_shownTitle(title)
{
    // Left-aligned, the title leaves the button's right end to the credits over it.
    setStyleSheet(QStringLiteral("text-align: left; padding: 4px 10px;"));
    setText(buttonText(onOneLine(title)));
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&tileTitleAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled)
}

int TileTitleButton::heightFor(const QString& title) const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // As QPushButton measures a button without icon or menu.
    option.text = title.isEmpty() ? QStringLiteral("XXXX") : buttonText(onOneLine(title));
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, option.text);
    option.rect.setSize(text);
    return style()->sizeFromContents(QStyle::CT_PushButton, &option, text, this).height();
}

void TileTitleButton::setSelectedTile(bool selected)
{
    if (selected == m_selectedTile)
        return;
    m_selectedTile = selected;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

QRect TileTitleButton::textRect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
}

int TileTitleButton::textEnd() const
{
    return textRect().left() + fontMetrics().horizontalAdvance(onOneLine(m_title));
}

void TileTitleButton::setTextRoom(int x)
{
    m_textRoom = x;
    elide();
}

void TileTitleButton::elide()
{
    const QRect contents = textRect();
    const int room = std::min(contents.right() + 1, m_textRoom) - contents.left();
    const QString shown =
        fontMetrics().elidedText(onOneLine(m_title), Qt::ElideRight, std::max(0, room));
    if (shown == m_shownTitle)
        return;
    m_shownTitle = shown;
    setToolTip(shown == m_title ? QString() : plainToolTip(m_title));
    update();
}

void TileTitleButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    elide();
}

void TileTitleButton::paintEvent(QPaintEvent*)
{
    // As QPushButton paints itself, with the title as it fits.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = buttonText(m_shownTitle);
    painter.drawControl(QStyle::CE_PushButton, option);
}
