/*
 * Reads a feed through one FeedFile while the test writes to the same path, as a growing file and,
 * outside Windows, as a named pipe. Each read gives the bytes not yet taken, up to the limit
 * passed, or nothing when none are waiting. A path that cannot serve as a feed leaves the object
 * closed with an error text.
 */
#include "gui/controller/feed_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace {

// A failed ASSERT in here leaves only this helper; the calling test runs on.
void append(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

TEST(FeedFile, AGrowingFileIsReadOnwardFromWhereItStopped)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("feed"));
    append(path, "ab");
    FeedFile feed(path);
    ASSERT_TRUE(feed.isOpen()) << feed.error().toStdString();
    EXPECT_EQ(feed.readAvailable(100), "ab");
    EXPECT_EQ(feed.readAvailable(100), "");
    append(path, "cd\n");
    EXPECT_EQ(feed.readAvailable(100), "cd\n");
    // At most the limit at a time; the rest comes next.
    append(path, QByteArray(10'000, 'x'));
    EXPECT_EQ(feed.readAvailable(4097).size(), 4097);
    // The 5,903 bytes left of the 10,000, although this limit would allow far more.
    EXPECT_EQ(feed.readAvailable(100'000).size(), 10'000 - 4097);
}

TEST(FeedFile, AMissingFileSaysWhy)
{
    QTemporaryDir folder;
    FeedFile feed(folder.filePath(QStringLiteral("missing")));
    EXPECT_FALSE(feed.isOpen());
    EXPECT_FALSE(feed.error().isEmpty());
    EXPECT_EQ(feed.readAvailable(100), "");
}

// A folder opens for reading on Linux and then reads as nothing for ever.
TEST(FeedFile, AFolderIsNoFeedAndSaysSo)
{
    QTemporaryDir folder;
    FeedFile feed(folder.path());
    EXPECT_FALSE(feed.isOpen());
    EXPECT_FALSE(feed.error().isEmpty());
}

#ifndef Q_OS_WIN
TEST(FeedFile, APipeIsReadAsWritersComeAndGoWithoutWaitingForOne)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    FeedFile feed(path); // no writer yet: opening must not wait
    ASSERT_TRUE(feed.isOpen()) << feed.error().toStdString();
    EXPECT_EQ(feed.readAvailable(100), "");
    // The second round brings a new writer to the same feed: the first one's end must not have
    // ended the reading.
    for (const QByteArray& lines : {QByteArray("press a\n"), QByteArray("release a\n")}) {
        QFile writer(path);
        // Unbuffered, so that the bytes are in the pipe before the read below.
        ASSERT_TRUE(writer.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        EXPECT_EQ(feed.readAvailable(100), ""); // a writer, nothing written yet
        ASSERT_EQ(writer.write(lines), lines.size());
        EXPECT_EQ(feed.readAvailable(100), lines);
        writer.close();
        EXPECT_EQ(feed.readAvailable(100), ""); // the writer gone
    }
}
#endif

} // namespace
