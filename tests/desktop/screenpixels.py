"""Reads the X server's screen for the desktop tests: for each line "X Y WIDTH HEIGHT" on its
input, prints a digest of that rectangle's pixels as the screen shows them now."""

import hashlib
import sys

import gi

gi.require_version("Gdk", "3.0")
from gi.repository import Gdk  # noqa: E402


def main():
    Gdk.init([])
    root = Gdk.get_default_root_window()
    for line in sys.stdin:
        x, y, width, height = map(int, line.split())
        pixels = Gdk.pixbuf_get_from_window(root, x, y, width, height)
        print(hashlib.sha1(pixels.get_pixels()).hexdigest(), flush=True)


if __name__ == "__main__":
    main()
