#include "gui/settings_panel.h"

#include "gui/widget_edges.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace {

constexpr int listHeight = 23;

// A label horizontally centred on a list, its bottom `gap` above the list's top.
QRect labelOver(const QSize& label, const QRect& list, int gap)
{
    return {list.x() + (list.width() - label.width()) / 2, list.y() - gap - label.height(),
            label.width(), label.height()};
}

// Presses on the controls must not reach the panel, which drags the window.
template <typename Control> Control* control(QWidget* parent, const char* name)
{
    auto* created = new Control(parent);
    created->setObjectName(QString::fromLatin1(name));
    created->setAttribute(Qt::WA_NoMousePropagation);
    return created;
}

void selectIfHeld(QComboBox* list, int index)
{
    // Like the list itself, ignore an index it does not hold; -1 clears the selection.
    if (index >= -1 && index < list->count())
        list->setCurrentIndex(index);
}

} // namespace

SettingsPanel::SettingsPanel(const TranslatableTexts& texts, QWidget* parent)
    : QWidget(parent)
    , m_detailPresetLabel(control<QLabel>(this, "lblDetailPreset"))
    , m_detailPresetList(control<QComboBox>(this, "cbDetailPreset"))
    , m_displacementTexturesLabel(control<QLabel>(this, "lblDisplacementTextures"))
    , m_displacementTexturesList(control<QComboBox>(this, "cbDisplacementTextures"))
    , m_languageLabel(control<QLabel>(this, "lblLanguage"))
    , m_languageList(control<QComboBox>(this, "cbLanguage"))
    , m_developerCommentaryCheckBox(control<QCheckBox>(this, "chkbDeveloperCommentary"))
{
    setObjectName(QStringLiteral("pnlSettingsControls"));
    for (QComboBox* list : {m_detailPresetList, m_displacementTexturesList, m_languageList})
        list->resize(100, listHeight);

    // These labels name their lists, so an "&" would mark a shortcut key.
    const auto literal = [](QString text) {
        return text.replace(u'&', QStringLiteral("&&"));
    };
    m_detailPresetLabel->setText(literal(texts[TextId::detailPreset]));
    m_detailPresetList->addItems(
        {texts[TextId::useLastSettings], texts[TextId::resetToDefaultSettings],
         texts[TextId::veryLowDetail], texts[TextId::lowDetail], texts[TextId::normalDetail],
         texts[TextId::highDetail], texts[TextId::veryHighDetail]});
    m_displacementTexturesLabel->setText(literal(texts[TextId::displacementTextures]));
    m_displacementTexturesList->addItems(
        {texts[TextId::displacementTexturesDisable], texts[TextId::displacementTexturesEnable]});
    m_languageLabel->setText(literal(texts[TextId::language]));
    m_languageList->addItem(texts[TextId::useLastSettings]);
    // Screen readers announce each list by its caption, not only its value:
    // as its name, and as the label that labels it (which Linux's bridge
    // reads instead of a drop-down list's name).
    for (auto [list, label] : {std::pair{m_detailPresetList, m_detailPresetLabel},
                               {m_displacementTexturesList, m_displacementTexturesLabel},
                               {m_languageList, m_languageLabel}}) {
        list->setCurrentIndex(0);
        list->setAccessibleName(
            QString(label->text()).replace(QStringLiteral("&&"), QStringLiteral("&")));
        label->setBuddy(list);
    }
    m_developerCommentaryCheckBox->setText(texts[TextId::developerCommentary]);
    arrange();
}

void SettingsPanel::showChoices(const PlayerChoices& choices)
{
    selectIfHeld(m_detailPresetList, choices.detailPresetIndex);
    selectIfHeld(m_displacementTexturesList, choices.displacementTexturesIndex);
    selectIfHeld(m_languageList, choices.languageIndex);
    m_developerCommentaryCheckBox->setChecked(choices.developerCommentary);
}

