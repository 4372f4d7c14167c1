// Every target point of every level scene drawn through the real GL renderer at 540 x 960, as the
// player meets it once the level has started: each mark is told apart by drawing the same frame
// again with only that mark hidden (the clock stopped in between). A mark must be at least 40
// pixels across, face the camera (as tall as wide, not a sliver), stand out from what lies behind
// it (a WCAG contrast of 3:1 or more all round it), show a right target as a round bullseye and a
// wrong one as a cross, and still show so at the low point of its pulse. The frames are saved to
// test-output/targets/<scene>_<high|low>.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <unistd.h>

#include "LevelPlayFixture.h"
#include "WindowedScene.h"
#include "app/WindowPresenter.h"
#include "level/components/SuckerPos.h"
#include "level/components/TargetMark.h"
#include "render/Camera.h"
#include "render/Image.h"
#include "scene/Layers.h"
#include "time/Time.h"

namespace plumbline::test {
namespace {

namespace fs = std::filesystem;

constexpr int kShotWidth = 540, kShotHeight = 960;
constexpr int kMinPixelsAcross = 40;
// A mark seen face-on is about as tall as wide; edge-on it is a sliver.
constexpr float kMinAspect = 0.8f;
constexpr float kMinContrast = 3.f;
// Share of a mark's pixels that contrast 3:1 with what is behind them, and the angular sectors
// around its centre that must each hold some of them (the outline goes all round).
constexpr float kMinContrastingShare = 0.3f;
constexpr int kSectors = 8;
// A bullseye fills about pi/4 of its bounding box, a cross about half.
constexpr float kMinRoundFill = 0.7f;
constexpr float kMaxCrossFill = 0.62f;
constexpr int kPixelTolerance = 12;

struct Level {
    const char* scene;
    bool crane;  // start goes straight to the console and shows the first put-down target
};

const Level kLevels[] = {
    {"Scene_1", false}, {"Scene_2", false}, {"Scene_3", true},  {"Scene_4", true},  {"Scene_5", false},
    {"Scene_6", true},  {"Scene_7", false}, {"Bonus_1", false}, {"Bonus_2", false}, {"Bonus_3", false},
};

float Channel(uint8_t c) {
    const float v = c / 255.f;
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}
float Luminance(const uint8_t* p) { return 0.2126f * Channel(p[0]) + 0.7152f * Channel(p[1]) + 0.0722f * Channel(p[2]); }
float Contrast(const uint8_t* a, const uint8_t* b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
bool Differs(const uint8_t* a, const uint8_t* b) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(static_cast<int>(a[c]) - static_cast<int>(b[c])) > kPixelTolerance) return true;
    return false;
}

// What one mark drew: its pixels' bounds and how they stand against the frame without it.
struct MarkPixels {
    int count = 0, minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    int contrasting = 0;
    int sectorsWithContrast = 0;
    int outside = 0;  // pixels of the bounds outside the mark's outline
    int width() const { return maxX - minX + 1; }
    int height() const { return maxY - minY + 1; }
    // Share of the bounds inside the outline (a band the colour of what is behind still counts).
    float fill() const {
        const float box = static_cast<float>(width()) * height();
        return count > 0 ? (box - outside) / box : 0.f;
    }
};

// Pixels of the bounds reached from its border without crossing the mark.
int CountOutside(const pl::Image& with, const pl::Image& without, const MarkPixels& m) {
    const int w = m.width(), h = m.height();
    std::vector<char> seen(static_cast<size_t>(w) * h, 0);
    std::vector<std::pair<int, int>> todo;
    auto push = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        char& s = seen[static_cast<size_t>(y) * w + x];
        if (s || Differs(with.At(m.minX + x, m.minY + y), without.At(m.minX + x, m.minY + y))) return;
        s = 1;
        todo.push_back({x, y});
    };
    for (int x = 0; x < w; ++x) push(x, 0), push(x, h - 1);
    for (int y = 0; y < h; ++y) push(0, y), push(w - 1, y);
    int n = 0;
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        ++n;
        push(x + 1, y), push(x - 1, y), push(x, y + 1), push(x, y - 1);
    }
    return n;
}

MarkPixels Measure(const pl::Image& with, const pl::Image& without) {
    MarkPixels m;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (Differs(with.At(x, y), without.At(x, y))) {
                ++m.count;
                m.minX = std::min(m.minX, x), m.maxX = std::max(m.maxX, x);
                m.minY = std::min(m.minY, y), m.maxY = std::max(m.maxY, y);
            }
    if (m.count == 0) return m;
    const float cx = (m.minX + m.maxX) * 0.5f, cy = (m.minY + m.maxY) * 0.5f;
    std::vector<bool> sector(kSectors, false);
    for (int y = m.minY; y <= m.maxY; ++y)
        for (int x = m.minX; x <= m.maxX; ++x) {
            if (!Differs(with.At(x, y), without.At(x, y))) continue;
            if (Contrast(with.At(x, y), without.At(x, y)) < kMinContrast) continue;
            ++m.contrasting;
            const float a = std::atan2(y - cy, x - cx) + static_cast<float>(M_PI);
            sector[std::min(kSectors - 1, static_cast<int>(a / (2.f * static_cast<float>(M_PI)) * kSectors))] = true;
        }
    m.sectorsWithContrast = static_cast<int>(std::count(sector.begin(), sector.end(), true));
    m.outside = CountOutside(with, without, m);
    return m;
}

