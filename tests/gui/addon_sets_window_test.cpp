/*
 * Works the controls that save, choose, rename and delete named load orders, kept in the
 * [AddonSets] section of vor-launcher.ini. A test usually writes that file, builds a window from
 * it, uses a control by key, click or signal, and compares the list, the selection and the file's
 * bytes. The dialogs are modal, so a ModalAnswers has to exist before the action that opens one;
 * it takes its answers in order and keeps the dialogs' names in opened and their texts in said.
 * Some tests rewrite the file under an open window, as a second launcher would.
 */
#include "core/settings/addon_sets_section.h"
#include "gui/addons/addon_tile.h"
#include "launcher_window_fixture.h"
#include "modal_answers.h"
#include "support/qt_printing.h"
#include "support/zip_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include <functional>

namespace {

// The entries in the order shown, so that comparing them checks the sorting as well.
QStringList items(const QComboBox* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->itemText(i));
    return texts;
}

// Each test starts with five addons, a.vor to e.vor, titled Addon A to Addon E, and without a
// settings file unless it writes one.
class AddonSetsTest : public LauncherWindowTest {
protected:
    void SetUp() override
    {
        LauncherWindowTest::SetUp();
        writeFiveAddons();
    }

    static QByteArray read() { return readBytes("vor-launcher.ini"); }

    // A keyboard press on a control of the shown window.
    static void keyOn(QWidget* control, Qt::Key key)
    {
        // keyClick() alone would hand the key to the control without moving the focus there, as a
        // user at the keyboard has to.
        control->setFocus();
        QTest::keyClick(control, key);
    }

    // Also expects the launch check box to be ticked, so it suits only cases in which an addon is
    // selected.
    static void expectSelection(const LauncherWindow& window, const QString& fileNames,
                                const QString& caption)
    {
        EXPECT_EQ(window.addonFileName(), fileNames);
        EXPECT_EQ(ui(window).activeAddonLabel->text(), caption);
        EXPECT_TRUE(ui(window).launchWithAddonCheckBox->isChecked());
    }
};

// Holds no sets and ends without a blank line: the one before [AddonSets] in the expected text
// below is added by the save.
const QByteArray chosenLoadOrder = "[Launcher]\r\n"
                                   "DevCommentary=1\r\n"
                                   "DisplacementTextures=0\r\n"
                                   "LaunchWithAddon=1\r\n"
                                   "addonTitle=Addon B\r\n"
                                   "addonFileName=b.vor:a.vor\r\n";

TEST_F(AddonSetsTest, SavingASetAsksForItsNameAndWritesOnlyTheSetsAtOnce)
{
    writeFile("vor-launcher.ini", chosenLoadOrder);
    LauncherWindow& window = showWindow();
    // Renaming and deleting need a chosen set, and there is none yet. Saving needs only chosen
    // addons, which the stored load order supplies.
    EXPECT_EQ(ui(window).addonSetList->currentIndex(), -1);
    EXPECT_EQ(ui(window).addonSetList->placeholderText(), "No set chosen");
    EXPECT_FALSE(ui(window).renameAddonSetButton->isEnabled());
    EXPECT_FALSE(ui(window).deleteAddonSetButton->isEnabled());
    ASSERT_TRUE(ui(window).saveAddonSetButton->isEnabled());

    {
        // Created before the key press, which returns only after the dialog has closed.
        ModalAnswers answers({typeName("Campaign 2")});
        keyOn(ui(window).saveAddonSetButton, Qt::Key_Space);
        EXPECT_EQ(answers.opened, QStringList{"addonSetNameDialog"});
    }
    // Compared byte for byte: the choices in front stay untouched, the entries are numbered from
    // 1, and lines end in CR LF.
    EXPECT_EQ(read(), chosenLoadOrder + "\r\n[AddonSets]\r\nName1=Campaign 2\r\n"
                                        "Addons1=b.vor:a.vor\r\n");
    EXPECT_EQ(items(ui(window).addonSetList), QStringList{"Campaign 2"});
    EXPECT_EQ(ui(window).addonSetList->currentText(), "Campaign 2");
    EXPECT_TRUE(ui(window).renameAddonSetButton->isEnabled());
    EXPECT_TRUE(ui(window).deleteAddonSetButton->isEnabled());

    // The next set, offered the shown set's name, takes its own place in
    // natural order.
    {
        // An answer can be any function that takes the dialog. This one checks the name offered,
        // then hands the dialog on to the answer that typeName() makes.
        ModalAnswers answers({[](QWidget& dialog) {
            auto* edit = dialog.findChild<QLineEdit*>("edtAddonSetName");
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->text(), "Campaign 2");
            typeName("campaign 10")(dialog);
        }});
        QTest::mouseClick(ui(window).saveAddonSetButton, Qt::LeftButton);
    }
    // The number counts as a whole, 2 before 10. Compared character by character without regard to
    // case, "campaign 10" would come first, since 1 sorts before 2.
    EXPECT_EQ(items(ui(window).addonSetList), (QStringList{"Campaign 2", "campaign 10"}));
    EXPECT_EQ(ui(window).addonSetList->currentText(), "campaign 10");
    EXPECT_EQ(window.addonSets(), (QList<AddonSet>{{"Campaign 2", {"b.vor", "a.vor"}},
                                                   {"campaign 10", {"b.vor", "a.vor"}}}));
    EXPECT_TRUE(read().startsWith(chosenLoadOrder)) << "the player's choices stay as they were";
}