PlayerChoices SettingsPanel::choices() const
{
    PlayerChoices choices;
    choices.detailPresetIndex = m_detailPresetList->currentIndex();
    choices.displacementTexturesIndex = m_displacementTexturesList->currentIndex();
    choices.developerCommentary = m_developerCommentaryCheckBox->isChecked();
    choices.languageIndex = m_languageList->currentIndex();
    return choices;
}

void SettingsPanel::addLanguages(const QStringList& names)
{
    m_languageList->addItems(names);
}

void SettingsPanel::fitListsToTexts()
{
    for (QComboBox* list : {m_detailPresetList, m_displacementTexturesList, m_languageList}) {
        int widest = 0;
        for (int i = 0; i < list->count(); ++i)
            widest = std::max(widest, window()->fontMetrics().horizontalAdvance(list->itemText(i)));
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
    arrange();
}

void SettingsPanel::setInColumn(bool inColumn)
{
    m_inColumn = inColumn;
    QComboBox* const lists[] = {m_detailPresetList, m_displacementTexturesList, m_languageList};
    int widest = 0;
    for (QComboBox* list : lists)
        widest = std::max(widest, list->minimumWidth());
    for (QComboBox* list : lists)
        list->resize(inColumn ? widest : list->minimumWidth(), listHeight);
    arrange();
}

void SettingsPanel::setColumnGap(int gap)
{
    m_columnGap = gap;
    arrange();
}

SettingsPanel::Placement SettingsPanel::placement() const
{
    const QSize detailLabel = m_detailPresetLabel->sizeHint();
    const QSize displacementLabel = m_displacementTexturesLabel->sizeHint();
    const QSize languageLabel = m_languageLabel->sizeHint();
    const QSize commentary = m_developerCommentaryCheckBox->sizeHint();

    QRect detailLabelRect, displacementLabelRect, displacement, languageLabelRect, language,
        commentaryRect;
    int bottomSpacing = 0;
    const QRect detail(0, detailLabel.height() + 5, m_detailPresetList->width(), listHeight);
    if (!m_inColumn) {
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
        displacementLabelRect = QRect(QPoint(0, bottomOf(detail) + m_columnGap), displacementLabel);
        displacement = QRect(0, bottomOf(displacementLabelRect) + 5,
                             m_displacementTexturesList->width(), listHeight);
        languageLabelRect = QRect(QPoint(0, bottomOf(displacement) + m_columnGap), languageLabel);
        language = QRect(0, bottomOf(languageLabelRect) + 5, m_languageList->width(), listHeight);
        commentaryRect = QRect(QPoint(0, bottomOf(language) + m_columnGap), commentary);
        bottomSpacing = m_columnGap;
    }

    Placement placed{{{m_detailPresetLabel, detailLabelRect},
                      {m_detailPresetList, detail},
                      {m_displacementTexturesLabel, displacementLabelRect},
                      {m_displacementTexturesList, displacement},
                      {m_languageLabel, languageLabelRect},
                      {m_languageList, language},
                      {m_developerCommentaryCheckBox, commentaryRect}},
                     {}};
    // The panel sizes itself to its content: the content's top-left is its own.
    QRect content;
    for (const auto& [control, rect] : placed.controls)
        content = content.isNull() ? rect : content.united(rect);
    for (auto& [control, rect] : placed.controls)
        rect.translate(-content.topLeft());
    placed.size = QSize(content.width(), content.height() + bottomSpacing);
    return placed;
}

void SettingsPanel::arrange()
{
    for (const auto& [control, rect] : placement().controls)
        control->setGeometry(rect);
}

QSize SettingsPanel::sizeHint() const
{
    return placement().size;
}

QList<QWidget*> SettingsPanel::focusOrder() const
{
    return {m_detailPresetList, m_displacementTexturesList, m_languageList,
            m_developerCommentaryCheckBox};
}

void SettingsPanel::mousePressEvent(QMouseEvent* event)
{
    emit pressed(event->globalPosition().toPoint());
}
