#pragma once

#include "engine/alert.h"

// Plays the desktop's alert sounds for the game.
class AlertPlayer {
public:
    virtual ~AlertPlayer() = default;

    // Returns at once; the sound follows, or nothing if the desktop cannot play it.
    virtual void play(engine::Alert alert) = 0;
};
