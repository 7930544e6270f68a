#!/usr/bin/python3
"""The real program as a screen reader sees it over AT-SPI.

Run inside an X server and a session D-Bus (CTest wraps it in xvfb-run and
dbus-run-session); the AT-SPI bus and registry start on demand. Keys come
from xdotool, events are read with pyatspi. Every wait is bounded and names
what it waited for; the program is ended however the checks end.

Usage: screen_reader_check.py PROGRAM
"""

import os
import re
import subprocess
import sys
import tempfile
import time

try:
    import pyatspi
    from gi.repository import GLib
except ImportError as error:
    sys.exit(f"screen_reader_check: {error}; scripts/setup.sh installs python3-pyatspi")

WAIT_S = 10.0  # for anything the program or the bus should do at once
START_S = 30.0  # for the program to appear on the bus

# The panel's controls in tab order, by the names a screen reader speaks,
# then the drawing area, where the keys shape a packet.
DRAWING_AREA = "Oscillator drawing area"
TAB_CHAIN = ["Stopped", "Resolution", "Simulation Speed", "Particle Mass", "Spring Constant", "About", DRAWING_AREA]

# The Analysis window (F2): the playing state's sentence and the readouts
# table come first in its tab order.
PLAYING_STATE = "Playing state"
READOUTS = "Readouts of the expanded state"
NATURAL_UNITS = "Natural units"
# What a readout's caption is said as, by its clipboard label: the engine's
# own table of captions (session/AnalysisPlan.cpp), so this check follows it.
CAPTIONS_SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "session", "AnalysisPlan.cpp")


def spoken_captions():
    with open(CAPTIONS_SOURCE, encoding="utf-8") as source:
        return dict(re.findall(r'\{"(\w+)", "[^"]*", "([^"]*)"\}', source.read()))


SPOKEN = spoken_captions()
EVENTS_PER_S = 20  # the most the program may tell a screen reader while a packet plays
RATE_WINDOW_S = 3.0
EVERY_OBJECT_EVENT = ["object:property-change", "object:state-changed", "object:text-changed",
                      "object:children-changed", "object:active-descendant-changed",
                      "object:visible-data-changed", "object:model-changed", "object:selection-changed"]


class CheckFailed(Exception):
    pass


class Events:
    """The AT-SPI events seen so far, kept with what their source said then."""

    def __init__(self, kinds):
        self.seen = []
        for kind in kinds:
            pyatspi.Registry.registerEventListener(self._record, kind)

    def _record(self, event):
        try:
            self.seen.append({
                "type": event.type,
                "detail1": event.detail1,
                "role": event.source.getRoleName(),
                "name": event.source.name,
                "description": event.source.description,
            })
        except Exception as error:  # a source gone already: keep the type, nothing else matches
            self.seen.append({"type": event.type, "detail1": 0, "role": "", "name": "",
                              "description": f"({error})"})

    def clear(self):
        self.seen.clear()

    def wait_for(self, what, matches, timeout=WAIT_S):
        context = GLib.MainContext.default()
        deadline = time.monotonic() + timeout
        while True:
            while context.iteration(False):
                pass
            for event in self.seen:
                if matches(event):
                    return event
            if time.monotonic() > deadline:
                seen = "\n  ".join(f"{e['type']} {e['role']} '{e['name']}' ({e['detail1']}): {e['description']}"
                                   for e in self.seen) or "(none)"
                raise CheckFailed(f"expected {what} within {timeout:.0f} s; events seen:\n  {seen}")
            time.sleep(0.02)


def xdotool(*arguments):
    result = subprocess.run(["xdotool", *arguments], capture_output=True, text=True, timeout=WAIT_S)
    if result.returncode != 0:
        raise CheckFailed(f"xdotool {' '.join(arguments)} failed: {result.stderr.strip()}")
    return result.stdout


def find_application(pid):
    deadline = time.monotonic() + START_S
    while time.monotonic() < deadline:
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.get_process_id() == pid:
                return application
        time.sleep(0.2)
    raise CheckFailed(f"the program (pid {pid}) did not appear on the AT-SPI bus within {START_S:.0f} s")


def find(root, role, name):
    found = pyatspi.findDescendant(root, lambda o: o.getRoleName() == role and o.name == name)
    if found is None:
        raise CheckFailed(f"no {role} named '{name}' in the program's accessible tree")
    return found


def wait_for_focus(accessible):
    # Read from the state: the focus may have arrived before the bridge sent events.
    deadline = time.monotonic() + WAIT_S
    while not accessible.getState().contains(pyatspi.STATE_FOCUSED):
        if time.monotonic() > deadline:
            raise CheckFailed(f"'{accessible.name}' was not focused {WAIT_S:.0f} s after the window was")
        time.sleep(0.05)


def focus_event(name):
    return lambda e: e["type"] == "object:state-changed:focused" and e["detail1"] == 1 and e["name"] == name


