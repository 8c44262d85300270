#pragma once

#include <QByteArray>
#include <QString>

// A file read as it grows, or a named pipe read as writers come and go,
// without ever waiting: each call returns what has arrived since the last.
class FeedFile {
public:
    explicit FeedFile(const QString& path);
    ~FeedFile();
    FeedFile(const FeedFile&) = delete;
    FeedFile& operator=(const FeedFile&) = delete;

    // False when the file could not be opened; error() says why.
    bool isOpen() const { return m_descriptor >= 0; }
    QString error() const { return m_error; }

    QByteArray readAvailable();

private:
    QString m_error;
    int m_descriptor = -1;
};
