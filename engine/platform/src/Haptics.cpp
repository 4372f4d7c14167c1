/*
 * Turns each pulse into a record entry, a log line and, where possible, a controller rumble. Raw
 * values pass through FromInt before they reach the pulse table, which is indexed by the enum
 * value. Each pulse asks Controller for a device again, so controllers may come and go between
 * pulses; only the instance id is remembered. The code never starts SDL's controller subsystem
 * itself and plays no rumble while that is down.
 */
#include "platform/Haptics.h"

#include <SDL.h>

#include <array>
#include <chrono>
#include <cmath>

#include "base/Log.h"
#include "base/MathUtil.h"

namespace pl {

namespace {

// Bounds both the table and FromInt, so a new HapticPulse value needs this count raised and a row
// added at the matching index.
constexpr size_t kPulseKinds = 7;

struct PulseInfo {
    std::string_view name;
    RumbleSpec rumble;
};

// Indexed by HapticPulse. Selections are the faintest tick; impacts grow in strength while
// staying short; the notification kinds run longer so they read as a message, not a bump.
constexpr std::array<PulseInfo, kPulseKinds> kPulses{{
    {"Selection", {0.10f, 0.30f, 20}},
    {"Success", {0.30f, 0.60f, 80}},
    {"Warning", {0.50f, 0.50f, 120}},
    {"Failure", {0.80f, 0.60f, 200}},
    {"LightImpact", {0.20f, 0.20f, 30}},
    {"MediumImpact", {0.45f, 0.40f, 45}},
    {"HeavyImpact", {0.85f, 0.70f, 70}},
}};

// SDL takes motor strengths as 0..0xFFFF.
constexpr float kMotorFullScale = 65535.0f;

// Strengths must be within 0..1 before scaling, or the cast to 16 bits would wrap. For example,
// 0.5 gives 32767.5, which rounds to 32768.
uint16_t MotorLevel(float strength) { return static_cast<uint16_t>(std::lround(Clamp01(strength) * kMotorFullScale)); }

}  // namespace

Haptics::Haptics(Clock clock) : clock_(std::move(clock)) {
    if (!clock_) {
        const auto start = std::chrono::steady_clock::now();
        clock_ = [start] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
    }
}

Haptics::~Haptics() {
    if (controllerId_ == kNoController || !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    if (SDL_GameController* c = SDL_GameControllerFromInstanceID(controllerId_)) SDL_GameControllerClose(c);
}

void Haptics::Pulse(HapticPulse pulse) {
    const RumbleSpec spec = RumbleFor(pulse);
    bool rumbled = false;
    // The rumble comes before the record entry so the entry can hold its result; a missing
    // controller or a refused rumble still leaves a record.
    if (SDL_GameController* c = Controller()) {
        rumbled = SDL_GameControllerRumble(c, MotorLevel(spec.lowFrequency), MotorLevel(spec.highFrequency),
                                           spec.durationMs) == 0;
    }
    record_.push_back({pulse, clock_(), rumbled});
    if (rumbled) {
        log::Info("haptic: {} (rumble {:.2f}/{:.2f} for {} ms)", Name(pulse), spec.lowFrequency, spec.highFrequency,
                  spec.durationMs);
    } else {
        log::Info("haptic: {} (no controller rumble)", Name(pulse));
    }
}

void Haptics::Pulse(int kind) {
    if (auto pulse = FromInt(kind)) {
        Pulse(*pulse);
        return;
    }
    log::Warn("haptic: unknown pulse kind {} (known kinds are 0 to {}); ignored", kind, kPulseKinds - 1);
}

const std::vector<HapticRecord>& Haptics::Record() const { return record_; }

void Haptics::ClearRecord() { record_.clear(); }

// The index is not checked, so the pulse must be one of the declared kinds.
RumbleSpec Haptics::RumbleFor(HapticPulse pulse) { return kPulses[static_cast<size_t>(pulse)].rumble; }

std::string_view Haptics::Name(HapticPulse pulse) { return kPulses[static_cast<size_t>(pulse)].name; }

std::optional<HapticPulse> Haptics::FromInt(int kind) {
    if (kind < 0 || static_cast<size_t>(kind) >= kPulseKinds) return std::nullopt;
    return static_cast<HapticPulse>(kind);
}

SDL_GameController* Haptics::Controller() {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        controllerId_ = kNoController;
        return nullptr;
    }
    if (controllerId_ != kNoController) {
        SDL_GameController* c = SDL_GameControllerFromInstanceID(controllerId_);
        if (c && SDL_GameControllerGetAttached(c)) return c;
        // The controller was unplugged: close its handle, then look for another one below.
        if (c) SDL_GameControllerClose(c);
        controllerId_ = kNoController;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* c = SDL_GameControllerOpen(i)) {
            // The loop index is only a position in the current device list and can shift as
            // devices change; the instance id stays with this connection.
            controllerId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            return c;
        }
    }
    return nullptr;
}

}  // namespace pl
