/*
 * Checks how named addon sets are stored in the [AddonSets] section of the settings file, next to
 * the player's choices and sections of other programs. The sets are read with readAddonSets and
 * changed through changeAddonSets, which reads them, hands them to a function and writes back its
 * result in sorted order. Most tests compare whole files byte for byte, so that a change of the
 * sets cannot disturb anything else. A damaged section must make both calls throw, yet leave the
 * file and the player's choices as they were.
 */
#include "core/launcher_error.h"
#include "core/settings/addon_sets_section.h"
#include "core/settings/settings_file.h"
#include "support/qt_printing.h"
#include "support/shipped_texts.h"
#include "support/zip_fixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace {

// A file as Play writes it, with a section of another program.
const QByteArray playersFile = "[Launcher]\r\n"
                               "DevCommentary=1\r\n"
                               "DisplacementTextures=1\r\n"
                               "LaunchWithAddon=1\r\n"
                               "addonTitle=Dark Tide\r\n"
                               "addonFileName=tide.vor:music.vor\r\n"
                               "\r\n"
                               "[Other]\r\n"
                               "Key=kept\r\n";

class AddonSetsSectionTest : public testing::Test {
protected:
    QString path() const { return m_folder.filePath("vor-launcher.ini"); }

    // The file without its sets' section, which must be what it was.
    QByteArray outsideTheSets() const
    {
        IniDocument document = IniDocument::parse(readBytes(path()));
        // Replacing the section with nothing removes it along with the blank line that set it
        // apart, so the result can be compared directly with playersFile.
        document.replaceSection("AddonSets", {});
        return document.toBytes();
    }

    static void expectChoicesOfPlayersFile(const PlayerChoices& choices)
    {
        EXPECT_TRUE(choices.developerCommentary);
        EXPECT_EQ(choices.displacementTexturesIndex, 1);
        EXPECT_TRUE(choices.launchWithAddon);
        EXPECT_EQ(choices.addonTitle, "Dark Tide");
        EXPECT_EQ(choices.addonFileName, "tide.vor:music.vor");
    }

    QTemporaryDir m_folder;
};

TEST_F(AddonSetsSectionTest, AnOlderFileHasNoSetsAndTakesThemAtItsEnd)
{
    writeBytes(path(), playersFile);
    // A file without the section is no error and simply has no sets.
    EXPECT_EQ(readAddonSets(path()), QList<AddonSet>{});
    const QList<AddonSet> written = changeAddonSets(path(), [](QList<AddonSet> sets) {
        return withSet(std::move(sets), {"Campaign", {"tide.vor", "music.vor"}});
    });
    EXPECT_EQ(written, (QList<AddonSet>{{"Campaign", {"tide.vor", "music.vor"}}}));
    // The section is added at the end after one blank line, and the numbering of its lines starts
    // at 1. The part before it must not change by a byte.
    EXPECT_EQ(readBytes(path()), playersFile + "\r\n"
                                               "[AddonSets]\r\n"
                                               "Name1=Campaign\r\n"
                                               "Addons1=tide.vor:music.vor\r\n");
    expectChoicesOfPlayersFile(readSettingsFile(path()));

    // Play keeps the sets as they are.
    const QByteArray withSets = readBytes(path());
    // Saves the choices just as they were read, so any difference in the file would come from the
    // saving itself.
    saveSettingsFile(path(), readSettingsFile(path()));
    EXPECT_EQ(readBytes(path()), withSets);

    // The last set deleted, the section goes.
    changeAddonSets(path(),
                    [](QList<AddonSet> sets) { return withoutSet(std::move(sets), "Campaign"); });
    // The blank line that was added with the section has to go too, or the file would grow with
    // each set made and deleted.
    EXPECT_EQ(readBytes(path()), playersFile);
}

TEST_F(AddonSetsSectionTest, NoFileHasNoSetsAndTheFirstSetMakesOne)
{
    // Neither the file nor its two folders exist yet, so the first change has to create all of
    // them.
    const QString nested = m_folder.filePath("new/folder/vor-launcher.ini");
    EXPECT_EQ(readAddonSets(nested), QList<AddonSet>{});
    changeAddonSets(nested, [](QList<AddonSet>) { return QList<AddonSet>{{"One", {"a.vor"}}}; });
    // A created file starts with the section Play writes.
    EXPECT_EQ(readBytes(nested), "[Launcher]\r\n\r\n[AddonSets]\r\nName1=One\r\nAddons1=a.vor\r\n");
}

