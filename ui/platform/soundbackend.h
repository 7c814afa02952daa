#pragma once

#include "engine/alert.h"

// Makes one alert sound. Used from one thread at a time, and may block for as long as the sound
// system takes.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;

    virtual void play(engine::Alert alert) = 0;
};
