#include "gui/controller/controller_source.h"

#include "gui/controller/virtual_controller.h"

#include <QtDebug>

#include <SDL.h>

namespace {

std::optional<ControllerButton> buttonOf(Uint8 sdlButton)
{
    const char* name =
        SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(sdlButton));
    return name ? controllerButtonFromName(name) : std::nullopt;
}

std::optional<ControllerAxis> axisOf(Uint8 sdlAxis)
{
    const char* name =
        SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(sdlAxis));
    return name ? controllerAxisFromName(name) : std::nullopt;
}

} // namespace

ControllerSource::ControllerSource(QObject* parent)
    : QObject(parent)
{
    if (!m_sdl.isReady()) {
        qWarning().noquote() << "Game controllers are not available:" << m_sdl.error();
        return;
    }
    const QString virtualControllerFile = qEnvironmentVariable("VORTHANE_VIRTUAL_CONTROLLER");
    if (!virtualControllerFile.isEmpty())
        m_virtualController = std::make_unique<VirtualController>(virtualControllerFile);
    connect(&m_pollTimer, &QTimer::timeout, this, &ControllerSource::poll);
    m_pollTimer.start(idlePollIntervalMs);
}

ControllerSource::~ControllerSource()
{
    // Before the virtual controller detaches and SDL shuts down.
    for (const auto& [id, controller] : m_controllers)
        SDL_GameControllerClose(controller);
}

bool ControllerSource::hasSymbolButtons(int controller) const
{
    const auto found = m_controllers.find(controller);
    if (found == m_controllers.end())
        return false;
    switch (SDL_GameControllerGetType(found->second)) {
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
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || m_controllers.contains(id))
        return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        qWarning().noquote() << "A game controller could not be opened:"
                             << QString::fromUtf8(SDL_GetError());
        return;
    }
    m_controllers.emplace(id, controller);
    const char* name = SDL_GameControllerName(controller);
    emit connected(id, name ? QString::fromUtf8(name) : QString());
}

void ControllerSource::close(int controller)
{
    const auto found = m_controllers.find(controller);
    if (found == m_controllers.end())
        return;
    SDL_GameControllerClose(found->second);
    m_controllers.erase(found);
    emit disconnected(controller);
}

void ControllerSource::poll()
{
    // SDL announces the controllers present at start as added ones too.
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) {
        switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            open(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            close(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (!m_controllers.contains(event.cbutton.which))
                break;
            if (const auto button = buttonOf(event.cbutton.button))
                emit input(event.cbutton.which, event.type == SDL_CONTROLLERBUTTONDOWN
                                                    ? ControllerInput::press(*button)
                                                    : ControllerInput::release(*button));
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (!m_controllers.contains(event.caxis.which))
                break;
            if (const auto axis = axisOf(event.caxis.axis))
                emit input(event.caxis.which, ControllerInput::motion(*axis, event.caxis.value));
            break;
        default:
            break;
        }
    }
    const int interval = m_controllers.empty() ? idlePollIntervalMs : pollIntervalMs;
    if (m_pollTimer.interval() != interval)
        m_pollTimer.setInterval(interval);
}
