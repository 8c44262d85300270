#include "gui/controller/sdl_controller_subsystem.h"

#include "gui/controller/sdl_library.h"

SdlControllerSubsystem::SdlControllerSubsystem()
{
    const SdlLoading loading = loadSdlLibrary();
    m_sdl = loading.library;
    if (!m_sdl) {
        m_error = loading.error;
        return;
    }
    m_sdl->SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // SDL would take Ctrl+C and SIGTERM for a quit event of its own, which
    // the launcher does not read: it would no longer end on either.
    m_sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    m_ready = m_sdl->InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!m_ready)
        m_error = QString::fromUtf8(m_sdl->GetError());
}

SdlControllerSubsystem::~SdlControllerSubsystem()
{
    if (!m_ready)
        return;
    m_sdl->QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    // The last user also frees what SDL keeps beyond its subsystems (the
    // hints, the libraries it loaded).
    if (m_sdl->WasInit(SDL_INIT_EVERYTHING) == 0)
        m_sdl->Quit();
}
