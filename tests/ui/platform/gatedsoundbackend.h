#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/alert.h"
#include "ui/platform/soundbackend.h"

// A sound backend that stays inside play() until the test lets it go, like a stalled sound server.
namespace gated {

// Long enough never to run out on a slow machine; it only keeps a broken player from hanging
// the test.
constexpr auto Patience = std::chrono::seconds(10);

// What a gated backend has been through. The test shares it with the backend, which may outlive
// the player.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    bool inside = false;
    bool destroyed = false;
    int finished = 0;
    std::vector<engine::Alert> played;
    std::vector<std::thread::id> threads;

    template <typename Condition>
    bool waitUntil(Condition condition) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, Patience, condition);
    }

    void release() {
        {
            const std::scoped_lock lock(mutex);
            open = true;
        }
        changed.notify_all();
    }
};

// A backend that stays inside play() until its gate opens, like a stalled sound server.
class GatedBackend : public SoundBackend {
public:
    explicit GatedBackend(std::shared_ptr<Gate> gate) : m_gate(std::move(gate)) {}

    ~GatedBackend() override {
        {
            const std::scoped_lock lock(m_gate->mutex);
            m_gate->destroyed = true;
        }
        m_gate->changed.notify_all();
    }

    void play(engine::Alert alert) override {
        std::unique_lock lock(m_gate->mutex);
        m_gate->played.push_back(alert);
        m_gate->threads.push_back(std::this_thread::get_id());
        m_gate->inside = true;
        m_gate->changed.notify_all();
        m_gate->changed.wait_for(lock, Patience, [this] { return m_gate->open; });
        m_gate->inside = false;
        ++m_gate->finished;
        m_gate->changed.notify_all();
    }

private:
    std::shared_ptr<Gate> m_gate;
};

}  // namespace gated