// Saves c.vor under a name already held by a.vor:b.vor. The last case is the one where the window
// has not seen that set before it saves.
TEST_F(AddonSetsTest, AnExistingNameIsReplacedOnlyWhenThePlayerAgrees)
{
    const QByteArray stored = "[Launcher]\r\nLaunchWithAddon=1\r\naddonTitle=Addon C\r\n"
                              "addonFileName=c.vor\r\n\r\n"
                              "[AddonSets]\r\nName1=Maps\r\nAddons1=a.vor:b.vor\r\n";
    // The set may also come from another launcher while this one runs.
    const struct {
        QMessageBox::StandardButton answer;
        // What Addons1 has to hold afterwards: the old list after No, the selected addon after
        // Yes.
        QByteArray addons;
        bool savedMeanwhile;
    } cases[] = {{QMessageBox::No, "a.vor:b.vor", false},
                 {QMessageBox::Yes, "c.vor", false},
                 {QMessageBox::No, "a.vor:b.vor", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer == QMessageBox::Yes ? "replaced" : "kept");
        SCOPED_TRACE(c.savedMeanwhile ? "saved meanwhile" : "there at start");
        // For a set saved meanwhile, the window starts with the text up to the first blank line,
        // which is the [Launcher] section alone.
        writeFile("vor-launcher.ini",
                  c.savedMeanwhile ? stored.left(stored.indexOf("\r\n\r\n")) : stored);
        LauncherWindow& window = showWindow();
        // Now the file holds the set in all three cases. A window that relied on the list it read
        // at start would overwrite it without a question in the last one.
        writeFile("vor-launcher.ini", stored);
        ModalAnswers answers({typeName("Maps"), press(c.answer)});
        QTest::mouseClick(ui(window).saveAddonSetButton, Qt::LeftButton);
        EXPECT_EQ(answers.opened, (QStringList{"addonSetNameDialog", "replaceAddonSetQuestion"}));
        EXPECT_EQ(answers.said,
                  QStringList{QString::fromUtf8("There is already an addon set named “Maps”. "
                                                "Replace it?")});
        EXPECT_TRUE(read().endsWith("[AddonSets]\r\nName1=Maps\r\nAddons1=" + c.addons + "\r\n"))
            << read().toStdString();
    }
}

// One window goes through a plain rename, a rename onto another set's name, a refused deletion and
// a confirmed one. The selected a.vor has to outlast them all.
TEST_F(AddonSetsTest, RenamingAndDeletingAskFirstAndKeepTheSelection)
{
    writeFile("vor-launcher.ini",
              "[Launcher]\r\nLaunchWithAddon=1\r\naddonTitle=Addon A\r\n"
              "addonFileName=a.vor\r\n\r\n[AddonSets]\r\n"
              "Name1=Maps\r\nAddons1=a.vor\r\nName2=Mods\r\nAddons2=c.vor:d.vor\r\n"
              "Name3=Music\r\nAddons3=b.vor\r\n");
    LauncherWindow& window = showWindow();
    // No set name is stored here; the window finds Maps by its addons, which are those of the
    // stored choice.
    EXPECT_EQ(ui(window).addonSetList->currentText(), "Maps") << "the stored choice is that set";

    {
        ModalAnswers answers({typeName("Tunes")});
        keyOn(ui(window).renameAddonSetButton, Qt::Key_Space);
    }
    // The renamed set moves from the first place to the last, and the list still shows it as the
    // current one.
    EXPECT_EQ(items(ui(window).addonSetList), (QStringList{"Mods", "Music", "Tunes"}));
    EXPECT_EQ(ui(window).addonSetList->currentText(), "Tunes");

    {
        // Music already exists and holds b.vor, so this rename needs a second answer.
        ModalAnswers answers({typeName("Music"), press(QMessageBox::Yes)});
        keyOn(ui(window).renameAddonSetButton, Qt::Key_Space);
        EXPECT_EQ(answers.opened, (QStringList{"addonSetNameDialog", "replaceAddonSetQuestion"}));
    }
    // The renamed set keeps its own addons and takes the other's place: Music now holds a.vor, and
    // its former b.vor is dropped from the sets.
    EXPECT_EQ(window.addonSets(),
              (QList<AddonSet>{{"Mods", {"c.vor", "d.vor"}}, {"Music", {"a.vor"}}}));
    // The window's own list and what the file now holds have to agree.
    EXPECT_EQ(readAddonSets("vor-launcher.ini"), window.addonSets());

    const QByteArray beforeDeleting = read();
    {
        ModalAnswers answers({press(QMessageBox::No)});
        keyOn(ui(window).deleteAddonSetButton, Qt::Key_Space);
        EXPECT_EQ(answers.said, QStringList{QString::fromUtf8(
                                    "Delete the addon set “Music”? Its addons stay in the game "
                                    "folder.")});
    }
    // After No the file is the same to the byte, so it was not even written in another form.
    EXPECT_EQ(read(), beforeDeleting);
    {
        ModalAnswers answers({press(QMessageBox::Yes)});
        keyOn(ui(window).deleteAddonSetButton, Qt::Key_Space);
    }
    EXPECT_EQ(items(ui(window).addonSetList), QStringList{"Mods"});
    // No neighbour is chosen in place of the deleted set, as that would change the selected addons
    // as well.
    EXPECT_EQ(ui(window).addonSetList->currentIndex(), -1);
    EXPECT_FALSE(ui(window).renameAddonSetButton->isEnabled());
    EXPECT_FALSE(ui(window).deleteAddonSetButton->isEnabled());
    expectSelection(window, "a.vor", "\"Addon A\"");
    EXPECT_TRUE(QFile::exists("a.vor")) << "deleting a set deletes no addon";
}