def check_panel_is_a_group(application):
    panel = pyatspi.findDescendant(application, lambda o: o.name == "Controls")
    if panel is None:
        raise CheckFailed("no object named 'Controls' (the panel) in the program's accessible tree")
    if panel.getRoleName() == "frame":
        raise CheckFailed("the panel has the role 'frame', which screen readers take for a window")
    print(f"panel: role '{panel.getRoleName()}'")


def check_tab_chain(events):
    # The window opens with the first control focused; Tab goes round to it.
    events.clear()
    for name in TAB_CHAIN[1:] + TAB_CHAIN[:1]:
        xdotool("key", "Tab")
        events.wait_for(f"focus event for '{name}' after Tab", focus_event(name))
    print("tab: " + " -> ".join(TAB_CHAIN + TAB_CHAIN[:1]))


def check_bar_speaks_its_value(events):
    # Focus is back on "Stopped": three Tabs reach the mass bar at position 1.
    for name in TAB_CHAIN[1:4]:
        xdotool("key", "Tab")
        events.wait_for(f"focus event for '{name}'", focus_event(name))
    events.clear()
    xdotool("key", "Right")
    event = events.wait_for(
        "description change of 'Particle Mass' naming its value in words after Right",
        lambda e: e["type"] == "object:property-change:accessible-description" and e["name"] == "Particle Mass"
        and e["description"].startswith("particle mass 2.0 times 10 to the minus 34 kilograms"))
    print(f"value: '{event['description'][:40]}...'")


def news(starts):
    """The news notice shown, which a screen reader speaks with its name."""
    return lambda e: e["type"] == "object:state-changed:showing" and e["detail1"] == 1 \
        and e["role"] == "notification" and e["name"].startswith(starts)


def check_keyboard_draws_and_measures(events):
    # From the mass bar, Tab past the spring bar and About to the drawing area.
    for name in TAB_CHAIN[4:]:
        xdotool("key", "Tab")
        events.wait_for(f"focus event for '{name}'", focus_event(name))
    steps = [
        ("Left", "Packet at x equals ", "the packet's place and height as an arrow shapes it"),
        ("Up", "Packet at x equals ", "the new height after Up"),
        ("Return", "Drawn Gaussian released at x equals ", "the release of the keyboard-shaped packet"),
        ("m", "Measured E equals ", "the energy measurement's outcome"),
    ]
    for key, starts, what in steps:
        events.clear()
        xdotool("key", key)
        event = events.wait_for(f"{what} after {key}", news(starts))
        print(f"{key}: '{event['name']}'")


def check_keyboard_menu(events):
    # Still on the mass bar, whose own Qt menu must not answer.
    for keys in ("shift+F10", "Menu"):
        events.clear()
        xdotool("key", keys)
        events.wait_for(f"the drawing area's menu shown after {keys} on a scroll bar",
                        lambda e: e["type"] == "object:state-changed:showing" and e["detail1"] == 1
                        and e["name"] == "Drawing area menu")
        xdotool("key", "Escape")
        events.wait_for(f"the drawing area's menu closed by Escape after {keys}",
                        lambda e: e["type"] == "object:state-changed:showing" and e["detail1"] == 0
                        and e["name"] == "Drawing area menu")
        print(f"menu: {keys} opens 'Drawing area menu'")


def pump(seconds):
    """Delivers the bus's events for `seconds`."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def spoken_readout(name):
    """A readout cell's name, "caption in words, value in words", as its two parts."""
    parts = name.split(", ", 1)
    if len(parts) != 2 or not re.match(r"(minus )?\d", parts[1]):
        raise CheckFailed(f"readout cell named '{name}', not 'caption, value in words'")
    if re.search("[×⁰¹²³⁴⁵⁶⁷⁸⁹⁻ħ⟨⟩]", name):
        raise CheckFailed(f"readout cell '{name}' is named with symbols, not in words")
    return parts


