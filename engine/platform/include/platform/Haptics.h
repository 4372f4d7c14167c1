#pragma once
// Haptic pulses. Every pulse is logged and recorded; where SDL's game controller subsystem is
// running and a controller is attached, the pulse also rumbles it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

struct _SDL_GameController;

namespace pl {

// Kinds of pulse. The values are the game's own, which it passes through unchanged.
enum class HapticPulse : int {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
};

// How a pulse feels on a controller: motor strengths in 0..1 and how long they run.
struct RumbleSpec {
    float lowFrequency = 0;   // the heavy, slow motor
    float highFrequency = 0;  // the light, fast motor
    uint32_t durationMs = 0;
};

// One pulse as it was asked for.
struct HapticRecord {
    HapticPulse pulse = HapticPulse::Selection;
    double time = 0;      // seconds, from the service's clock
    bool rumbled = false; // a controller took the rumble
};

class Haptics {
public:
    // Seconds; the default counts from the service's creation.
    using Clock = std::function<double()>;

    explicit Haptics(Clock clock = {});
    ~Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    // Plays one pulse: logs it, records it and rumbles a controller if there is one.
    void Pulse(HapticPulse pulse);
    // The same for a raw kind value from game data; an unknown value is logged and ignored.
    void Pulse(int kind);

    // Every pulse since creation or the last ClearRecord, oldest first.
    const std::vector<HapticRecord>& Record() const;
    void ClearRecord();

    // The rumble each kind plays.
    static RumbleSpec RumbleFor(HapticPulse pulse);
    // "LightImpact" for HapticPulse::LightImpact.
    static std::string_view Name(HapticPulse pulse);
    // The kind a raw value names, if any.
    static std::optional<HapticPulse> FromInt(int kind);

private:
    // The first attached game controller, opening one if needed; nullptr without any.
    _SDL_GameController* Controller();

    Clock clock_;
    std::vector<HapticRecord> record_;
    // Joystick instance id of the controller this service opened; SDL frees open controllers
    // when its subsystem quits, so the id is looked up again instead of keeping a pointer.
    int32_t controllerId_ = kNoController;
    static constexpr int32_t kNoController = -1;
};

}  // namespace pl