class TargetMarkShotTest : public LevelPlayFixture, public ::testing::WithParamInterface<Level> {
protected:
    static void TearDownTestSuite() { WindowedScene::Close(); }

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir_ = fs::temp_directory_path() / ("pl_marks_" + std::string(GetParam().scene) + "_" + info->name() + "_" +
                                              std::to_string(::getpid()));
        std::string err;
        if (auto skip = WindowedScene::Boot(app_, dataDir_, kShotWidth, kShotHeight, err)) GTEST_SKIP() << *skip;
        ASSERT_TRUE(err.empty()) << err;
        booted_ = true;
    }
    void TearDown() override {
        pl::Time::SetTimeScale(1.f);
        if (booted_) LevelPlayFixture::TearDown();
    }

    std::optional<pl::Image> Shoot(const fs::path& path) {
        return WindowedScene::Shoot([this] { PlayFrame(); }, path);
    }

    // The target points the player sees now: active objects on the target layer.
    std::vector<SuckerPos*> ShownTargets() {
        std::vector<SuckerPos*> all, out;
        for (pl::GameObject* root : world().roots()) root->GetComponentsInChildren(all);
        for (SuckerPos* p : all)
            if (p->gameObject().activeInHierarchy() && p->gameObject().layer() == pl::Layers::NameToLayer("SuckerPos"))
                out.push_back(p);
        return out;
    }
    float FillAlpha(SuckerPos* p) {
        for (auto& m : p->mat_suckerPos)
            if (m) return m->GetColor(pl::Material::kColor).a;
        return 0.f;
    }

    // Stops the clock at the pulse's low or high point and checks every shown mark there.
    void CheckMarksAt(const char* phase, bool low) {
        std::vector<SuckerPos*> targets = ShownTargets();
        ASSERT_FALSE(targets.empty()) << "no target shows";
        SuckerPos* first = targets[0];
        const float want = low ? SuckerPos::kAlphaLow : SuckerPos::kAlphaShown;
        ASSERT_GE(PlayUntil([&] { return std::fabs(FillAlpha(first) - want) < 0.02f; }, 4 * kFramesPerSecond), 0)
            << "the pulse never reaches " << want;
        pl::Time::SetTimeScale(0.f);
        // The hint hands move over the scene; they are not what is measured.
        if (pl::GameObject* hands = Find("Canvas/MainPanel/Hands")) hands->SetActive(false);
        const fs::path dir = fs::path(PLUMBLINE_BINARY_DIR) / "test-output" / "targets";
        fs::create_directories(dir);
        auto shot = Shoot(dir / (std::string(GetParam().scene) + "_" + phase + ".png"));
        ASSERT_TRUE(shot);
        for (SuckerPos* p : targets) {
            auto* mark = p->gameObject().GetComponent<TargetMark>();
            ASSERT_NE(mark, nullptr) << p->gameObject().name() << " has no mark";
            ASSERT_NE(mark->Mark(), nullptr);
            mark->Mark()->gameObject().SetActive(false);
            auto without = Shoot(dataDir_ / "without.png");
            mark->Mark()->gameObject().SetActive(true);
            ASSERT_TRUE(without);
            const MarkPixels m = Measure(*shot, *without);
            SCOPED_TRACE(std::string(phase) + " " + p->gameObject().name());
            ASSERT_GT(m.count, 0) << "the mark is not drawn";
            EXPECT_GE(std::min(m.width(), m.height()), kMinPixelsAcross) << m.width() << "x" << m.height();
            EXPECT_GE(static_cast<float>(std::min(m.width(), m.height())) / std::max(m.width(), m.height()), kMinAspect)
                << "seen edge-on: " << m.width() << "x" << m.height();
            EXPECT_GE(static_cast<float>(m.contrasting) / m.count, kMinContrastingShare)
                << m.contrasting << " of " << m.count << " pixels stand out 3:1";
            EXPECT_EQ(m.sectorsWithContrast, kSectors) << "the contrasting outline does not go all round";
            if (mark->IsWrong())
                EXPECT_LE(m.fill(), kMaxCrossFill) << "a wrong target is drawn as a cross";
            else
                EXPECT_GE(m.fill(), kMinRoundFill) << "a right target is drawn round";
        }
        if (pl::GameObject* hands = Find("Canvas/MainPanel/Hands")) hands->SetActive(true);
        pl::Time::SetTimeScale(1.f);
    }

    bool booted_ = false;
};

TEST_P(TargetMarkShotTest, EveryTargetIsAClearMarkFacingTheCamera) {
    const Level& L = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenLevel(L.scene));
    player.TapUi(T("Canvas/MainPanel/DragCheck/StartBtn"));
    ASSERT_TRUE(PlayUntilIdle());
    ASSERT_EQ(gm->GameState(), L.crane ? StateType::OptionFloor : StateType::Game);
    // The camera's move to its pose, and the console where it rises.
    Seconds(LevelPlayFixture::kConsoleRiseSeconds);
    ASSERT_NO_FATAL_FAILURE(CheckMarksAt("low", true));
    ASSERT_NO_FATAL_FAILURE(CheckMarksAt("high", false));
}

INSTANTIATE_TEST_SUITE_P(Levels, TargetMarkShotTest, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<Level>& i) { return std::string(i.param.scene); });

}  // namespace
}  // namespace plumbline::test
