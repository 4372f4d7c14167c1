// The two pointer components used outside level play: the home scene's touchable objects and
// the sideways-panning UI strip.
#include <gtest/gtest.h>

#include "ChecksFixture.h"
#include "level/components/MyKindsOfEvent.h"
#include "level/components/WatchEvent.h"
#include "scene/GameObject.h"
#include "ui/PointerEventData.h"
#include "ui/RectTransform.h"

namespace plumbline::test {
namespace {

// The width rule is checked as plain arithmetic, while the scene tests hand made-up pointer events
// straight to the components' handlers, with no input system in between. Time then passes in
// frames, so drifts, glides and delayed moves can be compared with the components' own speeds and
// waits.
TEST(MyKindsOfEventWidth, AShorterScreenShowsMoreOfTheStrip) {
    struct Case {
        float w, h, visible;
    };
    // The expected widths fit 1920 * w / h with a floor of 1080. For 1080x1440 that gives 1440,
    // for 1440x1080 it gives 2560, and 1080x2340 would give about 886 and is raised to 1080.
    for (const Case c : {Case{1080, 1920, 1080}, Case{1080, 2340, 1080}, Case{1080, 1440, 1440}, Case{1440, 1080, 2560}})
        EXPECT_NEAR(MyKindsOfEvent::VisibleWidth(c.w, c.h), c.visible, 0.5f) << c.w << "x" << c.h;
    // A 3000-unit strip may be dragged 180 units less far on 4:3 than on 16:9.
    const float limit169 = (3000 - MyKindsOfEvent::VisibleWidth(1080, 1920)) * 0.5f;
    // The limits are (3000 - 1080) / 2 = 960 and (3000 - 1440) / 2 = 780.
    const float limit43 = (3000 - MyKindsOfEvent::VisibleWidth(1080, 1440)) * 0.5f;
    EXPECT_NEAR(limit169 - limit43, 180.f, 0.5f);
}

constexpr const char* kStrip = R"(
  - name: Canvas
    components:
      - Canvas: {}
    children:
      - name: Strip
        components:
          - RectTransform: {sizeDelta: [3000, 400]}
          - MyKindsOfEvent: {isNeedMoveShow: true}
)";

class StripTest : public ChecksFixture {
protected:
    MyKindsOfEvent* strip() { return Find("Canvas/Strip")->GetComponent<MyKindsOfEvent>(); }
    float X() { return Find("Canvas/Strip")->GetComponent<pl::RectTransform>()->anchoredPosition().x; }
    pl::PointerEventData At(float x) {
        pl::PointerEventData e;
        e.position = {x, 500};
        return e;
    }
};

TEST_F(StripTest, DraggingFollowsTheFingerWithinItsLimitsAndGlidesBackOnRelease) {
    LoadText(ChecksScene("GouZi", kStrip));
    MyKindsOfEvent* s = strip();
    EXPECT_GT(s->xLimit, 0.f);
    EXPECT_NEAR(s->xLimt_self, 0.9f * s->xLimit, 1e-3f);
    // The opening drift has to be over before the drag starts, or it would add its own movement to
    // the measured distance.
    Seconds(MyKindsOfEvent::kDriftStopDelay + 0.1f);
    EXPECT_FALSE(s->isNeedMoveShow) << "the opening drift ends";
    auto e = At(500);
    s->OnBeginDrag(e);
    const float x0 = X();
    e = At(600);
    s->OnDrag(e);
    // Pointer positions are in screen pixels and the strip's in canvas units, so 100 pixels of
    // drag move it by 100 divided by the canvas scale.
    const float scale = Find("Canvas")->transform().lossyScale().x;
    EXPECT_NEAR(X() - x0, 100.f / scale, 0.5f);
    // A jump far beyond any screen puts the strip exactly on its limit, which also fixes the
    // distance of the glide that follows.
    e = At(600 + 100000);
    s->OnDrag(e);
    EXPECT_NEAR(X(), s->xLimit, 1e-3f);
    s->OnEndDrag(e);
    EXPECT_TRUE(s->isNeedMoveShow);
    // Gliding from xLimit to the centre at moveSpeed takes xLimit / moveSpeed seconds; 0.2 s is
    // margin.
    Seconds(s->xLimit / s->moveSpeed + 0.2f);
    EXPECT_NEAR(X(), 0.f, 1.f);
}

constexpr const char* kWatch = R"(
  - name: Cat
    position: [1, 0, 0]
  - name: Sofa
    position: [3, 0, 1]
    rotation: [0, 90, 0]
  - name: Toy
    active: false
    components:
      - WatchEvent: {responseTrans: "@Cat", tarTrans: "@Sofa", time_wait: 0.5, time_ani: 1, isNeedMove: true, isNeedRoate: true}
)";

TEST_F(StripTest, AWatchedObjectGoesToItsGoalWhenShownAndBackWhenHidden) {
    LoadText(ChecksScene("GouZi", kWatch));
    pl::GameObject* toy = nullptr;
    // Toy is inactive, so it is looked up among the roots.
    for (auto* root : world().roots())
        if (root->name() == "Toy") toy = root;
    ASSERT_NE(toy, nullptr);
    pl::Transform* cat = T("Cat");
    toy->SetActive(true);
    Seconds(0.4f);
    EXPECT_NEAR(glm::distance(cat->position(), pl::Vec3(1, 0, 0)), 0.f, 1e-4f);
    // Brings the total to 1.6 s, just past the 0.5 s wait plus the 1 s move.
    Seconds(1.2f);
    EXPECT_NEAR(glm::distance(cat->position(), pl::Vec3(3, 0, 1)), 0.f, 1e-3f);
    // No frame runs before the next check, so hiding must put the object back at once, without a
    // tween.
    toy->SetActive(false);
    EXPECT_NEAR(glm::distance(cat->position(), pl::Vec3(1, 0, 0)), 0.f, 1e-4f);

    int downs = 0, ups = 0;
    // The events are static and outlive this test, while the handlers capture local counters by
    // reference. They must be removed under the same key before the test returns.
    WatchEvent::PointerDownEvent.Add(this, [&](WatchEvent&, pl::PointerEventData&) { ++downs; });
    WatchEvent::PointerUpEvent.Add(this, [&](WatchEvent&, pl::PointerEventData&) { ++ups; });
    pl::PointerEventData e;
    toy->GetComponent<WatchEvent>()->OnPointerDown(e);
    toy->GetComponent<WatchEvent>()->OnPointerUp(e);
    WatchEvent::PointerDownEvent.RemoveAll(this);
    WatchEvent::PointerUpEvent.RemoveAll(this);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
}

}  // namespace
}  // namespace plumbline::test
