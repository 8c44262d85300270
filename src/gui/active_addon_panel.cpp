#include "gui/active_addon_panel.h"

#include "core/text/text_rules.h"
#include "gui/plain_tool_tip.h"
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
    m_captionText = QStringLiteral("ACTIVEADDON");
    m_launchWithAddonCheckBox->setObjectName(QStringLiteral("chkbLaunchWithAddon"));
    m_launchWithAddonCheckBox->setAttribute(Qt::WA_NoMousePropagation);
    m_launchWithAddonCheckBox->setText(texts[TextId::launchWithAddon]);
    arrange();
}

void ActiveAddonPanel::showAddon(const QString& caption, bool launchWith)
{
    m_captionText = caption;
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
        m_captionText = m_noAddonSelected;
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

void ActiveAddonPanel::setAvailableWidth(int width)
{
    if (width == m_availableWidth)
        return;
    m_availableWidth = width;
    arrange();
}

// Where the caption stands, as it is shown, and the check box when it shows.
QRect ActiveAddonPanel::captionRect(QRect* checkRect) const
{
    const QSize label = m_caption->sizeHint();
    if (m_launchWithAddonCheckBox->isHidden())
        return {QPoint(0, 0), label};
    *checkRect = QRect(QPoint(0, 0), m_launchWithAddonCheckBox->sizeHint());
    return {QPoint(rightOf(*checkRect), (checkRect->height() - label.height()) / 2), label};
}

void ActiveAddonPanel::showCaption()
{
    const int room =
        m_availableWidth -
        (m_launchWithAddonCheckBox->isHidden() ? 0 : m_launchWithAddonCheckBox->sizeHint().width());
    const QString shown = m_caption->fontMetrics().elidedText(onOneLine(m_captionText),
                                                              Qt::ElideRight, std::max(0, room));
    m_caption->setText(shown);
    m_caption->setToolTip(shown == m_captionText ? QString() : plainToolTip(m_captionText));
    if (m_caption->accessibleName() != m_captionText)
        m_caption->setAccessibleName(m_captionText);
}

void ActiveAddonPanel::arrange()
{
    showCaption();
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