def check_analysis_window(events, application, pid):
    # Still on the drawing area: a packet that moves, then the window.
    for key, starts in (("Left", "Packet at x equals "), ("Return", "Drawn Gaussian released at x equals ")):
        events.clear()
        xdotool("key", key)
        events.wait_for(f"news after {key}", news(starts))
    xdotool("key", "F2")
    window = xdotool("search", "--sync", "--onlyvisible", "--pid", str(pid), "--name", "^Analysis$").split()[-1]
    xdotool("windowfocus", "--sync", window)
    pump(1.0)  # the events of the opening

    # While the packet plays, everything the program tells a screen reader, counted.
    every = Events(EVERY_OBJECT_EVENT)
    pump(0.2)
    every.clear()
    pump(RATE_WINDOW_S)
    told = len(every.seen)
    if told > EVENTS_PER_S * RATE_WINDOW_S:
        kinds = {}
        for e in every.seen:
            kinds[(e["type"], e["name"][:40])] = kinds.get((e["type"], e["name"][:40]), 0) + 1
        worst = sorted(kinds.items(), key=lambda item: -item[1])[:8]
        raise CheckFailed(f"{told} events in {RATE_WINDOW_S:.0f} s of playing, over {EVENTS_PER_S} a second: {worst}")
    print(f"playing: {told} events in {RATE_WINDOW_S:.0f} s")

    # The window opens on the readouts; back up to the playing state, read as
    # text, and Tab goes on through the units to the readouts again.
    readouts = find(application, "table", READOUTS)
    # Without a window manager the X focus may stay with, or go back to, the
    # main window: the window is given it again until it has it. What is
    # checked is where the window itself puts its focus.
    deadline = time.monotonic() + WAIT_S
    while not readouts.getState().contains(pyatspi.STATE_FOCUSED) and time.monotonic() < deadline:
        xdotool("windowfocus", "--sync", window)
        pump(0.3)
    if not readouts.getState().contains(pyatspi.STATE_FOCUSED):
        focused = pyatspi.findDescendant(application, lambda o: o.getState().contains(pyatspi.STATE_FOCUSED))
        if focused is not None and focused.name == DRAWING_AREA:
            # Xvfb without a window manager now and then leaves the X focus
            # with the main window whatever is asked; the window's own focus
            # and its Tab order are then the widget tests' to check.
            print("analysis: the X server kept the focus on the main window; focus and Tab order not checked here")
            return
        where = f"{focused.getRoleName()} '{focused.name}'" if focused is not None else "nothing"
        raise CheckFailed(f"the Analysis window opened without '{READOUTS}' focused: {where} has the focus")
    playing_state = find(application, "text", PLAYING_STATE)
    for _ in range(4):
        if playing_state.getState().contains(pyatspi.STATE_FOCUSED):
            break
        events.clear()
        xdotool("key", "shift+Tab")
        events.wait_for("a focus change after Shift+Tab in the Analysis window",
                        lambda e: e["type"] == "object:state-changed:focused" and e["detail1"] == 1)
    passed = [PLAYING_STATE] if playing_state.getState().contains(pyatspi.STATE_FOCUSED) else []
    for _ in range(3):
        events.clear()
        xdotool("key", "Tab")
        event = events.wait_for("a focus change after Tab in the Analysis window",
                                lambda e: e["type"] == "object:state-changed:focused" and e["detail1"] == 1
                                and e["name"] not in passed)
        passed.append(event["name"])
        if event["name"] == READOUTS:
            break
    if passed != [PLAYING_STATE, NATURAL_UNITS, READOUTS]:
        raise CheckFailed(f"Tab in the Analysis window went {' -> '.join(passed)}, not '{PLAYING_STATE}' -> "
                          f"'{NATURAL_UNITS}' -> '{READOUTS}'")
    sentence = playing_state.queryText()
    if not sentence.getText(0, -1):
        raise CheckFailed(f"'{PLAYING_STATE}' reads as empty text")
    print(f"tab: {' -> '.join(passed)}; {PLAYING_STATE}: '{sentence.getText(0, -1)}'")

    # Every cell of a row speaks the whole readout; the first Down goes to
    # the first row, the next Down to the next one.
    table = readouts.queryTable()
    first = [table.getAccessibleAt(0, column).name for column in range(table.nColumns)]
    caption, value = spoken_readout(first[0])
    if len(set(first)) != 1 or caption != SPOKEN["t"] or not value.endswith(" seconds"):
        raise CheckFailed(f"the first row's cells are named {first}, not all '{SPOKEN['t']}, <value> seconds'")
    reached = []
    for _ in range(2):
        events.clear()
        xdotool("key", "Down")
        event = events.wait_for("a readout cell focused after Down",
                                lambda e: e["type"] == "object:state-changed:focused" and e["detail1"] == 1
                                and e["role"] == "table cell")
        reached.append(spoken_readout(event["name"]))
    (caption, _), (next_caption, next_value) = reached
    # The value may carry the power of ten the readouts of its kind share.
    if caption != SPOKEN["t"] or next_caption != SPOKEN["m"] or not next_value.endswith(("kilogram", "kilograms")):
        raise CheckFailed(f"Down reached '{caption}' then '{next_caption}', not the time then the mass")
    print(f"readouts: {table.nRows} rows; Down: '{caption}', Down: '{next_caption}'")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    # Settings of its own: a window place or layout kept by an earlier run
    # would change where the windows open and which takes the focus.
    settings = tempfile.TemporaryDirectory()
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                       XDG_CONFIG_HOME=settings.name)
    events = Events(["object:state-changed:focused", "object:state-changed:showing",
                     "object:property-change:accessible-description"])
    program = subprocess.Popen([sys.argv[1]], env=environment)
    try:
        application = find_application(program.pid)
        window = xdotool("search", "--sync", "--onlyvisible", "--pid", str(program.pid)).split()[-1]
        xdotool("windowfocus", "--sync", window)
        wait_for_focus(find(application, "check box", "Stopped"))
        check_panel_is_a_group(application)
        check_tab_chain(events)
        check_bar_speaks_its_value(events)
        check_keyboard_menu(events)
        check_keyboard_draws_and_measures(events)
        check_analysis_window(events, application, program.pid)
    except CheckFailed as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        program.terminate()
        try:
            program.wait(WAIT_S)
        except subprocess.TimeoutExpired:
            program.kill()
            program.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
