#include "zip/archive_error.h"

namespace {

std::string filled(std::string_view problem, const std::vector<std::string>& values)
{
    std::string text;
    std::size_t next = 0;
    for (std::size_t at = 0; at < problem.size(); ++at) {
        if (problem[at] == '%' && at + 1 < problem.size() &&
            (problem[at + 1] == 'd' || problem[at + 1] == 's') && next < values.size()) {
            text += values[next++];
            ++at;
        } else {
            text += problem[at];
        }
    }
    return text;
}

std::string message(const std::string& fileName, const std::string& member, const char* problem,
                    const std::vector<std::string>& values)
{
    // The one problem that has no archive to name is a sentence of its own.
    if (fileName.empty())
        return filled(problem, values);
    std::string text = fileName + ": ";
    if (!member.empty())
        text += "member \"" + member + "\": ";
    return text + filled(problem, values) + ".";
}

} // namespace

ArchiveError::ArchiveError(std::string fileName, std::string member, const char* problem,
                           std::vector<std::string> values)
    : std::runtime_error(message(fileName, member, problem, values))
    , m_fileName(std::move(fileName))
    , m_member(std::move(member))
    , m_problem(problem)
    , m_values(std::move(values))
{}

void throwArchiveError(const std::string& fileName, const char* problem,
                       std::vector<std::string> values)
{
    throw ArchiveError(fileName, {}, problem, std::move(values));
}
