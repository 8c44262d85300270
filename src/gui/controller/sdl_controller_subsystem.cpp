#include "gui/controller/sdl_controller_subsystem.h"

#include <SDL.h>

SdlControllerSubsystem::SdlControllerSubsystem()
{
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    m_ready = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!m_ready)
        m_error = QString::fromUtf8(SDL_GetError());
}

SdlControllerSubsystem::~SdlControllerSubsystem()
{
    if (!m_ready)
        return;
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    // The last user also frees what SDL keeps beyond its subsystems (the
    // hints, the libraries it loaded).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
}
