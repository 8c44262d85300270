#include "gui/controller/sdl_library.h"

#include <QLibrary>

#include <optional>
#include <type_traits>

namespace {

struct LoadedSdl {
    std::optional<SdlLibrary> functions;
    QString error;
};

LoadedSdl load()
{
#ifdef Q_OS_WIN
    QLibrary library(QStringLiteral("SDL2"));
#else
    // By its file name: asked for "SDL2-2.0" version 0, QLibrary tries other
    // names after it and reports the last one missing, not why the file found
    // (damaged, a folder) failed.
    QLibrary library(QStringLiteral("libSDL2-2.0.so.0"));
#endif
    // Loaded, SDL stays loaded when `library` goes: only unload() would
    // take it away, from under SDL's own threads.
    if (!library.load())
        return {std::nullopt, library.errorString()};
    SdlLibrary functions;
    QString missing;
    const auto resolve = [&](auto& function, const char* name) {
        function =
            reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
        if (!function && missing.isEmpty())
            missing = QString::fromLatin1(name);
    };
#define VORTHANE_SDL_RESOLVE(name) resolve(functions.name, "SDL_" #name);
    VORTHANE_SDL_FUNCTIONS(VORTHANE_SDL_RESOLVE)
#undef VORTHANE_SDL_RESOLVE
    if (!missing.isEmpty())
        return {std::nullopt, QStringLiteral("%1 lacks %2").arg(library.fileName(), missing)};
    return {functions, QString()};
}

} // namespace

SdlLoading loadSdlLibrary()
{
    static const LoadedSdl loaded = load();
    return {loaded.functions ? &*loaded.functions : nullptr, loaded.error};
}
