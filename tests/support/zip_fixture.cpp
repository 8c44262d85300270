#include "zip_fixture.h"

#include <QFile>
#include <QProcess>

#include <zip.h>

#include <stdexcept>

void writeZip(const QString& path, const QList<ZipMember>& members)
{
    int error = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("libzip cannot create " + path.toStdString());
    for (const ZipMember& member : members) {
        zip_source_t* source =
            zip_source_buffer(archive, member.content.constData(), member.content.size(), 0);
        const zip_int64_t index =
            zip_file_add(archive, member.name.constData(), source, ZIP_FL_ENC_RAW);
        if (index < 0)
            throw std::runtime_error("libzip cannot add " + member.name.toStdString());
        zip_set_file_compression(archive, zip_uint64_t(index),
                                 member.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    }
    if (zip_close(archive) != 0)
        throw std::runtime_error("libzip cannot write " + path.toStdString());
}

void writeZipWithPython(const QString& path, const QString& mode, const QList<ZipMember>& members,
                        int count)
{
    QByteArray input;
    for (const ZipMember& member : members)
        input += member.name.toHex() + ' ' + member.content.toHex() + ' ' +
                 (member.deflate ? "deflate" : "store") + '\n';
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral(MAKE_ZIP_SCRIPT), mode, path, QString::number(count)});
    python.write(input);
    python.closeWriteChannel();
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        throw std::runtime_error("make_zip.py failed: " +
                                 python.readAllStandardError().toStdString());
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

void addArchiveComment(const QString& path, quint16 length)
{
    QByteArray bytes = readBytes(path);
    bytes[bytes.size() - 2] = char(length & 0xFF);
    bytes[bytes.size() - 1] = char(length >> 8);
    writeBytes(path, bytes + QByteArray(length, 'c'));
}
