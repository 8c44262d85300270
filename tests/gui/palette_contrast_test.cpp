#include "core/addons/addon_catalogue.h"
#include "core/addons/load_order_editor.h"
#include "core/i18n/translatable_texts.h"
#include "gui/addons/addon_tile.h"
#include "gui/addons/load_order_dialog.h"
#include "gui/colour_contrast.h"
#include "support/qt_printing.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

// The launcher draws with its own palette on every desktop, so a desktop that
// asks for high contrast does not change its colours; what it can do is fill
// the roles the launcher leaves unset, which Qt takes from the desktop's
// palette. The launcher's own colours must therefore read at WCAG AA (4.5:1)
// as they stand, and every role drawn with must be the launcher's.

namespace {

TEST(ContrastRatio, MatchesTheFiguresWcagGives)
{
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(Qt::white, Qt::white), 1.0, 1e-9);
    EXPECT_NEAR(contrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
    EXPECT_NEAR(contrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
}

// Desktop palettes of high contrast, with the colours of the two systems'
// best-known schemes, under which Qt resolves an application's own palette.
QPalette highContrastDesktop(bool dark)
{
    const QColor back = dark ? Qt::black : Qt::white;
    const QColor fore = dark ? Qt::white : Qt::black;
    QPalette palette(fore, back, fore, back, fore, fore, fore, back, back);
    palette.setColor(QPalette::Highlight, dark ? QColor(26, 235, 255) : QColor(55, 0, 110));
    palette.setColor(QPalette::HighlightedText, dark ? Qt::black : Qt::white);
    palette.setColor(QPalette::ToolTipBase, back);
    palette.setColor(QPalette::ToolTipText, fore);
    return palette;
}

struct Desktop {
    const char* name;
    QPalette palette; // the launcher's palette as Qt resolves it there
};

std::vector<Desktop> desktops()
{
    const QPalette own = QApplication::palette();
    return {{"any", own},
            {"high contrast, dark", own.resolve(highContrastDesktop(true))},
            {"high contrast, light", own.resolve(highContrastDesktop(false))}};
}

constexpr double wcagAA = 4.5;

TEST(PaletteContrast, TextOnEveryBackgroundReadsAtAA)
{
    const struct {
        QPalette::ColorRole background, text;
    } pairs[] = {
        {QPalette::Window, QPalette::WindowText},
        {QPalette::Base, QPalette::Text},
        {QPalette::Button, QPalette::ButtonText},
        {QPalette::Highlight, QPalette::HighlightedText},
        {QPalette::ToolTipBase, QPalette::ToolTipText},
    };
    for (const Desktop& desktop : desktops()) {
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            for (const auto& pair : pairs) {
                const QColor background = desktop.palette.color(group, pair.background);
                const QColor text = desktop.palette.color(group, pair.text);
                EXPECT_GE(contrastRatio(background, text), wcagAA)
                    << desktop.name << ", group " << group << ": " << pair.text << " on "
                    << pair.background << ": " << text.name().toStdString() << " on "
                    << background.name().toStdString();
                EXPECT_EQ(background, QApplication::palette().color(group, pair.background))
                    << desktop.name << ": the desktop's colour, not the launcher's";
            }
        }
    }
}

TEST(PaletteContrast, TheListsSelectionReadsAtAA)
{
    AddonCatalogue catalogue(2);
    catalogue[0].fileName = "a.vor";
    catalogue[1].fileName = "b.vor";
    for (const Desktop& desktop : desktops()) {
        TranslatableTexts texts;
        LoadOrderDialog dialog(texts, std::make_shared<AddonOverlapFinder>(), nullptr);
        dialog.setPalette(desktop.palette);
        dialog.setEditor(LoadOrderEditor(catalogue, "a.vor"));
        const QList<QListWidget*> lists = dialog.findChildren<QListWidget*>();
        ASSERT_EQ(lists.size(), 2);
        for (const QListWidget* list : lists) {
            // A list without focus, or in a window in the background, shows
            // the inactive group.
            for (const auto group : {QPalette::Active, QPalette::Inactive}) {
                const QPalette& colours = list->palette();
                EXPECT_GE(contrastRatio(colours.color(group, QPalette::Highlight),
                                        colours.color(group, QPalette::HighlightedText)),
                          wcagAA)
                    << desktop.name << ", " << list->objectName().toStdString();
            }
        }
    }
}

TEST(PaletteContrast, TheSelectedTilesTextReadsAtAA)
{
    AddonRecord record;
    record.fileName = "salt.vor";
    record.hasAddonInfo = true;
    record.info.title = "Salt";
    record.info.credits = "Anna";
    record.info.description = "Long ways.";
    record.info.requirements = "Nothing";
    for (const Desktop& desktop : desktops()) {
        QWidget panel;
        panel.setPalette(desktop.palette);
        TranslatableTexts texts;
        AddonTile tile(0, {record, std::nullopt, {}}, texts, &panel);
        for (const bool selected : {true, false}) {
            tile.setHighlighted(selected);
            const QColor background = tile.palette().color(tile.backgroundRole());
            if (selected) {
                EXPECT_EQ(background, desktop.palette.color(QPalette::Highlight)) << desktop.name;
            }
            // The texts lie on the tile; the credits lie on the title button.
            for (const QLabel* label : {tile.descriptionLabel(), tile.requirementsLabel()})
                EXPECT_GE(
                    contrastRatio(background, label->palette().color(label->foregroundRole())),
                    wcagAA)
                    << desktop.name << (selected ? ", selected: " : ": ")
                    << label->text().toStdString();
            const QPushButton* title = tile.titleButton();
            const QLabel* credits = tile.creditsLabel();
            EXPECT_GE(contrastRatio(title->palette().color(title->backgroundRole()),
                                    credits->palette().color(credits->foregroundRole())),
                      wcagAA)
                << desktop.name << (selected ? ", selected" : "") << ": the credits";
        }
    }
}

} // namespace
