#include "core/addons/file_replacement.h"

#include <QFile>

#include <cerrno>
#include <cstdio>

std::optional<QString> moveOver(const QString& source, const QString& target)
{
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
    if (std::rename(from.constData(), to.constData()) != 0)
        return qt_error_string(errno);
    return std::nullopt;
}
