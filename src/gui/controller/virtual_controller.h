#pragma once

#include "gui/controller/feed_file.h"
#include "gui/controller/sdl_controller_subsystem.h"

#include <QObject>
#include <QString>
#include <QTimer>

struct _SDL_GameController;

// A controller that SDL takes for a real one, driven by the lines of a file
// (a named pipe or a file that grows): "press a", "release a",
// "axis leftx -32768". What it does comes back through SDL's own events, so
// that tests and demonstrations take the path a real controller takes.
class VirtualController : public QObject {
    Q_OBJECT

public:
    static constexpr int readIntervalMs = 10;
    static constexpr qint64 maxReadBytes = 64 * 1024; // in one reading
    static constexpr qsizetype maxLineBytes = 1024;
    // Faulty lines reported with their reason; after them, one notice.
    static constexpr int maxReportedFaults = 20;

    explicit VirtualController(const QString& file, QObject* parent = nullptr);
    ~VirtualController() override;

    // False when SDL, the file or the attachment failed (already reported).
    bool isAttached() const { return m_controller != nullptr; }

private:
    void readLines();
    void apply(const QByteArray& line);
    void warn(const QString& reason);

    SdlControllerSubsystem m_sdl;
    QString m_file;
    FeedFile m_feed;
    QByteArray m_pending;
    bool m_skippingLongLine = false;
    int m_lineNumber = 0;
    int m_faults = 0;
    int m_instanceId = -1;
    _SDL_GameController* m_controller = nullptr;
    QTimer m_readTimer;
};
