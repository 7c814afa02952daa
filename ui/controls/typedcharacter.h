#pragma once

#include <optional>

class QKeyEvent;

// The character a key press types, as one Windows-1252 byte: Enter 13, Backspace 8, Esc 27,
// Ctrl with a letter 1 to 26, printable text as its byte ("?" when it has none). Keys that edit or
// move (Tab, arrows, Home, End, Delete, Insert, function keys), bare modifiers and Alt with a key
// type nothing.
std::optional<unsigned char> typedCharacter(const QKeyEvent &event);
