#include "core/archive/archive_members.h"
#include "support/qt_printing.h"
#include "support/zip_fixture.h"
#include "zip/zip_archive.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// Archives written by this machine's Python (tests/support/make_zip.py),
// which the Windows tests, run under Wine, cannot start and read back.

namespace {

class ArchiveFormatsTest : public testing::Test {
protected:
    QString path(const QString& name) const { return m_folder.filePath(name); }

    QTemporaryDir m_folder;
};

TEST_F(ArchiveFormatsTest, DataDescriptorsAndZip64AreRead)
{
    const QList<ZipMember> members = {
        {"a.txt", QByteArray(5000, 'a')}, {"b.txt", "stored bytes", false}, {"c.txt", ""}};
    for (const QString mode : {"descriptors", "zip64"}) {
        const QString archive = path(mode + ".zip");
        writeZipWithPython(archive, mode, members);
        for (const ZipMember& member : members)
            EXPECT_EQ(readMember(archive, member.name), member.content)
                << mode.toStdString() << " " << member.name.toStdString();
    }
}

TEST_F(ArchiveFormatsTest, Zip64ArchivesAreReadWhateverTheCommentAfterTheirDirectory)
{
    const QString archive = path("commented.vor");
    for (const quint16 commentLength : archiveCommentLengths) {
        writeZipWithPython(archive, "zip64", {{"a.txt", "alpha"}});
        addArchiveComment(archive, commentLength);
        EXPECT_EQ(readMember(archive, "a.txt"), "alpha")
            << "a comment of " << commentLength << " bytes";
    }
}

TEST_F(ArchiveFormatsTest, ArchiveWithMoreThan65535EntriesIsRead)
{
    const QString archive = path("many.ipk3");
    writeZipWithPython(archive, "many", {{"menudef.txt", "first"}}, 66000);
    EXPECT_EQ(openArchive(archive).entryCount(), 66001u);
    EXPECT_EQ(readMember(archive, "menudef.txt"), "first");
    EXPECT_EQ(readMember(archive, "filler/65999.txt"), "");
}

} // namespace
