#include "core/archive/archive_members.h"
#include "core/launcher_error.h"
#include "core/text/key_value_lines.h"
#include "support/qt_printing.h"
#include "support/shipped_texts.h"
#include "support/zip_fixture.h"
#include "zip/zip_archive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>

namespace {

// Index, in directory order, of the first entry named exactly `name`; -1 when none.
int exactEntryIndex(const ZipArchive& archive, std::string_view name)
{
    int index = 0;
    int found = -1;
    archive.forEachEntry([&](const ZipArchive::Entry& entry) {
        if (found < 0 && ZipArchive::nameEquals(entry, name))
            found = index;
        ++index;
    });
    return found;
}

class ArchiveMembersTest : public testing::Test {
protected:
    QString path(const QString& name) const { return m_folder.filePath(name); }

    // The error message of reading `member`, or "<no error>".
    static std::string errorOf(const QString& archive, const QString& member = "a.txt")
    {
        try {
            readMember(archive, member);
        } catch (const LauncherError& error) {
            return error.what();
        }
        return "<no error>";
    }

    QTemporaryDir m_folder;
};

TEST_F(ArchiveMembersTest, MemberNamesMatchExactlyAndTheLastCaseInsensitiveEntryIsRead)
{
    const QString archive = path("names.vor");
    writeZip(archive, {{"Addoninfo.txt", "capital"},
                       {"preview\\icon.png", "icon", false},
                       {"sub/gameinfo.txt", "nested"},
                       {"readme.txt", "lower"},
                       {"README.TXT", "upper"},
                       {"empty.txt", ""},
                       {"\xC3\x96l.txt", "upper umlaut"},
                       {"\xC3\xB6l.txt", "lower umlaut"},
                       {"key.txt", "ascii"},
                       {"\xE2\x84\xAA"
                        "ey.txt",
                        "kelvin sign"}});
    const struct {
        QString member;
        int index;
        std::optional<QByteArray> content;
    } cases[] = {
        {"addoninfo.txt", -1, std::nullopt}, {"Addoninfo.txt", 0, "capital"},
        {"preview/icon.png", 1, "icon"},     {"preview\\icon.png", -1, std::nullopt},
        {"gameinfo.txt", -1, std::nullopt},  {"readme.txt", 3, "upper"},
        {"README.TXT", 4, "upper"},          {"empty.txt", 5, ""},
        {"\u00D6l.txt", 6, "lower umlaut"},  {"key.txt", 8, "kelvin sign"},
        {"KEY.TXT", -1, std::nullopt},
    };
    const ZipArchive reader = openArchive(archive);
    for (const auto& c : cases) {
        EXPECT_EQ(exactEntryIndex(reader, c.member.toStdString()), c.index)
            << c.member.toStdString();
        EXPECT_EQ(readMember(archive, c.member), c.content) << c.member.toStdString();
    }
    EXPECT_EQ(readMemberLines(archive, "empty.txt"), QStringList{});
    EXPECT_FALSE(readMemberLines(archive, "missing.txt"));
}

TEST_F(ArchiveMembersTest, TextIsDecodedAndSplitIntoLines)
{
    const struct {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"a\r\n\r\nb\n", {"a", "", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\n\rb\r", {"a", "", "b"}},
        {"\n", {""}},
        {"last", {"last"}},
        {"\xEF\xBB\xBFtitle=\xC3\xA9", {QString::fromUtf8("title=\xC3\xA9")}},
        {QByteArray("\xFF\xFEt\0=\0\xE9\0\r\0\n\0x\0", 14), {QString::fromUtf8("t=\xC3\xA9"), "x"}},
        {QByteArray("\xFE\xFF\0t\0=\0\xE9", 8), {QString::fromUtf8("t=\xC3\xA9")}},
    };
    const QString archive = path("text.vor");
    for (const auto& c : cases) {
        writeZip(archive, {{"text.txt", c.bytes}});
        EXPECT_EQ(readMemberLines(archive, "text.txt"), c.lines) << c.bytes.toHex().toStdString();
    }
}

TEST_F(ArchiveMembersTest, StripCommentKeepsUrls)
{
    const struct {
        QString line, stripped;
    } cases[] = {
        {"k=v://w", "k=v://w"},
        {"a = b // c", "a = b"},
        {"// c", ""},
        {"  a = b  ", "  a = b  "},
        {"x=:\\/\\/y", "x=://y"},
        {"see a://b // note", "see a://b"},
        {"/* not */ x", "/* not */ x"},
        {"a//b//c", "a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stripComment(c.line), c.stripped) << c.line.toStdString();
}

// Offsets into a small libzip archive of one member, for damage on purpose.
struct Layout {
    QByteArray bytes;
    qsizetype directory; // central directory header
    qsizetype end;       // end of central directory record
};

Layout layoutOf(const QString& archive)
{
    const QByteArray bytes = readBytes(archive);
    return {bytes, bytes.indexOf("PK\x01\x02"), bytes.lastIndexOf("PK\x05\x06")};
}

void put16(QByteArray& bytes, qsizetype at, quint16 value)
{
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char(value >> 8);
}

void put32(QByteArray& bytes, qsizetype at, quint32 value)
{
    put16(bytes, at, quint16(value & 0xFFFF));
    put16(bytes, at + 2, quint16(value >> 16));
}

TEST_F(ArchiveMembersTest, EveryReaderErrorNamesTheArchiveAndMember)
{
    const QString good = path("good.vor");
    const QByteArray text = QByteArray("Vorthane ").repeated(50);
    writeZip(good, {{"a.txt", text}});
    ASSERT_EQ(readMember(good, "a.txt"), text);
    const Layout deflated = layoutOf(good);
    writeZip(good, {{"a.txt", text, false}});
    const Layout stored = layoutOf(good);

    const struct {
        const char* name;
        Layout base;
        void (*damage)(Layout&);
        const char* problem;
    } cases[] = {
        {"notZip", stored,
         [](Layout& l) { l.bytes = QByteArray("plain text, not an archive").repeated(3); },
         "not a ZIP archive"},
        {"tiny", stored, [](Layout& l) { l.bytes = "PK"; }, "not a ZIP archive"},
        {"truncated", stored, [](Layout& l) { l.bytes.truncate(l.end + 10); }, "not a ZIP archive"},
        {"directorySignature", stored, [](Layout& l) { l.bytes[l.directory + 2] = 9; },
         "directory is damaged"},
        {"directoryBeyondFile", stored, [](Layout& l) { put32(l.bytes, l.end + 16, 0x7FFFFFF0); },
         "directory is damaged"},
        {"entryCountTooLarge", stored, [](Layout& l) { put16(l.bytes, l.end + 10, 60000); },
         "directory is damaged"},
        {"nameBeyondDirectory", stored, [](Layout& l) { put16(l.bytes, l.directory + 28, 60000); },
         "directory is damaged"},
        {"localHeaderOutside", stored,
         [](Layout& l) { put32(l.bytes, l.directory + 42, 0x7FFFFFF0); },
         "member \"a.txt\": its header is damaged"},
        {"dataBeyondFile", stored,
         [](Layout& l) {
             put32(l.bytes, l.directory + 20, 0x7FFFFFF0);
             put32(l.bytes, l.directory + 24, 0x7FFFFFF0);
         },
         "member \"a.txt\": it would take"},
        {"compressedBeyondFile", deflated,
         [](Layout& l) { put32(l.bytes, l.directory + 20, 0x7FFFFFF0); },
         "member \"a.txt\": it reaches beyond the end of the file"},
        {"encrypted", stored,
         [](Layout& l) { l.bytes[l.directory + 8] = char(l.bytes[l.directory + 8] | 1); },
         "member \"a.txt\": it is encrypted"},
        {"bzip2", stored, [](Layout& l) { put16(l.bytes, l.directory + 10, 12); },
         "member \"a.txt\": it is compressed with method 12"},
        {"storedCrc", stored, [](Layout& l) { l.bytes[l.directory - 5] = '!'; }, "CRC mismatch"},
        {"deflatedCrc", deflated, [](Layout& l) { put32(l.bytes, l.directory + 16, 1234); },
         "CRC mismatch"},
        {"deflateDamaged", deflated,
         [](Layout& l) {
             l.bytes[l.directory - 3] = char(0xFF);
             l.bytes[l.directory - 4] = char(0xFF);
         },
         "member \"a.txt\": its compressed data is damaged"},
        {"sizeUnderstated", deflated, [](Layout& l) { put32(l.bytes, l.directory + 24, 10); },
         "member \"a.txt\": its compressed data is damaged"},
        {"sizeOverstated", deflated,
         [](Layout& l) { put32(l.bytes, l.directory + 24, 200u << 20); },
         "member \"a.txt\": its compressed data is damaged"},
        {"zipBomb", deflated, [](Layout& l) { put32(l.bytes, l.directory + 24, 0xF0000000); },
         "member \"a.txt\": it would take 3840 MiB"},
    };
    for (const auto& c : cases) {
        Layout damaged = c.base;
        c.damage(damaged);
        const QString archive = path(QString::fromLatin1(c.name) + ".vor");
        writeBytes(archive, damaged.bytes);
        const std::string message = errorOf(archive);
        EXPECT_NE(message.find(QDir::toNativeSeparators(archive).toStdString() + ":"),
                  std::string::npos)
            << c.name << ": " << message;
        EXPECT_NE(message.find(c.problem), std::string::npos) << c.name << ": " << message;
    }
}

// The reader's English stays with the reader; the player reads the archive's
// full path and its fault in the launcher's language.
TEST_F(ArchiveMembersTest, TheReadersErrorsSpeakTheProcesssLanguage)
{
    const QString good = path("good.vor");
    writeZip(good, {{"a.txt", "text", false}});
    Layout method = layoutOf(good);
    put16(method.bytes, method.directory + 10, 12);
    writeBytes(path("bzip2.vor"), method.bytes);
    writeBytes(path("plain.vor"), "plain text, not an archive");
    const ProcessLanguage german("de");
    const QString folder = QDir::current().relativeFilePath(m_folder.path());
    const struct {
        QString archive; // as the launcher names it, relative to its folder
        const char* said;
    } cases[] = {
        {folder + "/plain.vor", ": kein ZIP-Archiv."},
        {folder + "/bzip2.vor",
         ": Datei \"a.txt\": sie ist mit Methode 12 komprimiert, die der Launcher nicht lesen "
         "kann."},
        {folder + "/missing.vor", ": die Datei existiert nicht."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QString::fromStdString(errorOf(c.archive)),
                  shownPath(c.archive) + QString::fromUtf8(c.said));
    }
    EXPECT_EQ(QString::fromStdString(errorOf("")),
              "Ein Archiv ohne Namen kann nicht gelesen werden.");
}

TEST_F(ArchiveMembersTest, TheStartOfAMemberIsItsFirstBytesAndIsRefusedAsTheWholeIs)
{
    // Bytes that deflate poorly, so that the start lies in the first of
    // several chunks of compressed data.
    QByteArray text;
    for (int i = 0; i < 100000; ++i)
        text.append(char((i * 7919) >> 3 ^ i));
    const QString archive = path("start.vor");
    for (const bool deflate : {true, false}) {
        writeZip(archive, {{"a.bin", text, deflate}});
        for (const qsizetype length : {qsizetype(0), qsizetype(33), qsizetype(40000),
                                       text.size() - 1, text.size(), text.size() + 1}) {
            EXPECT_EQ(readMemberStart(archive, "a.bin", std::uint64_t(length)), text.left(length))
                << "deflate " << deflate << ", " << length << " bytes";
        }
        EXPECT_EQ(readMemberStart(archive, "A.BIN", 10), std::nullopt);
        try {
            readMemberStart(archive, "a.bin", 10, std::uint64_t(text.size()) - 1);
            ADD_FAILURE() << "read over the limit, deflate " << deflate;
        } catch (const LauncherError& error) {
            EXPECT_NE(std::string(error.what()).find("member \"a.bin\": it would take"),
                      std::string::npos)
                << error.what();
        }
    }

    // Compressed data that ends before the start asked for is damaged; a
    // start as long as the member is read and checked as the whole is.
    writeZip(archive, {{"a.bin", text}});
    Layout cut = layoutOf(archive);
    put32(cut.bytes, cut.directory + 20, 100); // its compressed size
    writeBytes(archive, cut.bytes);
    const struct {
        std::uint64_t length;
        const char* problem;
    } damaged[] = {{50000, "its compressed data is damaged"},
                   {std::uint64_t(text.size()), "its compressed data is damaged"}};
    for (const auto& c : damaged) {
        try {
            readMemberStart(archive, "a.bin", c.length);
            ADD_FAILURE() << "read " << c.length << " bytes of a cut member";
        } catch (const LauncherError& error) {
            EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos) << error.what();
        }
    }
}

// The end record is looked for in a short tail first: a comment after it,
// a ZIP64 locator before it or a directory longer than that tail send the
// reader further back.
TEST_F(ArchiveMembersTest, ArchivesAreReadWhateverTheCommentAfterTheirDirectory)
{
    const QString archive = path("commented.vor");
    QList<ZipMember> many{{"a.txt", "alpha"}};
    for (int i = 0; i < 2000; ++i)
        many.append({QByteArray("filler/") + QByteArray::number(i) + ".txt", "x"});
    const struct {
        const char* layout;
        std::function<void()> write;
    } layouts[] = {
        {"two members",
         [&] {
             writeZip(archive, {{"a.txt", "alpha"}, {"b.txt", "beta"}});
         }},
        {"a directory of over 64 KiB",
         [&] {
             writeZip(archive, many);
         }},
        {"a directory of a few KiB",
         [&] {
             writeZip(archive, many.mid(0, 60));
         }},
    };
    for (const auto& layout : layouts) {
        for (const quint16 commentLength : archiveCommentLengths) {
            layout.write();
            addArchiveComment(archive, commentLength);
            EXPECT_EQ(readMember(archive, "a.txt"), "alpha")
                << layout.layout << ", a comment of " << commentLength << " bytes";
        }
    }
}

TEST_F(ArchiveMembersTest, ADirectoryLargerThanTheMemoryLimitIsRefused)
{
    // A sparse file whose end record declares a directory just over the limit.
    const QString archive = path("huge.vor");
    const auto directorySize = quint32(ZipArchive::maximumMemberSize + 1);
    QByteArray endRecord(22, '\0');
    put32(endRecord, 0, 0x06054b50);
    put16(endRecord, 8, 1);
    put16(endRecord, 10, 1);
    put32(endRecord, 12, directorySize);
    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(directorySize) &&
                file.seek(directorySize) && file.write(endRecord) == endRecord.size());
    file.close();
    EXPECT_EQ(errorOf(archive),
              QDir::toNativeSeparators(archive).toStdString() +
                  ": its directory would take 256 MiB of memory, more than the launcher reads.");
}

TEST_F(ArchiveMembersTest, ArchivesThatCannotBeOpenedAreErrors)
{
    QDir(m_folder.path()).mkdir("folder.vor");
    EXPECT_NE(errorOf(path("missing.vor")).find("missing.vor: the file does not exist"),
              std::string::npos);
    EXPECT_NE(errorOf(path("folder.vor")).find("folder.vor: this is a folder"), std::string::npos);
    EXPECT_NE(errorOf("").find("without a name"), std::string::npos);
    writeBytes(path("empty.vor"), "");
    EXPECT_NE(errorOf(path("empty.vor")).find("not a ZIP archive"), std::string::npos);
}

TEST_F(ArchiveMembersTest, AMemberLargerThanTheCallersLimitIsAnErrorAndNotRead)
{
    const QString archive = path("limit.vor");
    const QByteArray text = QByteArray("Vorthane ").repeated(100);
    for (const bool deflate : {true, false}) {
        writeZip(archive, {{"a.txt", text, deflate}});
        EXPECT_EQ(readMember(archive, "a.txt", std::uint64_t(text.size())), text) << deflate;
        try {
            readMember(archive, "a.txt", std::uint64_t(text.size()) - 1);
            ADD_FAILURE() << "read over the limit, deflate " << deflate;
        } catch (const LauncherError& error) {
            EXPECT_NE(std::string(error.what()).find("member \"a.txt\": it would take"),
                      std::string::npos)
                << error.what();
        }
    }
}

TEST_F(ArchiveMembersTest, ADeflatedMemberPaddedBeyondTheCallersLimitIsNotRead)
{
    // A valid deflate stream: empty stored blocks, then the text in a final
    // one. It inflates to no more than the limit, yet its bytes are more than
    // any compressor makes of that many.
    const QByteArray text = QByteArray("Vorthane ").repeated(100);
    QByteArray packed = QByteArray("\x00\x00\x00\xFF\xFF", 5).repeated(100);
    QByteArray last(5, '\0');
    last[0] = 1;
    put16(last, 1, quint16(text.size()));
    put16(last, 3, quint16(~text.size()));
    packed += last + text;
    const QByteArray name = "a.txt";
    const auto crc =
        quint32(crc32(0, reinterpret_cast<const Bytef*>(text.constData()), uInt(text.size())));

    QByteArray local(30, '\0');
    put32(local, 0, 0x04034b50);
    put16(local, 4, 20);
    put16(local, 8, 8);
    put32(local, 14, crc);
    put32(local, 18, quint32(packed.size()));
    put32(local, 22, quint32(text.size()));
    put16(local, 26, quint16(name.size()));
    // The directory entry repeats the local header's fields from "version
    // needed" to the extra field's length, after its own "version made by".
    QByteArray central(46, '\0');
    put32(central, 0, 0x02014b50);
    put16(central, 4, 20);
    central.replace(6, 26, local.mid(4, 26));
    const QByteArray body = local + name + packed;
    QByteArray end(22, '\0');
    put32(end, 0, 0x06054b50);
    put16(end, 8, 1);
    put16(end, 10, 1);
    put32(end, 12, quint32(central.size() + name.size()));
    put32(end, 16, quint32(body.size()));
    const QString archive = path("padded.vor");
    writeBytes(archive, body + central + name + end);

    ASSERT_EQ(readMember(archive, "a.txt"), text);
    try {
        readMember(archive, "a.txt", std::uint64_t(text.size()));
        ADD_FAILURE() << "read a member padded beyond the limit";
    } catch (const LauncherError& error) {
        EXPECT_NE(std::string(error.what()).find("member \"a.txt\": it would take"),
                  std::string::npos)
            << error.what();
    }
}

} // namespace