// A comment stands above the set whose lines it stood above, whatever number
// the set gets; one above a set that is gone, or below the last, goes last.
TEST_F(AddonSetsSectionTest, CommentsAmongTheSetsStay)
{
    writeBytes(path(), "[AddonSets]\r\n"
                       "; winter\r\n"
                       "Name1=Winter\r\n"
                       "Addons1=w.vor\r\n"
                       "; old\r\n"
                       "Name2=Old\r\n"
                       "Addons2=o.vor\r\n"
                       "; the end\r\n");
    // Autumn sorts before Winter and becomes set 1, so Winter moves to number 2 and its comment
    // moves along. The comment above the deleted set has no set left and goes to the end, ahead of
    // the one that already stood there.
    changeAddonSets(path(), [](QList<AddonSet> sets) {
        return withSet(withoutSet(std::move(sets), "Old"), {"Autumn", {"a.vor"}});
    });
    EXPECT_EQ(readBytes(path()), "[AddonSets]\r\n"
                                 "Name1=Autumn\r\n"
                                 "Addons1=a.vor\r\n"
                                 "; winter\r\n"
                                 "Name2=Winter\r\n"
                                 "Addons2=w.vor\r\n"
                                 "; old\r\n"
                                 "; the end\r\n");
    // Only comments left: they stay, with their section.
    changeAddonSets(path(), [](QList<AddonSet>) { return QList<AddonSet>{}; });
    EXPECT_EQ(readBytes(path()), "[AddonSets]\r\n; winter\r\n; old\r\n; the end\r\n");
}

TEST_F(AddonSetsSectionTest, HandPickedNamesReadBackExactly)
{
    writeBytes(path(), playersFile);
    const QList<AddonSet> sets = {
        {"=", {"a.vor"}},
        {"[Launcher]", {"a.vor"}},
        {"; not a comment", {"a.vor"}},
        {"\"quoted\"", {"a.vor"}},
        {"'single'", {"a.vor"}},
        {"back\\slash\\", {"a.vor"}},
        {"  blanks around  ", {"a.vor"}},
        {"\\u0041 is no A", {"a.vor"}},
        {QString::fromUtf8("Кампания: Тёмный прилив"), {QString::fromUtf8("тёмный.vor")}},
        {QString(200, u'z'), {"'odd name.vor", "b.vor\""}},
    };
    changeAddonSets(path(), [&](QList<AddonSet>) { return sets; });
    QList<AddonSet> expected = sets;
    // The sets are handed over unsorted but stored in order, so the expected list has to be sorted
    // before the comparison.
    sortSets(expected);
    EXPECT_EQ(readAddonSets(path()), expected);
    EXPECT_EQ(outsideTheSets(), playersFile);
}

// Names made of the characters that a format could take for its own, of
// every length up to the longest, saved one by one through the real file.
TEST_F(AddonSetsSectionTest, GeneratedHostileNamesReadBackExactly)
{
    writeBytes(path(), playersFile);
    // The last character takes two UTF-16 units, so it fills the last two places of the pool.
    const std::u16string pool = u" \t=[];\"'\\#:%aZ09äßжЖ日\u00a0\U0001F3AE";
    // The fixed seed makes every run with the same standard library draw the same names, so a
    // failure can be repeated.
    std::mt19937 random(2027);
    QList<AddonSet> expected;
    for (int round = 0; round < 300; ++round) {
        // Counts characters, not UTF-16 units: a name can take up to twice as many units as its
        // length.
        const int length = std::uniform_int_distribution<int>(1, int(longestSetName))(random);
        QString name;
        for (int i = 0; i < length; ++i) {
            // The upper bound is inclusive and points at the high half of the surrogate pair. The
            // low half after it is never drawn by itself, which would make invalid text.
            const char16_t unit =
                pool[std::uniform_int_distribution<size_t>(0, pool.size() - 2)(random)];
            // Drawing the high half adds both units of the pair; any other unit is a character of
            // its own.
            name += QChar::isHighSurrogate(unit)
                        ? QString::fromStdU16String(pool.substr(pool.size() - 2))
                        : QString(QChar(unit));
        }
        if (!isValidSetName(name))
            continue; // only blanks
        // The round number gives each set an addon of its own, so a mix-up of two sets would show
        // even if their names looked alike.
        const AddonSet set{name, {QString::number(round) + ".vor"}};
        // The same step is done on a list in memory and, just below, through the file, which is
        // parsed and written anew in every round. At the end the two must agree.
        expected = withSet(expected, set);
        changeAddonSets(path(),
                        [&](QList<AddonSet> sets) { return withSet(std::move(sets), set); });
    }
    // Guards the test itself: if isValidSetName refused most names, the comparison below would
    // prove little.
    ASSERT_GT(expected.size(), 250);
    EXPECT_EQ(readAddonSets(path()), expected);
    EXPECT_EQ(outsideTheSets(), playersFile);
    expectChoicesOfPlayersFile(readSettingsFile(path()));
}