// Another launcher deleted the set while this one showed it.
TEST_F(AddonSetsTest, RenamingASetThatIsGoneSaysSo)
{
    writeFile("vor-launcher.ini",
              "[Launcher]\r\nLaunchWithAddon=1\r\naddonTitle=Addon D\r\n"
              "addonFileName=d.vor\r\n\r\n[AddonSets]\r\n"
              "Name1=Other\r\nAddons1=c.vor\r\nName2=Zeta\r\nAddons2=d.vor\r\n");
    LauncherWindow& window = showWindow();
    ASSERT_EQ(ui(window).addonSetList->currentText(), "Zeta");
    // There is still a set with the number 2, but it is Other instead of Zeta. A rename that went
    // by number or by place in the list would hit the wrong set.
    const QByteArray meanwhile = "[Launcher]\r\nLaunchWithAddon=1\r\naddonTitle=Addon D\r\n"
                                 "addonFileName=d.vor\r\n\r\n[AddonSets]\r\n"
                                 "Name1=Omega\r\nAddons1=c.vor\r\nName2=Other\r\n"
                                 "Addons2=c.vor\r\n";
    writeFile("vor-launcher.ini", meanwhile);
    // The name is asked for first, and only the attempt to store it finds the set gone; hence the
    // second answer, for the message.
    ModalAnswers answers({typeName("New name"), goOn});
    keyOn(ui(window).renameAddonSetButton, Qt::Key_Space);
    EXPECT_EQ(answers.opened, (QStringList{"addonSetNameDialog", "addonSetMessage"}));
    EXPECT_EQ(answers.said, QStringList{QString::fromUtf8(
                                "The addon set “Zeta” no longer exists: it was deleted or "
                                "renamed meanwhile, perhaps by another launcher.")});
    EXPECT_EQ(read(), meanwhile);
    EXPECT_EQ(items(ui(window).addonSetList), (QStringList{"Omega", "Other"}))
        << "the list shows the sets as they are now";
    // Nothing is shown as chosen, for none of the sets left holds the selected d.vor.
    EXPECT_EQ(ui(window).addonSetList->currentIndex(), -1);
}

