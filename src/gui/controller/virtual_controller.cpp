/*
 * Attaches a virtual joystick to SDL and sets its state from text lines that a timer reads from
 * the feed. The constructor's steps build on each other: SDL, the file, the attachment, released
 * triggers and last the timer, so after a failure no line is ever read. Each tick adds the new
 * bytes to the unfinished line kept from earlier ticks, cuts off the complete lines and applies
 * them in order. Faulty lines are skipped and reported up to a limit, and reading goes on.
 */
#include "gui/controller/virtual_controller.h"

#include "core/controller/virtual_controller_line.h"
#include "gui/controller/sdl_library.h"

#include <QtDebug>

#include <string>
#include <string_view>

namespace {

// Every button and axis of the standard layout, in SDL's order, so that the
// joystick's button n is the controller's button n.
int attach(const SdlLibrary& sdl)
{
    SDL_VirtualJoystickDesc description{};
    description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    description.naxes = SDL_CONTROLLER_AXIS_MAX;
    description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // One set bit for each button, from bit 0 up; likewise for the axes below, where six axes give
    // 63.
    description.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    description.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    description.name = "Vorthane virtual controller";
    return sdl.JoystickAttachVirtualEx(&description);
}

// SDL reads the virtual joystick's trigger axes over the whole range, a
// released trigger at -32768, and reports them as 0..32767.
Sint16 joystickAxisValue(SDL_GameControllerAxis axis, Sint16 value)
{
    if (axis != SDL_CONTROLLER_AXIS_TRIGGERLEFT && axis != SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
        return value;
    // Stretches 0..32767 over the joystick's range: 0 becomes -32767, 16384 becomes 1 and 32767
    // stays as it is. The sum is done in int, as twice the value would not fit in 16 bits.
    return static_cast<Sint16>(2 * value - SDL_JOYSTICK_AXIS_MAX);
}

// Device indexes shift when other joysticks come and go, while the instance id stays, so the index
// is looked up at the moment it is needed. Gives -1 once the joystick is gone.
int deviceIndexOf(const SdlLibrary& sdl, SDL_JoystickID id)
{
    for (int index = 0; index < sdl.NumJoysticks(); ++index) {
        if (sdl.JoystickGetDeviceInstanceID(index) == id)
            return index;
    }
    return -1;
}

} // namespace

VirtualController::VirtualController(const QString& file, QObject* parent)
    : QObject(parent)
    , m_file(file)
    , m_feed(file)
{
    if (!m_sdl.isReady()) {
        qWarning().noquote() << "The virtual controller needs SDL:" << m_sdl.error();
        return;
    }
    if (!m_feed.isOpen()) {
        qWarning().noquote() << "The virtual controller's file" << file
                             << "cannot be read:" << m_feed.error();
        return;
    }
    const SdlLibrary& sdl = m_sdl.sdl();
    const int deviceIndex = attach(sdl);
    if (deviceIndex >= 0) {
        // Kept apart from the opened controller, so that the destructor can detach the joystick
        // even when opening it failed.
        m_instanceId = sdl.JoystickGetDeviceInstanceID(deviceIndex);
        m_controller = sdl.GameControllerOpen(deviceIndex);
    }
    if (!m_controller) {
        qWarning().noquote() << "The virtual controller could not be attached:"
                             << QString::fromUtf8(sdl.GetError());
        return;
    }
    // A joystick's axes start at 0, which SDL reads as a trigger half pulled.
    SDL_Joystick* joystick = sdl.GameControllerGetJoystick(m_controller);
    for (const SDL_GameControllerAxis trigger :
         {SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT})
        sdl.JoystickSetVirtualAxis(joystick, trigger, joystickAxisValue(trigger, 0));
    sdl.JoystickUpdate();
    connect(&m_readTimer, &QTimer::timeout, this, &VirtualController::readLines);
    m_readTimer.start(readIntervalMs);
}

VirtualController::~VirtualController()
{
    // Without a ready SDL nothing was attached, and its functions may not be there to call.
    if (!m_sdl.isReady())
        return;
    const SdlLibrary& sdl = m_sdl.sdl();
    if (m_controller)
        sdl.GameControllerClose(m_controller);
    if (m_instanceId >= 0) {
        const int deviceIndex = deviceIndexOf(sdl, m_instanceId);
        if (deviceIndex >= 0)
            sdl.JoystickDetachVirtual(deviceIndex);
    }
}

void VirtualController::readLines()
{
    // A read may end inside a line: "pre" waits here until a later read brings "ss a" and the
    // newline.
    m_pending += m_feed.readAvailable(maxReadBytes);
    const QString tooLong = QStringLiteral("longer than %1 bytes, left out").arg(maxLineBytes);
    qsizetype end = 0;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 1);
        // This newline ends a line that was already counted and reported when skipping began, so
        // its tail is dropped without raising the line number again.
        if (m_skippingLongLine) {
            m_skippingLongLine = false;
            continue;
        }
        ++m_lineNumber;
        // Too long also when it came whole in one reading.
        if (line.size() > maxLineBytes)
            warn(tooLong);
        else
            apply(line);
    }
    // A file that holds no lines (a picture, say) must not pile up in memory.
    if (m_pending.size() > maxLineBytes) {
        // A 3000-byte line arriving over several ticks is counted and reported at the first
        // overflow only; later pieces are cleared in silence until its newline comes.
        if (!m_skippingLongLine) {
            ++m_lineNumber;
            warn(tooLong);
        }
        m_skippingLongLine = true;
        m_pending.clear();
    }
}

