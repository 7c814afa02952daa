#include "ui/platform/canberrasoundbackend.h"

#include <canberra.h>
#include <dlfcn.h>

#include <optional>
#include <type_traits>

#include "config.h"

namespace {

// The functions the backend calls. The library, and the sound file decoders it brings along, are
// loaded with the first alert, on the thread that plays it, so that starting the game waits for
// none of them.
struct Canberra {
    decltype(&ca_context_create) create = nullptr;
    decltype(&ca_context_change_props) changeProps = nullptr;
    decltype(&ca_context_open) open = nullptr;
    decltype(&ca_context_play) play = nullptr;
    decltype(&ca_context_destroy) destroy = nullptr;
};

// Null where the library cannot be loaded; then there is no sound, as without a sound system. Once
// loaded, it stays for the life of the program and its symbols are seen by the drivers it loads, as
// for a linked library.
const Canberra *canberra() {
    static const std::optional<Canberra> loaded = []() -> std::optional<Canberra> {
        void *library = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_GLOBAL);
        if (library == nullptr) {
            return std::nullopt;
        }
        const auto find = [library](auto &function, const char *name) {
            function =
                reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
            return function != nullptr;
        };
        Canberra functions;
        if (find(functions.create, "ca_context_create") &&
            find(functions.changeProps, "ca_context_change_props") &&
            find(functions.open, "ca_context_open") && find(functions.play, "ca_context_play") &&
            find(functions.destroy, "ca_context_destroy")) {
            return functions;
        }
        return std::nullopt;
    }();
    return loaded ? &*loaded : nullptr;
}

// The default alert is what a field plays when it refuses a key, the desktop's "bell"; the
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
    if (alsa == nullptr) {
        return;
    }
    using Handler = void (*)(const char *, int, const char *, int, const char *, ...);
    using SetHandler = int (*)(Handler);
    if (auto setHandler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        setHandler(ignoreAlsaError);
    }
    dlclose(alsa);
}

}  // namespace

// A context exists only where the library was loaded.
void CanberraSoundBackend::ContextDeleter::operator()(ca_context *context) const {
    canberra()->destroy(context);
}

CanberraSoundBackend::CanberraSoundBackend() = default;

CanberraSoundBackend::~CanberraSoundBackend() = default;

void CanberraSoundBackend::play(engine::Alert alert) {
    if (!m_opened) {
        m_opened = true;
        m_context = openContext();
    }
    if (m_context) {
        canberra()->play(m_context.get(), 0, CA_PROP_EVENT_ID, eventId(alert), nullptr);
    }
}

// libcanberra picks the sound server when there is one and falls back to ALSA; the driver it
// opened loads ALSA, if at all, before the first sound.
CanberraSoundBackend::Context CanberraSoundBackend::openContext() {
    const Canberra *library = canberra();
    ca_context *raw = nullptr;
    if (library == nullptr || library->create(&raw) != CA_SUCCESS) {
        return {};
    }
    Context context(raw);
    library->changeProps(raw, CA_PROP_APPLICATION_NAME, config::DisplayName, CA_PROP_APPLICATION_ID,
                         config::ApplicationId, nullptr);
    if (library->open(raw) != CA_SUCCESS) {
        return {};
    }
    silenceAlsa();
    return context;
}