// Steps through the list with the Down key and follows each choice into the label, the tiles and
// the copied command line.
TEST_F(AddonSetsTest, ChoosingASetByKeyboardMakesItTheSelectionAtOnce)
{
    writeFile("vor-launcher.ini", "[AddonSets]\r\nName1=One\r\nAddons1=c.vor\r\n"
                                  "Name2=Three\r\nAddons2=e.vor:a.vor:c.vor\r\n");
    LauncherWindow& window = showWindow();
    // Fills the tiles panel, so that the marks can be checked below.
    scan(window);
    EXPECT_EQ(ui(window).activeAddonLabel->text(), "No addon selected.");
    window.activateWindow();
    // The shortcut further down needs an active window to reach its action.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // With nothing chosen yet, the first Down goes to the first entry, One.
    keyOn(ui(window).addonSetList, Qt::Key_Down);
    expectSelection(window, "c.vor", "\"Addon C\"");
    EXPECT_EQ(window.addonTitle(), "Addon C");
    for (const AddonTile* tile : ui(window).tilesPanel->tiles())
        EXPECT_EQ(tile->isHighlighted(), tile->fileName() == "c.vor")
            << tile->fileName().toStdString();
    // Emptied first, so that text left from earlier cannot satisfy the check.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(" -file c.vor"))
        << QGuiApplication::clipboard()->text().toStdString();

    keyOn(ui(window).addonSetList, Qt::Key_Down);
    EXPECT_EQ(ui(window).addonSetList->currentText(), "Three");
    expectSelection(window, "e.vor:a.vor:c.vor", "\"Addon E\", \"Addon A\", \"Addon C\"");
    // Three tiles are marked for e.vor, a.vor and c.vor; the other two, b.vor and d.vor, have to
    // be unmarked.
    for (const AddonTile* tile : ui(window).tilesPanel->tiles())
        EXPECT_EQ(tile->isHighlighted(), tile->fileName() != "b.vor" && tile->fileName() != "d.vor")
            << "every addon of the load order: " << tile->fileName().toStdString();
    // The file exists already because of its sets, so the check looks for a [Launcher] section
    // rather than for the file.
    EXPECT_FALSE(QFile::exists("vor-launcher.ini") && read().contains("[Launcher]"))
        << "choosing a set stores nothing before Play";

    // Another way of choosing leaves the set.
    window.selectAddon("b.vor");
    EXPECT_EQ(ui(window).addonSetList->currentIndex(), -1);
}

TEST_F(AddonSetsTest, ASetWithMissingAddonsLeavesThemOutAndSaysWhich)
{
    // This addon is in the folder but cannot be read, and the message lists it together with those
    // that are missing.
    writeFile("broken.vor", "PK\x03\x04 damaged");
    // Thousands of names, one of them far too long to show: the message
    // names a few, shortened, and counts the rest.
    const QString longName = QString(150, u'n') + ".vor";
    QStringList many{longName};
    for (int i = 1; i <= 3000; ++i)
        many.append(QString("m%1.vor").arg(i));
    // Many names 3001 addons that do not exist, the long one and m1 to m3000, and then c.vor,
    // which does.
    const QByteArray stored = "[AddonSets]\r\nName1=Gone\r\nAddons1=x.vor:y.vor\r\n"
                              "Name2=Many\r\nAddons2=" +
                              many.join(u':').toUtf8() +
                              ":c.vor\r\n"
                              "Name3=Old\r\nAddons3=a.vor:gone.vor:b.vor:broken.vor\r\n";
    writeFile("vor-launcher.ini", stored);
    // In the last case five missing names are shown, the long one and m1 to m4, which leaves 3001
    // - 5 = 2996 to count. The long name is cut to 59 characters and an ellipsis, 60 in all.
    const struct {
        QString set;
        QString fileNames, caption, said;
    } cases[] = {
        {"Old", "a.vor:b.vor", "\"Addon A\", \"Addon B\"",
         QString::fromUtf8("The addon set “Old” names addons that are missing from the game "
                           "folder or cannot be read; they are left out: gone.vor, broken.vor")},
        {"Gone", "", "No addon selected.",
         QString::fromUtf8("The addon set “Gone” names addons that are missing from the game "
                           "folder or cannot be read; they are left out: x.vor, y.vor")},
        {"Many", "c.vor", "\"Addon C\"",
         QString::fromUtf8("The addon set “Many” names addons that are missing from the game "
                           "folder or cannot be read; they are left out: ") +
             QString(59, u'n') +
             QString::fromUtf8("…, m1.vor, m2.vor, m3.vor, m4.vor, and "
                               "2996 more")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set.toStdString());
        LauncherWindow& window = showWindow();
        // Created after the window, so the one answer is meant for the choice below and not for a
        // message at start.
        ModalAnswers answers({goOn});
        ui(window).addonSetList->setCurrentText(c.set);
        // Changing the current text does not count as a choice by the user, so activated() has to
        // be emitted by hand.
        emit ui(window).addonSetList->activated(ui(window).addonSetList->currentIndex());
        EXPECT_EQ(answers.opened, QStringList{"addonSetMessage"});
        EXPECT_EQ(answers.said, QStringList{c.said});
        // For Gone nothing is left to select: the file names become empty, although the set stays
        // shown in the list.
        EXPECT_EQ(window.addonFileName(), c.fileNames);
        EXPECT_EQ(ui(window).activeAddonLabel->text(), c.caption);
        EXPECT_EQ(ui(window).addonSetList->currentText(), c.set) << "the set stays chosen";
        EXPECT_EQ(read(), stored) << "the set stays as it was saved";
    }
}

