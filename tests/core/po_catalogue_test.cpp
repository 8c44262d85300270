#include "core/i18n/po_catalogue.h"
#include "support/qt_printing.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// In the namespace of the type, where gtest looks for it.
static void PrintTo(const PoCatalogue::DroppedEntry& entry, std::ostream* out)
{
    *out << "{" << entry.line << ", " << entry.reason.toStdString() << "}";
}

namespace {

const QByteArray header = "msgid \"\"\n"
                          "msgstr \"\"\n"
                          "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                          "\n";

PoCatalogue parsed(const QByteArray& entries)
{
    const auto catalogue = PoCatalogue::parse(header + entries);
    if (!catalogue)
        throw std::runtime_error("catalogue rejected");
    return *catalogue;
}

TEST(PoCatalogue, FindsEntriesByReferenceThenByMsgid)
{
    const PoCatalogue catalogue = parsed("#: unit1:RSPLAY\n"
                                         "msgid \"Start\"\n"
                                         "msgstr \"Spielen\"\n"
                                         "\n"
                                         "msgid \"Exit\"\n"
                                         "msgstr \"Beenden\"\n");
    EXPECT_EQ(catalogue.translate("unit1.rsplay", "Play"), "Spielen");
    EXPECT_EQ(catalogue.translate("unit1.rsexit", "Exit"), "Beenden");
    EXPECT_EQ(catalogue.translate("unit1.rsother", "Start"), "Spielen");
    EXPECT_FALSE(catalogue.translate("unit1.rsother", "Other"));
}

TEST(PoCatalogue, FuzzyBadformatAndEmptyEntriesKeepTheEnglishText)
{
    const PoCatalogue catalogue = parsed("#: unit1.rsplay\n"
                                         "#, fuzzy\n"
                                         "msgid \"Play\"\n"
                                         "msgstr \"Spielen\"\n"
                                         "\n"
                                         "#: unit1.rsandmore\n"
                                         "#, c-format, badformat\n"
                                         "msgid \", and %d more\"\n"
                                         "msgstr \", und %s mehr\"\n"
                                         "\n"
                                         "#: unit1.rsexit\n"
                                         "msgid \"Exit\"\n"
                                         "msgstr \"\"\n"
                                         "\n"
                                         "msgid \"Hide addons\"\n"
                                         "msgstr \"Addons ausblenden\"\n");
    EXPECT_FALSE(catalogue.translate("unit1.rsplay", "Play"));
    EXPECT_FALSE(catalogue.translate("unit1.rsandmore", ", and %d more"));
    EXPECT_FALSE(catalogue.translate("unit1.rsexit", "Exit"));
    // An entry found by its identifier decides, even when another msgid would match.
    EXPECT_FALSE(catalogue.translate("unit1.rsplay", "Hide addons"));
}

TEST(PoCatalogue, ReadsMultiLineStringsEscapesAndUtf8)
{
    const PoCatalogue catalogue = parsed("#: unit1.rscreditsauthor\r\n"
                                         "msgid \"\"\r\n"
                                         "\" by %s \"\r\n"
                                         "msgstr \"\"\r\n"
                                         "\" \\\"\\\\\\t\\101\\x42\\n\"\r\n"
                                         "\"\xd0\xbe\xd1\x82 %s \"\r\n"
                                         "\r\n"
                                         "#~ msgid \"Play\"\r\n"
                                         "#~ msgstr \"Obsolete\"\r\n");
    EXPECT_FALSE(catalogue.translate("x", "Play"));
    const auto text = catalogue.translate("unit1.rscreditsauthor", "");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, QString::fromUtf8(" \"\\\tAB\n\xd0\xbe\xd1\x82 %s "));
}

