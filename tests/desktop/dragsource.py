"""Another program for the drop test: a window that offers TEXT to drag, like a text selected in
any program, and a plain text entry that takes drops, for comparison. Tells on its output, one
line each, when it is ready, what the entry holds whenever that changes, and when a drag ends.

Usage: dragsource.py TEXT (the windows at 900,20 and 900,200 of the screen)"""

import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk  # noqa: E402


def tell(*words):
    print(*words, flush=True)


def main():
    text = sys.argv[1]
    source = Gtk.Window(title="source", decorated=False)
    source.move(900, 20)
    area = Gtk.EventBox()
    area.add(Gtk.Label(label=text))
    area.set_size_request(120, 60)
    area.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [], Gdk.DragAction.COPY)
    area.drag_source_add_text_targets()
    area.connect("drag-data-get", lambda _w, _c, data, _i, _t: data.set_text(text, -1))
    area.connect("drag-end", lambda *_: tell("drag ended"))
    source.add(area)

    plain = Gtk.Window(title="plain", decorated=False)
    plain.move(900, 200)
    entry = Gtk.Entry()
    entry.set_size_request(200, 40)
    entry.connect("changed", lambda e: tell("plain:", e.get_text()))
    plain.add(entry)

    # Ready once both windows are on the screen: a press sent sooner reaches what lies under them.
    unmapped = {source, plain}

    def mapped(window, _event):
        unmapped.discard(window)
        if not unmapped:
            tell("ready")
        return False

    for window in (source, plain):
        window.connect("destroy", Gtk.main_quit)
        window.connect("map-event", mapped)
        window.show_all()
    Gtk.main()


if __name__ == "__main__":
    main()
