#!/usr/bin/python3
"""Does the whole lab by keyboard alone and checks, over AT-SPI, that a screen reader gets every
value a student needs: the program is driven with xdotool key presses only, and everything it
learns comes from the accessible tree and its events (recorded by record_events.py).

    lab_by_keyboard.py --program PROGRAM --logs FOLDER

Run it through tools/accessibility-check.sh, which sets up the private display and buses. Each
check prints "ok" or "FAILED" with what was heard or found; the last line counts them, and the
exit status is 1 when a check failed.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import time

import pyatspi

APPLICATION = "VellamonW"
HERE = os.path.dirname(os.path.abspath(__file__))


class Lab:
    def __init__(self, program, logs):
        self.logs = logs
        self.passed = 0
        self.failed = 0
        self.events_path = os.path.join(logs, "events.log")
        open(self.events_path, "w").close()
        self.recorder = subprocess.Popen(
            ["/usr/bin/python3", os.path.join(HERE, "record_events.py"), APPLICATION, self.events_path])
        self.wait_for(lambda: any(e["type"] == "recorder:ready" for e in self.events(0)), 20, "event recorder")
        self.program = subprocess.Popen([program], stdout=open(os.path.join(logs, "program.log"), "w"),
                                        stderr=subprocess.STDOUT)
        self.app = self.wait_for(self.find_application, 30, "the program on the accessibility bus")

    def close(self):
        for process in (self.program, self.recorder):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()

    # Checks.

    def check(self, condition, what, detail=""):
        if condition:
            self.passed += 1
            print("ok      " + what)
        else:
            self.failed += 1
            print("FAILED  " + what + (": " + detail if detail else ""))
        sys.stdout.flush()
        return condition

    def wait_for(self, probe, seconds, what):
        end = time.time() + seconds
        while time.time() < end:
            try:
                found = probe()
            except Exception:
                found = None
            if found:
                return found
            time.sleep(0.1)
        raise SystemExit("accessibility-check: gave up waiting for " + what)

    # The tree.

    def find_application(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == APPLICATION:
                return app
        return None

    @staticmethod
    def showing(obj):
        try:
            return obj.getState().contains(pyatspi.STATE_SHOWING)
        except Exception:
            return False

    def windows(self):
        return [w for w in self.app if w is not None and self.showing(w)]

    def active_window(self):
        for w in self.windows():
            if w.getState().contains(pyatspi.STATE_ACTIVE):
                return w
        windows = self.windows()
        return windows[-1] if windows else None

    def walk(self, obj, depth=0):
        """obj and its showing descendants, depth first (hidden screens' controls are left out)."""
        yield obj, depth
        if depth > 12:
            return
        try:
            children = list(obj)
        except Exception:
            return
        for child in children:
            if child is not None and self.showing(child):
                yield from self.walk(child, depth + 1)

    def focused(self):
        for w in self.windows():
            for obj, _ in self.walk(w):
                if obj.getState().contains(pyatspi.STATE_FOCUSED):
                    return obj
        return None

    @staticmethod
    def text_of(obj):
        try:
            return obj.queryText().getText(0, -1)
        except Exception:
            return ""

    def readable(self, window=None):
        """Everything a screen reader's review keys can reach in the window: names, descriptions
        and texts of its showing objects, one line each."""
        lines = []
        for obj, depth in self.walk(window or self.active_window()):
            parts = [obj.getRoleName(), obj.name or ""]
            if obj.description:
                parts.append("(" + obj.description + ")")
            text = self.text_of(obj)
            if text:
                parts.append("text: " + text.replace("\n", " | "))
            lines.append("  " * depth + " ".join(parts))
        return "\n".join(lines)

    def dump(self, name):
        with open(os.path.join(self.logs, "tree-" + name + ".txt"), "w", encoding="utf-8") as out:
            for w in self.windows():
                out.write(self.readable(w) + "\n\n")

    def find(self, role=None, name=None, window=None, contains=None):
        for obj, _ in self.walk(window or self.active_window()):
            if role and obj.getRoleName() != role:
                continue
            if name is not None and (obj.name or "") != name:
                continue
            if contains and contains not in (obj.name or "") + " " + self.text_of(obj):
                continue
            return obj
        return None

    # Events.

    def events(self, since):
        found = []
        with open(self.events_path, encoding="utf-8") as log:
            for line in log:
                try:
                    entry = json.loads(line)
                except ValueError:
                    continue
                if entry.get("time", 0) >= since:
                    found.append(entry)
        return found

    @staticmethod
    def spoken(entry):
        """What a screen reader says for an event, or None: a notification that shows, an
        announcement, a newly focused object, a changed name or description of what has the focus,
        text that changed or a caret that moved in it."""
        kind = entry["type"]
        states = entry.get("states", [])
        if kind.startswith("object:state-changed:showing") and entry.get("role") == "notification":
            return entry.get("name") if entry.get("detail1") else None
        if kind.startswith("object:announcement"):
            return entry.get("data") or entry.get("name")
        if kind.startswith("object:state-changed:focused") and entry.get("detail1"):
            return " ".join(x for x in (entry.get("name"), entry.get("description"), entry.get("text")) if x)
        if kind.startswith("object:property-change:accessible-description") and "focused" in states:
            return entry.get("description")
        if kind.startswith("object:property-change:accessible-name") and "focused" in states:
            return entry.get("name")
        if kind.startswith("object:text-caret-moved") and "focused" in states:
            text, caret = entry.get("text", ""), entry.get("caret", 0)
            start = text.rfind("\n", 0, caret) + 1
            end = text.find("\n", caret)
            return text[start:end if end >= 0 else len(text)]
        if kind.startswith("object:property-change:accessible-value") and "focused" in states:
            return str(entry.get("value"))
        return None

    def heard(self, since, pattern):
        """The first thing said since the time that matches the pattern (a regular expression)."""
        for entry in self.events(since):
            said = self.spoken(entry)
            if said and re.search(pattern, said):
                return said
        return None

    def wait_heard(self, since, pattern, seconds=5):
        end = time.time() + seconds
        while time.time() < end:
            said = self.heard(since, pattern)
            if said:
                return said
            time.sleep(0.1)
        return None

    def all_heard(self, since):
        return [s for s in (self.spoken(e) for e in self.events(since)) if s]

    # Keys.

    @staticmethod
    def key(*keys, pause=0.3):
        for k in keys:
            subprocess.run(["xdotool", "key", k], check=False)
            time.sleep(pause)

    @staticmethod
    def type_text(text):
        subprocess.run(["xdotool", "type", "--delay", "60", text], check=False)
        time.sleep(0.3)

    def tab_to(self, pattern, keys="Tab", limit=40):
        """Presses Tab until what has the focus is named like the pattern; returns it or None."""
        for _ in range(limit):
            obj = self.focused()
            if obj is not None and re.search(pattern, obj.name or ""):
                return obj
            self.key(keys, pause=0.2)
        return None

    def menu(self, opener, item):
        """Opens a menu with its Alt key and chooses the item named item, going down it while
        listening to what has the focus, as a student would; False when it was not found."""
        self.key("Escape")
        focus = self.focused()
        if focus is not None and focus.getRoleName() == "combo box":
            self.key("Tab")  # the speed control keeps the Alt keys from the menu bar
        for _ in range(3):
            since = time.time()
            # Alt held while the letter goes down and up, released a moment later: a release that
            # reaches the program right after the letter (a screen reader delays keys) would close
            # the menu again.
            letter = opener.split("+")[-1]
            subprocess.run(["xdotool", "keydown", "alt", "key", letter], check=False)
            time.sleep(0.4)
            subprocess.run(["xdotool", "keyup", "alt"], check=False)
            time.sleep(0.3)
            for _ in range(30):
                role, _ = self.last_focus(since)
                if role == "menu item":
                    break
                time.sleep(0.1)
            else:
                self.key("Escape")
                continue
            for _ in range(20):
                role, name = self.last_focus(since)
                if role == "menu item" and name.startswith(item):
                    self.key("Return", pause=1)
                    return True
                self.key("Down", pause=0.3)
            self.key("Escape", "Escape")
        return False

    def last_focus(self, since):
        """Role and name of what took the focus last since the time (menu items are focused
        without showing it in their states, so the events tell)."""
        role, name = None, ""
        for entry in self.events(since):
            if entry["type"].startswith("object:state-changed:focused") and entry.get("detail1"):
                role, name = entry.get("role"), entry.get("name", "")
        return role, name

    MODES = ["Main Menu", "Spherical Neuron Expt", "Nerve Fibre Expt", "Muscle Fibre Expt",
             "Graph Spherical Neuron Results", "Graph Nerve Fibre Results", "Graph Muscle Fibre Results"]

    def mode(self, item):
        """Mode menu item (0 = Main Menu ... 6 = Graph Muscle Fibre Results)."""
        self.menu("alt+m", self.MODES[item])


def wizard(lab, expected_title):
    """Walks a tutorial wizard with Return (Next, then Finish), checking each page as it comes."""
    window = lab.wait_for(lambda: lab.active_window() if lab.active_window().getRoleName() == "dialog" else None,
                          10, "the wizard")
    lab.check(expected_title.lower() in (window.name or "").lower(),
              "the wizard's window names the wizard", "it is called %r" % window.name)
    for page in range(1, 8):
        since = time.time()
        focus = lab.focused()
        last = focus is not None and focus.name == "Finish"
        lab.check(focus is not None and focus.name in ("Next >", "Next", "Finish"),
                  "page %d: the focus starts on Next or Finish" % page,
                  "focus on %r" % (focus.name if focus else None))
        # The page's text comes with the focused button (its description) or as labels.
        said = " ".join(x for x in (focus.name, focus.description) if x) if focus else ""
        labels = " ".join(lab.text_of(o) or o.name or "" for o, _ in lab.walk(window)
                          if o.getRoleName() == "label")
        lab.check(len(re.findall(r"\w+", said + " " + labels)) > 40, "page %d: its text is reachable" % page,
                  said[-300:])
        lab.dump("wizard-%s-%d" % (expected_title.split()[0].lower(), page))
        lab.key("Return", pause=1)
        if last or lab.active_window() is None or lab.active_window().getRoleName() != "dialog":
            break
        lab.check(lab.wait_heard(since, r"(?i)page \d", 3) is not None, "page %d: the next page is announced" % page,
                  "; ".join(lab.all_heard(since))[-300:])


def set_speed(lab, speed):
    """Chooses the speed in the speed control (it hands the focus back to the screen each time)."""
    for _ in range(10):
        control = lab.tab_to(r"^\d$")
        time.sleep(0.3)
        if control is None or control.getRoleName() != "combo box" or control.name == str(speed):
            return
        lab.key("Down" if int(control.name) < speed else "Up", pause=0.8)


def steer_into(lab, since_label, seconds=90):
    """Down until contact is announced; reports whether the electrode broke before."""
    since = time.time()
    lab.key("Down", pause=0.05)
    contact = lab.wait_heard(since, r"(?i)inside|touch|contact", seconds)
    lab.key("End")
    broken = lab.heard(since, r"(?i)broken")
    lab.check(contact is not None, since_label + ": contact is announced", "; ".join(lab.all_heard(since))[-300:])
    lab.check(broken is None, since_label + ": the electrode did not break before it", broken or "")
    return contact


def inject(lab, current, label):
    lab.check(lab.tab_to(r"^Inject a Current$") is not None, label + ": Tab reaches Inject a Current")
    since = time.time()
    lab.key("space", pause=1)
    dialog = lab.active_window()
    field = lab.focused()
    lab.check(field is not None and field.name and "current" in field.name.lower(),
              label + ": the current field is named by its label", "it is %r" % (field.name if field else None))
    lab.check("Choose values between" in lab.readable(dialog), label + ": the allowed range is readable")
    lab.type_text(str(current))
    lab.key("Return", pause=1.5)
    said = lab.wait_heard(since, r"(?i)steady.state", 5)
    lab.check(said is not None and str(current) in said, label + ": the injection's results are announced",
              "; ".join(lab.all_heard(since))[-300:])


def keyboard_cursor(lab, label):
    lab.check(lab.tab_to(r"^Oscilloscope") is not None, label + ": Tab reaches the oscilloscope")
    since = time.time()
    lab.key("Right", "Right", "Right")
    said = lab.wait_heard(since, r"t = -?[\d.]+ ms, V = -?[\d.]+ mV", 3)
    lab.check(said is not None, label + ": the keyboard cursor's reading is announced",
              "; ".join(lab.all_heard(since))[-300:])
    results = lab.find(name="Results")
    lab.check(results is not None and re.search(r"t = |time", lab.text_of(results) + (results.description or "")),
              label + ": the results panel holds the cursor reading",
              lab.text_of(results) if results else "no Results pane")
    status = lab.find(role="status bar", window=lab.windows()[0])
    status_text = " ".join(" ".join((o.name or "", o.description or "", lab.text_of(o)))
                           for o, _ in lab.walk(status)) if status else ""
    lab.check(re.search(r"\d", status_text) is not None, label + ": the status bar's message is exposed", status_text)
    if os.environ.get("ORCA"):
        # Orca's command to read the status bar (Orca+Keypad Enter twice): accessibility-check.sh
        # finds what it said in Orca's log at the end.
        subprocess.run(["xdotool", "keydown", "Insert", "key", "KP_Enter", "key", "KP_Enter", "keyup", "Insert"],
                       check=False)
        time.sleep(1)
    lab.key("Tab")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--logs", required=True)
    args = parser.parse_args()
    lab = Lab(args.program, args.logs)
    try:
        run(lab)
    finally:
        lab.dump("last")
        lab.close()
    print("%d passed, %d failed" % (lab.passed, lab.failed))
    return 1 if lab.failed else 0


def run(lab):
    lab.wait_for(lambda: lab.active_window() is not None, 20, "the welcome box")
    lab.key("Return", pause=1)
    lab.dump("main-menu")

    # Lock-key indicators must not repeat an unchanged name.
    since = time.time()
    time.sleep(2)
    repeats = [e for e in lab.events(since)
               if e["type"].endswith("accessible-name") and "Lock" in e.get("name", "")]
    lab.check(not repeats, "the lock-key indicators send no unchanged names", "%d events" % len(repeats))

    # Preferences: stop the electrode on contact (for the fibres; the sphere is done without it).
    lab.menu("alt+e", "Preferences")
    prefs = lab.active_window()
    box = lab.find(role="check box", window=prefs, contains="contact")
    lab.check(box is not None, "Preferences offers to stop the electrode on contact", lab.readable(prefs)[-400:])
    lab.key("Escape")

    # Speed 9: the contact must still be heard before the electrode can break.
    since = time.time()
    set_speed(lab, 9)
    lab.check(lab.wait_heard(since, r"speed 9", 3) is not None, "the speed control's value is heard when it changes",
              "; ".join(lab.all_heard(since))[-200:])

    # The spherical neuron.
    lab.mode(1)
    wizard(lab, "Spherical Neuron")
    title = lab.find(role="filler", window=lab.windows()[0], contains="Measurements")
    lab.check(title is not None and "Spherical Neuron" in title.name, "the experiment screen's name is its title",
              lab.readable(lab.windows()[0])[-300:])
    lab.tab_to(r"^(Up|Down|Left|Right|Stop|Simulated)")
    lab.dump("sphere")
    steer_into(lab, "spherical neuron at speed 9")
    inject(lab, 20, "spherical neuron")
    keyboard_cursor(lab, "spherical neuron")
    lab.dump("sphere-injected")

    # The nerve fibre at speed 5 with the electrode stopped on contact; from the main menu, where a
    # stray arrow key steers nothing.
    lab.mode(0)
    lab.menu("alt+e", "Preferences")
    box = lab.find(role="check box", window=lab.active_window(), contains="contact")
    if box is not None:
        lab.tab_to(r"contact")
        lab.key("space", "Return")
    else:
        lab.key("Escape")
    set_speed(lab, 5)
    lab.mode(2)
    wizard(lab, "Nerve Fibre")
    lab.tab_to(r"^(Up|Down|Left|Right|Stop|Simulated)")
    steer_into(lab, "nerve fibre, stopped on contact")
    since = time.time()
    lab.key("Right")
    time.sleep(3)
    lab.key("End", pause=0.5)
    lab.check(lab.heard(since, r"\d+\.\d\d mm") is not None, "the distance along the fibre is heard while moving",
              "; ".join(lab.all_heard(since))[-300:])
    inject(lab, 100, "nerve fibre")
    lab.dump("nerve-injected")

    # The nerve fibre's plot: points, a trial, the results and the report.
    lab.mode(5)
    lab.dump("nerve-plot")
    lab.check(lab.tab_to(r"^Enter/Edit Data") is not None, "Tab reaches Enter/Edit Data...")
    lab.key("space", pause=1)
    editor = lab.active_window()
    field = lab.focused()
    lab.check(field is not None and re.search(r"(?i)point", (field.name or "") + " " + (field.description or "")),
              "the data editor's fields are named", "focus on %r" % (field.name if field else None))
    # Orca falls behind on the table's many focus events when the cells come fast (and holds the
    # keys back meanwhile): with it, each cell at a person's pace.
    for value in "0 40 0.5 24 1 14.5 1.5 9 2 5.3 3 2".split():
        lab.type_text(value)
        lab.key("Tab", pause=0.8 if os.environ.get("ORCA") else 0.1)
    since = time.time()
    lab.key("ctrl+Return", pause=1.5)
    lab.check(lab.wait_heard(since, r"(?i)6 points|points", 3) is not None, "the entered points are announced",
              "; ".join(lab.all_heard(since))[-300:])
    plot_text = lab.readable(lab.windows()[0])
    lab.check("14.5" in plot_text, "the plotted points are readable")
    lab.check(lab.tab_to(r"^Try Curve Fit") is not None, "Tab reaches Try Curve Fit...")
    lab.key("space", pause=1)
    trial = lab.active_window()
    trial_text = lab.readable(trial)
    field = lab.focused()
    lab.check(field is not None and bool(field.name), "the trial dialog's slope field is named",
              "focus on %r" % (field.name if field else None))
    lab.check(len(re.findall(r"\w+", trial_text)) > 15, "the trial dialog's instructions are readable", trial_text)
    since = time.time()
    lab.key("Return", pause=1.5)
    lab.check(lab.wait_heard(since, r"(?i)sum of squares|mean square", 3) is not None,
              "the new trial is announced", "; ".join(lab.all_heard(since))[-300:])
    plot_text = lab.readable(lab.windows()[0])
    lab.check("Average Sum of Squares" in plot_text, "the trials' Average Sum of Squares is readable")
    lab.check(re.search(r"(?i)best", plot_text) is not None, "the best estimate is readable")
    lab.dump("nerve-fit")
    lab.check(lab.tab_to(r"^Results$") is not None, "Tab reaches the plot's results")
    since = time.time()
    lab.key("ctrl+End", pause=0.5)
    lab.check(lab.wait_heard(since, r"= \d+\.\d{5}", 3) is not None,
              "the results' last line (the standard error) is heard", "; ".join(lab.all_heard(since))[-200:])
    lab.check(lab.tab_to(r"^Show Report") is not None, "Tab reaches Show Report")
    lab.key("space", pause=1)
    report = lab.readable(lab.windows()[0])
    lab.check("Computer ID" in report and "14.5" in report, "the report's lines are readable", report[-400:])
    lab.check(lab.tab_to(r"^Report$") is not None, "Tab reaches the report")
    since = time.time()
    lab.key("Down", "Down", pause=0.4)
    lab.check(lab.wait_heard(since, r"Computer ID = \d+", 3) is not None, "the report is heard line by line",
              "; ".join(lab.all_heard(since))[-200:])
    lab.dump("nerve-report")

    # Check My Results.
    lab.menu("alt+h", "Check My Results")
    check = lab.active_window()
    field = lab.focused()
    lab.check(field is not None and bool(field.name) and field.name != "text",
              "Check My Results' fields are named", "focus on %r" % (field.name if field else None))
    lab.type_text("1")
    since = time.time()
    lab.key("Return", pause=1)
    lab.check(lab.wait_heard(since, r"(?i)within|not yet", 3) is not None, "the verdicts are announced",
              "; ".join(lab.all_heard(since))[-300:])
    lab.dump("check")
    lab.key("Escape")


if __name__ == "__main__":
    sys.exit(main())
