#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// A ZIP archive that cannot be read. The message is meant for the player,
// names the archive (and member) and is UTF-8; the core passes it on as its
// own error unchanged.
class ArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws "<fileName>: <problem>.": the one form of every message the reader
// gives, whichever platform file raised it.
[[noreturn]] void throwArchiveError(const std::string& fileName, std::string_view problem);
