"""A screen reader's view of a running program, over AT-SPI.

What Orca does before it speaks: say on the accessibility bus that a screen
reader is running (programs then switch their accessibility on), find the
program among the desktop's applications, and read its objects' text, an
embedded object's own text standing where its parent's text holds U+FFFC
(Qt's bridge gives a web page's text as the names of its leaves instead).
Used by the tests that run on tests/support/bus/on-accessibility-bus.sh, with
Debian's python3-pyatspi (so run with /usr/bin/python3).
"""

import os
import subprocess
import tempfile
import time

import pyatspi
from gi.repository import Gio, GLib

EMBEDDED = "\ufffc"


def start_program(program):
    """The program started as a desktop starts it: its accessibility left to
    the bus's screen-reader flag; what it prints kept for a failure's message."""
    env = dict(os.environ)
    env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
    log = tempfile.TemporaryFile()
    process = subprocess.Popen([program], env=env, stdout=log, stderr=subprocess.STDOUT)
    process.log = log
    return process


def program_output(process):
    """What a program from start_program printed, for a failure's message."""
    process.log.seek(0)
    return "the program %s; it printed:\n%s" % (
        "is still running" if process.poll() is None else "ended with %s" % process.returncode,
        process.log.read().decode(errors="replace")[-4000:])


def stop_program(process, timeout=30):
    process.terminate()
    try:
        process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def set_screen_reader(running):
    """Tells the accessibility bus whether a screen reader is running, as
    Orca does when it starts (org.a11y.Status on the session bus)."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    for name in ("IsEnabled", "ScreenReaderEnabled"):
        bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                      GLib.Variant("(ssv)", ("org.a11y.Status", name, GLib.Variant("b", running))),
                      None, Gio.DBusCallFlags.NONE, 5000, None)


def pump():
    """Lets the client take in what the bus told it (applications that came
    or went, objects that changed): it caches the tree between events."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def applications():
    pump()
    desktop = pyatspi.Registry.getDesktop(0)
    desktop.clearCache()
    found = []
    for i in range(desktop.childCount):
        try:
            app = desktop.getChildAtIndex(i)
            if app is not None:
                found.append(app)
        except Exception:  # an application that left the bus meanwhile
            pass
    return found


def application(pid):
    """The application with process id pid on the bus, or None."""
    for app in applications():
        try:
            if app.get_process_id() == pid:
                return app
        except Exception:
            pass
    return None


def wait_for(what, timeout, step=0.25):
    """what() until it gives something true, or None after timeout seconds."""
    end = time.monotonic() + timeout
    while True:
        pump()
        value = what()
        if value:
            return value
        if time.monotonic() > end:
            return None
        time.sleep(step)


def descendants(node, role=None):
    """node's descendants (of role, when given), in document order."""
    found = []
    stack = [node.getChildAtIndex(i) for i in reversed(range(node.childCount))]
    while stack:
        current = stack.pop()
        if current is None:
            continue
        if role is None or current.getRole() == role:
            found.append(current)
        try:
            stack.extend(current.getChildAtIndex(i) for i in reversed(range(current.childCount)))
        except Exception:  # an object that left meanwhile
            pass
    return found


def find(node, role):
    for child in descendants(node, role):
        return child
    return None


def spoken_text(node):
    """The text a screen reader reads through node, in reading order: an
    object's own text where it has the Text interface (U+FFFC standing for
    each embedded child), else the names of its leaves, the runs of a line
    (labels) joined as they are, blocks on lines of their own."""
    children = [c for c in (node.getChildAtIndex(i) for i in range(node.childCount)) if c is not None]
    try:
        content = node.queryText().getText(0, -1)
    except NotImplementedError:
        content = None
    if content is not None:
        embedded = iter(children)
        return "".join(spoken_text(next(embedded)) if ch == EMBEDDED else ch for ch in content)
    if not children:
        return node.name or ""
    out = ""
    for child in children:
        inline = child.getRole() == pyatspi.ROLE_LABEL and child.childCount == 0
        if out and not inline:
            out += "\n"
        out += spoken_text(child)
        if not inline:
            out += "\n"
    return out


def attributes(node):
    try:
        return dict(a.split(":", 1) for a in node.getAttributes())
    except Exception:
        return {}
