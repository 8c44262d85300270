#include "gui/addons/tile_title_button.h"

#include <QAccessibleWidget>
#include <QStyle>
#include <QStyleOptionButton>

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
{
    // Left-aligned, the title leaves the button's right end to the credits over it.
    setStyleSheet(QStringLiteral("text-align: left; padding: 4px 10px;"));
    setText(buttonText(title));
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
    option.text = title.isEmpty() ? QStringLiteral("XXXX") : buttonText(title);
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
