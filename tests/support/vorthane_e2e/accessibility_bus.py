"""What a screen reader reads of a launcher, through AT-SPI: a session bus of
the test's own, on which D-Bus activation starts the accessibility bus, and
the launcher's tree of accessible objects read with pyatspi.

Launchers start without a session bus (an autostarted one could hang them);
a test that reads accessible objects starts an `AccessibilityBus` and starts
its launcher with `launcher_environment()`.
"""

import json
import os
import queue
import subprocess
import threading
import time

from .settings import DEFAULT_TIMEOUT, unprivileged_process

# Run by Debian's Python, which has pyatspi: prints the accessible tree of the
# program with the given process id as JSON, or null while it shows none.
READ_TREE = r"""
import json, sys
import pyatspi

def extents(accessible):
    try:
        box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return [box.x, box.y, box.width, box.height]
    except NotImplementedError:
        return None

def node(accessible):
    return {
        "role": accessible.getRoleName(),
        "name": accessible.name or "",
        "description": accessible.description or "",
        "states": sorted(pyatspi.stateToString(state)
                         for state in accessible.getState().getStates()),
        "extents": extents(accessible),
        "children": [node(child) for child in accessible if child is not None],
    }

for application in pyatspi.Registry.getDesktop(0):
    if application is not None and application.get_process_id() == int(sys.argv[1]):
        print(json.dumps(node(application)))
        break
else:
    print("null")
"""


# Runs the action of the given name on the first object of the program with
# the given process id whose name is the one given, as a screen reader's
# command would; exits with 1 when there is no such object or action.
DO_ACTION = r"""
import sys
import pyatspi

def find(accessible, name):
    if accessible.name == name:
        return accessible
    for child in accessible:
        found = find(child, name) if child is not None else None
        if found is not None:
            return found
    return None

for application in pyatspi.Registry.getDesktop(0):
    if application is not None and application.get_process_id() == int(sys.argv[1]):
        target = find(application, sys.argv[2])
        if target is not None:
            actions = target.queryAction()
            for index in range(actions.nActions):
                if actions.getName(index) == sys.argv[3]:
                    actions.doAction(index)
                    sys.exit(0)
sys.exit(1)
"""


# Prints, one JSON line each, the events a screen reader hears of the program
# with the given process id: a checked, focused or showing state changed, a
# name changed.
LISTEN = r"""
import json, sys
import pyatspi

def heard(event):
    try:
        if event.host_application.get_process_id() != int(sys.argv[1]):
            return
        print(json.dumps({"type": event.type, "role": event.source.getRoleName(),
                          "name": event.source.name or "", "detail": event.detail1}),
              flush=True)
    except Exception:
        pass

pyatspi.Registry.registerEventListener(heard, "object:state-changed:checked",
                                       "object:state-changed:focused",
                                       "object:state-changed:showing",
                                       "object:property-change:accessible-name")
print("listening", flush=True)
pyatspi.Registry.start()
"""


class AccessibilityBus:
    """A private D-Bus session bus; its first AT-SPI client starts the
    accessibility bus (at-spi-bus-launcher) by activation."""

    def __init__(self, display, unprivileged=False):
        # A bus lets only its own user in: the user of an unprivileged launcher.
        self.user = unprivileged_process() if unprivileged else {}
        environment = dict(os.environ, DISPLAY=display)
        environment.pop("DBUS_SESSION_BUS_ADDRESS", None)
        # Clients look for an accessibility bus on the X root window first: one
        # of an earlier test may be gone, or another user's.
        subprocess.run(["xprop", "-root", "-remove", "AT_SPI_BUS"], env=environment, check=True,
                       stderr=subprocess.DEVNULL, timeout=DEFAULT_TIMEOUT)
        self.process = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
            env=environment, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, **self.user)
        self.address = self.process.stdout.readline().decode().strip()
        if not self.address:
            raise AssertionError("the session bus did not start")
        self.display = display

    def client_environment(self):
        return {"DBUS_SESSION_BUS_ADDRESS": self.address, "DISPLAY": self.display}

    def launcher_environment(self):
        """A launcher publishes its accessible objects on this bus even with
        no screen reader registered."""
        return {**self.client_environment(), "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}

    def tree(self, process_id):
        """The accessible tree of the program with this process id, or None
        while it has none."""
        result = subprocess.run(["/usr/bin/python3", "-c", READ_TREE, str(process_id)],
                                env=dict(os.environ, **self.client_environment()),
                                capture_output=True, text=True, timeout=DEFAULT_TIMEOUT,
                                **self.user)
        if result.returncode != 0:
            raise AssertionError(f"reading the accessible tree failed:\n{result.stderr}")
        return json.loads(result.stdout)

    def do_action(self, process_id, name, action):
        """Runs `action` ("Press", "SetFocus") on the object named `name`."""
        result = subprocess.run(["/usr/bin/python3", "-c", DO_ACTION, str(process_id), name,
                                 action],
                                env=dict(os.environ, **self.client_environment()),
                                capture_output=True, text=True, timeout=DEFAULT_TIMEOUT,
                                **self.user)
        if result.returncode != 0:
            raise AssertionError(f"no action {action} on {name}:\n{result.stderr}")

    def wait_for(self, process_id, condition, timeout=DEFAULT_TIMEOUT):
        """The first node of the program's tree for which `condition` holds,
        once there is one."""
        deadline = time.monotonic() + timeout
        while True:
            tree = self.tree(process_id)
            found = next((node for node in walk(tree) if condition(node)), None) if tree else None
            if found is not None:
                return found
            if time.monotonic() > deadline:
                shown = json.dumps(tree, ensure_ascii=False)[:4000]
                raise AssertionError(f"no such accessible object in: {shown}")
            time.sleep(0.2)

    def listen(self, process_id):
        """A listener whose `heard()` returns the events of the program with
        this process id, as dictionaries, from the time it was started."""
        return EventListener(self.client_environment(), process_id, self.user)

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)
        self.process.stdout.close()


def walk(node):
    """The node and everything below it, depth first."""
    yield node
    for child in node["children"]:
        yield from walk(child)


def showing(node, role):
    """The node's showing descendants of this role, itself included."""
    return [found for found in walk(node) if found["role"] == role and "showing" in found["states"]]


class EventListener:
    def __init__(self, client_environment, process_id, user):
        self.process = subprocess.Popen(["/usr/bin/python3", "-c", LISTEN, str(process_id)],
                                        env=dict(os.environ, **client_environment),
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                        text=True, **user)
        if self.process.stdout.readline().strip() != "listening":
            raise AssertionError("the event listener did not start")
        self.lines = queue.Queue()
        threading.Thread(target=self.read_lines, daemon=True).start()
        self.events = []

    def read_lines(self):
        for line in self.process.stdout:
            self.lines.put(json.loads(line))

    def wait_for(self, condition, timeout=DEFAULT_TIMEOUT):
        """The first event heard for which `condition` holds."""
        deadline = time.monotonic() + timeout
        while True:
            found = next((event for event in self.events if condition(event)), None)
            if found is not None:
                return found
            try:
                self.events.append(self.lines.get(timeout=max(0, deadline - time.monotonic())))
            except queue.Empty:
                raise AssertionError(f"no such event among: {self.events}") from None

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)
