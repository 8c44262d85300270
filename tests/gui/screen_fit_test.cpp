#include "gui/addons/addon_preview.h"
#include "gui/addons/addon_tile.h"
#include "gui/addons/load_order_dialog.h"
#include "gui/screen_area.h"
#include "launcher_window_fixture.h"
#include "preview_shown.h"
#include "support/qt_printing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>

// Run again on screens of 1280 x 800 at 100 % and at 150 %, where the window
// at its design size would not fit.
class ScreenFitTest : public LauncherWindowTest {};

// Run on a desktop of two screens, the second smaller than the first, with
// the window on the second.
class SecondScreenTest : public LauncherWindowTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::screens().size() < 2)
            GTEST_SKIP() << "one screen";
        LauncherWindowTest::SetUp();
    }

    LauncherWindow& windowOnSecondScreen()
    {
        LauncherWindow& window = showWindow();
        const QRect second = QGuiApplication::screens()[1]->availableGeometry();
        window.move(second.topLeft() + QPoint(40, 30));
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return window.screen() != QGuiApplication::primaryScreen(); }));
        return window;
    }
};

namespace {

std::string shown(const QRect& rect)
{
    return ::testing::PrintToString(rect);
}

std::string shown(const QSize& size)
{
    return std::to_string(size.width()) + " x " + std::to_string(size.height());
}

const char* const languages[] = {"", "de", "es", "fr", "it", "pl", "pt", "ru"};

::testing::AssertionResult insideAvailableArea(const QWidget& window)
{
    const QRect area = availableArea(&window);
    if (area.contains(window.frameGeometry()))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << window.objectName().toStdString() << " at " << shown(window.frameGeometry())
           << ", outside " << shown(area);
}

// The control lies whole within its window and within every panel around it,
// so that none of it is cut off.
::testing::AssertionResult shownWhole(const QWidget* control)
{
    if (!control->isVisible())
        return ::testing::AssertionFailure() << control->objectName().toStdString() << " hidden";
    for (const QWidget* around = control->parentWidget(); around; around = around->parentWidget()) {
        const QRect placed(control->mapTo(around, QPoint(0, 0)), control->size());
        if (!around->rect().contains(placed))
            return ::testing::AssertionFailure()
                   << control->objectName().toStdString() << " at " << shown(placed) << " in "
                   << around->objectName().toStdString() << " of " << shown(around->size());
        if (around->isWindow())
            break;
    }
    return ::testing::AssertionSuccess();
}

// The width that shows the control's text whole. A push button's size hint
// asks for more: a least width that short captions do not need.
int widthOfText(const QWidget* control)
{
    if (const auto* button = qobject_cast<const QPushButton*>(control))
        return button->fontMetrics().horizontalAdvance(button->text()) +
               2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    return control->sizeHint().width();
}

// As shownWhole, and as wide as its text needs.
::testing::AssertionResult textShownWhole(const QWidget* control)
{
    if (const ::testing::AssertionResult whole = shownWhole(control); !whole)
        return whole;
    if (control->width() < widthOfText(control))
        return ::testing::AssertionFailure()
               << control->objectName().toStdString() << " is " << control->width() << " wide of "
               << widthOfText(control);
    return ::testing::AssertionSuccess();
}

} // namespace

TEST_F(ScreenFitTest, TheWindowStaysInsideTheAvailableAreaWhereverItIsWhenItGrowsAndShrinks)
{
    writeFiveAddons();
    LauncherWindow& window = showWindow();
    ASSERT_TRUE(insideAvailableArea(window)) << "at start";
    const QRect area = availableArea(&window);
    // Near the top, near the bottom, and partly off the left and right edges.
    const struct {
        const char* name;
        QPoint at;
    } places[] = {
        {"near the top", {area.x() + 10, area.y() + 30}},
        {"near the bottom", {area.x() + 10, area.bottom() - window.frameGeometry().height() - 5}},
        {"half off the left edge", {area.x() - window.width() / 2, area.y() + 30}},
        {"half off the right edge", {area.right() - window.width() / 2, area.y() + 30}},
    };
    for (const auto& place : places) {
        window.move(place.at);
        // Where the window stands with the settings in a row: the place, kept inside.
        const QPoint rowPlace = keptInside(window.frameGeometry(), area).topLeft();
        scan(window);
        EXPECT_TRUE(insideAvailableArea(window)) << place.name << ", tiles shown";
        QTest::mouseClick(ui(window).scanAddonsButton, Qt::LeftButton);
        EXPECT_TRUE(insideAvailableArea(window)) << place.name << ", tiles hidden";
        EXPECT_EQ(window.pos(), rowPlace) << place.name << ": Hide undoes what Scan did";
    }

    // Moved by the player in between, the window keeps its centre on Hide.
    window.move(area.x() + 10, area.y() + 30);
    scan(window);
    window.move(window.x(), window.y() + 20);
    const int centre = window.frameGeometry().center().y();
    QTest::mouseClick(ui(window).scanAddonsButton, Qt::LeftButton);
    EXPECT_LE(std::abs(window.frameGeometry().center().y() - centre), 1);
}

