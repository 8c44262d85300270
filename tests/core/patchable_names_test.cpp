#include "core/launch/patchable_names.h"
#include "core/text/byte_preserving_text.h"
#include "support/qt_printing.h"

#include <gtest/gtest.h>

TEST(PatchableNames, FieldsAreReadAtTheirFullWidth)
{
    const QString padding = "PADDINGPADDINGPADDINGPADDINGFORYOURHEXEDITMODIFICATIONS";
    EXPECT_EQ(rawEngineExecutable(), "vor.exe:" + padding);
    EXPECT_EQ(rawEngineExecutable().size(), 63);
    EXPECT_EQ(rawDataArchive(), "vor.ipk3:" + padding);
    EXPECT_EQ(rawDataArchive().size(), 64);
}

TEST(PatchableNames, CutAtColonKeepsTheNameBeforeTheFirstColon)
{
    const struct {
        QString field;
        QString name;
    } cases[] = {
        {rawEngineExecutable(), "vor.exe"},
        {rawDataArchive(), "vor.ipk3"},
        {"game.exe:" + QString(27, 'x') + ":" + QString(26, 'y'), "game.exe"},
        {QString(63, 'n'), QString(63, 'n')},
        {":vor.exe", ""},
        {QString(62, 'e') + ":", QString(62, 'e')},
    };
    for (const auto& c : cases) {
        QString text = c.field;
        cutAtColon(text);
        EXPECT_EQ(text, c.name);
    }
}

// Distributors write names in UTF-8; on Windows bytes that are no UTF-8 are
// read in the system's 8-bit code page.
TEST(PatchableNames, NamesAreUtf8ElseTheSystemsCodePage)
{
    const struct {
        QByteArray field;
        QString name;
    } cases[] = {
        {"vor.exe:PADDING", "vor.exe:PADDING"},
        {"spiel-\xC3\xBC.exe:PADDING", QString::fromUtf8("spiel-\xC3\xBC.exe:PADDING")},
        {"\xE6\xB8\xB8\xE6\x88\x8F.exe:", QString::fromUtf8("\xE6\xB8\xB8\xE6\x88\x8F.exe:")},
#ifdef Q_OS_WIN
        {"spiel-\xFC.exe:PADDING", QString::fromLocal8Bit("spiel-\xFC.exe:PADDING")},
#endif
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodePatchedName(c.field), c.name) << c.field.toStdString();
}

#ifndef Q_OS_WIN
// File names are bytes here: a name that is no UTF-8 must reach the system as
// the very bytes the distributor wrote, or the engine is not found.
TEST(PatchableNames, NamesThatAreNoUtf8KeepTheirBytes)
{
    for (const QByteArray& field : {QByteArray("v\xE4r.exe:PADDING"), QByteArray("\xFF\xFE.exe:")})
        EXPECT_EQ(encodeKeepingBytes(decodePatchedName(field)).toHex(' ').toStdString(),
                  field.toHex(' ').toStdString());
}
#endif
