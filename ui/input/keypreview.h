#pragma once

#include <utility>

#include "engine/keyrouting.h"

// A window that sees every character typed into it before the control it was typed into: keys
// such as V and S mean something wherever the focus is.
class KeyPreview {
public:
    virtual ~KeyPreview() = default;

    // The window's handler, the first on every typed character's way (engine::routeTypedCharacter).
    const engine::KeyPressHandler &keyPreview() const { return m_keyPreview; }
    void setKeyPreview(engine::KeyPressHandler handler) { m_keyPreview = std::move(handler); }

private:
    engine::KeyPressHandler m_keyPreview;
};
