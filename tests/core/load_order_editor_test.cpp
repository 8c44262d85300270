#include "core/addons/load_order_editor.h"
#include "support/qt_printing.h"

#include <gtest/gtest.h>

void PrintTo(const LoadOrderEditor::Selection& s, std::ostream* out)
{
    *out << "{available " << (s.available ? std::to_string(*s.available) : "unset")
         << ", load order " << (s.loadOrder ? std::to_string(*s.loadOrder) : "unset") << "}";
}

namespace {

AddonCatalogue catalogue(const QStringList& fileNames)
{
    AddonCatalogue records;
    for (const QString& name : fileNames) {
        AddonRecord record;
        record.fileName = name;
        record.info.title = name.section('.', 0, 0).toUpper();
        records.append(record);
    }
    return records;
}

QStringList titles(const QList<AddonEntry>& entries)
{
    QStringList result;
    for (const AddonEntry& entry : entries)
        result.append(entry.title);
    return result;
}

const AddonCatalogue five = catalogue({"e.vor", "c.vor", "a.vor", "d.vor", "b.vor", "ab.vor"});

TEST(LoadOrderEditor, OpensWithTheSelectedNamesInTheLoadOrder)
{
    const struct {
        QString selection;
        QStringList available, loadOrder;
    } cases[] = {
        {"", {"A", "AB", "B", "C", "D", "E"}, {}},
        {"c.vor", {"A", "AB", "B", "D", "E"}, {"C"}},
        {"ab.vor", {"A", "B", "C", "D", "E"}, {"AB"}},
        {"d.vor:a.vor:missing.vor:d.vor", {"AB", "B", "C", "E"}, {"D", "A", "D"}},
    };
    for (const auto& c : cases) {
        const LoadOrderEditor editor(five, c.selection);
        EXPECT_EQ(titles(editor.available()), c.available) << c.selection.toStdString();
        EXPECT_EQ(titles(editor.loadOrder()), c.loadOrder) << c.selection.toStdString();
    }
}

// The available list keeps the titles' natural order as addons come and go.
TEST(LoadOrderEditor, AvailableTitlesInNaturalOrder)
{
    AddonCatalogue records;
    for (const char* title : {"Addon number 239", "addon number 3", "Addon number 24", "Élan",
                              "Elan", "Addon number 24b"}) {
        AddonRecord record;
        record.fileName = QString::fromUtf8(title) + ".vor";
        record.info.title = QString::fromUtf8(title);
        records.append(record);
    }
    const QStringList natural{"addon number 3",
                              "Addon number 24",
                              "Addon number 24b",
                              "Addon number 239",
                              "Elan",
                              "Élan"};
    LoadOrderEditor editor(records, "Addon number 24.vor");
    editor.remove(0);
    EXPECT_EQ(titles(editor.available()), natural);
    editor.add(3, -1);
    editor.remove(0);
    EXPECT_EQ(titles(editor.available()), natural);
}

// A stored name finds the file that the system opens for it; the load order
// keeps the name as stored, so that applying it unchanged stores the same.
TEST(LoadOrderEditor, FindsStoredNamesAsTheSystemOpensThem)
{
    const LoadOrderEditor editor(five, "A.VOR:b.vor:C.vor.");
#ifdef Q_OS_WIN
    EXPECT_EQ(titles(editor.loadOrder()), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(loadOrderFileNames(editor.loadOrder()), "A.VOR:b.vor:C.vor.");
    EXPECT_EQ(titles(editor.available()), (QStringList{"AB", "D", "E"}));
#else
    EXPECT_EQ(titles(editor.loadOrder()), QStringList{"B"});
    EXPECT_EQ(titles(editor.available()), (QStringList{"A", "AB", "C", "D", "E"}));
#endif
}

TEST(LoadOrderEditor, AddInsertsBeforeTheSelectedEntryOrAtTheEnd)
{
    LoadOrderEditor editor(five, "d.vor:e.vor");
    // Nothing selected in the load order, or its end entry: append.
    EXPECT_EQ(editor.add(0, -1), (LoadOrderEditor::Selection{0, std::nullopt}));
    EXPECT_EQ(titles(editor.loadOrder()), (QStringList{"D", "E", "A"}));
    EXPECT_EQ(editor.add(0, 3), (LoadOrderEditor::Selection{0, std::nullopt}));
    EXPECT_EQ(titles(editor.loadOrder()), (QStringList{"D", "E", "A", "AB"}));
    // Before the second entry.
    EXPECT_EQ(editor.add(1, 1), (LoadOrderEditor::Selection{0, std::nullopt}));
    EXPECT_EQ(titles(editor.loadOrder()), (QStringList{"D", "C", "E", "A", "AB"}));
    EXPECT_EQ(titles(editor.available()), QStringList{"B"});
    // The only entry: nothing is left to select.
    EXPECT_EQ(editor.add(0, -1), (LoadOrderEditor::Selection{-1, std::nullopt}));
    EXPECT_TRUE(editor.available().isEmpty());
    EXPECT_EQ(editor.add(0, -1), LoadOrderEditor::Selection{}) << "nothing to add";
}

TEST(LoadOrderEditor, AddingTheLastAvailableSelectsTheNewLast)
{
    LoadOrderEditor editor(five, "");
    EXPECT_EQ(editor.add(5, -1), (LoadOrderEditor::Selection{4, std::nullopt}));
    EXPECT_EQ(editor.add(-1, -1), LoadOrderEditor::Selection{});
    EXPECT_EQ(editor.add(9, -1), LoadOrderEditor::Selection{});
    EXPECT_EQ(titles(editor.loadOrder()), QStringList{"E"});
}

TEST(LoadOrderEditor, RemoveReturnsTheEntryToItsSortedPlace)
{
    LoadOrderEditor editor(five, "e.vor:a.vor:c.vor");
    EXPECT_EQ(editor.remove(1), (LoadOrderEditor::Selection{std::nullopt, 1}));
    EXPECT_EQ(titles(editor.available()), (QStringList{"A", "AB", "B", "D"}));
    EXPECT_EQ(titles(editor.loadOrder()), (QStringList{"E", "C"}));
    EXPECT_EQ(editor.remove(1), (LoadOrderEditor::Selection{std::nullopt, 1})) << "the end entry";
    EXPECT_EQ(editor.remove(1), LoadOrderEditor::Selection{}) << "the end entry stays";
    EXPECT_EQ(editor.remove(-1), LoadOrderEditor::Selection{});
    EXPECT_EQ(titles(editor.available()), (QStringList{"A", "AB", "B", "C", "D"}));
}

TEST(LoadOrderEditor, MovesStayWithinTheAddons)
{
    LoadOrderEditor editor(five, "a.vor:b.vor:c.vor");
    const struct {
        const char* name;
        LoadOrderEditor::Selection (LoadOrderEditor::*operation)(int);
        int b;
        LoadOrderEditor::Selection selection;
        QStringList order;
    } steps[] = {
        {"upFirst", &LoadOrderEditor::moveUp, 0, {}, {"A", "B", "C"}},
        {"upEnd", &LoadOrderEditor::moveUp, 3, {}, {"A", "B", "C"}},
        {"upNothing", &LoadOrderEditor::moveUp, -1, {}, {"A", "B", "C"}},
        {"upSecond", &LoadOrderEditor::moveUp, 1, {std::nullopt, 0}, {"B", "A", "C"}},
        {"downLast", &LoadOrderEditor::moveDown, 2, {}, {"B", "A", "C"}},
        {"downEnd", &LoadOrderEditor::moveDown, 3, {}, {"B", "A", "C"}},
        {"downNothing", &LoadOrderEditor::moveDown, -1, {}, {"B", "A", "C"}},
        {"downFirst", &LoadOrderEditor::moveDown, 0, {std::nullopt, 1}, {"A", "B", "C"}},
    };
    for (const auto& step : steps) {
        EXPECT_EQ((editor.*step.operation)(step.b), step.selection) << step.name;
        EXPECT_EQ(titles(editor.loadOrder()), step.order) << step.name;
    }
}

TEST(LoadOrderEditor, DraggingNeverPassesTheEndEntry)
{
    LoadOrderEditor editor(five, "a.vor:b.vor:c.vor");
    EXPECT_EQ(editor.move(0, 2), (LoadOrderEditor::Selection{std::nullopt, 1})) << "before C";
    EXPECT_EQ(titles(editor.loadOrder()), (QStringList{"B", "A", "C"}));
    EXPECT_EQ(editor.move(0, 3), (LoadOrderEditor::Selection{std::nullopt, 2})) << "onto the end";
    EXPECT_EQ(titles(editor.loadOrder()), (QStringList{"A", "C", "B"}));
    EXPECT_EQ(editor.move(2, -1), (LoadOrderEditor::Selection{std::nullopt, 2})) << "below all";
    EXPECT_EQ(editor.move(2, 0), (LoadOrderEditor::Selection{std::nullopt, 0})) << "up";
    EXPECT_EQ(titles(editor.loadOrder()), (QStringList{"B", "A", "C"}));
    EXPECT_EQ(editor.move(1, 1), (LoadOrderEditor::Selection{std::nullopt, 1})) << "before itself";
    EXPECT_EQ(editor.move(1, 2), (LoadOrderEditor::Selection{std::nullopt, 1}))
        << "before the next";
    EXPECT_EQ(editor.move(3, 0), LoadOrderEditor::Selection{}) << "the end entry itself";
    EXPECT_EQ(titles(editor.loadOrder()), (QStringList{"B", "A", "C"}));
}

} // namespace

// What the dialog's arrows show: each says it can act exactly where its
// operation changes the lists, for every selection of every small pair of lists.
TEST(LoadOrderEditor, EachOperationCanActExactlyWhereItChangesSomething)
{
    const QStringList names{"a.vor", "b.vor", "c.vor", "d.vor"};
    const AddonCatalogue records = catalogue(names);
    for (int loaded = 0; loaded <= 3; ++loaded) {
        const LoadOrderEditor editor(records, names.mid(0, loaded).join(':'));
        const int available = int(editor.available().size());
        // -1 and one past the end stand for nothing selected and a stale index.
        for (int a = -1; a <= available; ++a) {
            for (int b = -1; b <= loaded + 1; ++b) {
                const auto changes = [&](auto operation) {
                    LoadOrderEditor changed = editor;
                    operation(changed);
                    return titles(changed.available()) != titles(editor.available()) ||
                           titles(changed.loadOrder()) != titles(editor.loadOrder());
                };
                const std::string where = std::to_string(loaded) + " loaded, a " +
                                          std::to_string(a) + ", b " + std::to_string(b);
                EXPECT_EQ(editor.canAdd(a), changes([&](LoadOrderEditor& e) { e.add(a, b); }))
                    << where;
                EXPECT_EQ(editor.canRemove(b), changes([&](LoadOrderEditor& e) { e.remove(b); }))
                    << where;
                EXPECT_EQ(editor.canMoveUp(b), changes([&](LoadOrderEditor& e) { e.moveUp(b); }))
                    << where;
                EXPECT_EQ(editor.canMoveDown(b),
                          changes([&](LoadOrderEditor& e) { e.moveDown(b); }))
                    << where;
            }
        }
    }
}
