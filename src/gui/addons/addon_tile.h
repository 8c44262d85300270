#pragma once

#include "core/addons/addon_catalogue.h"
#include "core/i18n/translatable_texts.h"
#include "gui/addons/tile_title_button.h"

#include <QFrame>
#include <QImage>
#include <QMargins>

#include <functional>
#include <optional>

class ImageControl;
class QLabel;
class QPushButton;

// An addon as its tile shows it: the record and the size its picture is
// shown at, in device independent pixels; none when the tile has no picture.
struct AddonTileRecord {
    AddonRecord record;
    std::optional<QSize> pictureSize;
    // Decoded before the tile was built, for the first tiles of a scan.
    QImage picture;
};

// The texts of a record's tile, as shown; those of the descriptor are empty
// without one.
struct AddonTileTexts {
    QString title;
    QString credits;
    QString creditsToolTip; // empty without full credits
    QString description;
    QString requirements;
    QString accessibleDescription;
};
AddonTileTexts addonTileTexts(const AddonRecord& record, const TranslatableTexts& texts);

// What a tile's layout depends on, read from a tile's own parts or from
// stand-ins that measure a tile not built.
struct AddonTileParts {
    QMargins frame;
    int titleHeight = 0;
    // Where the whole title would end on its button, from the button's left.
    int titleTextEnd = 0;
    bool hasAddonInfo = false;
    QSize credits;                                                 // unshortened
    std::function<int(int)> descriptionHeight, requirementsHeight; // for a width
    std::optional<QSize> pictureSize;
    int pictureColumn = 0;
};

struct AddonTileGeometry {
    QRect title, creditsHolder, description, requirements, picture;
    // The title's text ends before this, from the title button's left.
    int titleTextRoom = 0;
    int height = 0;
};
AddonTileGeometry arrangeAddonTile(const AddonTileParts& parts, int width);

// One addon of the tiles panel: a raised panel with the title on a button,
// the credits over the button's right end, the description, the requirements
// and the picture. A title and credits too long to stand side by side end in
// an ellipsis, whole in their tooltips and for a screen reader. The parts that select report a
// click with the addon's file name: the catalogue may have been rescanned since the tile was built.
class AddonTile : public QFrame {
    Q_OBJECT

public:
    // The picture's place is kept from the start; the picture comes with
    // setPicture().
    AddonTile(int index, const AddonTileRecord& tile, const TranslatableTexts& texts,
              QWidget* parent);

    // The space above and below a tile in the tiles panel, and inside a tile
    // above and below its title and below its contents.
    static constexpr int gap = 15;

    int index() const { return m_index; }
    const QString& fileName() const { return m_fileName; }
    const QString& title() const { return m_titleText; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return autoFillBackground(); }

    // The picture fitted into pictureBox() at the tile's pixel ratio; a null
    // one, for a picture that failed to decode, takes the picture away.
    void setPicture(const QImage& picture);
    bool waitsForPicture() const;

    // The one way to the preview: a double click on the picture, Return on
    // the title, a controller's button; nothing without preview images.
    bool isPreviewable() const { return m_previewable; }
    void requestPreview();

    QPushButton* titleButton() const { return m_title; }
    QWidget* creditsHolder() const { return m_creditsHolder; }
    QLabel* creditsLabel() const { return m_credits; }
    QLabel* descriptionLabel() const { return m_description; }
    QLabel* requirementsLabel() const { return m_requirements; }
    ImageControl* picture() const { return m_picture; }

    // The box a picture is fitted into on a tile shown on `widget`'s screen:
    // a column 128 px wide at 96 dots per inch, twice as high.
    static QSize pictureBox(const QWidget& widget);
    // A label of a tile's texts: plain text, wrapped.
    static QLabel* textLabel(QWidget* parent);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

signals:
    void selected(const QString& fileName);
    void titleFocused(AddonTile* tile);
    // A double click on the picture, or Return while the title has focus.
    void previewRequested(const QString& fileName);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AddonTileParts parts() const;
    void focusTitle();
    void showCredits(int width);

    const int m_index;
    const QString m_fileName;
    const QString m_titleText;
    TileTitleButton* m_title;
    QWidget* m_creditsHolder = nullptr;
    QLabel* m_credits = nullptr;
    QString m_creditsText;
    QString m_creditsToolTip; // of the credits shown whole
    QSize m_creditsSize;      // shown whole
    QLabel* m_description = nullptr;
    QLabel* m_requirements = nullptr;
    ImageControl* m_picture = nullptr;
    bool m_previewable = false; // the addon has preview images and its tile a picture
    std::optional<QSize> m_pictureSize;
};