TEST_F(AddonSetsSectionTest, AThousandSetsStayInNaturalOrder)
{
    QList<AddonSet> sets;
    // Appended from the highest number down, so the order read back must come from sorting and not
    // from the input.
    for (int i = 1000; i >= 1; --i)
        sets.append({QStringLiteral("Set %1").arg(i), {QStringLiteral("%1.vor").arg(i)}});
    changeAddonSets(path(), [&](QList<AddonSet>) { return sets; });
    const QList<AddonSet> read = readAddonSets(path());
    ASSERT_EQ(read.size(), 1000);
    EXPECT_EQ(read[0].name, "Set 1");
    // In plain text order "Set 10" and "Set 100" would follow right after "Set 1". Natural order
    // compares the numbers, so "Set 10" is the tenth.
    EXPECT_EQ(read[9].name, "Set 10");
    EXPECT_EQ(read[999].name, "Set 1000");
    // The new name sorts before "Set 1", so the renamed set must move from the middle to the front
    // and take its addon, 500.vor, with it.
    const QList<AddonSet> renamed = changeAddonSets(path(), [](QList<AddonSet> all) {
        return withSetRenamed(std::move(all), "Set 500", "Set 0");
    });
    EXPECT_EQ(renamed.front(), (AddonSet{"Set 0", {"500.vor"}}));
    EXPECT_EQ(readAddonSets(path()), renamed);
}

