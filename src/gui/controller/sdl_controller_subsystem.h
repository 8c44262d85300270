#pragma once

#include <QString>

struct SdlLibrary;

// Holds SDL's game-controller subsystem (with the joystick and event
// subsystems it needs) for as long as it lives: no window or video of SDL's,
// no hold on the program's signals, and controller events even while another
// program's window has the focus, since the launcher's window is not SDL's.
// SDL counts its users, so several holders share one set-up.
class SdlControllerSubsystem {
public:
    SdlControllerSubsystem();
    ~SdlControllerSubsystem();
    SdlControllerSubsystem(const SdlControllerSubsystem&) = delete;
    SdlControllerSubsystem& operator=(const SdlControllerSubsystem&) = delete;

    // False when SDL could not be loaded or could not start; error() says why.
    bool isReady() const { return m_ready; }
    QString error() const { return m_error; }

    // SDL's functions; only while ready.
    const SdlLibrary& sdl() const { return *m_sdl; }

private:
    const SdlLibrary* m_sdl = nullptr;
    QString m_error;
    bool m_ready = false;
};
