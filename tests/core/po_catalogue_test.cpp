#include "core/i18n/po_catalogue.h"
#include "support/qt_printing.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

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

TEST(PoCatalogue, RejectsMalformedCatalogues)
{
    const QByteArray cases[] = {
        "msgid \"Play\"\nmsgstr \"Spielen\n",            // unterminated string
        "msgid \"Play\"\n",                              // no msgstr
        "msgstr \"Spielen\"\n",                          // no msgid
        "msgid \"Play\"\nmsgid \"Exit\"\nmsgstr \"\"\n", // two msgids
        "\"Play\"\n",                                    // continuation of nothing
        "msgid \"Play\"\nmsgstr \"A\\qB\"\n",            // unknown escape
        "msgid \"Play\"\nmsgstr \"A\" junk\n",           // text after the string
        "msgid \"Play\"\nmsgtext \"A\"\n",               // unknown keyword
        "msgid Play\nmsgstr \"A\"\n",                    // unquoted
    };
    for (const QByteArray& entries : cases)
        EXPECT_FALSE(PoCatalogue::parse(header + entries)) << entries.toStdString();
}

TEST(PoCatalogue, LoadLeavesNothingForMissingOrMalformedFiles)
{
    QTemporaryDir folder;
    EXPECT_FALSE(PoCatalogue::load(folder.filePath("missing.po")));
    EXPECT_FALSE(PoCatalogue::load(folder.path()));
    QFile bad(folder.filePath("bad.po"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("msgid \"Play\"\nmsgstr \"unterminated\n");
    bad.close();
    EXPECT_FALSE(PoCatalogue::load(bad.fileName()));
}

} // namespace
