#!/usr/bin/python3
# Starts the program on the accessibility bus of a fresh D-Bus session and prints, as JSON, what a screen reader finds there.
#
# Run inside its own session: dbus-run-session -- atspiprobe.py PROGRAM [ARGUMENTS...]
# It prints one object: "tree", the whole tree at start; "canvasStart" and
# "canvasAfterRight", the canvas's value before and after a Right arrow key;
# "pressedNew", the dialog a press of the New button through the
# accessibility bus opened (its name and role, none if nothing opened); and
# "settings", the tree after a press of the settings button. A step that
# fails leaves its entry null and says why in "errors".
import json
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def wait_for(condition, seconds=20.0):
    # Events reach their listeners only while the main loop turns.
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            found = condition()
        except Exception:
            found = None
        if found:
            return found
        while context.iteration(False):
            pass
        time.sleep(0.1)
    return None


def node(accessible, depth):
    entry = {
        "depth": depth,
        "role": accessible.getRoleName(),
        "name": accessible.name,
        "description": accessible.description,
        "showing": accessible.getState().contains(pyatspi.STATE_SHOWING),
    }
    try:
        action = accessible.queryAction()
        entry["actions"] = [action.getName(i) for i in range(action.nActions)]
    except NotImplementedError:
        entry["actions"] = []
    try:
        text = accessible.queryText()
        entry["text"] = text.getText(0, -1)
    except NotImplementedError:
        pass
    try:
        entry["value"] = accessible.queryValue().currentValue
    except NotImplementedError:
        pass
    return entry


def tree(accessible, depth=0, out=None):
    out = [] if out is None else out
    out.append(node(accessible, depth))
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            tree(child, depth + 1, out)
    return out


def find(accessible, test):
    if test(accessible):
        return accessible
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        found = find(child, test) if child is not None else None
        if found is not None:
            return found
    return None


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.get_process_id() == pid and app.childCount > 0:
            return app
    return None


def press(accessible):
    action = accessible.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            return action.doAction(i)
    return False


def main():
    result = {"tree": None, "canvasStart": None, "canvasAfterRight": None, "canvasTold": [],
              "pressedNew": None, "settings": None, "errors": []}
    launcher = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    program = subprocess.Popen(sys.argv[1:], env=env, stdout=subprocess.DEVNULL)
    try:
        app = wait_for(lambda: application(program.pid))
        if app is None:
            result["errors"].append("the program never showed on the accessibility bus")
            return result
        # The window's widgets register once it is shown.
        wait_for(lambda: find(app, lambda a: a.getRoleName() == "push button"), 10)
        result["tree"] = tree(app)

        canvas = find(app, lambda a: a.name == "地図")
        text = lambda: canvas.queryText().getText(0, -1)
        if canvas is None:
            result["errors"].append("no canvas named 地図")
        else:
            result["canvasStart"] = text()
            window = subprocess.run(["xdotool", "search", "--pid", str(program.pid), "--name", "ソモラ"],
                                    capture_output=True, text=True).stdout.split()
            def told(event):
                if event.source is not None and event.source.name == "地図":
                    result["canvasTold"].append("%s %s" % (event.type, event.any_data))
            pyatspi.Registry.registerEventListener(told, "object:text-changed")
            if window:
                subprocess.run(["xdotool", "windowfocus", "--sync", window[0]])
                wait_for(lambda: None, 0.3)
                subprocess.run(["xdotool", "key", "Right"])
                result["canvasAfterRight"] = wait_for(
                    lambda: text() if text() != result["canvasStart"] else None, 5) or text()
                wait_for(lambda: len(result["canvasTold"]) >= 2, 3)
            else:
                result["errors"].append("no window to type into")

        new = find(app, lambda a: a.getRoleName() == "push button" and a.name == "新規")
        if new is None:
            result["errors"].append("no button named 新規")
        else:
            press(new)
            dialog = wait_for(lambda: find(app, lambda a: a.name == "新規作成"
                                           and a.getRoleName() in ("dialog", "alert", "frame")), 5)
            if dialog is None:
                result["errors"].append("pressing 新規 opened no dialog named 新規作成")
            else:
                result["pressedNew"] = tree(dialog)
                no = find(dialog, lambda a: a.getRoleName() == "push button"
                          and (a.name.startswith("いいえ") or a.name.replace("&", "") == "No"))
                if no is not None:
                    press(no)
                    wait_for(lambda: find(app, lambda a: a.name == "新規作成") is None, 5)

        settings = find(app, lambda a: a.getRoleName() == "push button" and a.name == "設定")
        if settings is None:
            result["errors"].append("no button named 設定")
        else:
            press(settings)
            time.sleep(0.5)
            result["settings"] = tree(app)
    except Exception as error:
        result["errors"].append(repr(error))
    finally:
        program.terminate()
        try:
            program.wait(10)
        except subprocess.TimeoutExpired:
            program.kill()
        launcher.terminate()
    return result


if __name__ == "__main__":
    print(json.dumps(main(), ensure_ascii=False, indent=1))
