#pragma once

#include "core/i18n/translatable_texts.h"
#include "core/settings/player_choices.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;

// The player's settings: the detail preset, displacement textures and game
// language lists, each under its label, and the developer commentary check
// box. They stand in a row under the banner, or in a column beside the addon
// tiles with lists of one width. The panel's size follows its content; a
// press on its background drags the window.
class SettingsPanel : public QWidget {
    Q_OBJECT

public:
    explicit SettingsPanel(const TranslatableTexts& texts, QWidget* parent = nullptr);

    // Shows these choices; a list ignores an index it does not hold.
    void showChoices(const PlayerChoices& choices);
    // The panel's share of the player's choices; the addon fields stay empty.
    PlayerChoices choices() const;
    // Adds the game's languages after "Use last settings".
    void addLanguages(const QStringList& names);

    // Makes each list as wide as its widest item.
    void fitListsToTexts();
    void setInColumn(bool inColumn);
    bool inColumn() const { return m_inColumn; }
    // The space above each label and below the check box in the column: 30
    // pixels, less where the screen is too low for the column.
    static constexpr int designColumnGap = 30;
    void setColumnGap(int gap);
    int columnGap() const { return m_columnGap; }

    // The content's size, with the spacing a column leaves below it.
    QSize sizeHint() const override;
    // The controls in the order Tab visits them.
    QList<QWidget*> focusOrder() const;

signals:
    void pressed(const QPoint& globalPosition);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Placement {
        QList<std::pair<QWidget*, QRect>> controls; // from the content's top-left
        QSize size;
    };
    Placement placement() const;
    void arrange();

    QLabel* m_detailPresetLabel;
    QComboBox* m_detailPresetList;
    QLabel* m_displacementTexturesLabel;
    QComboBox* m_displacementTexturesList;
    QLabel* m_languageLabel;
    QComboBox* m_languageList;
    QCheckBox* m_developerCommentaryCheckBox;
    bool m_inColumn = false;
    int m_columnGap = designColumnGap;
};
