/*
 * Plays a small physics scene from scripted pointer input while recording it, then plays the
 * recording in a fresh app and compares the end states. The pointer drags a kinematic ball whose
 * position also depends on random numbers, and the ball shoves a dynamic crate, so input, seed,
 * frame times and physics all leave a mark on the result. The press count goes through the
 * preference store, which adds saved state to the comparison. A last test feeds the app an
 * incomplete recording and expects it to refuse to run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/App.h"
#include "base/Random.h"
#include "input/Input.h"
#include "scene/ComponentRegistry.h"
#include "scene/Reflect.h"
#include "time/Time.h"

namespace pl {
namespace {

namespace fs = std::filesystem;

// Follows the pointer while it is held, jitters by the seeded random source, and stores how
// many presses it saw: enough state for a replay to get wrong.
class Follower : public Component {
    PL_COMPONENT(Follower)
public:
    int presses = 0;
    void Update() override {
        if (Input::GetMouseButtonDown(0)) {
            ++presses;
            App::Current()->prefs().SetInt("presses", presses);
        }
        if (Input::GetMouseButton(0)) {
            Vec2 p = Input::mousePosition();
            // The pointer is mapped to the floor plane: (100, 500) gives x = 100 / 50 - 2 = 0 and
            // z = 500 / 200 - 2 = 0.5, plus up to 0.3 of jitter. A number is drawn on each frame
            // the button is held, so one missed or extra held frame shifts every later draw.
            Vec3 target(p.x / 50.f - 2.f, 0.5f, p.y / 200.f - 2.f + Random::Range(0.f, 0.3f));
            // The step scales with the frame time, at 1/60 s about 8 % of the remaining way, so a
            // replay has to reproduce the recorded frame times as well as the pointer.
            transform().SetLocalPosition(glm::mix(transform().localPosition(), target, 5.f * Time::deltaTime()));
        }
    }
};

struct RunResult {
    Vec3 pose{0};
    Vec3 crate{0};
    Quat crateTurn{1, 0, 0, 0};
    // Stays at -1 when no press was ever stored, which keeps that apart from a real count.
    int stored = -1;
};

class RecordReplayTest : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("pl_rr_" + std::to_string(::getpid()));
    void SetUp() override {
        ComponentRegistry::Instance().Register<Follower>();
        fs::create_directories(dir / "assets" / "Scenes");
        std::ofstream(dir / "assets" / "Scenes" / "BuildList.yaml") << "scenes: [Play]\n";
        // The pointer drags a kinematic ball that shoves a dynamic box about on a floor.
        std::ofstream(dir / "assets" / "Scenes" / "Play.yaml") << R"(
objects:
  - name: Floor
    position: [0, -0.5, 0]
    components:
      - BoxCollider: {size: [40, 1, 40]}
  - name: Dot
    position: [1, 0.5, 0]
    components:
      - Follower: {}
      - Rigidbody: {isKinematic: true}
      - SphereCollider: {radius: 0.5}
  - name: Crate
    position: [3, 0.5, 0]
    components:
      - Rigidbody: {mass: 2}
      - BoxCollider: {size: [1, 1, 1]}
)";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the app once with the shared arguments plus args and returns the state after its last
    // frame. With scripted false nothing presses the pointer from here, so movement can come only
    // from a replay.
    RunResult Run(std::vector<std::string> args, bool scripted) {
        RunResult out;
        App app("Plumbline", "test");
        if (scripted) {
            // A few drags with quick clicks in between.
            app.onFrame = [](App& a) {
                const int f = a.frameIndex();
                const Vec2 p(100.f + 3.f * f, 500.f - 2.f * f);
                // Each 40 frames hold a drag from frame 5 to 25 and, at frame 30, a click pressed
                // and released within one frame. Over 200 frames that makes five rounds of two
                // presses; the click checks that a press shorter than a frame survives recording.
                if (f % 40 == 5) Input::Press(p);
                else if (f % 40 == 25) Input::Release(p);
                else if (f % 40 == 30) { Input::Press(p); Input::Release(p); }
                else Input::Move(p);
            };
        }
        std::vector<std::string> all = {"plumbline", "--headless", "--assets", (dir / "assets").string()};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& s : all) argv.push_back(s.data());
        app.onStarted = [&](App&) {};
        int rc = -1;
        // Read the result on the last frame, before the app clears its world.
        app.onFrame = [prev = app.onFrame, &out](App& a) {
            // prev is a copy of the script's handler, taken before this one replaced it, and is
            // empty in an unscripted run. The values below are overwritten every frame, so those
            // of the last frame remain.
            if (prev) prev(a);
            if (GameObject* dot = a.world().Find("Dot")) out.pose = dot->transform().position();
            if (GameObject* c = a.world().Find("Crate")) {
                out.crate = c->transform().position();
                out.crateTurn = c->transform().rotation();
            }
            out.stored = a.prefs().GetInt("presses", -1);
        };
        rc = app.Main(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(rc, 0);
        return out;
    }
};

TEST_F(RecordReplayTest, ReplayEndsInSameStoredStateAndPoses) {
    const std::string rec = (dir / "run.replay").string();
    RunResult original = Run({"--frames", "200", "--seed", "7", "--data-dir", (dir / "a").string(), "--record", rec}, true);
    ASSERT_GT(original.stored, 3);
    // No frame count or seed is passed, so both must come from the recording. The data directory
    // is a new one, since a shared one would still hold the first run's press count and could hide
    // a replay that stored nothing.
    RunResult replayed = Run({"--replay", rec, "--data-dir", (dir / "b").string()}, false);
    EXPECT_EQ(replayed.stored, original.stored);
    EXPECT_EQ(replayed.pose, original.pose) << "frame for frame, bit for bit";
    EXPECT_NE(original.crate, Vec3(3, 0.5f, 0)) << "the run must have moved the crate to be a test";
    EXPECT_EQ(replayed.crate, original.crate);
    EXPECT_EQ(replayed.crateTurn, original.crateTurn);
    // A different seed with the same input diverges: the seed is part of the recording.
    RunResult other = Run({"--frames", "200", "--seed", "8", "--data-dir", (dir / "c").string()}, true);
    EXPECT_NE(other.pose, original.pose);
}

TEST_F(RecordReplayTest, DamagedReplayIsRefused) {
    const std::string rec = (dir / "bad.replay").string();
    // The header and one frame are well formed, but the closing "end" line with the frame count is
    // absent.
    std::ofstream(rec) << "plumbline-replay 1\nseed 1\nscene Play\nf 0.0166 0 0 0 1 1 0\n";
    App app("Plumbline", "test");
    std::vector<std::string> all = {"plumbline", "--headless", "--assets", (dir / "assets").string(), "--replay", rec};
    std::vector<char*> argv;
    for (auto& s : all) argv.push_back(s.data());
    EXPECT_EQ(app.Main(static_cast<int>(argv.size()), argv.data()), 2);
}

}  // namespace
}  // namespace pl
