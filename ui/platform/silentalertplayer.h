#pragma once

#include "ui/platform/alertplayer.h"

// Plays nothing: for the window where no sound is wanted, such as a picture of it, a measurement
// or a test that does not listen.
class SilentAlertPlayer : public AlertPlayer {
public:
    void play(engine::Alert) override {}
};
