#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// A file read as it grows, or a named pipe read as writers come and go,
// without ever waiting: each call returns what has arrived since the last,
// up to a limit.
class FeedFile {
public:
    explicit FeedFile(const QString& path);
    ~FeedFile();
    FeedFile(const FeedFile&) = delete;
    FeedFile& operator=(const FeedFile&) = delete;

    // False when the file could not be opened; error() says why.
    bool isOpen() const { return m_handle != closed; }
    QString error() const { return m_error; }

    QByteArray readAvailable(qint64 limit);

private:
    static constexpr qintptr closed = -1;

    // Up to `size` bytes into `buffer`; 0 when nothing has arrived.
    qint64 readSome(char* buffer, qint64 size);

    QString m_error;
    qintptr m_handle = closed; // a descriptor or a Windows handle
};
