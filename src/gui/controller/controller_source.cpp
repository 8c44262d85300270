/*
 * Drains SDL's event queue on a timer and passes it on as Qt signals. A device event opens or
 * closes a controller and updates the map from instance id to handle; button and axis events go
 * out only for ids in that map. Starting brings up SDL first, then the optional virtual
 * controller, then the timer, so polling can rely on a working SDL.
 */
#include "gui/controller/controller_source.h"

#include "gui/controller/sdl_library.h"
#include "gui/controller/virtual_controller.h"

#include <QtDebug>

namespace {

std::optional<ControllerButton> buttonOf(const SdlLibrary& sdl, Uint8 sdlButton)
{
    // Matching by name keeps the launcher's enum independent of the order of SDL's; a button SDL
    // has no name for is dropped.
    const char* name =
        sdl.GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(sdlButton));
    return name ? controllerButtonFromName(name) : std::nullopt;
}

std::optional<ControllerAxis> axisOf(const SdlLibrary& sdl, Uint8 sdlAxis)
{
    const char* name =
        sdl.GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(sdlAxis));
    return name ? controllerAxisFromName(name) : std::nullopt;
}

} // namespace

ControllerSource::ControllerSource(QObject* parent)
    : QObject(parent)
    , m_virtualControllerFile(qEnvironmentVariable("VORTHANE_VIRTUAL_CONTROLLER"))
{
    connect(&m_pollTimer, &QTimer::timeout, this, &ControllerSource::poll);
}

void ControllerSource::start()
{
    // Set even when SDL failed to start, so a failed start is not tried again.
    if (m_sdl)
        return;
    m_sdl.emplace();
    if (!m_sdl->isReady()) {
        qWarning().noquote() << "Game controllers are not available:" << m_sdl->error();
        return;
    }
    if (!m_virtualControllerFile.isEmpty())
        m_virtualController = std::make_unique<VirtualController>(m_virtualControllerFile);
    m_pollTimer.start(idlePollIntervalMs);
}

ControllerSource::~ControllerSource()
{
    // Before the virtual controller detaches and SDL shuts down.
    for (const auto& [id, controller] : m_controllers)
        m_sdl->sdl().GameControllerClose(controller);
}

bool ControllerSource::hasSymbolButtons(int controller) const
{
    // A controller in the map proves that SDL runs, so m_sdl is used only after the lookup
    // succeeds.
    const auto found = m_controllers.find(controller);
    if (found == m_controllers.end())
        return false;
    switch (m_sdl->sdl().GameControllerGetType(found->second)) {
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5:
        return true;
    default:
        return false;
    }
}

void ControllerSource::open(int deviceIndex)
{
    const SdlLibrary& sdl = m_sdl->sdl();
    const SDL_JoystickID id = sdl.JoystickGetDeviceInstanceID(deviceIndex);
    // SDL gives a negative id for an index that is no longer valid. A controller announced twice
    // must not be opened twice, since SDL counts the openings and the map closes it once.
    if (id < 0 || m_controllers.contains(id))
        return;
    SDL_GameController* controller = sdl.GameControllerOpen(deviceIndex);
    if (!controller) {
        qWarning().noquote() << "A game controller could not be opened:"
                             << QString::fromUtf8(sdl.GetError());
        return;
    }
    // Entered before the signal, so that a slot on connected can already ask hasSymbolButtons
    // about this controller.
    m_controllers.emplace(id, controller);
    const char* name = sdl.GameControllerName(controller);
    emit connected(id, name ? QString::fromUtf8(name) : QString());
}

void ControllerSource::close(int controller)
{
    const auto found = m_controllers.find(controller);
    if (found == m_controllers.end())
        return;
    m_sdl->sdl().GameControllerClose(found->second);
    m_controllers.erase(found);
    emit disconnected(controller);
}

void ControllerSource::poll()
{
    // SDL announces the controllers present at start as added ones too.
    const SdlLibrary& sdl = m_sdl->sdl();
    SDL_Event event;
    while (sdl.PollEvent(&event) == 1) {
        switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // An added event carries a device index, whereas a removed one carries the instance
            // id, which is the map's key.
            open(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            close(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Receivers get no input from a controller before its connected signal or after its
            // disconnected one.
            if (!m_controllers.contains(event.cbutton.which))
                break;
            if (const auto button = buttonOf(sdl, event.cbutton.button))
                emit input(event.cbutton.which, event.type == SDL_CONTROLLERBUTTONDOWN
                                                    ? ControllerInput::press(*button)
                                                    : ControllerInput::release(*button));
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (!m_controllers.contains(event.caxis.which))
                break;
            if (const auto axis = axisOf(sdl, event.caxis.axis))
                emit input(event.caxis.which, ControllerInput::motion(*axis, event.caxis.value));
            break;
        default:
            break;
        }
    }
    const int interval = m_controllers.empty() ? idlePollIntervalMs : pollIntervalMs;
    // Setting the interval of a running timer restarts its wait, so it is set only when it
    // changes.
    if (m_pollTimer.interval() != interval)
        m_pollTimer.setInterval(interval);
}
