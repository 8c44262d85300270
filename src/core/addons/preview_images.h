#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

// The members "preview/1.jpg" up to "preview/<count>.jpg" that the archive
// holds, in number order, gaps skipped, each read as readMember
// would. One pass over the directory, however large `count` is; members that
// cannot be read are skipped like missing ones.
QList<QByteArray> readPreviewImages(const QString& archiveName, std::int32_t count);
