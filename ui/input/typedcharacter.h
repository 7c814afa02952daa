#pragma once

#include <optional>

class QKeyEvent;

// The character a key press types, as one Windows-1252 byte: Enter 13 (with Shift too, 10 with
// Ctrl), Backspace 8 (with Shift too, 127 with Ctrl), Esc 27, Ctrl with a letter 1 to 26, printable
// text as its byte ("?" when it has none); AltGr, which Windows keyboards report as Ctrl+Alt, types
// its text like any other key. Keys that edit or move (Tab, arrows, Home, End, Delete, Insert,
// function keys), bare modifiers, and Alt or the Windows key with any key type nothing.
std::optional<unsigned char> typedCharacter(const QKeyEvent &event);

// Whether a key that types nothing would still change a field's text by itself: Alt or the Windows
// key with a letter, digit, Enter or Backspace. Such a key means nothing to the window; the
// editing keys (arrows, Home, End, Delete, Insert, Tab) keep their meaning.
bool typesNothingAndEditsNothing(const QKeyEvent &event);
