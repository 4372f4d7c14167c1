/*
 * Checks that Haptics records, logs and, when a controller is present, rumbles for the pulses it
 * is given. Time comes from a callback, so the tests set it exactly. Most tests run without SDL's
 * controller subsystem and look only at the record and log. The last one starts the subsystem,
 * attaches virtual pads and follows a pulse through SDL to the pad's rumble callback, including
 * across a subsystem restart. It must leave the subsystem shut down, because the first test
 * expects no rumble.
 */
#include "platform/Haptics.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "TestSupport.h"

namespace pl {
namespace {

using test::LogCapture;

// Counts occurrences of the needle, so passing "\n" gives the number of lines. The search resumes
// one character after each hit.
size_t CountLines(const std::string& text, const std::string& needle) {
    size_t n = 0;
    for (size_t pos = text.find(needle); pos != std::string::npos; pos = text.find(needle, pos + 1)) ++n;
    return n;
}

TEST(Haptics, RecordsEachPulseWithItsTime) {
    double now = 1.5;
    // The clock captures now by reference, so changing the variable moves the time stamped on
    // later pulses.
    Haptics haptics([&] { return now; });
    haptics.Pulse(HapticPulse::LightImpact);
    now = 2.25;
    haptics.Pulse(HapticPulse::HeavyImpact);
    haptics.Pulse(HapticPulse::LightImpact);

    const auto& rec = haptics.Record();
    ASSERT_EQ(rec.size(), 3u);
    EXPECT_EQ(rec[0].pulse, HapticPulse::LightImpact);
    EXPECT_DOUBLE_EQ(rec[0].time, 1.5);
    EXPECT_EQ(rec[1].pulse, HapticPulse::HeavyImpact);
    EXPECT_DOUBLE_EQ(rec[1].time, 2.25);
    EXPECT_EQ(rec[2].pulse, HapticPulse::LightImpact);
    EXPECT_FALSE(rec[0].rumbled);  // no controller subsystem in this test

    haptics.ClearRecord();
    EXPECT_TRUE(haptics.Record().empty());
}

TEST(Haptics, GameValuesMapToTheirKinds) {
    // These integers are the values game code passes, so renumbering the enum breaks this table
    // even if the names stay the same.
    const std::pair<int, const char*> kinds[] = {{0, "Selection"},   {1, "Success"},      {2, "Warning"},
                                                 {3, "Failure"},     {4, "LightImpact"},  {5, "MediumImpact"},
                                                 {6, "HeavyImpact"}};
    Haptics haptics([] { return 0.0; });
    for (auto [value, name] : kinds) {
        haptics.Pulse(value);
        ASSERT_FALSE(haptics.Record().empty());
        EXPECT_EQ(static_cast<int>(haptics.Record().back().pulse), value);
        EXPECT_EQ(Haptics::Name(haptics.Record().back().pulse), name);
        const RumbleSpec spec = Haptics::RumbleFor(haptics.Record().back().pulse);
        EXPECT_GT(spec.durationMs, 0u) << name;
        // Either motor may be zero for a kind, but not both, or the pulse could not be felt.
        EXPECT_GT(spec.lowFrequency + spec.highFrequency, 0.0f) << name;
    }
    EXPECT_EQ(haptics.Record().size(), std::size(kinds));
}

TEST(Haptics, LogsOneLinePerPulseAndRejectsUnknownKinds) {
    LogCapture log;
    Haptics haptics([] { return 0.0; });
    haptics.Pulse(HapticPulse::Success);
    haptics.Pulse(HapticPulse::Success);
    haptics.Pulse(HapticPulse::Failure);
    // 7 and -1 lie just outside the valid range of 0 to 6 at either end.
    haptics.Pulse(7);
    haptics.Pulse(-1);

    const std::string text = log.Text();
    // Three pulses and two rejections, one line for each.
    EXPECT_EQ(CountLines(text, "\n"), 5u) << text;
    EXPECT_EQ(CountLines(text, "haptic: Success"), 2u) << text;
    EXPECT_EQ(CountLines(text, "haptic: Failure"), 1u) << text;
    EXPECT_NE(text.find("unknown pulse kind 7"), std::string::npos) << text;
    EXPECT_NE(text.find("unknown pulse kind -1"), std::string::npos) << text;
    EXPECT_EQ(haptics.Record().size(), 3u);  // unknown kinds are not pulses
}

// A virtual game controller that remembers the last rumble SDL asked of it.
class VirtualController {
public:
    VirtualController() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        // SDL hands this pointer back to the rumble callback, so the object must stay at the same
        // address while attached.
        desc.userdata = this;
        // SDL takes a plain function pointer, so the lambda can't capture and reaches the object
        // through userdata. Returning 0 reports success.
        desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
            auto* me = static_cast<VirtualController*>(self);
            me->low = low;
            me->high = high;
            ++me->calls;
            return 0;
        };
        index_ = SDL_JoystickAttachVirtualEx(&desc);
    }
    ~VirtualController() {
        if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    }
    bool attached() const { return index_ >= 0; }
    // Call this once SDL has already detached the device, so that the destructor doesn't detach a
    // stale index.
    void Forget() { index_ = -1; }