TEST(PoCatalogue, SkipsALeadingByteOrderMark)
{
    const QByteArray bom = "\xEF\xBB\xBF";
    const QByteArray entry = "#: unit1.rsplay\nmsgid \"Play\"\nmsgstr \"Spielen\"\n";
    for (const QByteArray& content : {bom + header + entry, bom + entry}) {
        const auto catalogue = PoCatalogue::parse(content);
        ASSERT_TRUE(catalogue) << content.toStdString();
        EXPECT_EQ(catalogue->translate("unit1.rsplay", "Play"), "Spielen");
    }
    // Only at the very start is it a mark; elsewhere it is text.
    EXPECT_FALSE(PoCatalogue::parse(header + bom + entry));
}

using Dropped = QList<PoCatalogue::DroppedEntry>;

TEST(PoCatalogue, DropsAMalformedEntryAloneAndReadsTheRest)
{
    // The broken entry starts on line 9, between two good ones.
    const QByteArray before = "#: unit1.rsplay\nmsgid \"Play\"\nmsgstr \"Spielen\"\n\n";
    const QByteArray after = "\n#: unit1.rsexit\nmsgid \"Exit\"\nmsgstr \"Beenden\"\n";
    const struct {
        QByteArray broken;
        Dropped dropped;
    } cases[] = {
        {"msgid \"Scan\"\nmsgstr \"Suchen\n", {{10, "unterminated string"}}},
        {"msgid \"Scan\"\n", {{9, "msgid without msgstr"}}},
        {"#: unit1.rsaddonscan\nmsgid \"Scan\"\n", {{10, "msgid without msgstr"}}},
        {"msgstr \"Suchen\"\n", {{9, "msgstr without msgid"}}},
        {"msgid \"Scan\"\nmsgstr \"A\"\nmsgstr \"B\"\n", {{11, "msgstr repeated"}}},
        {"msgid \"Scan\"\nmsgstr[1] \"A\"\n", {{10, "plural msgstr without msgstr[0]"}}},
        {"\"Scan\"\n", {{9, "string without a keyword"}}},
        {"msgid \"Scan\"\nmsgstr \"A\\qB\"\n", {{10, "bad escape sequence"}}},
        {"msgid \"Scan\"\nmsgstr \"A\\xZ\"\n", {{10, "bad escape sequence"}}},
        {"msgid \"Scan\"\nmsgstr \"A\" junk\n", {{10, "text after the closing quote"}}},
        {"msgid \"Scan\"\nmsgtext \"A\"\n", {{10, "unknown keyword"}}},
        {"msgid Scan\nmsgstr \"A\"\n", {{9, "string expected"}}},
        {"msgid\nmsgstr \"A\"\n", {{9, "string expected"}}},
        // Each fault costs its own entry: a second msgid begins a new one.
        {"msgid \"Scan\"\nmsgid \"Hide addons\"\nmsgstr \"Ausblenden\"\n",
         {{9, "msgid without msgstr"}}},
        {"msgid \"Scan\"\nmsgid Hide\nmsgstr \"Ausblenden\"\n",
         {{9, "msgid without msgstr"}, {10, "string expected"}}},
    };
    for (const auto& c : cases) {
        const QByteArray content = header + before + c.broken + after;
        Dropped dropped;
        const PoCatalogue catalogue = PoCatalogue::parse(content, dropped);
        EXPECT_EQ(dropped, c.dropped) << c.broken.toStdString();
        EXPECT_EQ(catalogue.translate("unit1.rsplay", "Play"), "Spielen") << c.broken.toStdString();
        EXPECT_EQ(catalogue.translate("unit1.rsexit", "Exit"), "Beenden") << c.broken.toStdString();
        EXPECT_FALSE(catalogue.translate("unit1.rsaddonscan", "Scan")) << c.broken.toStdString();
        EXPECT_FALSE(PoCatalogue::parse(content)) << c.broken.toStdString();
    }
}