TEST_F(ScreenFitTest, WithItsTilesShownTheWindowFitsAndCutsNoControl)
{
    writeFiveAddons();
    for (const char* code : languages) {
        LauncherWindow& window = showWindow(textsIn(code));
        scan(window);
        SCOPED_TRACE(*code ? code : "en");
        EXPECT_TRUE(insideAvailableArea(window));
        const auto controls = ui(window);
        for (const QWidget* text : std::initializer_list<const QWidget*>{
                 controls.detailPresetLabel, controls.displacementTexturesLabel,
                 controls.languageLabel, controls.developerCommentaryCheckBox,
                 controls.activeAddonLabel, controls.addonSetLabel, controls.playButton,
                 controls.exitButton, controls.scanAddonsButton,
                 controls.selectMultipleAddonsButton})
            EXPECT_TRUE(textShownWhole(text));
        for (const QWidget* list : std::initializer_list<const QWidget*>{
                 controls.detailPresetList, controls.displacementTexturesList,
                 controls.languageList, controls.addonSetList, controls.tilesScrollArea})
            EXPECT_TRUE(shownWhole(list));
        // Five tiles do not fit beside the column: the scroll bar shows, whole.
        EXPECT_TRUE(shownWhole(controls.tilesScrollArea->verticalScrollBar()));
        // However close the column's controls come, none lies on another.
        const QList<QWidget*> column{controls.detailPresetLabel,
                                     controls.detailPresetList,
                                     controls.displacementTexturesLabel,
                                     controls.displacementTexturesList,
                                     controls.languageLabel,
                                     controls.languageList,
                                     controls.developerCommentaryCheckBox};
        for (qsizetype i = 1; i < column.size(); ++i)
            EXPECT_GT(column[i]->y(), column[i - 1]->geometry().bottom())
                << column[i]->objectName().toStdString();
        // The column's gaps give way only where the screen is too low, and
        // no more than it takes.
        const int gap = controls.displacementTexturesLabel->y() -
                        controls.detailPresetList->geometry().bottom() - 1;
        const int room = largestInnerSize(&window).height();
        EXPECT_LE(gap, 30);
        if (gap < 30) {
            EXPECT_LE(window.height(), room);
            EXPECT_GT(window.height() + 4, room) << "gaps of " << gap;
        }
        m_window.reset();
    }
}

TEST_F(ScreenFitTest, TheLoadOrderDialogFitsAndCutsNothing)
{
    AddonCatalogue addons;
    for (int i = 0; i < 30; ++i) {
        AddonRecord record;
        record.fileName = QString("addon%1.vor").arg(i);
        record.info.title = QString("Addon number %1").arg(i);
        addons.append(record);
    }
    for (const char* code : languages) {
        SCOPED_TRACE(*code ? code : "en");
        LoadOrderDialog dialog(textsIn(code), std::make_shared<AddonOverlapFinder>(), nullptr);
        dialog.setEditor(LoadOrderEditor(addons, "addon3.vor:addon4.vor"));
        dialog.show();
        EXPECT_TRUE(insideAvailableArea(dialog));
        const auto controls = ui(dialog);
        for (const QWidget* text :
             std::initializer_list<const QWidget*>{controls.availableLabel, controls.loadOrderLabel,
                                                   controls.applyButton, controls.cancelButton})
            EXPECT_TRUE(textShownWhole(text));
        for (const QWidget* control : std::initializer_list<const QWidget*>{
                 controls.availableList, controls.loadOrderList, controls.overlapLabel,
                 controls.addButton, controls.removeButton, controls.moveUpButton,
                 controls.moveDownButton, controls.availableList->verticalScrollBar()})
            EXPECT_TRUE(shownWhole(control));
        // Room for several titles in each list.
        EXPECT_GE(controls.availableList->viewport()->height(),
                  5 * controls.availableList->sizeHintForRow(0));
    }
}

