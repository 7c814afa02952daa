#pragma once

#include <memory>
#include <thread>

#include "ui/platform/alertplayer.h"
#include "ui/platform/soundbackend.h"

// Plays alerts on a worker thread, so that a sound system that stalls never holds up the window.
// A request that the worker has not yet taken is replaced by a newer one: at most one sound
// waits, the latest. Destroying the player never waits for a sound under way.
class CanberraAlertPlayer : public AlertPlayer {
public:
    // Plays through the desktop's event sounds.
    CanberraAlertPlayer();
    // Plays through backend, which is used and destroyed on the worker thread only.
    explicit CanberraAlertPlayer(std::unique_ptr<SoundBackend> backend);
    ~CanberraAlertPlayer() override;
    CanberraAlertPlayer(const CanberraAlertPlayer &) = delete;
    CanberraAlertPlayer &operator=(const CanberraAlertPlayer &) = delete;

    void play(engine::Alert alert) override;

private:
    struct Queue;

    static void work(const std::shared_ptr<Queue> &queue);

    // Shared with the worker, which outlives the player while a sound is stuck.
    std::shared_ptr<Queue> m_queue;
    std::thread m_worker;
};
