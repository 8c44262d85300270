#pragma once

#include <QString>

#include <SDL.h>

// Every function of SDL's that the launcher calls.
#define VORTHANE_SDL_FUNCTIONS(FUNCTION)                                                           \
    FUNCTION(GameControllerClose)                                                                  \
    FUNCTION(GameControllerGetAxisFromString)                                                      \
    FUNCTION(GameControllerGetBindForButton)                                                       \
    FUNCTION(GameControllerGetButtonFromString)                                                    \
    FUNCTION(GameControllerGetJoystick)                                                            \
    FUNCTION(GameControllerGetStringForAxis)                                                       \
    FUNCTION(GameControllerGetStringForButton)                                                     \
    FUNCTION(GameControllerGetType)                                                                \
    FUNCTION(GameControllerName)                                                                   \
    FUNCTION(GameControllerOpen)                                                                   \
    FUNCTION(GetError)                                                                             \
    FUNCTION(InitSubSystem)                                                                        \
    FUNCTION(JoystickAttachVirtualEx)                                                              \
    FUNCTION(JoystickDetachVirtual)                                                                \
    FUNCTION(JoystickGetDeviceInstanceID)                                                          \
    FUNCTION(JoystickSetVirtualAxis)                                                               \
    FUNCTION(JoystickSetVirtualButton)                                                             \
    FUNCTION(JoystickUpdate)                                                                       \
    FUNCTION(NumJoysticks)                                                                         \
    FUNCTION(PollEvent)                                                                            \
    FUNCTION(Quit)                                                                                 \
    FUNCTION(QuitSubSystem)                                                                        \
    FUNCTION(SetHint)                                                                              \
    FUNCTION(WasInit)

// SDL, loaded when the controllers are first read rather than with the
// program: the library and the many it links would otherwise delay the first
// window by milliseconds. `sdl.GameControllerOpen` is SDL_GameControllerOpen.
struct SdlLibrary {
#define VORTHANE_SDL_POINTER(name) decltype(&SDL_##name) name = nullptr;
    VORTHANE_SDL_FUNCTIONS(VORTHANE_SDL_POINTER)
#undef VORTHANE_SDL_POINTER
};

// SDL as the first call loaded it, kept loaded: its functions, or null when
// it could not be loaded or lacks one, and then why.
struct SdlLoading {
    const SdlLibrary* library = nullptr;
    QString error;
};
SdlLoading loadSdlLibrary();