// The whole text of a shortened title or credits line, and the overlap
// line's details, in their tooltips, read whole on the screen: long lines wrap.
TEST_F(ScreenFitTest, TooltipsOfLongTextsFitTheScreen)
{
    const QByteArray title =
        QByteArray("The Very Long Winter of the Northern Marches, ").repeated(3).left(100);
    const QByteArray credits =
        QByteArray("Anna Lindqvist, Bo Marchetti and the Saltmarsh Guild, ").repeated(4).left(200);
    for (const char* name : {"first", "second"})
        writeZip(
            QString("%1.vor").arg(name),
            {{"addoninfo.txt", "title=" + title + name + "\ncredits=" + credits + "\n"},
             {"maps/" + QByteArray("the-northern-marches-in-winter-").repeated(4) + ".wad", name}});
    const auto expectTipInside = [](const char* name, QWidget* control) {
        ASSERT_FALSE(control->toolTip().isEmpty()) << name;
        QToolTip::showText(control->mapToGlobal(QPoint(2, 2)), control->toolTip(), control);
        QWidget* tip = nullptr;
        for (QWidget* shown : QApplication::topLevelWidgets())
            if (shown->objectName() == "qtooltip_label" && shown->isVisible())
                tip = shown;
        ASSERT_NE(tip, nullptr) << name;
        EXPECT_TRUE(availableArea(tip).contains(tip->frameGeometry()))
            << name << ": the tip at " << shown(tip->frameGeometry()) << ", outside "
            << shown(availableArea(tip));
        QToolTip::hideText();
    };
    LauncherWindow& window = scan(showWindow());
    AddonTile* tile = ui(window).tilesPanel->tile(0);
    expectTipInside("the title", tile->titleButton());
    expectTipInside("the credits", tile->creditsLabel());

    AddonCatalogue addons;
    for (const char* name : {"first", "second"}) {
        AddonRecord record;
        record.fileName = QString("%1.vor").arg(name);
        record.info.title = title + name;
        addons.append(record);
    }
    LoadOrderDialog dialog(TranslatableTexts(), std::make_shared<AddonOverlapFinder>(), &window);
    dialog.setEditor(LoadOrderEditor(addons, "first.vor:second.vor"));
    dialog.show();
    QLabel* overlaps = ui(dialog).overlapLabel;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !overlaps->toolTip().isEmpty(); }));
    expectTipInside("the overlap line", overlaps);
}

TEST_F(SecondScreenTest, TheWindowAndWhatItOpensStayOnItsScreen)
{
    // A picture larger than the second screen, not than the first.
    QImage picture(QSize(1800, 1000), QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    picture.save(&png, "PNG");
    writeZip("wide.vor",
             {{"addoninfo.txt", "title=Wide\npreviewimages=1\n"}, {"preview/1.jpg", png.data()}});
    LauncherWindow& window = windowOnSecondScreen();
    const QScreen* screen = window.screen();
    scan(window);
    EXPECT_EQ(window.screen(), screen);
    EXPECT_TRUE(insideAvailableArea(window)) << "with the tiles";

    {
        LoadOrderDialog dialog(TranslatableTexts(), std::make_shared<AddonOverlapFinder>(),
                               &window);
        dialog.show();
        EXPECT_EQ(dialog.screen(), screen) << "the load-order dialog";
        EXPECT_TRUE(insideAvailableArea(dialog));
    }

    EXPECT_TRUE(previewShown(window, "wide.vor", [&](AddonPreview& preview) {
        EXPECT_EQ(preview.screen(), screen) << "the preview";
        EXPECT_TRUE(insideAvailableArea(preview));
    }));
}
