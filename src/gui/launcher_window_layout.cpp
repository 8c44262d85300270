// Geometry of the launcher window: where every control stands, the sizing pass
// that fits lists and buttons to their (translated) texts, and the switch of
// the settings panel between a row and a column.

#include "gui/addons/tiles_scroll_area.h"
#include "gui/image_control.h"
#include "gui/launcher_window.h"
#include "gui/widget_edges.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int bannerHeight = 140;
constexpr int listHeight = 23;
constexpr int buttonHeight = 25;
constexpr int activeAddonMinimumHeight = 20;

// A label horizontally centred on a list, its bottom `gap` above the list's top.
QRect labelOver(const QSize& label, const QRect& list, int gap)
{
    return {list.x() + (list.width() - label.width()) / 2, list.y() - gap - label.height(),
            label.width(), label.height()};
}

} // namespace

void LauncherWindow::arrangeControls()
{
    const QRect banner(0, 0, width(), bannerHeight);
    m_banner->setGeometry(banner);
    m_bannerOverlay->setGeometry(0, -m_overlayOffset, width(), bannerHeight);

    arrangeSettingsPanel();
    arrangeActiveAddonPanel();

    int left = m_settingsPanel->x();
    const int buttonsTop = m_activeAddonPanel->geometry().bottom() + 1 + 13;
    for (QPushButton* button :
         {m_playButton, m_exitButton, m_scanAddonsButton, m_selectMultipleAddonsButton}) {
        button->setGeometry(left, buttonsTop, button->width(), buttonHeight);
        left += button->width() + 20;
    }

    const QRect panel = m_settingsPanel->geometry();
    const int scrollLeft = rightOf(panel) + 15;
    m_tilesScrollArea->setGeometry(scrollLeft, panel.y(), std::max(0, width() - 15 - scrollLeft),
                                   panel.height());
    if (m_progressBar) {
        const QRect box = m_tilesScrollArea->geometry();
        const int barHeight = m_progressBar->sizeHint().height();
        m_progressBar->setGeometry(box.x(), box.y() + box.height() - barHeight, box.width(),
                                   barHeight);
    }
}

void LauncherWindow::arrangeSettingsPanel()
{
    const QSize detailLabel = m_detailPresetLabel->sizeHint();
    const QSize displacementLabel = m_displacementTexturesLabel->sizeHint();
    const QSize languageLabel = m_languageLabel->sizeHint();
    const QSize commentary = m_developerCommentaryCheckBox->sizeHint();

    QRect detailLabelRect, detail, displacementLabelRect, displacement, languageLabelRect, language,
        commentaryRect;
    int bottomSpacing = 0;
    detail = QRect(0, detailLabel.height() + 5, m_detailPresetList->width(), listHeight);
    if (!m_settingsInColumn) {
        displacement = QRect(rightOf(detail) + 20, detail.y(), m_displacementTexturesList->width(),
                             listHeight);
        language = QRect(rightOf(displacement) + 20, displacement.y(), m_languageList->width(),
                         listHeight);
        detailLabelRect = labelOver(detailLabel, detail, 5);
        displacementLabelRect = labelOver(displacementLabel, displacement, 5);
        languageLabelRect = labelOver(languageLabel, language, 5);
        commentaryRect = QRect(QPoint(0, bottomOf(detail) + 5), commentary);
    } else {
        detailLabelRect = QRect(QPoint(0, 0), detailLabel);
        displacementLabelRect = QRect(QPoint(0, bottomOf(detail) + 30), displacementLabel);
        displacement = QRect(0, bottomOf(displacementLabelRect) + 5,
                             m_displacementTexturesList->width(), listHeight);
        languageLabelRect = QRect(QPoint(0, bottomOf(displacement) + 30), languageLabel);
        language = QRect(0, bottomOf(languageLabelRect) + 5, m_languageList->width(), listHeight);
        commentaryRect = QRect(QPoint(0, bottomOf(language) + 30), commentary);
        bottomSpacing = 30;
    }

    // The panel sizes itself to its content: the content's top-left is its own.
    const std::pair<QWidget*, QRect> placed[] = {
        {m_detailPresetLabel, detailLabelRect},
        {m_detailPresetList, detail},
        {m_displacementTexturesLabel, displacementLabelRect},
        {m_displacementTexturesList, displacement},
        {m_languageLabel, languageLabelRect},
        {m_languageList, language},
        {m_developerCommentaryCheckBox, commentaryRect},
    };
    QRect content;
    for (const auto& [control, rect] : placed)
        content = content.isNull() ? rect : content.united(rect);
    for (const auto& [control, rect] : placed)
        control->setGeometry(rect.translated(-content.topLeft()));

    const int top = bannerHeight + 15;
    const int panelLeft = m_settingsInColumn ? 15 : (width() - content.width()) / 2;
    const int panelHeight = m_panelBottomDistance
                                ? std::max(0, height() - top - *m_panelBottomDistance)
                                : content.height() + bottomSpacing;
    m_settingsPanel->setGeometry(panelLeft, top, content.width(), panelHeight);
}

