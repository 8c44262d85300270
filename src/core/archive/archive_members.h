#pragma once

#include "zip/zip_archive.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The archive of that name, opened for reading (see ZipArchive: its errors
// are ArchiveErrors).
ZipArchive openArchive(const QString& archiveName);

// The whole member, read into memory; empty when no entry has exactly that
// name. When several entries match it ignoring letter case, the last one is
// read. Errors of the archive are LauncherErrors naming it; a member larger
// than `maximumSize` is one, found before it is read.
std::optional<QByteArray> readMember(const QString& archiveName, const QString& memberName,
                                     std::uint64_t maximumSize = ZipArchive::maximumMemberSize);

// The member's first `length` bytes, as readMember() finds the member and
// refuses it (see ZipArchive::readStart).
std::optional<QByteArray>
readMemberStart(const QString& archiveName, const QString& memberName, std::uint64_t length,
                std::uint64_t maximumSize = ZipArchive::maximumMemberSize);

// The member as text lines (see decodeMemberText and splitTextLines).
std::optional<QStringList> readMemberLines(const QString& archiveName, const QString& memberName);

// A byte-order mark selects UTF-8, UTF-16 LE or BE and is removed; without
// one the bytes are UTF-8.
QString decodeMemberText(const QByteArray& bytes);