// A section edited by hand into something that is no set: the sets are an
// error naming the file, the section and the fault, the player's choices still
// read, and no change of the sets writes over what the player may want back.
TEST_F(AddonSetsSectionTest, ADamagedSectionIsAnErrorForTheSetsAlone)
{
    // Among many sets, the last one takes the name of the first.
    QByteArray manySets;
    for (int i = 1; i <= 20000; ++i)
        manySets += QStringLiteral("Name%1=Set %2\r\nAddons%1=a.vor\r\n")
                        .arg(i)
                        .arg(i == 20000 ? 1 : i)
                        .toUtf8();
    const struct {
        QByteArray section;
        const char* fault;
    } cases[] = {
        {"Name1=A\r\n", "set 1 lacks its \"Addons1\""},
        {"Addons2=a.vor\r\n", "set 2 lacks its \"Name2\""},
        {"Name1=A\r\nAddons1=a.vor\r\nname1=B\r\n", "\"name1\" is there twice"},
        {"Name1=A\r\nAddons1=a.vor\r\nName2=A\r\nAddons2=b.vor\r\n", "two sets are named \"A\""},
        {manySets, "two sets are named \"Set 1\""},
        {"Name1=A\\q\r\nAddons1=a.vor\r\n", "the value of \"Name1\" holds a backslash"},
        {"Name1=\\u000A\r\nAddons1=a.vor\r\n", "the name of set 1 is empty or blank"},
        {"Name1=x\\u000Ay\r\nAddons1=a.vor\r\n", "the name of set 1 holds a line break"},
        {"Name1=\r\nAddons1=a.vor\r\n", "the name of set 1 is empty or blank"},
        {"Name2=" + QByteArray(201, 'x') + "\r\nAddons2=a.vor\r\n",
         "the name of set 2 is longer than 200 characters"},
        {"Name1=Caf\xE9\r\nAddons1=a.vor\r\n", "the name of set 1 is not valid text"},
        {"Name3=A\\uD800\r\nAddons3=a.vor\r\n", "the name of set 3 is not valid text"},
        {"Name1=A\r\nAddons1=::\r\n", "set 1 names no addon"},
        {"Name0=A\r\nAddons0=a.vor\r\n", "\"Name0\" is not a line of an addon set"},
        {"Title1=A\r\n", "\"Title1\" is not a line of an addon set"},
        {"Name1=A\r\nAddons1=a.vor\r\njust text\r\n",
         "\"just text\" is not a line of an addon set"},
        {"Name1=A\r\nAddons1=a.vor\r\n\r\n[addonsets]\r\nName1=B\r\nAddons1=b.vor\r\n",
         "the section is there twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        const QByteArray damaged = playersFile + "\r\n[AddonSets]\r\n" + c.section;
        writeBytes(path(), damaged);
        try {
            readAddonSets(path());
            ADD_FAILURE() << "read";
        } catch (const LauncherError& error) {
            // The start of the message names file and section and is the same for all faults; the
            // fault itself is looked for separately.
            EXPECT_TRUE(error.message().startsWith(QDir::toNativeSeparators(path()) +
                                                   ": the addon sets in its section [AddonSets] "
                                                   "cannot be read: "))
                << error.what();
            EXPECT_TRUE(error.message().contains(c.fault)) << error.what();
        }
        // The damage must stay within the sets: the choices in [Launcher] are still read from the
        // same file.
        expectChoicesOfPlayersFile(readSettingsFile(path()));
        // The function returns no sets, which on a sound section would delete it. The call has to
        // throw before anything is written, and the bytes are compared to prove it.
        EXPECT_THROW(changeAddonSets(path(), [](QList<AddonSet>) { return QList<AddonSet>{}; }),
                     LauncherError);
        EXPECT_EQ(readBytes(path()), damaged);
    }
}

TEST_F(AddonSetsSectionTest, ADamagedSectionIsNamedInThePlayersLanguage)
{
    // Has to be in place before the sets are read, because the error text is made when the fault
    // is found.
    const ProcessLanguage german("de");
    const struct {
        QByteArray section;
        const char* fault;
    } cases[] = {
        {"Addons2=a.vor\r\n", "Set 2 fehlt sein \"Name2\""},
        {"Name2=" + QByteArray(201, 'x') + "\r\nAddons2=a.vor\r\n",
         "der Name von Set 2 ist länger als 200 Zeichen"},
    };
    for (const auto& c : cases) {
        writeBytes(path(), playersFile + "\r\n[AddonSets]\r\n" + c.section);
        try {
            readAddonSets(path());
            ADD_FAILURE() << "read";
        } catch (const LauncherError& error) {
            // Compared as a whole and not in parts, so the path, the translated sentence, the
            // fault and the closing full stop must all fit together.
            EXPECT_EQ(error.message(),
                      shownPath(path()) +
                          QString::fromUtf8(": Die Addon-Sets im Abschnitt [AddonSets] können "
                                            "nicht gelesen werden: ") +
                          QString::fromUtf8(c.fault) + u'.');
        }
    }
}

TEST_F(AddonSetsSectionTest, HandWrittenSectionsReadAsPlayersWouldExpect)
{
    const struct {
        QByteArray section;
        QList<AddonSet> sets;
    } cases[] = {
        {"; my sets\r\naddons7=b.vor::a.vor\r\nNAME7=Seven\r\nName3=Three\r\nAddons3=c.vor\r\n",
         {{"Seven", {"b.vor", "a.vor"}}, {"Three", {"c.vor"}}}},
        {"  Name1 =  \\u0020x  \r\nAddons1= a.vor \r\n", {{" x", {"a.vor"}}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        // The section header is in lower case here and must be found all the same. With no lines
        // below it, the section is valid and has no sets.
        writeBytes(path(), "[addonsets]\r\n" + c.section);
        EXPECT_EQ(readAddonSets(path()), c.sets) << c.section.toStdString();
    }
}

} // namespace
