// Every level scene played to its win by the level bot (from its plan) in each portrait window
// shape: before the start, while the ends are placed, on the console, at each put-down step and
// through the success show, the load, its people, the rope ends still to place and the targets
// shown are drawn on screen and clear of the shown panel elements and the risen console.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "LevelPlayFixture.h"
#include "core/UIManager.h"
#include "input/Input.h"
#include "level/LevelPlan.h"
#include "level/components/CameraFit.h"
#include "level/components/PlayerControl.h"
#include "level/components/SuckerPos.h"
#include "render/Camera.h"
#include "render/MeshRenderer.h"
#include "render/Screen.h"
#include "time/Time.h"
#include "scene/Layers.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui/UiImage.h"

namespace plumbline::test {
namespace {

// One portrait window shape in pixels. The same numbers go to the input and to the screen, so a
// pointer position and a drawn pixel mean the same place.
struct Shape {
    int width, height;
};
const Shape kShapes[] = {{540, 960}, {540, 1170}, {540, 1260}, {720, 960}};
const char* const kScenes[] = {"Scene_1", "Scene_2", "Scene_3", "Scene_4", "Scene_5",
                               "Scene_6", "Scene_7", "Bonus_1", "Bonus_2", "Bonus_3"};

// A target is a mark about this many pixels across around its point.
constexpr float kMarkRadius = 20.f;
// Drawn pixels may touch a cover's edge by this much (bounds are rounded outwards).
constexpr float kTouch = 2.f;
// Panel elements larger than this share of the screen are backdrops.
constexpr float kBackdropShare = 0.4f;
// How often the play is looked at, and how long a move of the camera may take to settle.
constexpr float kLookEvery = 0.5f;
// Seconds to wait after a change of view before judging it. A look taken while the camera still
// moves would report framing that is only passing.
constexpr float kSettle = 1.5f;

// Grows by points. It starts inside out, so the first Add sets all four edges at once, and a box
// that never got a point still has x0 > x1, which is what Empty tests.
struct Box {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;  // screen pixels, origin bottom-left
    void Add(float x, float y) { x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y); }
    bool Empty() const { return x0 > x1; }
};

// Walks the panel depth first and appends the screen rectangle of each element that visibly draws
// something. An inactive or excluded object returns before the loop over its children, so its
// whole subtree is left out too.
void PanelCovers(pl::Transform& t, float area, std::vector<pl::Rect>& out) {
    pl::GameObject& go = t.gameObject();
    // Hint hands move over the scene to show a gesture; the start button's glow is see-through.
    if (!go.activeInHierarchy() || go.GetComponentByName("DirectorControl") || go.name() == "Glow") return;
    auto* img = go.GetComponent<pl::UiImage>();
    auto* text = go.GetComponent<pl::Text>();
    // An element counts only if it puts something on screen: an image needs a sprite and a text
    // needs characters, and either must be more than 5% opaque. Bare layout nodes fail this, yet
    // their children are still visited.
    const bool shows = (img && img->enabled() && img->sprite && img->color.a > 0.05f) ||
                       (text && text->enabled() && !text->text.empty() && text->color.a > 0.05f);
    if (shows) {
        const pl::Rect r = go.GetComponent<pl::RectTransform>()->ScreenRect();
        // On a 540x960 screen the area is 518400, so the limit is 207360 square pixels: a
        // full-width strip counts as a cover up to a height just under 384. Larger elements are
        // skipped alone, not their children.
        if (r.width > 0.f && r.height > 0.f && r.width * r.height < kBackdropShare * area) out.push_back(r);
    }
    for (pl::Transform* c : t.children()) PanelCovers(*c, area, out);
}

class CameraFramingTest : public LevelPlayFixture,
                          public ::testing::WithParamInterface<std::tuple<const char*, Shape>> {
protected:
    // The size is set after the base set-up and before the test body opens the level, so the scene
    // loads in the shape under test.
    void SetUp() override {
        LevelPlayFixture::SetUp();
        const Shape s = std::get<1>(GetParam());
        // As a window of that shape would: pointer and drawable alike.
        pl::Input::SetScreenSize(s.width, s.height);
        pl::Screen::SetSize(s.width, s.height);
    }
    // Both sizes are static and outlive the test, so the defaults are put back for whichever test
    // runs next.
    void TearDown() override {
        pl::Input::SetScreenSize(pl::Screen::kDefaultWidth, pl::Screen::kDefaultHeight);
        pl::Screen::SetSize(pl::Screen::kDefaultWidth, pl::Screen::kDefaultHeight);
        LevelPlayFixture::TearDown();
    }

    // Collects the rectangles that hide the scene right now: the visible elements of MainPanel
    // and, once it has left its lowered position, the console. It is gathered afresh for each look
    // because both change during play.
    std::vector<pl::Rect> Covers() {
        std::vector<pl::Rect> out;
        const float w = static_cast<float>(pl::Input::screenWidth()), h = static_cast<float>(pl::Input::screenHeight());
        if (pl::GameObject* panel = UIManager::Instance()->FindPanel("MainPanel")) PanelCovers(panel->transform(), w * h, out);
        // The floor rests kFloorInstantDrop below zero when put away. Anything more than 0.1 above
        // that counts as risen, so a console still on its way up already covers the bottom strip,
        // whose height is the camera's rect.w share of the screen.
        OptionFloor* console = OptionFloor::Instance();
        if (console && console->Floor()->localPosition().y > -OptionFloor::kFloorInstantDrop + 0.1f)
            out.push_back({0.f, 0.f, w, h * console->OptionCamera()->rect.w});
        return out;
    }

    // Projects the eight corners of each enabled renderer's world bounds and boxes the results.
    // The corners enclose the mesh, so the box can be larger than the drawn pixels but does not
    // cut any off while all corners are in front of the camera.
    Box Drawn(pl::Transform& t) {
        Box b;
        pl::Camera* cam = pl::Camera::main();
        std::vector<pl::MeshRenderer*> renderers;
        t.gameObject().GetComponentsInChildren(renderers);
        for (pl::MeshRenderer* mr : renderers) {
            if (!mr->enabled()) continue;
            const pl::Aabb a = mr->worldBounds();
            // The three low bits of c pick max or min for x, y and z: c = 5 (binary 101) gives max
            // x, min y, max z. Corners behind the camera are dropped, since their projection would
            // be meaningless.
            for (int c = 0; c < 8; ++c) {
                const pl::Vec3 s = cam->WorldToScreenPoint(
                    {c & 1 ? a.max.x : a.min.x, c & 2 ? a.max.y : a.min.y, c & 4 ? a.max.z : a.min.z});
                if (s.z > 0.f) b.Add(s.x, s.y);
            }
        }
        return b;
    }
    // A target is judged by its point, not by its meshes: a square of 40 by 40 pixels centred on
    // the projected position.
    Box Mark(pl::Transform& t) {
        Box b;
        const pl::Vec3 s = pl::Camera::main()->WorldToScreenPoint(t.position());
        b.Add(s.x - kMarkRadius, s.y - kMarkRadius);
        b.Add(s.x + kMarkRadius, s.y + kMarkRadius);
        return b;
    }

    // What must be seen now, by name.
    std::vector<std::pair<std::string, Box>> MustSee() {
        std::vector<std::pair<std::string, Box>> out;
        auto shown = [](pl::Transform* t) { return t && t->gameObject().activeInHierarchy(); };
        if (shown(gm->carTransForm.Get())) out.push_back({"load", Drawn(*gm->carTransForm)});
        // The same vector is handed to the search of each root, so this relies on the search
        // appending to it. The targets below are gathered the same way.
        std::vector<PlayerControl*> people;
        for (pl::GameObject* root : world().roots()) root->GetComponentsInChildren(people);
        for (PlayerControl* p : people) out.push_back({p->gameObject().name(), Drawn(p->transform())});
        // The rope ends are demanded only before the start and while they are being placed; from
        // the console on they may leave the view without failing the test.
        const StateType s = gm->GameState();
        if (s == StateType::BeforeStart || s == StateType::Game)
            for (auto& e : gm->suckerTransList)
                if (shown(e.Get())) out.push_back({e->gameObject().name(), Drawn(*e)});
        std::vector<SuckerPos*> targets;
        for (pl::GameObject* root : world().roots()) root->GetComponentsInChildren(targets);
        // The layer decides whether a target is still wanted: one that has been moved off the
        // "SuckerPos" layer is no longer required to be visible.
        for (SuckerPos* t : targets)
            if (t->gameObject().layer() == pl::Layers::NameToLayer("SuckerPos"))
                out.push_back({t->gameObject().name(), Mark(t->transform())});
        return out;
    }

    // Text for failure messages only: what the camera fit believed (its shift, framed bounds, free
    // area and covers), to compare with what the test measured. It starts with a comma because it
    // continues the field of view value.
    std::string FitInfo() {
        auto* fit = pl::Camera::main()->gameObject().GetComponent<CameraFit>();
        if (!fit) return ", no fit";
        const pl::Rect f = fit->freeRect();
        std::ostringstream o;
        o << ", shift " << pl::Camera::main()->lensShift.x << "," << pl::Camera::main()->lensShift.y << ", framed " << fit->Framed().size();
        for (auto& b : fit->Framed()) o << " {" << b.min.x << "," << b.max.x << "}";
        o << ", free x " << f.x << "+" << f.width << " y " << f.y << "+" << f.height << ", covers";
        for (const pl::Rect& c : fit->Covers()) o << " [" << c.x << "+" << c.width << ", " << c.y << "+" << c.height << "]";
        return o.str();
    }
    // Everything that must be seen lies on screen and clear of every cover.
    void Look(const std::string& when) {
        const float w = static_cast<float>(pl::Input::screenWidth()), h = static_cast<float>(pl::Input::screenHeight());
        const std::vector<pl::Rect> covers = Covers();
        // Counted so that the test can prove at the end that the success show was really looked
        // at.
        ++looks;
        for (auto& [name, b] : MustSee()) {
            // Nothing was drawn for this item: its renderers are disabled, missing or wholly
            // behind the camera. It is passed over without a failure.
            if (b.Empty()) continue;
            std::ostringstream where;
            where << when << ": " << name << " drawn at x " << b.x0 << ".." << b.x1 << ", y " << b.y0 << ".." << b.y1
                  << " (field of view " << pl::Camera::main()->fieldOfView << FitInfo() << ")";
            EXPECT_TRUE(b.x0 >= -kTouch && b.y0 >= -kTouch && b.x1 <= w + kTouch && b.y1 <= h + kTouch)
                << where.str() << " leaves the " << w << "x" << h << " screen";
            // Two rectangles overlap when each starts before the other ends, on both axes. With a
            // cover at y 0+240, a box starting at y 239 passes (239 < 238 is false), while one
            // starting at 230 fails if they also meet in x.
            for (const pl::Rect& c : covers)
                EXPECT_FALSE(b.x0 < c.x + c.width - kTouch && c.x + kTouch < b.x1 && b.y0 < c.y + c.height - kTouch &&
                             c.y + kTouch < b.y1)
                    << where.str() << " lies under the cover x " << c.x << "+" << c.width << ", y " << c.y << "+"
                    << c.height;
        }
    }
    // Plays until `done`, looking every half second once the camera has settled for `settle`.
    bool PlayLooking(const std::function<bool()>& done, float limit, const std::string& when) {
        // The count restarts with each call, so each phase of play gets its own settling time. A
        // phase that ends sooner than that is not looked at.
        int frame = 0;
        const int settle = static_cast<int>(kSettle * kFramesPerSecond);
        const int every = static_cast<int>(kLookEvery * kFramesPerSecond);
        return PlayUntil(
                   [&] {
                       ++frame;
                       // At 60 frames a second, settle would be 90 and every 30, so the first look
                       // would come at frame 120. After any failure in the test the looks stop,
                       // which keeps one bad framing from being reported over and over.
                       if (frame > settle && frame % every == 0 && !HasFailure()) Look(when);
                       return done();
                   },
                   static_cast<int>(limit * kFramesPerSecond)) >= 0;
    }

    int looks = 0;
};

TEST_P(CameraFramingTest, TheLoadItsPeopleAndTargetsStayClearOfThePanelsFromStartToWin) {
    const char* scene = std::get<0>(GetParam());
    std::string error;
    auto plan = LevelPlan::Find(scene, error);
    ASSERT_TRUE(plan) << error;
    ASSERT_NO_FATAL_FAILURE(OpenLevel(scene));
    Seconds(kSettle);
    Look("before the start");

    player.TapUi(T("Canvas/MainPanel/DragCheck/StartBtn"));
    ASSERT_TRUE(PlayUntilIdle());
    Seconds(kSettle);
    // Levels whose plan names no ends have nothing to place and go straight on to the console.
    if (!plan->ends.empty()) {
        Look("placing the ends");
        player.PlaceEnds(Ts(plan->ends), Ts(plan->targets));
        ASSERT_TRUE(PlayUntilIdle());
    }
    ASSERT_TRUE(PlayUntilState(StateType::OptionFloor, 10 * kFramesPerSecond));
    Seconds(kSettle);
    Look("on the console");

    pl::Transform* load = plan->load.empty() ? nullptr : T(plan->load);
    if (plan->play == LevelPlan::Play::PutDown) {
        // Each step steers with the first lever and presses the button over its target. The last
        // step breaks out early because the win follows it, not another turn at the console.
        for (size_t i = 0; i < plan->steps.size(); ++i) {
            const std::string step = "put-down step " + std::to_string(i + 1);
            player.SteerAndPutDown(Levers()[0], OptionFloor::Instance()->buttonTrans.Get(), T(plan->steps[i]), load);
            ASSERT_TRUE(PlayLooking([this] { return player.putDown() && bot().Idle(); }, 60.f, step))
                << "never over " << plan->steps[i];
            if (i + 1 == plan->steps.size()) break;
            // The state must first be seen to leave OptionFloor. Without this wait the next one
            // would be met at once by the turn that has just ended.
            ASSERT_TRUE(PlayUntil([this] { return gm->GameState() != StateType::OptionFloor; }, 10 * kFramesPerSecond) >= 0);
            ASSERT_TRUE(PlayLooking([this] { return gm->GameState() == StateType::OptionFloor; }, 20.f, step + " done"));
            Seconds(kSettle);
        }
    } else {
        std::vector<pl::Transform*> ends = Ts(plan->ends);
        if (plan->play == LevelPlan::Play::Lift) player.Lift(load, T(plan->goal), ends, Levers());
        else player.Balance(ends, Levers());
    }
    // All three kinds of play meet here; for a put-down level this waits for the win after its
    // last step.
    ASSERT_TRUE(PlayLooking([this] { return gm->GameState() == StateType::Success; }, 90.f, "working the console"))
        << "the level is not won, state " << static_cast<int>(gm->GameState());
    player.StopBalancing();
    // The success show, up to the result panel.
    const int before = looks;
    // The show has to outlast the settling time for a look to happen, or the count below stays put
    // and the test fails. An earlier failure also stops the looks, so that check can fail as a
    // consequence of it.
    ASSERT_TRUE(PlayLooking([this] { return OverPanelShown(); }, 30.f, "the success show"));
    EXPECT_GT(looks, before) << "the success show was never looked at";
}

// Ten scenes by four shapes give 40 tests. Names such as Scene_1_540x960 use only letters, digits
// and underscores, as the test library requires.
INSTANTIATE_TEST_SUITE_P(Levels, CameraFramingTest, ::testing::Combine(::testing::ValuesIn(kScenes), ::testing::ValuesIn(kShapes)),
                         [](const auto& i) {
                             const Shape s = std::get<1>(i.param);
                             return std::string(std::get<0>(i.param)) + "_" + std::to_string(s.width) + "x" +
                                    std::to_string(s.height);
                         });

}  // namespace
}  // namespace plumbline::test