TEST_F(AddonSetsTest, SavingNeedsAnAddonAndANameASetCanHave)
{
    LauncherWindow& window = showWindow();
    EXPECT_FALSE(ui(window).saveAddonSetButton->isEnabled()) << "no addon chosen";
    window.selectAddon("a.vor"); // not scanned: the catalogue does not hold it
    EXPECT_FALSE(ui(window).saveAddonSetButton->isEnabled());
    // Once the catalogue holds a.vor, selecting it again works and saving is allowed.
    scan(window);
    window.selectAddon("a.vor");
    ASSERT_TRUE(ui(window).saveAddonSetButton->isEnabled());

    // The whole check runs inside the open dialog, as this function is its one answer.
    ModalAnswers answers({[](QWidget& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>("edtAddonSetName");
        auto* ok = qobject_cast<QDialogButtonBox*>(dialog.findChild<QDialogButtonBox*>())
                       ->button(QDialogButtonBox::Ok);
        // The limit is 200 characters, not UTF-16 units: 200 of these emoji take 400 units and
        // still pass. The name of 40000 shows that the field does not shorten a long text until it
        // fits. Blanks alone are refused, while characters with a meaning in INI files are
        // allowed.
        const struct {
            QString name;
            bool allowed;
        } cases[] = {{"", false},
                     {"   ", false},
                     {QString(201, u'x'), false},
                     {QString(200, u'x'), true},
                     // Characters as the player sees them, never cut.
                     {QString::fromUtf8("😀").repeated(201), false},
                     {QString::fromUtf8("😀").repeated(200), true},
                     {QString(40000, u'x'), false},
                     {" [x] = \"y\"; \\z ", true}};
        for (const auto& c : cases) {
            edit->setText(c.name);
            EXPECT_EQ(ok->isEnabled(), c.allowed) << c.name.toStdString();
        }
        // Closes the dialog without saving; without it the click below would not return.
        QTest::keyClick(edit, Qt::Key_Escape);
    }});
    QTest::mouseClick(ui(window).saveAddonSetButton, Qt::LeftButton);
    EXPECT_EQ(answers.opened, QStringList{"addonSetNameDialog"});
    EXPECT_FALSE(QFile::exists("vor-launcher.ini")) << "cancelled, nothing written";
    EXPECT_TRUE(window.addonSets().isEmpty());
}

// Name1 has no Addons1 beside it, so the section cannot be read as a whole. Writing sets anew
// would lose what the player entered by hand, so the file has to stay as it is.
TEST_F(AddonSetsTest, ADamagedSectionIsReportedAndNothingWritesOverIt)
{
    const QByteArray damaged = "[Launcher]\r\nDevCommentary=1\r\nLaunchWithAddon=1\r\n"
                               "addonTitle=Addon A\r\naddonFileName=a.vor\r\n\r\n"
                               "[AddonSets]\r\nName1=Kept by hand\r\n";
    writeFile("vor-launcher.ini", damaged);
    // Has to exist before the window, since the message comes up while the window starts.
    ModalAnswers atStart({goOn});
    LauncherWindow& window = showWindow();
    // Stops on failure, because the lines below index the first text.
    ASSERT_EQ(atStart.said.size(), 1);
    EXPECT_TRUE(atStart.said[0].contains("the addon sets in its section [AddonSets] cannot be "
                                         "read: set 1 lacks its \"Addons1\""))
        << atStart.said[0].toStdString();
    EXPECT_TRUE(atStart.said[0].endsWith("\nAddon sets can be saved, renamed and deleted again "
                                         "once that section is repaired or removed."));
    // Only the sets are given up; the [Launcher] section of the same file is still used.
    EXPECT_TRUE(ui(window).developerCommentaryCheckBox->isChecked()) << "the choices are read";
    expectSelection(window, "a.vor", "\"Addon A\"");
    EXPECT_EQ(ui(window).addonSetList->count(), 0);

    // The name is still asked for. The refusal comes when the set is about to be stored, with the
    // same reason as at start.
    ModalAnswers saving({typeName("New"), goOn});
    QTest::mouseClick(ui(window).saveAddonSetButton, Qt::LeftButton);
    ASSERT_EQ(saving.said.size(), 1);
    EXPECT_TRUE(saving.said[0].contains("set 1 lacks its \"Addons1\""))
        << saving.said[0].toStdString();
    EXPECT_EQ(read(), damaged);
}

