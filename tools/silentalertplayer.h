#pragma once

#include "ui/platform/alertplayer.h"

// Plays nothing: a picture of the window needs no sound card.
class SilentAlertPlayer : public AlertPlayer {
public:
    void play(engine::Alert) override {}
};
