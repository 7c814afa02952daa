#pragma once

#include <memory>

#include "ui/platform/soundbackend.h"

struct ca_context;

// Plays alerts as the desktop's event sounds. The sound library is loaded and the sound system
// opened on the first play, on the thread that plays; without either, every play does nothing,
// silently.
class CanberraSoundBackend : public SoundBackend {
public:
    CanberraSoundBackend();
    ~CanberraSoundBackend() override;
    CanberraSoundBackend(const CanberraSoundBackend &) = delete;
    CanberraSoundBackend &operator=(const CanberraSoundBackend &) = delete;

    void play(engine::Alert alert) override;

private:
    struct ContextDeleter {
        void operator()(ca_context *context) const;
    };
    using Context = std::unique_ptr<ca_context, ContextDeleter>;

    static Context openContext();

    Context m_context;
    bool m_opened = false;
};
