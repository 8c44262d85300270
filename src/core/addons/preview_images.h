#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

// Reads the members "preview/1.jpg" up to "preview/<count>.jpg" that the
// archive holds, in number order, gaps skipped, each as readMember would. One
// pass over the directory, however large `count` is, tells `found` how many
// there are; then `take` gets each in turn, empty for one over
// pictureMemberLimit (never inflated) or that cannot be read, and returns
// false to stop there. An archive that cannot be read finds none.
void readPreviewImages(const QString& archiveName, std::int32_t count,
                       const std::function<void(qsizetype images)>& found,
                       const std::function<bool(std::optional<QByteArray> bytes)>& take);
