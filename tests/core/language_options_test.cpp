#include "core/launch/language_options.h"
#include "core/launcher_error.h"
#include "support/qt_printing.h"
#include "support/zip_fixture.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

void PrintTo(const GameLanguage& language, std::ostream* out)
{
    *out << language.code.toStdString() << "=" << language.name.toStdString();
}

namespace {

const QString header = "OptionString \"vorlanguageoptions\"";

TEST(LanguageOptions, ListRules)
{
    const struct {
        const char* name;
        QStringList lines;
        QList<GameLanguage> languages;
    } cases[] = {
        {"wellFormed",
         {header, "{", "\"en\", \"English\"", "\"de\", \"Deutsch\"", "}"},
         {{"en", "English"}, {"de", "Deutsch"}}},
        {"capitalsAndIndent",
         {" \t OPTIONSTRING \"VORLANGUAGEOPTIONS\" // x", "{", "\"fr\", \"Fran\u00e7ais\"", "}"},
         {{"fr", "Fran\u00e7ais"}}},
        {"twoBlanks",
         {"optionstring  \"vorlanguageoptions\"", "{", "\"en\", \"English\"", "}"},
         {}},
        {"braceOnHeader", {header + " {", "\"en\", \"English\"", "}"}, {}},
        {"blankBeforeBrace", {header, "", "{", "\"en\", \"English\"", "}"}, {}},
        {"headerLast", {header}, {}},
        {"entryOnOpeningLine",
         {header, "{ \"en\", \"English\"", "\"de\", \"Deutsch\"", "}"},
         {{"de", "Deutsch"}}},
        {"entryWithClosingBrace",
         {header, "{", "\"en\", \"English\"", "\"de\", \"Deutsch\" }"},
         {{"en", "English"}}},
        {"trailingComment",
         {header, "{", "\"en\", \"English\" // default", "}"},
         {{"en", "English"}}},
        {"commentInName", {header, "{", "\"en\", \"Eng//lish\"", "}"}, {}},
        {"nestedBraces",
         {header, "{", "{", "\"en\", \"English\"", "}", "\"de\", \"Deutsch\"", "}",
          "\"xx\", \"After\""},
         {{"en", "English"}, {"de", "Deutsch"}}},
        {"threeFields",
         {header, "{", "\"pt\", \"Portugu\u00eas\", \"extra\"", "}"},
         {{"pt", "Portugu\u00eas"}}},
        {"fewQuotes",
         {header, "{", "\"en\", English", "", "// only a comment", "\"\", \"\"", "}"},
         {{"", ""}}},
        {"neverClosed", {header, "{", "\"en\", \"English\""}, {{"en", "English"}}},
        {"secondListIgnored",
         {header, "{", "\"en\", \"English\"", "}", header, "{", "\"de\", \"Deutsch\"", "}"},
         {{"en", "English"}}},
        {"noHeader", {"{", "\"en\", \"English\"", "}"}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseLanguageOptions(c.lines), c.languages) << c.name;
}

TEST(LanguageOptions, ReadFromTheDataArchive)
{
    QTemporaryDir folder;
    const QString archive = folder.filePath("vor.ipk3");
    writeZip(archive, {{"menudef.txt", (header + "\n{\n\"en\", \"English\"\n}\n").toUtf8()}});
    EXPECT_EQ(readLanguageOptions(archive), (QList<GameLanguage>{{"en", "English"}}));
    EXPECT_TRUE(readLanguageOptions(folder.filePath("missing.ipk3")).isEmpty());
    QDir(folder.path()).mkdir("folder.ipk3");
    EXPECT_TRUE(readLanguageOptions(folder.filePath("folder.ipk3")).isEmpty());
    writeZip(archive, {{"MENUDEF.txt", "x"}});
    EXPECT_TRUE(readLanguageOptions(archive).isEmpty());
    writeBytes(archive, "not an archive at all");
    EXPECT_THROW(readLanguageOptions(archive), LauncherError);
}

} // namespace