void VirtualController::warn(const QString& reason)
{
    ++m_faults;
    // With a limit of 20, faults 1 to 20 are logged with their reason, the 21st brings the closing
    // notice, and from the 22nd on nothing is logged.
    if (m_faults > maxReportedFaults + 1)
        return;
    const QString place = QStringLiteral("%1, line %2:").arg(m_file, QString::number(m_lineNumber));
    if (m_faults > maxReportedFaults)
        qWarning().noquote() << place << "further faulty lines are left out without a word";
    else
        qWarning().noquote() << place << reason;
}

void VirtualController::apply(const QByteArray& line)
{
    const VirtualControllerLine parsed =
        parseVirtualControllerLine(std::string_view(line.constData(), line.size()));
    if (parsed.isRejected()) {
        warn(QString::fromStdString(parsed.rejection));
        return;
    }
    // A line can be accepted and still ask for nothing; it leaves the joystick alone and is no
    // fault.
    if (!parsed.input)
        return;
    const ControllerInput& input = *parsed.input;
    const SdlLibrary& sdl = m_sdl.sdl();
    SDL_Joystick* joystick = sdl.GameControllerGetJoystick(m_controller);
    if (input.kind == ControllerInput::Kind::AxisMotion) {
        // The name links the launcher's enum to SDL's, so neither depends on the other's
        // numbering.
        const std::string name(controllerAxisName(input.axis));
        const SDL_GameControllerAxis axis = sdl.GameControllerGetAxisFromString(name.c_str());
        sdl.JoystickSetVirtualAxis(joystick, axis, joystickAxisValue(axis, input.value));
    } else {
        const std::string name(controllerButtonName(input.button));
        const SDL_GameControllerButton button = sdl.GameControllerGetButtonFromString(name.c_str());
        // A button without a binding would change the joystick but never come back as a controller
        // event, so the line is reported instead of being lost unnoticed. A name SDL does not know
        // ends here too.
        if (sdl.GameControllerGetBindForButton(m_controller, button).bindType ==
            SDL_CONTROLLER_BINDTYPE_NONE) {
            warn(QStringLiteral("SDL's virtual controller has no button \"%1\"")
                     .arg(QString::fromStdString(name)));
            return;
        }
        sdl.JoystickSetVirtualButton(joystick, button,
                                     input.kind == ControllerInput::Kind::ButtonPress);
    }
    // SDL turns a state into events only when it updates; one update a line
    // keeps a press and its release in the same read as two events.
    sdl.JoystickUpdate();
}
