#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <dlfcn.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/alert.h"
#include "tests/ui/platform/gatedsoundbackend.h"
#include "ui/platform/canberraalertplayer.h"
#include "ui/platform/canberrasoundbackend.h"

namespace {

using engine::Alert;
using gated::Gate;
using gated::GatedBackend;

// Catches a window frozen by a stalled sound server, and alerts lost or reordered behind a slow
// one.
TEST(CanberraAlertPlayerTest, PlayReturnsWhileASoundIsStuckAndEveryRequestFollowsInOrder) {
    auto gate = std::make_shared<Gate>();
    auto player = std::make_unique<CanberraAlertPlayer>(std::make_unique<GatedBackend>(gate));

    player->play(Alert::Default);
    ASSERT_TRUE(gate->waitUntil([&] { return gate->inside; }));
    player->play(Alert::Asterisk);
    player->play(Alert::Exclamation);
    player->play(Alert::Asterisk);
    {
        const std::scoped_lock lock(gate->mutex);
        EXPECT_TRUE(gate->inside);
        EXPECT_EQ(gate->played, std::vector{Alert::Default});
    }

    gate->release();
    ASSERT_TRUE(gate->waitUntil([&] { return gate->finished == 4; }));
    player->play(Alert::Exclamation);
    ASSERT_TRUE(gate->waitUntil([&] { return gate->finished == 5; }));
    player.reset();
    ASSERT_TRUE(gate->waitUntil([&] { return gate->destroyed; }));

    const std::scoped_lock lock(gate->mutex);
    EXPECT_EQ(gate->played, (std::vector{Alert::Default, Alert::Asterisk, Alert::Exclamation,
                                         Alert::Asterisk, Alert::Exclamation}));
    for (const std::thread::id thread : gate->threads) {
        EXPECT_NE(thread, std::this_thread::get_id());
    }
}

// Catches requests piling up without end behind a sound server that has stopped.
TEST(CanberraAlertPlayerTest, OnlyTheOldestRequestsAreDroppedPastTheLimit) {
    auto gate = std::make_shared<Gate>();
    auto player = std::make_unique<CanberraAlertPlayer>(std::make_unique<GatedBackend>(gate));
    player->play(Alert::Default);
    ASSERT_TRUE(gate->waitUntil([&] { return gate->inside; }));
    // Two more than fit: the first two of them are dropped.
    std::vector<Alert> asked;
    for (std::size_t i = 0; i < CanberraAlertPlayer::MaxWaiting + 2; ++i) {
        asked.push_back(i % 3 == 0 ? Alert::Exclamation : Alert::Asterisk);
        player->play(asked.back());
    }

    gate->release();
    const int expectedPlays = 1 + int(CanberraAlertPlayer::MaxWaiting);
    ASSERT_TRUE(gate->waitUntil([&] { return gate->finished == expectedPlays; }));
    player.reset();
    ASSERT_TRUE(gate->waitUntil([&] { return gate->destroyed; }));

    std::vector<Alert> expected{Alert::Default};
    expected.insert(expected.end(), asked.begin() + 2, asked.end());
    const std::scoped_lock lock(gate->mutex);
    EXPECT_EQ(gate->played, expected);
}

// Catches a program that hangs on quitting while the sound server is stalled.
TEST(CanberraAlertPlayerTest, DestructionDoesNotWaitForAStuckSound) {
    auto gate = std::make_shared<Gate>();
    auto player = std::make_unique<CanberraAlertPlayer>(std::make_unique<GatedBackend>(gate));
    player->play(Alert::Exclamation);
    ASSERT_TRUE(gate->waitUntil([&] { return gate->inside; }));
    player->play(Alert::Asterisk);

    player.reset();
    {
        const std::scoped_lock lock(gate->mutex);
        EXPECT_TRUE(gate->inside);
        EXPECT_FALSE(gate->destroyed);
    }

    // Once the stuck sound ends, the worker drops the request left waiting and the backend.
    gate->release();
    ASSERT_TRUE(gate->waitUntil([&] { return gate->destroyed; }));
    const std::scoped_lock lock(gate->mutex);
    EXPECT_EQ(gate->played, std::vector{Alert::Exclamation});
}

// Everything written to stderr while it lives.
class StderrCapture {
public:
    StderrCapture() : m_file(std::tmpfile()) {
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        dup2(fileno(m_file), STDERR_FILENO);
    }

    ~StderrCapture() {
        restore();
        std::fclose(m_file);
    }

    StderrCapture(const StderrCapture &) = delete;
    StderrCapture &operator=(const StderrCapture &) = delete;

    std::string text() {
        restore();
        std::string text;
        std::rewind(m_file);
        for (int c = std::fgetc(m_file); c != EOF; c = std::fgetc(m_file)) {
            text.push_back(static_cast<char>(c));
        }
        return text;
    }

private:
    void restore() {
        if (m_saved < 0) {
            return;
        }
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
    }

    std::FILE *m_file;
    int m_saved = -1;
};

// A machine without any sound: no sound server, and ALSA without a single device.
class NoSoundTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("PULSE_SERVER", "unix:/nonexistent/calcolampo-test/native", 1);
        setenv("ALSA_CONFIG_PATH", NO_SOUND_DEVICES_CONF, 1);
    }
};

// Catches a terminal filled with the sound system's complaints at every alert.
TEST_F(NoSoundTest, TheDesktopSoundsPlayNothingAndSayNothing) {
    StderrCapture capture;
    {
        CanberraSoundBackend backend;
        for (const Alert alert : {Alert::Exclamation, Alert::Asterisk, Alert::Default}) {
            backend.play(alert);
        }
    }
    EXPECT_EQ(capture.text(), "");
}

// Catches a game held up when there is nothing to play the alerts on.
TEST_F(NoSoundTest, ThePlayerReturnsAtOnce) {
    CanberraAlertPlayer player;
    for (const Alert alert : {Alert::Exclamation, Alert::Asterisk, Alert::Default}) {
        player.play(alert);
    }
}

bool soundLibraryLoaded() {
    void *library = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (library != nullptr) {
        dlclose(library);
    }
    return library != nullptr;
}

// Catches a start-up that waits for the sound library and its decoders before any alert.
TEST_F(NoSoundTest, TheSoundLibraryIsLoadedWithTheFirstAlert) {
    // A process of its own, where no other test has played a sound yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            bool atStart = true;
            {
                CanberraAlertPlayer player;
                atStart = soundLibraryLoaded();
            }
            CanberraSoundBackend backend;
            backend.play(Alert::Default);
            std::exit(atStart ? 1 : soundLibraryLoaded() ? 0 : 2);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