// "-launcher_set", as a desktop shortcut gives it.
TEST_F(AddonSetsTest, TheCommandLineChoosesASetAtStart)
{
    // The stored choice is b.vor and not ticked, so a set from the command line shows in the
    // addons as well as in the tick.
    const QByteArray stored = "[Launcher]\r\nLaunchWithAddon=0\r\naddonTitle=Addon B\r\n"
                              "addonFileName=b.vor\r\n\r\n[AddonSets]\r\n"
                              "Name1=Three\r\nAddons1=e.vor:a.vor:c.vor\r\n"
                              "Name2=With a gap\r\nAddons2=d.vor:gone.vor\r\n";
    // The last case differs from a stored name only in its first letter. It counts as unknown, and
    // the stored b.vor stays, unticked as it was stored.
    const struct {
        QString set;
        QString fileNames, caption, shownSet;
        bool ticked;
        QStringList opened, said;
    } cases[] = {
        {"Three",
         "e.vor:a.vor:c.vor",
         "\"Addon E\", \"Addon A\", \"Addon C\"",
         "Three",
         true,
         {},
         {}},
        {"With a gap",
         "d.vor",
         "\"Addon D\"",
         "With a gap",
         true,
         {"addonSetMessage"},
         {QString::fromUtf8("The addon set “With a gap” names addons that are missing from the "
                            "game folder or cannot be read; they are left out: gone.vor")}},
        {"three",
         "b.vor",
         "\"Addon B\"",
         "",
         false,
         {"errorDialog"},
         {QString::fromUtf8("There is no addon set named “three”. The launcher starts with the "
                            "addons it stored last.")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set.toStdString());
        writeFile("vor-launcher.ini", stored);
        CommandLine commandLine;
        commandLine.launcherSet = c.set;
        // The first case opens no dialog and leaves this answer unused.
        ModalAnswers answers({goOn});
        // Built here rather than by showWindow(), which is given no command line. The messages
        // come up during construction, as the checks follow with no event loop in between.
        m_window = std::make_unique<LauncherWindow>(commandLine, TranslatableTexts{});
        const LauncherWindow& window = *m_window;
        EXPECT_EQ(answers.opened, c.opened);
        EXPECT_EQ(answers.said, c.said);
        EXPECT_EQ(window.addonFileName(), c.fileNames);
        EXPECT_EQ(ui(window).activeAddonLabel->text(), c.caption);
        EXPECT_EQ(ui(window).launchWithAddonCheckBox->isChecked(), c.ticked);
        EXPECT_EQ(ui(window).addonSetList->currentText(), c.shownSet);
        EXPECT_EQ(read(), stored) << "nothing is stored before Play";
    }
}

// Two sets of the same addons: the one played shows at the next start, and
// so is the one "Delete set" deletes.
TEST_F(AddonSetsTest, TheSetPlayedShowsAtTheNextStart)
{
    // Both sets hold just d.vor, so the addons alone cannot tell which was played. A name stored
    // beside them has to decide.
    writeFile("vor-launcher.ini", "[AddonSets]\r\nName1=Zeta\r\nAddons1=d.vor\r\n"
                                  "Name2=Alpha\r\nAddons2=d.vor\r\n");
    CommandLine commandLine;
    commandLine.launcherSet = QStringLiteral("Zeta");
    m_window = std::make_unique<LauncherWindow>(commandLine, TranslatableTexts{});
    m_window->show();
    {
        ModalAnswers answers({goOn}); // the game folder has no engine to start
        // The choice is stored although the start fails, so no engine is needed for this test.
        QTest::mouseClick(ui(*m_window).playButton, Qt::LeftButton);
        EXPECT_EQ(answers.opened, QStringList{"errorDialog"});
    }
    EXPECT_TRUE(read().contains("addonFileName=d.vor\r\naddonSet=Zeta\r\n"))
        << read().toStdString();

    // A second window without a command line, so the set can only come from the file.
    LauncherWindow& window = showWindow();
    EXPECT_EQ(ui(window).addonSetList->currentText(), "Zeta");
    ModalAnswers answers({press(QMessageBox::Yes)});
    keyOn(ui(window).deleteAddonSetButton, Qt::Key_Space);
    // The set shown is the one deleted; its twin with the same addons remains.
    EXPECT_EQ(window.addonSets(), (QList<AddonSet>{{"Alpha", {"d.vor"}}}));
}

// Finding and choosing sets respects letter case, so music and Music each keep their own addons.
TEST_F(AddonSetsTest, NamesThatDifferInLetterCaseAreTwoSets)
{
    writeFile("vor-launcher.ini",
              "[Launcher]\r\nLaunchWithAddon=1\r\naddonTitle=Addon B\r\n"
              "addonFileName=b.vor\r\n\r\n[AddonSets]\r\n"
              "Name1=Music\r\nAddons1=a.vor\r\nName2=music\r\nAddons2=b.vor\r\n");
    LauncherWindow& window = showWindow();
    EXPECT_EQ(items(ui(window).addonSetList), (QStringList{"music", "Music"}));
    EXPECT_EQ(ui(window).addonSetList->currentText(), "music") << "the stored choice's set";
    // Moves on to the next entry. If the two names were taken for one, the selection would stay at
    // b.vor.
    keyOn(ui(window).addonSetList, Qt::Key_Down);
    EXPECT_EQ(ui(window).addonSetList->currentText(), "Music");
    expectSelection(window, "a.vor", "\"Addon A\"");
}

// A settings file that cannot be read is reported once: without its sets,
// the set named on the command line is not called unknown. That message, and
// the one of a damaged sets' section, say that the set was not chosen.
TEST_F(AddonSetsTest, AnUnreadableFileOrSectionIsReportedOnceNamingTheSetAskedFor)
{
    // The two cases fail at different depths. In the first nothing can be read and no addon is
    // selected; in the second the [Launcher] section still gives Addon A.
    const struct {
        const char* what;
        std::function<void()> prepare;
        QString said, caption;
    } cases[] = {
        {"unreadable file", [] { ASSERT_TRUE(QDir().mkdir("vor-launcher.ini")); },
         "vor-launcher.ini", "No addon selected."},
        {"damaged section",
         [] {
             writeFile("vor-launcher.ini",
                       "[Launcher]\r\nLaunchWithAddon=1\r\naddonTitle=Addon A\r\n"
                       "addonFileName=a.vor\r\n\r\n[AddonSets]\r\nName1=Three\r\n");
         },
         "set 1 lacks its \"Addons1\"", "\"Addon A\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The round before leaves either a folder or a file, and each call removes just one of the
        // two kinds.
        QDir().rmdir("vor-launcher.ini");
        QFile::remove("vor-launcher.ini");
        c.prepare();
        CommandLine commandLine;
        commandLine.launcherSet = QStringLiteral("Three");
        // One answer more than expected, so that a second message would be answered and then fail
        // the comparison of opened.
        ModalAnswers answers({goOn, goOn});
        m_window = std::make_unique<LauncherWindow>(commandLine, TranslatableTexts{});
        EXPECT_EQ(answers.opened, QStringList{"errorDialog"});
        ASSERT_EQ(answers.said.size(), 1);
        EXPECT_TRUE(answers.said[0].contains(c.said)) << answers.said[0].toStdString();
        // The set is reported as not chosen instead of unknown, as without its section nobody can
        // tell whether it exists.
        EXPECT_TRUE(answers.said[0].endsWith(QString::fromUtf8("\nThe addon set “Three” was not "
                                                               "chosen.")))
            << answers.said[0].toStdString();
        EXPECT_EQ(ui(*m_window).activeAddonLabel->text(), c.caption) << "the stored choice stays";
    }
}

// Covers loading, sorting, choosing and deleting with 1000 sets, by their results and not by a
// time limit.
TEST_F(AddonSetsTest, AThousandSetsStayUsable)
{
    QByteArray section = "[AddonSets]\r\n";
    // The names are stored backwards, so the list has to sort them: entry 1 is Set 1000 and entry
    // 1000 is Set 1. The addon follows the remainder of i by 5, from a.vor for 0 to e.vor for 4.
    for (int i = 1; i <= 1000; ++i)
        section += QStringLiteral("Name%1=Set %2\r\nAddons%1=%3.vor\r\n")
                       .arg(i)
                       .arg(1001 - i)
                       .arg(QChar(u'a' + i % 5))
                       .toUtf8();
    writeFile("vor-launcher.ini", section);
    LauncherWindow& window = showWindow();
    ASSERT_EQ(ui(window).addonSetList->count(), 1000);
    // Natural order again; by plain text Set 10 would follow Set 1 directly, and Set 1000 would
    // not be last.
    EXPECT_EQ(ui(window).addonSetList->itemText(0), "Set 1");
    EXPECT_EQ(ui(window).addonSetList->itemText(999), "Set 1000");
    keyOn(ui(window).addonSetList, Qt::Key_End);
    EXPECT_EQ(ui(window).addonSetList->currentText(), "Set 1000");
    // Set 1000 is entry 1, and 1 % 5 = 1 gives the letter b.
    expectSelection(window, "b.vor", "\"Addon B\"");
    ModalAnswers answers({press(QMessageBox::Yes)});
    keyOn(ui(window).deleteAddonSetButton, Qt::Key_Space);
    EXPECT_EQ(ui(window).addonSetList->count(), 999);
    // The file is read back on its own, to show that the deletion reached it and took a single
    // set.
    EXPECT_EQ(readAddonSets("vor-launcher.ini").size(), 999);
}

// Disabling the focused "Delete set" must not send focus along the chain to
// Play, where the next Space would start the game.
TEST_F(AddonSetsTest, FocusStaysInTheSetRowAfterDeletingByKeyboard)
{
    const QByteArray launcher = "[Launcher]\r\nLaunchWithAddon=1\r\naddonTitle=Addon A\r\n"
                                "addonFileName=a.vor\r\n\r\n[AddonSets]\r\n";
    // Gives the sets left before the deletion and the object name of the control that must have
    // the focus after it.
    const struct {
        QByteArray sets;
        const char* focused;
    } cases[] = {
        {"Name1=A\r\nAddons1=a.vor\r\nName2=B\r\nAddons2=b.vor\r\n", "cbAddonSet"},
        // No set left: the list leaves the Tab chain, "Save as set…" takes focus.
        {"Name1=A\r\nAddons1=a.vor\r\n", "btnSaveAddonSet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focused);
        writeFile("vor-launcher.ini", launcher + c.sets);
        LauncherWindow& window = showWindow();
        window.activateWindow();
        // Without an active window no widget of it is the application's focus widget, and the Tab
        // keys below would have no target.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ASSERT_EQ(ui(window).addonSetList->currentText(), "A");
        ModalAnswers answers({press(QMessageBox::Yes)});
        // From the list, Tab past "Save as set…" and "Rename set…" to "Delete set".
        ui(window).addonSetList->setFocus();
        // Asks for the focus widget in each round, so that every Tab goes to the control the last
        // one reached.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), ui(window).deleteAddonSetButton);
        QTest::keyClick(ui(window).deleteAddonSetButton, Qt::Key_Space);
        ASSERT_EQ(answers.opened, QStringList{"deleteAddonSetQuestion"});
        // The button is disabled once its set is gone, and a disabled widget cannot keep the
        // focus. That is what forces the focus to move.
        ASSERT_FALSE(ui(window).deleteAddonSetButton->isEnabled());
        // The window's focus, which it gives back once the question closed.
        ASSERT_NE(window.focusWidget(), nullptr);
        EXPECT_EQ(window.focusWidget()->objectName(), c.focused);
    }
}

// Without a set the list is no stop on the way round the window, and its name
// is still read.
TEST_F(AddonSetsTest, WithoutSetsTheListIsOutOfTheTabChain)
{
    // Starts without a settings file, so there are no sets. A disabled widget is skipped by Tab,
    // hence the check for being enabled.
    LauncherWindow& window = showWindow();
    ASSERT_EQ(ui(window).addonSetList->count(), 0);
    EXPECT_FALSE(ui(window).addonSetList->isEnabled());
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(ui(window).addonSetList)->text(QAccessible::Name),
        "Addon set");
    scan(window);
    window.selectAddon("a.vor");
    ModalAnswers answers({typeName("One")});
    QTest::mouseClick(ui(window).saveAddonSetButton, Qt::LeftButton);
    // The first set saved has to bring the list back into use in the same window.
    ASSERT_EQ(window.addonSets().size(), 1);
    EXPECT_TRUE(ui(window).addonSetList->isEnabled()) << "a set to choose";
}

// A name the dialog refuses for its length says why.
TEST_F(AddonSetsTest, TheNameDialogSaysWhyALongNameIsRefused)
{
    LauncherWindow& window = showWindow();
    scan(window);
    window.selectAddon("a.vor");
    ModalAnswers answers({[](QWidget& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>("edtAddonSetName");
        auto* why = dialog.findChild<QLabel*>("lblAddonSetNameTooLong");
        ASSERT_NE(why, nullptr);
        // The two sides of the limit, then the empty name. That one is refused too, but not for
        // its length, so the explanation has to vanish again.
        const struct {
            QString name;
            bool told;
        } cases[] = {{QString(200, u'x'), false}, {QString(201, u'x'), true}, {"", false}};
        for (const auto& c : cases) {
            edit->setText(c.name);
            // Asks whether the label is shown within its dialog, regardless of whether the dialog
            // itself is on the screen.
            EXPECT_EQ(why->isVisibleTo(&dialog), c.told) << c.name.size();
        }
        EXPECT_EQ(why->text(), "A name can be at most 200 characters long.");
        // Ends the modal dialog, so that the click that opened it can return.
        QTest::keyClick(edit, Qt::Key_Escape);
    }});
    QTest::mouseClick(ui(window).saveAddonSetButton, Qt::LeftButton);
    EXPECT_EQ(answers.opened, QStringList{"addonSetNameDialog"});
}

// Reads the names through Qt's accessibility interface, where a screen reader gets them, instead
// of from the widgets' own texts.
TEST_F(AddonSetsTest, TheControlsAreNamedForScreenReaders)
{
    const LauncherWindowControls controls = ui(createWindow());
    const struct {
        QWidget* control;
        QString name;
    } cases[] = {
        {controls.addonSetList, "Addon set"},
        {controls.saveAddonSetButton, QString::fromUtf8("Save as set…")},
        {controls.renameAddonSetButton, QString::fromUtf8("Rename set…")},
        {controls.deleteAddonSetButton, "Delete set"},
    };
    for (const auto& c : cases) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(c.control);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), c.name)
            << c.control->objectName().toStdString();
    }
    EXPECT_EQ(controls.addonSetLabel->text(), "Addon set:");
    // The buddy ties the label to the list. The list's accessible name, checked above, lacks the
    // colon that the label shows.
    EXPECT_EQ(controls.addonSetLabel->buddy(), controls.addonSetList);
}

} // namespace