TEST(PoCatalogue, ResynchronisesAtACommentOrAnEntryKeyword)
{
    Dropped dropped;
    const PoCatalogue catalogue = PoCatalogue::parse("msgid \"Play\"\n"              // 1
                                                     "msgstr \"Spielen\n"            // 2
                                                     "\"continued\"\n"               // 3
                                                     "msgstr \"Spiel\"\n"            // 4
                                                     "#: unit1.rsexit\n"             // 5
                                                     "msgid \"Exit\"\n"              // 6
                                                     "msgstr \"Beenden\"\n"          // 7
                                                     "msgid \"Scan for addons\"\n"   // 8
                                                     "msgstr \"Suchen\\q\"\n"        // 9
                                                     "\"mehr\"\n"                    // 10
                                                     "msgctxt \"menu\"\n"            // 11
                                                     "msgid \"Hide addons\"\n"       // 12
                                                     "msgstr \"Ausblenden\"\n"       // 13
                                                     "msgid \"Description:\"\n"      // 14
                                                     "msgstr \"Beschreibung:\" x\n", // 15
                                                     dropped);
    EXPECT_EQ(dropped, (Dropped{{2, "unterminated string"},
                                {9, "bad escape sequence"},
                                {15, "text after the closing quote"}}));
    EXPECT_FALSE(catalogue.translate("x", "Play"));
    EXPECT_EQ(catalogue.translate("unit1.rsexit", "Exit"), "Beenden");
    EXPECT_FALSE(catalogue.translate("x", "Scan for addons"));
    EXPECT_EQ(catalogue.translate("x", "Hide addons"), "Ausblenden");
    EXPECT_FALSE(catalogue.translate("x", "Description:"));
}

TEST(PoCatalogue, DropsOnlyTheBrokenOneOfEntriesWithoutBlankLinesBetween)
{
    // Each case is followed at once, with no blank line, by an entry that must be read.
    const QByteArray after = "msgid \"Exit\"\nmsgstr \"Beenden\"\n";
    const struct {
        QByteArray entries;
        Dropped dropped;
        std::optional<QString> play; // the translation of unit1.rsplay, "Play"
    } cases[] = {
        // Comments after a msgid without msgstr begin the next entry.
        {"msgid \"Scan\"\n#: unit1.rsplay\n#, fuzzy\nmsgid \"Play\"\nmsgstr \"Spielen\"\n",
         {{1, "msgid without msgstr"}},
         std::nullopt},
        {"msgid \"Scan\"\n#: unit1.rsplay\nmsgid \"Start\"\nmsgstr \"Spielen\"\n",
         {{1, "msgid without msgstr"}},
         "Spielen"},
        // The lines of a broken entry after its fault go with it, up to its msgstr.
        {"#: unit1.rsplay\n#, fuzzy\nmsgctxt \"x\\q\"\nmsgid \"Play\"\nmsgstr \"Spielen\"\n",
         {{3, "bad escape sequence"}},
         std::nullopt},
        {"#, fuzzy\n\"menu\"\nmsgid \"Play\"\nmsgstr \"Spielen\"\n",
         {{2, "string without a keyword"}},
         std::nullopt},
        {"#, fuzzy\nmsgtxt \"menu\"\nmsgid \"Play\"\nmsgstr \"Spielen\"\n",
         {{2, "unknown keyword"}},
         std::nullopt},
        // A stray line after a complete entry costs only itself.
        {"#: unit1.rsplay\nmsgid \"Play\"\nmsgstr \"Spielen\"\nmsgtext \"A\"\n",
         {{4, "unknown keyword"}},
         "Spielen"},
        {"#: unit1.rsplay\nmsgid \"Play\"\nmsgstr \"Spielen\"\nSpiel\"\n\"en\"\n",
         {{4, "unknown keyword"}},
         "Spielen"},
    };
    for (const auto& c : cases) {
        Dropped dropped;
        const PoCatalogue catalogue = PoCatalogue::parse(c.entries + after, dropped);
        EXPECT_EQ(dropped, c.dropped) << c.entries.toStdString();
        EXPECT_EQ(catalogue.translate("unit1.rsplay", "Play"), c.play) << c.entries.toStdString();
        EXPECT_EQ(catalogue.translate("unit1.rsexit", "Exit"), "Beenden")
            << c.entries.toStdString();
    }
}

