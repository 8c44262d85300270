#include "gui/active_addon_panel.h"

#include "gui/widget_edges.h"

#include <QCheckBox>
#include <QLabel>

#include <algorithm>

namespace {

constexpr int lowestHeight = 20;

} // namespace

ActiveAddonPanel::ActiveAddonPanel(const TranslatableTexts& texts, QWidget* parent)
    : QWidget(parent)
    , m_noAddonSelected(texts[TextId::noAddonSelected])
    , m_caption(new QLabel(this))
    , m_launchWithAddonCheckBox(new QCheckBox(this))
{
    setObjectName(QStringLiteral("pnlActiveAddon"));
    // Presses here must not reach the window, which would start a window move.
    setAttribute(Qt::WA_NoMousePropagation);
    m_caption->setObjectName(QStringLiteral("lblActiveAddon"));
    m_caption->setAttribute(Qt::WA_NoMousePropagation);
    // Titles come from archives and the settings file: shown as written.
    m_caption->setTextFormat(Qt::PlainText);
    m_caption->setText(QStringLiteral("ACTIVEADDON"));
    m_launchWithAddonCheckBox->setObjectName(QStringLiteral("chkbLaunchWithAddon"));
    m_launchWithAddonCheckBox->setAttribute(Qt::WA_NoMousePropagation);
    m_launchWithAddonCheckBox->setText(texts[TextId::launchWithAddon]);
    arrange();
}

void ActiveAddonPanel::showAddon(const QString& caption, bool launchWith)
{
    m_caption->setText(caption);
    m_launchWithAddonCheckBox->setChecked(launchWith);
    showLaunchWithAddon(true);
    arrange();
}

void ActiveAddonPanel::clear()
{
    m_launchWithAddonCheckBox->setChecked(false);
    showLaunchWithAddon(false);
}

void ActiveAddonPanel::showLaunchWithAddon(bool visible)
{
    if (m_launchWithAddonCheckBox->isHidden() != visible)
        return;
    m_launchWithAddonCheckBox->setVisible(visible);
    if (!visible)
        m_caption->setText(m_noAddonSelected);
    arrange();
}

bool ActiveAddonPanel::launchWithAddon() const
{
    return m_launchWithAddonCheckBox->isChecked();
}

bool ActiveAddonPanel::showsAddon() const
{
    return !m_launchWithAddonCheckBox->isHidden();
}

// Where the caption stands, and the check box when it shows.
QRect ActiveAddonPanel::captionRect(QRect* checkRect) const
{
    const QSize label = m_caption->sizeHint();
    if (m_launchWithAddonCheckBox->isHidden())
        return {QPoint(0, 0), label};
    *checkRect = QRect(QPoint(0, 0), m_launchWithAddonCheckBox->sizeHint());
    return {QPoint(rightOf(*checkRect), (checkRect->height() - label.height()) / 2), label};
}

void ActiveAddonPanel::arrange()
{
    QRect check;
    m_caption->setGeometry(captionRect(&check));
    if (!check.isNull())
        m_launchWithAddonCheckBox->setGeometry(check);
}

QSize ActiveAddonPanel::sizeHint() const
{
    QRect check;
    const QRect caption = captionRect(&check);
    return QSize(rightOf(caption), std::max({lowestHeight, bottomOf(check), bottomOf(caption)}));
}

QList<QWidget*> ActiveAddonPanel::focusOrder() const
{
    return {m_launchWithAddonCheckBox};
}
