/*
 * Works out how tall a tile would be by putting a record's texts into one reused set of hidden
 * widgets and handing their measurements to the tile arrangement. Each measurement overwrites the
 * texts of the one before.
 */
#include "gui/addons/tile_measure.h"

#include "gui/addons/tile_title_button.h"

#include <QFrame>
#include <QLabel>

TileMeasure::TileMeasure(QWidget* tilesParent)
    : m_frame(new QFrame(tilesParent))
    , m_title(new TileTitleButton(QString(), m_frame))
    , m_description(AddonTile::textLabel(m_frame))
    , m_requirements(AddonTile::textLabel(m_frame))
{
    // A child created before its parent is shown would otherwise appear along with it.
    m_frame->hide();
    m_frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // A label with a name of its own tells no screen reader of a new text.
    for (QLabel* label : {m_description, m_requirements})
        label->setAccessibleName(QStringLiteral("tile measure"));
}

int TileMeasure::height(const AddonTileRecord& tile, const TranslatableTexts& texts,
                        int width) const
{
    const AddonTileTexts shown = addonTileTexts(tile.record, texts);
    AddonTileParts parts;
    parts.frame = m_frame->contentsMargins();
    parts.titleHeight = m_title->heightFor(shown.title);
    parts.hasAddonInfo = tile.record.hasAddonInfo;
    if (parts.hasAddonInfo) {
        m_description->setText(shown.description);
        m_requirements->setText(shown.requirements);
        // The arrangement asks for the height at a width of its choosing. The answer comes from
        // the label's current text, so the texts must be set before the arrangement runs.
        parts.descriptionHeight = [this](int width) {
            return m_description->heightForWidth(width);
        };
        parts.requirementsHeight = [this](int width) {
            return m_requirements->heightForWidth(width);
        };
        parts.pictureSize = tile.pictureSize;
        parts.pictureColumn = AddonTile::pictureBox(*m_frame).width();
    }
    return arrangeAddonTile(parts, width).height;
}

int TileMeasure::heightBesidePicture() const
{
    AddonTileParts parts;
    parts.frame = m_frame->contentsMargins();
    parts.titleHeight = m_title->heightFor(QString());
    // No wrapping text is handed over here, so the hidden frame's own width serves.
    return arrangeAddonTile(parts, m_frame->width()).height;
}
