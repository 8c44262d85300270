#include "core/settings/ini_document.h"
#include "support/qt_printing.h"

#include <gtest/gtest.h>

TEST(IniDocument, ReadsValuesByTheReadingRules)
{
    const IniDocument document = IniDocument::parse("  stray = before any section\r\n"
                                                    "[launcher]\n"
                                                    "; devcommentary=0\n"
                                                    "  devcommentary = 1  \r"
                                                    "Title=\"quoted\"\n"
                                                    "Single='one'\n"
                                                    "Mixed=\"mixed'\n"
                                                    "Lone=\"\n"
                                                    "Inner=a \"b\" c\n"
                                                    "Split=a=b\n"
                                                    "\t\n"
                                                    "[Other]\n"
                                                    "Title=other\n");
    const struct {
        QString section, key;
        std::optional<QString> value;
    } cases[] = {
        {"Launcher", "DevCommentary", "1"},  {"LAUNCHER", "title", "quoted"},
        {"Launcher", "single", "one"},       {"Launcher", "mixed", "\"mixed'"},
        {"Launcher", "lone", "\""},          {"Launcher", "inner", "a \"b\" c"},
        {"Launcher", "split", "a=b"},        {"Other", "Title", "other"},
        {"Launcher", "stray", std::nullopt}, {"Launcher", "; devcommentary", std::nullopt},
        {"Missing", "Title", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(document.value(c.section, c.key), c.value)
            << c.section.toStdString() << "/" << c.key.toStdString();
}

TEST(IniDocument, RewritesKeepingWhatItDoesNotTouch)
{
    IniDocument document = IniDocument::parse("; made by hand\n"
                                              "[Graphics]\n"
                                              "Gamma = \"1.2\"\n"
                                              "odd line\n"
                                              "\n\n"
                                              "[launcher]\n"
                                              "; keep me\n"
                                              "devcommentary=0\n"
                                              "Unknown=x\n");
    document.setValue("Launcher", "DevCommentary", "1");
    document.setValue("Launcher", "LaunchWithAddon", "0");
    document.setValue("Addons", "Count", "2");
    EXPECT_EQ(document.toBytes(), "; made by hand\r\n"
                                  "\r\n"
                                  "[Graphics]\r\n"
                                  "Gamma=\"1.2\"\r\n"
                                  "odd line\r\n"
                                  "\r\n"
                                  "[launcher]\r\n"
                                  "; keep me\r\n"
                                  "devcommentary=1\r\n"
                                  "Unknown=x\r\n"
                                  "LaunchWithAddon=0\r\n"
                                  "\r\n"
                                  "[Addons]\r\n"
                                  "Count=2\r\n");
}

TEST(IniDocument, NewDocumentStartsWithTheSection)
{
    IniDocument document;
    document.setValue("Launcher", "DevCommentary", "0");
    document.setValue("Launcher", "DisplacementTextures", "0");
    EXPECT_EQ(document.toBytes(), "[Launcher]\r\nDevCommentary=0\r\nDisplacementTextures=0\r\n");
}

// Other programs write other encodings: a byte that is no UTF-8 survives a
// save, in lines the launcher leaves alone and in a value it reads and writes
// back.
TEST(IniDocument, KeepsBytesThatAreNoUtf8)
{
    const QByteArray before = "; f\xFCr Spieler\r\n"
                              "\r\n"
                              "[Other]\r\n"
                              "Path=C:\\Spiele\\M\xFCller\r\n"
                              "K\xE4se=\xC3\r\n"
                              "\r\n"
                              "[Launcher]\r\n"
                              "DevCommentary=0\r\n"
                              "addonFileName=M\xFCller.vor\r\n";
    IniDocument document = IniDocument::parse(before);
    document.setValue("Launcher", "DevCommentary", "1");
    document.setValue("Launcher", "addonFileName", *document.value("Launcher", "addonFileName"));
    QByteArray after = before;
    after.replace("DevCommentary=0", "DevCommentary=1");
    EXPECT_EQ(document.toBytes().toHex(' ').toStdString(), after.toHex(' ').toStdString());
}

TEST(IniDocument, ASectionIsReadAndReplacedWhole)
{
    IniDocument document = IniDocument::parse("[Launcher]\nA=1\n"
                                              "[sets]\n; note\nName1=\"x\"\nodd\n"
                                              "[Other]\nB=2\n");
    EXPECT_EQ(document.entries("Sets"),
              (QList<IniDocument::Entry>{{"", "; note"}, {"Name1", "x"}, {"", "odd"}}));
    EXPECT_EQ(document.entries("Missing"), QList<IniDocument::Entry>{});
    EXPECT_EQ(document.sectionCount("SETS"), 1);
    EXPECT_EQ(document.sectionCount("Missing"), 0);
    EXPECT_EQ(IniDocument::parse("[a]\n[b]\n[A]\n").sectionCount("a"), 2);

    document.replaceSection("SETS", {{"Name1", "y"}, {"Addons1", "a.vor"}});
    EXPECT_EQ(document.toBytes(), "[Launcher]\r\nA=1\r\n\r\n"
                                  "[sets]\r\nName1=y\r\nAddons1=a.vor\r\n\r\n"
                                  "[Other]\r\nB=2\r\n");
    document.replaceSection("Sets", {});
    EXPECT_EQ(document.toBytes(), "[Launcher]\r\nA=1\r\n\r\n[Other]\r\nB=2\r\n");
    document.replaceSection("New", {{"K", "v"}});
    EXPECT_EQ(document.toBytes(),
              "[Launcher]\r\nA=1\r\n\r\n[Other]\r\nB=2\r\n\r\n[New]\r\nK=v\r\n");
}