    Uint16 low = 0, high = 0;
    int calls = 0;

private:
    int index_ = -1;
};

TEST(Haptics, RumblesAnAttachedControllerWithTheKindsStrength) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    {
        Haptics haptics([] { return 0.0; });
        haptics.Pulse(HapticPulse::Selection);  // subsystem up, nothing attached
        EXPECT_FALSE(haptics.Record().back().rumbled);

        // Attached after haptics has already pulsed without a pad, so this also shows that a
        // controller plugged in later is found.
        VirtualController pad;
        ASSERT_TRUE(pad.attached()) << SDL_GetError();
        LogCapture log;
        haptics.Pulse(HapticPulse::HeavyImpact);
        ASSERT_EQ(pad.calls, 1);
        const RumbleSpec heavy = Haptics::RumbleFor(HapticPulse::HeavyImpact);
        // SDL takes motor strength as a 16-bit integer, so the spec's fraction is scaled by 65535
        // and rounded: 0.5 would give 32768.
        EXPECT_EQ(pad.low, std::lround(heavy.lowFrequency * 65535.0f));
        EXPECT_EQ(pad.high, std::lround(heavy.highFrequency * 65535.0f));
        EXPECT_TRUE(haptics.Record().back().rumbled);
        EXPECT_NE(log.Text().find("haptic: HeavyImpact (rumble"), std::string::npos) << log.Text();

        haptics.Pulse(HapticPulse::Selection);
        const RumbleSpec selection = Haptics::RumbleFor(HapticPulse::Selection);
        EXPECT_EQ(pad.high, std::lround(selection.highFrequency * 65535.0f));
    }
    // Quitting the subsystem frees every controller SDL opened; the service must notice and open
    // the next one instead of using the freed one.
    Haptics haptics([] { return 0.0; });
    // The subsystem is still up from the start of the test; only the pad and service of the inner
    // block are gone.
    VirtualController first;
    ASSERT_TRUE(first.attached());
    haptics.Pulse(HapticPulse::Success);
    EXPECT_TRUE(haptics.Record().back().rumbled);
    // This matches the single init above, so SDL's reference count reaches zero and the subsystem
    // really shuts down.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    first.Forget();  // SDL detached it on quit
    haptics.Pulse(HapticPulse::Success);
    EXPECT_FALSE(haptics.Record().back().rumbled);

    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    {
        // The inner scope detaches this pad while the subsystem is still running, before the final
        // quit.
        VirtualController second;
        ASSERT_TRUE(second.attached());
        // The same Haptics object is used on both sides of the restart; a new one would hold no
        // old controller to replace.
        haptics.Pulse(HapticPulse::Warning);
        EXPECT_EQ(second.calls, 1);
        EXPECT_TRUE(haptics.Record().back().rumbled);
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
}  // namespace pl