TEST(PoCatalogue, LoadAppliesTheRestAndNamesEachDroppedEntry)
{
    QTemporaryDir folder;
    const QString name = folder.filePath("Vorthane - Launcher.de.po");
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xEF\xBB\xBF" + header +           // lines 1-4
               "msgid \"Play\"\nmsgstr \"Spie\n\n" // lines 5-7
               "msgid \"Exit\"\nmsgstr \"Beenden\"\n\n"
               "msgid \"Scan for addons\"\n"); // line 11
    file.close();

    testing::internal::CaptureStderr();
    const auto catalogue = PoCatalogue::load(name);
    const std::string printed = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(catalogue->translate("unit1.rsexit", "Exit"), "Beenden");
    EXPECT_FALSE(catalogue->translate("unit1.rsplay", "Play"));
    EXPECT_EQ(printed, name.toStdString() + ":6: entry dropped: unterminated string\n" +
                           name.toStdString() + ":11: entry dropped: msgid without msgstr\n");
}

TEST(PoCatalogue, LoadLeavesNothingSilentlyWithoutAReadableFile)
{
    QTemporaryDir folder;
    for (const QString& name : {QString(), folder.filePath("missing.po"), folder.path()}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(PoCatalogue::load(name)) << name.toStdString();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << name.toStdString();
    }
}

TEST(PoCatalogue, ReadsPluralFormsAndThePluralFormsHeader)
{
    const QByteArray polish = "msgid \"\"\n"
                              "msgstr \"\"\n"
                              "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                              "\"Plural-Forms: nplurals=3; plural=(n==1 ? 0 : n%10>=2 && \"\n"
                              "\"n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\\n\"\n"
                              "\n"
                              "#: unit2.rsfiles\n"
                              "msgid \"%d file\"\n"
                              "msgid_plural \"%d files\"\n"
                              "msgstr[0] \"%d \"\n"
                              "\"plik\"\n"
                              "msgstr[1] \"%d pliki\"\n"
                              "msgstr[2] \"%d \"\n"
                              "\"plików\"\n";
    const auto catalogue = PoCatalogue::parse(polish);
    ASSERT_TRUE(catalogue);
    const auto plural = catalogue->translatePlural("unit2.rsfiles", "%d file");
    ASSERT_TRUE(plural);
    EXPECT_EQ(plural->forms, (QStringList{"%d plik", "%d pliki", QString::fromUtf8("%d plików")}));
    const struct {
        unsigned long n;
        int form;
    } numbers[] = {{1, 0}, {2, 1}, {4, 1}, {5, 2}, {12, 2}, {22, 1}, {25, 2}, {0, 2}};
    for (const auto& number : numbers)
        EXPECT_EQ(plural->rule.formFor(number.n), number.form) << number.n;
    // Found by the msgid as well; the singular alone reads its first form.
    EXPECT_TRUE(catalogue->translatePlural("unit2.rsother", "%d file"));
    EXPECT_EQ(catalogue->translate("unit2.rsfiles", "%d file"), "%d plik");
}

