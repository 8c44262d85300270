#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Archives for tests, written by implementations other than the launcher's.

struct ZipMember {
    QByteArray name;
    QByteArray content;
    bool deflate = true;
};

// Written with libzip.
void writeZip(const QString& path, const QList<ZipMember>& members);

// Written by tests/support/make_zip.py: "descriptors" streams the archive
// through a pipe with Python's zipfile, so every member has a data
// descriptor; "zip64" marks every size and offset as 64-bit; "many" adds
// `count` small members to reach the 64-bit entry count.
void writeZipWithPython(const QString& path, const QString& mode, const QList<ZipMember>& members,
                        int count = 0);

QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

// Gives the archive, which has no comment yet, one of `length` bytes after
// its end record: the record's last field counts it.
void addArchiveComment(const QString& path, quint16 length);

// The lengths of comment that put an archive's end record anywhere from its
// last 1 KiB to the far end of the 64 KiB a reader searches.
inline constexpr quint16 archiveCommentLengths[] = {0, 990, 1000, 1002, 1010, 4000, 65535};
