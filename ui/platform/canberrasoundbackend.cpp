#include "ui/platform/canberrasoundbackend.h"

#include <canberra.h>
#include <dlfcn.h>

#include "config.h"

namespace {

// The default alert is what a box plays when it refuses a key, the desktop's "bell"; the
// exclamation and asterisk alerts belong to warnings and notices, as the dialog sounds do.
const char *eventId(engine::Alert alert) {
    switch (alert) {
        case engine::Alert::Exclamation:
            return "dialog-warning";
        case engine::Alert::Asterisk:
            return "dialog-information";
        case engine::Alert::Default:
            break;
    }
    return "bell";
}

void ignoreAlsaError(const char *, int, const char *, int, const char *, ...) {}

// ALSA prints a screenful to stderr for every sound it cannot play on a machine with no sound
// card; we play nothing else through ALSA, so its error handler can be silenced for good.
void silenceAlsa() {
    void *alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (alsa == nullptr)
        return;
    using Handler = void (*)(const char *, int, const char *, int, const char *, ...);
    using SetHandler = int (*)(Handler);
    if (auto setHandler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        setHandler(ignoreAlsaError);
    }
    dlclose(alsa);
}

}  // namespace

void CanberraSoundBackend::ContextDeleter::operator()(ca_context *context) const {
    ca_context_destroy(context);
}

CanberraSoundBackend::CanberraSoundBackend() = default;

CanberraSoundBackend::~CanberraSoundBackend() = default;

void CanberraSoundBackend::play(engine::Alert alert) {
    if (!m_opened) {
        m_opened = true;
        m_context = openContext();
    }
    if (m_context)
        ca_context_play(m_context.get(), 0, CA_PROP_EVENT_ID, eventId(alert), nullptr);
}

// libcanberra picks the sound server when there is one and falls back to ALSA; the driver it
// opened loads ALSA, if at all, before the first sound.
CanberraSoundBackend::Context CanberraSoundBackend::openContext() {
    ca_context *raw = nullptr;
    if (ca_context_create(&raw) != CA_SUCCESS)
        return {};
    Context context(raw);
    ca_context_change_props(raw, CA_PROP_APPLICATION_NAME, config::DisplayName,
                            CA_PROP_APPLICATION_ID, config::ApplicationId, nullptr);
    if (ca_context_open(raw) != CA_SUCCESS)
        return {};
    silenceAlsa();
    return context;
}