TEST(PoCatalogue, PluralFormsAreUsedAllOrNone)
{
    const QByteArray twoForms = "\"Plural-Forms: nplurals=2; plural=n != 1;\\n\"\n";
    const QByteArray entry = "#: unit2.rsfiles\nmsgid \"%d file\"\nmsgid_plural \"%d files\"\n";
    const struct {
        const char* name;
        QByteArray headerLine;
        QByteArray entry;
    } cases[] = {
        {"no Plural-Forms", "", entry + "msgstr[0] \"%d Datei\"\nmsgstr[1] \"%d Dateien\"\n"},
        {"a form left empty", twoForms, entry + "msgstr[0] \"%d Datei\"\nmsgstr[1] \"\"\n"},
        {"fewer forms than the header names", twoForms, entry + "msgstr[0] \"%d Datei\"\n"},
        {"more forms than the header names", twoForms,
         entry + "msgstr[0] \"a\"\nmsgstr[1] \"b\"\nmsgstr[2] \"c\"\n"},
        {"fuzzy", twoForms,
         "#, fuzzy\n" + entry + "msgstr[0] \"%d Datei\"\nmsgstr[1] \"%d Dateien\"\n"},
        {"badformat", twoForms,
         "#, c-format, badformat\n" + entry + "msgstr[0] \"%d Datei\"\nmsgstr[1] \"%d Dateien\"\n"},
        {"a malformed expression", "\"Plural-Forms: nplurals=2; plural=(n != 1;\\n\"\n",
         entry + "msgstr[0] \"%d Datei\"\nmsgstr[1] \"%d Dateien\"\n"},
        {"no expression", "\"Plural-Forms: nplurals=2;\\n\"\n",
         entry + "msgstr[0] \"%d Datei\"\nmsgstr[1] \"%d Dateien\"\n"},
        {"no forms", "\"Plural-Forms: nplurals=0; plural=0;\\n\"\n",
         entry + "msgstr[0] \"%d Datei\"\nmsgstr[1] \"%d Dateien\"\n"},
    };
    for (const auto& c : cases) {
        const auto catalogue =
            PoCatalogue::parse("msgid \"\"\nmsgstr \"\"\n" + c.headerLine + "\n" + c.entry);
        ASSERT_TRUE(catalogue) << c.name;
        EXPECT_FALSE(catalogue->translatePlural("unit2.rsfiles", "%d file")) << c.name;
    }
    Dropped dropped;
    PoCatalogue::parse(header + entry + "msgstr[0] \"a\"\nmsgstr[2] \"c\"\n", dropped);
    EXPECT_EQ(dropped, (Dropped{{9, "plural msgstr out of order"}}));
}

TEST(PluralRule, RefusesMalformedExpressions)
{
    for (const QByteArray expression :
         {"", "n ?", "n ? 1", "(n", "n)", "n ==", "x", "n % ", "1 2", "n !", "n & 1"})
        EXPECT_FALSE(PluralRule::parse(expression, 2)) << expression.toStdString();
    EXPECT_FALSE(PluralRule::parse("n != 1", 0));
    // A number beyond the forms counts as the last one; a division by zero as 0.
    EXPECT_EQ(PluralRule::parse("n", 3)->formFor(7), 2);
    EXPECT_EQ(PluralRule::parse("n / (n - n) + 1", 3)->formFor(7), 1);
    // "!" binds as in C, more tightly than "*".
    EXPECT_EQ(PluralRule::parse("!(n == 1) * 2", 3)->formFor(5), 2);
}

TEST(PluralRule, RefusesNestingDeeperThanAnyLanguageNeeds)
{
    // A catalogue is a file a player may edit: nesting that would exhaust the
    // stack is refused like any other malformed rule.
    const qsizetype deep = 200000;
    const struct {
        const char* name;
        QByteArray expression;
    } cases[] = {
        {"parentheses", QByteArray(deep, '(') + "n" + QByteArray(deep, ')')},
        {"negations", QByteArray(deep, '!') + "n"},
        {"conditionals", QByteArray("n ? 1 : ").repeated(deep) + "0"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(PluralRule::parse(c.expression, 2)) << c.name;
    // As deep as the longest rule of a real language, and a little deeper.
    const QByteArray sixForms = "(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : "
                                "n%100>=11 ? 4 : 5)";
    const auto nested = PluralRule::parse("((((((((((" + sixForms + "))))))))))", 6);
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->formFor(103), 3);
}

} // namespace
