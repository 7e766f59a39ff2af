#!/usr/bin/python3
"""Writes every accessible event of one application, as AT-SPI delivers it, to a file.

    record_events.py APPLICATION LOG

One JSON object a line: the time, the event type, detail1, the string the event carries (if any)
and what the source says of itself at that moment (role, name, description, states, text).
It runs until it is ended. A screen reader hears no more than these events and the tree.
"""
import json
import sys
import time

import pyatspi

EVENTS = [
    "object:property-change:accessible-name",
    "object:property-change:accessible-description",
    "object:property-change:accessible-value",
    "object:state-changed:showing",
    "object:state-changed:focused",
    "object:text-changed",
    "object:text-caret-moved",
    "object:value-changed",
    "object:announcement",
    "focus:",
    "window:activate",
]


def describe(obj):
    """What a screen reader can ask an object: role, name, description, states, text, value."""
    info = {}
    try:
        info["role"] = obj.getRoleName()
        info["name"] = obj.name or ""
        info["description"] = obj.description or ""
        info["states"] = sorted(pyatspi.stateToString(s) for s in obj.getState().getStates())
    except Exception as error:  # the object went away meanwhile
        info["error"] = str(error)
        return info
    try:
        text = obj.queryText()
        info["text"] = text.getText(0, -1)
        info["caret"] = text.caretOffset
    except NotImplementedError:
        pass
    except Exception:
        pass
    try:
        info["value"] = obj.queryValue().currentValue
    except NotImplementedError:
        pass
    except Exception:
        pass
    return info


def main():
    application, path = sys.argv[1], sys.argv[2]
    out = open(path, "a", buffering=1, encoding="utf-8")

    def on_event(event):
        try:
            app = event.source.getApplication()
            if app is None or app.name != application:
                return
        except Exception:
            return
        entry = {"time": time.time(), "type": event.type, "detail1": event.detail1}
        if isinstance(event.any_data, str):
            entry["data"] = event.any_data
        entry.update(describe(event.source))
        out.write(json.dumps(entry, ensure_ascii=False) + "\n")

    for name in EVENTS:
        try:
            pyatspi.Registry.registerEventListener(on_event, name)
        except Exception:
            pass  # an event type this AT-SPI does not know (announcements before 2.50)
    out.write(json.dumps({"time": time.time(), "type": "recorder:ready"}) + "\n")
    pyatspi.Registry.start()


if __name__ == "__main__":
    main()
