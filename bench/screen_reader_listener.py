"""The screen reader's side of the skin browser benchmark: connects to the accessibility bus
and listens for what a screen reader hears, so the program's bridge sends those events.
Prints one line once it listens, then runs until it is ended."""

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def main():
    listener = Atspi.EventListener.new(lambda event: None)
    for kind in ("object:children-changed", "object:state-changed", "object:property-change",
                 "object:text-changed", "object:selection-changed",
                 "object:active-descendant-changed", "object:visible-data-changed",
                 "object:model-changed", "window:", "focus:"):
        listener.register(kind)
    print("listening", flush=True)
    Atspi.event_main()


main()
