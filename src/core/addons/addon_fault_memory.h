#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// What the player has been told about the archives of the game folder that
// cannot be read. A scan finds the same broken download every time; it is
// news only once, and again once its file changed (replaced, grown, touched)
// or another file fails.
class AddonFaultMemory {
public:
    // The messages of `faults` the player has not yet seen for the files as
    // they are now. A fault names its archive by its full path; the faults of
    // this scan replace the remembered ones, so that an archive that reads
    // again and then fails once more is news again.
    QStringList unreported(const QStringList& faults);

private:
    QSet<QString> m_reported;
};
