#include "zip/archive_error.h"

void throwArchiveError(const std::string& fileName, std::string_view problem)
{
    std::string message = fileName;
    message.append(": ").append(problem).append(".");
    throw ArchiveError(message);
}
