// UI animations: the reward button pulse, the sliding and swinging bar pointers, and the dots'
// travelling highlight.
#include <gtest/gtest.h>

#include <algorithm>

#include "FlowFixture.h"
#include "presentation/AniCollection.h"
#include "ui/RectTransform.h"
#include "ui/UiImage.h"

namespace plumbline::test {
namespace {

class AniCollectionTest : public FlowFixture {
protected:
    // Finds the component even on an inactive object; the result is null if the scene has none, so
    // callers assert on it first.
    AniCollection* Load(const std::string& yaml) {
        LoadScene(yaml, "Ani");
        return world().FindObjectOfType<AniCollection>(true);
    }
    // Reads x alone, standing for the whole scale.
    static float ScaleOf(const AniCollection& a) { return a.transform().localScale().x; }
};

TEST_F(AniCollectionTest, StartScaleAniEnablesThenPulsesBetweenPointNineFiveAndOnePointOFive) {
    AniCollection* a = Load(R"(objects:
  - name: Canvas
    components: [{Canvas: {}}]
    children:
      - name: RewardButton
        components: [{RectTransform: {}}, {AniCollection: {aniType: ScaleAni}}]
)");
    ASSERT_NE(a, nullptr);
    // Switched off first, so that the enabled check below proves StartScaleAni does the enabling
    // itself.
    a->SetEnabled(false);
    Frame();
    a->StartScaleAni(0.2f);
    EXPECT_TRUE(a->enabled());
    // One sample per frame over 1.5 s: the wait, then 0.5 s down to 0.95 and 0.5 s up to 1.05.
    std::vector<float> scale;
    for (int i = 0; i < 90; ++i) {
        Frame();
        scale.push_back(ScaleOf(*a));
    }
    // The 0.2 s wait is 12 frames at 60 per second; checking 11 leaves the frame on the boundary
    // out.
    for (int i = 0; i < 11; ++i) EXPECT_FLOAT_EQ(scale[static_cast<size_t>(i)], 1.f) << "waiting, frame " << i;
    // The low is due at 0.7 s, frame 42, and the high at 1.2 s, frame 72, so each search window
    // holds its own turning point.
    auto lowest = std::min_element(scale.begin(), scale.begin() + 60);
    auto highest = std::max_element(scale.begin() + 30, scale.end());
    EXPECT_NEAR(*lowest, AniCollection::kPulseLow, 1e-3f);
    EXPECT_NEAR(*highest, AniCollection::kPulseHigh, 1e-3f);
    // Sample i is taken after i + 1 frames, hence the added one before converting to seconds.
    const float lowAt = static_cast<float>(lowest - scale.begin() + 1) * kFrameTime;
    const float highAt = static_cast<float>(highest - scale.begin() + 1) * kFrameTime;
    EXPECT_NEAR(lowAt, 0.2f + AniCollection::kDefaultScaleTime, 2 * kFrameTime);
    EXPECT_NEAR(highAt, 0.2f + 2 * AniCollection::kDefaultScaleTime, 2 * kFrameTime);
    // That makes 105 frames, or 1.75 s, which is 0.55 s past the peak.
    Frames(15);
    EXPECT_LT(ScaleOf(*a), 1.f) << "it loops back down";

    a->SetEnabled(false);
    const float held = ScaleOf(*a);
    Frames(20);
    EXPECT_FLOAT_EQ(ScaleOf(*a), held) << "disabling kills the pulse";
}

TEST_F(AniCollectionTest, ShakeBarSweepsTheParentWidthInBarAniAllTimeAndReportsItsPlace) {
    AniCollection* a = Load(R"(objects:
  - name: Canvas
    components: [{Canvas: {}}]
    children:
      - name: Bar
        components: [{RectTransform: {pivot: [0, 0.5], sizeDelta: [400, 40]}}]
        children:
          - name: Pointer
            components: [{RectTransform: {anchorMin: [0, 0.5], anchorMax: [0, 0.5], anchoredPosition: [120, 0]}}]
      - name: Meter
        components: [{AniCollection: {aniType: ShakeBar, barTrans: "@Canvas/Bar/Pointer", barAniAllTime: 2}}]
)");
    ASSERT_NE(a, nullptr);
    // The width comes from the parent's sizeDelta. The parent's pivot x of 0 puts its origin on
    // the left edge, so the pointer's local x runs from 0 to 400.
    EXPECT_FLOAT_EQ(a->barParentWidth, 400.f);
    // The pointer covers 400 units in 2 s, or 200 per second, so this 1 is not its speed in units;
    // below, a negative value marks the way back.
    EXPECT_FLOAT_EQ(a->barMoveSpeed, 1.f);
    pl::Transform& pointer = a->barTrans->transform();
    // The scene places the pointer at 120, so reading 0 shows that it was moved to the edge.
    EXPECT_FLOAT_EQ(pointer.localPosition().x, 0.f) << "starts at the left edge";
    Frames(60);
    EXPECT_NEAR(pointer.localPosition().x, 200.f, 1.f) << "half way after half the sweep time";
    Frames(60);
    EXPECT_NEAR(pointer.localPosition().x, 400.f, 1.f);
    Frames(30);
    // Half a second back from 400 gives 300. One frame moves the pointer about 3.3 units, so the
    // tolerance allows for two frames lost at the turn.
    EXPECT_NEAR(pointer.localPosition().x, 300.f, 7.f) << "it turns back at the right edge";
    EXPECT_LT(a->barMoveSpeed, 0.f);
    const float percent = a->GetPercent();
    EXPECT_NEAR(percent, pointer.localPosition().x / 400.f, 1e-5f);
    // Ten more frames would move a running pointer by about 33 units, or 0.08 of the width, far
    // more than the tolerance.
    Frames(10);
    EXPECT_NEAR(a->GetPercent(), percent, 1e-5f) << "GetPercent stops the pointer";
}

TEST_F(AniCollectionTest, RotateBarStartsAtFortyFiveAndSwingsDownFirst) {
    AniCollection* a = Load(R"(objects:
  - name: Canvas
    components: [{Canvas: {}}]
    children:
      - name: Dial
        components: [{RectTransform: {}}]
        children:
          - name: Needle
            components: [{RectTransform: {sizeDelta: [10, 200]}}]
      - name: Meter
        components: [{AniCollection: {aniType: RotateBar, barTrans: "@Canvas/Dial/Needle",
                                      rotatePointTrans: "@Canvas/Dial", barAniAllTime: 2}}]
)");
    ASSERT_NE(a, nullptr);
    pl::Transform& needle = a->barTrans->transform();
    // Wrapped into a range around zero, so an angle read as 315 compares as -45.
    auto angle = [&] { return pl::WrapAngle180(needle.localEulerAngles().z); };
    EXPECT_NEAR(angle(), 45.f, 0.01f);
    // The swing covers 90 degrees in the 2 s of barAniAllTime, which gives 45 per second.
    EXPECT_FLOAT_EQ(a->rotateSpeed, -45.f);
    Frames(60);
    EXPECT_NEAR(angle(), 0.f, 0.5f) << "toward -45 first, 45 degrees per second";
    // 135 frames are 2.25 s: -45 is reached at 2 s, and 0.25 s back up leaves about -33.75.
    Frames(75);  // past -45 at 2 s, then back up
    EXPECT_GT(a->rotateSpeed, 0.f);
    EXPECT_GT(angle(), -45.f);
    EXPECT_LT(angle(), -30.f);
    // 240 frames are 4 s, one full swing down and up.
    Frames(240);
    // One frame turns the needle by 0.75 degrees, so the limits allow an overshoot of a single
    // step.
    EXPECT_GE(angle(), -45.8f);
    EXPECT_LE(angle(), 45.8f) << "the swing stays within +-45 degrees";
}

TEST_F(AniCollectionTest, FadeListWalksTheHighlightOverTheFirstFourDotsOnly) {
    AniCollection* a = Load(R"(objects:
  - name: Canvas
    components: [{Canvas: {}}]
    children:
      - name: Dots
        components: [{RectTransform: {}}, {AniCollection: {aniType: FadeListAni}}]
        children:
          - {name: D0, components: [{Image: {color: [1, 1, 1, 0.5]}}]}
          - {name: D1, components: [{Image: {color: [1, 1, 1, 0.5]}}]}
          - {name: D2, components: [{Image: {color: [1, 1, 1, 0.5]}}]}
          - {name: D3, components: [{Image: {color: [1, 1, 1, 0.5]}}]}
          - {name: D4, components: [{Image: {color: [1, 1, 1, 0.5]}}]}
)");
    ASSERT_NE(a, nullptr);
    // The scene text does not set this list; the component fills it with all five dots, although
    // the highlight walks over four.
    ASSERT_EQ(a->progressPointList.size(), 5u);
    auto alphas = [&] {
        std::vector<float> v;
        for (auto& d : a->progressPointList) v.push_back(d->color.a);
        return v;
    };
    // After each 0.2 s step's 0.05 s fade: step m puts alpha 1 on dot m.
    const std::vector<std::vector<float>> expected = {
        {1.f, 0.8f, 0.6f, 0.4f}, {0.8f, 1.f, 0.8f, 0.6f}, {0.6f, 0.8f, 1.f, 0.8f}, {0.4f, 0.6f, 0.8f, 1.f},
        {1.f, 0.8f, 0.6f, 0.4f}};
    // Four frames are 0.067 s, just past the 0.05 s fade. Steps of 12 frames, or 0.2 s, then keep
    // each sample at the same point after its fade.
    Frames(4);  // the first fade (started at enabling) is over
    for (size_t m = 0; m < expected.size(); ++m) {
        const std::vector<float> got = alphas();
        // Alpha drops by 0.2 for each dot of distance from the highlight: at step 1, dot 3 is two
        // away and has 0.6. The last expected row equals the first because the highlight wraps
        // from dot 3 to dot 0.
        for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(got[i], expected[m][i], 0.01f) << "step " << m << " dot " << i;
        EXPECT_FLOAT_EQ(got[4], 0.5f) << "a fifth dot is left alone";
        Frames(12);
    }
}

}  // namespace
}  // namespace plumbline::test
