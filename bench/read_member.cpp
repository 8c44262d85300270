// The launcher's ZIP reader as a whole process, the peer of `unzip -p`:
// writes the member of that exact name to standard output.
//
// Usage: read_member <archive> <member>

#include "zip/zip_archive.h"

#include <cstdio>
#include <exception>
#include <optional>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: read_member <archive> <member>\n");
        return 2;
    }
    try {
        const ZipArchive archive(argv[1]);
        std::optional<ZipArchive::Entry> member;
        archive.forEachEntry([&](const ZipArchive::Entry& entry) {
            if (!member && ZipArchive::nameEquals(entry, argv[2]))
                member = entry;
        });
        if (!member) {
            std::fprintf(stderr, "%s: no member \"%s\"\n", argv[1], argv[2]);
            return 1;
        }
        const std::string content = archive.read(*member);
        return std::fwrite(content.data(), 1, content.size(), stdout) == content.size() ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
