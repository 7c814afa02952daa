#pragma once

#include <cstddef>
#include <memory>
#include <thread>

#include "ui/platform/alertplayer.h"
#include "ui/platform/soundbackend.h"

// Plays alerts on a worker thread, so that a sound system that stalls never holds up the window.
// Every alert is played, in the order asked, also when they are asked faster than the sound system
// takes them (a play call takes tens of milliseconds on some); only past MaxWaiting waiting
// requests is the oldest dropped, so that a stalled sound system cannot pile them up. Destroying
// the player never waits for a sound under way.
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

    static constexpr std::size_t MaxWaiting = 8;

private:
    struct Queue;

    static void work(const std::shared_ptr<Queue> &queue);

    // Shared with the worker, which outlives the player while a sound is stuck.
    std::shared_ptr<Queue> m_queue;
    std::thread m_worker;
};
