#include "ui/platform/canberraalertplayer.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

#include "ui/platform/canberrasoundbackend.h"

struct CanberraAlertPlayer::Queue {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<engine::Alert> waiting;
    bool playing = false;
    bool stopping = false;
    std::unique_ptr<SoundBackend> backend;
};

CanberraAlertPlayer::CanberraAlertPlayer()
    : CanberraAlertPlayer(std::make_unique<CanberraSoundBackend>()) {}

CanberraAlertPlayer::CanberraAlertPlayer(std::unique_ptr<SoundBackend> backend)
    : m_queue(std::make_shared<Queue>()) {
    m_queue->backend = std::move(backend);
    m_worker = std::thread(&CanberraAlertPlayer::work, m_queue);
}

// An idle worker is joined; one inside a sound is left to finish on its own, and drops the
// backend when it does, since quitting must not wait for a stalled sound server.
CanberraAlertPlayer::~CanberraAlertPlayer() {
    bool playing = false;
    {
        const std::scoped_lock lock(m_queue->mutex);
        m_queue->stopping = true;
        playing = m_queue->playing;
    }
    m_queue->wake.notify_one();
    if (playing) {
        m_worker.detach();
    } else {
        m_worker.join();
    }
}

void CanberraAlertPlayer::play(engine::Alert alert) {
    {
        const std::scoped_lock lock(m_queue->mutex);
        if (m_queue->waiting.size() == MaxWaiting) {
            m_queue->waiting.pop_front();
        }
        m_queue->waiting.push_back(alert);
    }
    m_queue->wake.notify_one();
}

void CanberraAlertPlayer::work(const std::shared_ptr<Queue> &queue) {
    std::unique_lock lock(queue->mutex);
    for (;;) {
        queue->wake.wait(lock, [&] { return queue->stopping || !queue->waiting.empty(); });
        if (queue->stopping) {
            break;
        }
        const engine::Alert alert = queue->waiting.front();
        queue->waiting.pop_front();
        queue->playing = true;
        lock.unlock();
        queue->backend->play(alert);
        lock.lock();
        queue->playing = false;
    }
    // The sound system is closed on the thread that opened it.
    std::unique_ptr<SoundBackend> backend = std::move(queue->backend);
    lock.unlock();
}
