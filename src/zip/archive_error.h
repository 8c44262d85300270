#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// What the reader can find wrong, in English: each names what is wrong with
// an archive (or a member of it), to follow the archive's name. "%d" and "%s"
// stand for the error's values, in turn. The launcher translates them; these
// are also the English defaults of its texts.
namespace archiveProblem {
inline constexpr char noName[] = "An archive without a name cannot be read.";
inline constexpr char notZip[] = "not a ZIP archive";
inline constexpr char folder[] = "this is a folder, not a ZIP archive";
inline constexpr char notRegular[] =
    "this is not a regular file (a pipe or a device), not a ZIP archive";
inline constexpr char missing[] = "the file does not exist";
inline constexpr char cannotOpen[] = "the file cannot be opened (%s)";
inline constexpr char cannotRead[] = "the file cannot be read (%s)";
inline constexpr char endedEarly[] = "the file cannot be read (it ended early)";
inline constexpr char directoryDamaged[] = "the archive's directory is damaged";
inline constexpr char directoryTooLarge[] =
    "its directory would take %d MiB of memory, more than the launcher reads";
inline constexpr char headerDamaged[] = "its header is damaged";
inline constexpr char encrypted[] = "it is encrypted, which the launcher cannot read";
inline constexpr char method[] = "it is compressed with method %d, which the launcher cannot read";
inline constexpr char memberTooLarge[] =
    "it would take %d MiB of memory, more than the launcher reads";
inline constexpr char beyondEnd[] = "it reaches beyond the end of the file";
inline constexpr char storedSizeDamaged[] = "its stored size is damaged";
inline constexpr char cannotDecompress[] = "it cannot be decompressed";
inline constexpr char dataDamaged[] = "its compressed data is damaged";
inline constexpr char contentDamaged[] = "its content is damaged (CRC mismatch)";
} // namespace archiveProblem

// A ZIP archive that cannot be read. The message is meant for the player,
// names the archive (and member) and is UTF-8: "<fileName>: <problem>." or
// "<fileName>: member "<name>": <problem>."; its parts stay apart, so that
// the launcher can say it in the player's language.
class ArchiveError : public std::runtime_error {
public:
    // `problem` is one of archiveProblem's; `values` fill its placeholders.
    ArchiveError(std::string fileName, std::string member, const char* problem,
                 std::vector<std::string> values = {});

    const std::string& fileName() const { return m_fileName; }
    // Empty when the archive itself is at fault.
    const std::string& member() const { return m_member; }
    const char* problem() const { return m_problem; }
    const std::vector<std::string>& values() const { return m_values; }

private:
    std::string m_fileName;
    std::string m_member;
    const char* m_problem;
    std::vector<std::string> m_values;
};

// Throws the error of the archive itself, whichever platform file found it.
[[noreturn]] void throwArchiveError(const std::string& fileName, const char* problem,
                                    std::vector<std::string> values = {});