void LauncherWindow::arrangeActiveAddonPanel()
{
    QSize size(0, activeAddonMinimumHeight);
    const QSize label = m_activeAddonLabel->sizeHint();
    if (m_launchWithAddonCheckBox->isHidden()) {
        m_activeAddonLabel->setGeometry(QRect(QPoint(0, 0), label));
        size = size.expandedTo(label);
    } else {
        const QRect check(QPoint(0, 0), m_launchWithAddonCheckBox->sizeHint());
        m_launchWithAddonCheckBox->setGeometry(check);
        const QRect text(QPoint(rightOf(check), (check.height() - label.height()) / 2), label);
        m_activeAddonLabel->setGeometry(text);
        size = size.expandedTo(QSize(rightOf(text), std::max(bottomOf(check), bottomOf(text))));
    }
    const QRect panel = m_settingsPanel->geometry();
    m_activeAddonPanel->setGeometry(QRect(QPoint(panel.x(), bottomOf(panel) + 5), size));
}

int LauncherWindow::contentHeight() const
{
    return bottomOf(m_playButton->geometry()) + 15;
}

void LauncherWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrangeControls();
}

int LauncherWindow::paddedCaptionWidth(const QString& caption) const
{
    const QString padding(5, u'_');
    return fontMetrics().horizontalAdvance(padding + caption + padding);
}

void LauncherWindow::fitComboWidth(QComboBox* list)
{
    int widest = 0;
    for (int i = 0; i < list->count(); ++i)
        widest = std::max(widest, fontMetrics().horizontalAdvance(list->itemText(i)));
    // The style knows how much the frame and the arrow button add to the text.
    // On Windows too: Qt draws its drop-down lists itself, with no system
    // combo box per control that the system could measure.
    QStyleOptionComboBox option;
    option.initFrom(list);
    const QSize whole = list->style()->sizeFromContents(QStyle::CT_ComboBox, &option,
                                                        QSize(widest, listHeight), list);
    const int fitted = whole.width() + 4;
    list->setMinimumWidth(fitted);
    list->resize(fitted, list->height());
}

void LauncherWindow::fitControlsToTexts()
{
    m_fitTimer->stop();
    fitComboWidth(m_detailPresetList);
    fitComboWidth(m_displacementTexturesList);
    fitComboWidth(m_languageList);
    m_scanAddonsButton->resize(paddedCaptionWidth(m_scanAddonsButton->text()), buttonHeight);
    m_selectMultipleAddonsButton->resize(paddedCaptionWidth(m_selectMultipleAddonsButton->text()),
                                         buttonHeight);
    const int playAndExit = std::max(paddedCaptionWidth(m_exitButton->text()),
                                     paddedCaptionWidth(m_playButton->text()));
    m_playButton->resize(playAndExit, buttonHeight);
    m_exitButton->resize(playAndExit, buttonHeight);
    arrangeControls();

    const int fittedHeight = contentHeight();
    setMinimumHeight(fittedHeight);
    resize(width(), fittedHeight);
}

void LauncherWindow::setSettingsHorizontal(bool horizontal)
{
    m_panelBottomDistance.reset();
    m_settingsInColumn = !horizontal;
    QComboBox* const lists[] = {m_detailPresetList, m_displacementTexturesList, m_languageList};
    int widest = 0;
    for (QComboBox* list : lists)
        widest = std::max(widest, list->minimumWidth());
    for (QComboBox* list : lists)
        list->resize(horizontal ? list->minimumWidth() : widest, listHeight);
    arrangeControls();

    const int fittedHeight = contentHeight();
    move(x(), y() - (fittedHeight - height()) / 2);
    // The window may grow, but never hide a settings control.
    setMinimumHeight(fittedHeight);
    resize(width(), fittedHeight);
    arrangeControls();
    m_panelBottomDistance = height() - bottomOf(m_settingsPanel->geometry());
}
