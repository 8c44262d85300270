#pragma once

#include "core/controller/controller_input.h"
#include "gui/controller/sdl_controller_subsystem.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <map>
#include <memory>
#include <optional>

class VirtualController;
struct _SDL_GameController;

// Every game controller of the machine, those connected later included, as
// signals on the thread that made it: SDL's events are read by a timer there,
// from start() on. With VORTHANE_VIRTUAL_CONTROLLER naming a file, a
// simulated controller driven by that file's lines joins them.
class ControllerSource : public QObject {
    Q_OBJECT

public:
    // Often while a controller is connected, so that input feels immediate;
    // seldom without one, only to notice one being connected.
    static constexpr int pollIntervalMs = 10;
    static constexpr int idlePollIntervalMs = 200;

    explicit ControllerSource(QObject* parent = nullptr);
    ~ControllerSource() override;

    // Loads and starts SDL, which takes milliseconds, and reads the
    // controllers from now on. Once; later calls do nothing.
    void start();
    // False before start() and when SDL could not start: no controller will
    // be seen.
    bool isReady() const { return m_sdl && m_sdl->isReady(); }

    // Whether the controller's face buttons carry the cross, circle, square
    // and triangle rather than the letters A, B, X, Y; false for one not
    // connected.
    bool hasSymbolButtons(int controller) const;

signals:
    // `controller` tells the controllers apart while they are connected.
    void connected(int controller, const QString& name);
    void disconnected(int controller);
    void input(int controller, const ControllerInput& input);

private:
    void poll();
    void open(int deviceIndex);
    void close(int controller);

    std::optional<SdlControllerSubsystem> m_sdl;
    QTimer m_pollTimer;
    std::map<int, _SDL_GameController*> m_controllers;
    QString m_virtualControllerFile;
    std::unique_ptr<VirtualController> m_virtualController;
};
