#pragma once

// A window that sees every character typed into it before the control it was typed into: keys
// such as V and S mean something wherever the focus is.
class KeyPreview {
public:
    virtual ~KeyPreview() = default;

    // The window's handler for a typed Windows-1252 character; `key` is 0 on return when it
    // consumed the character, which then goes nowhere else.
    virtual void previewKey(unsigned char &key) = 0;
};
