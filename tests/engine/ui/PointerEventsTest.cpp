// Pointer events from fed pointer moves: which object hears what, in which order, with which
// deltas.
#include "UiTestSupport.h"

namespace pl::test {
namespace {

// Feeds presses, moves and releases through Input, runs a frame after them, and compares the
// callbacks heard with an expected list. TapLog and DragLog write to one shared journal, so the
// order of calls across different objects can be checked; SetUp empties it because it is static
// and outlives a test. Tests with a single listener read that object's own PointerLog instead.
std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

// Hears presses only, as a button does.
class TapLog : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
    PL_COMPONENT(TapLog)
public:
    void OnPointerDown(PointerEventData&) override { Journal().push_back(gameObject().name() + ".down"); }
    void OnPointerUp(PointerEventData&) override { Journal().push_back(gameObject().name() + ".up"); }
    void OnPointerClick(PointerEventData&) override { Journal().push_back(gameObject().name() + ".click"); }
};

// Hears drags only, as a scrolling list does.
class DragLog : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    PL_COMPONENT(DragLog)
public:
    // Kept per object, as the journal holds names without distances.
    std::vector<Vec2> deltas;
    void OnBeginDrag(PointerEventData&) override { Journal().push_back(gameObject().name() + ".begin"); }
    void OnDrag(PointerEventData& e) override {
        Journal().push_back(gameObject().name() + ".drag");
        deltas.push_back(e.delta);
    }
    void OnEndDrag(PointerEventData&) override { Journal().push_back(gameObject().name() + ".end"); }
};

class PointerEventsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Journal().clear();
        canvas = MakeCanvas();
    }
    // Feeds a press at the first point, moves through the rest, releases at the last.
    void Gesture(const std::vector<Vec2>& path) {
        // The path needs at least one point. With exactly one, the loop is skipped and the gesture
        // is a press and a release in two frames.
        Input::Press(path.front());
        Frame();
        for (size_t i = 1; i < path.size(); ++i) {
            Input::Move(path[i]);
            Frame();
        }
        // Repeats the last point in a frame of its own, so the release adds no movement and no
        // extra drag.
        Input::Release(path.back());
        Frame();
    }
    Canvas* canvas = nullptr;
    const Vec2 p0{540, 960};
};

TEST_F(PointerEventsTest, DragSequenceWithDeltas) {
    UiImage* rope = MakeImage(canvas, "Rope", {300, 300});
    auto* log = rope->gameObject().AddComponent<PointerLog>();
    // 3 px is under the drag threshold; at 15 px the drag begins with the movement since the
    // last frame.
    Gesture({p0, p0 + Vec2(3, 0), p0 + Vec2(15, 0), p0 + Vec2(15, 20)});
    // Rope handles both the press and the drag, so starting the drag does not cancel the press.
    // The release is still over it, hence a click between up and end.
    EXPECT_EQ(log->events, (std::vector<std::string>{"Rope.down", "Rope.begin", "Rope.drag", "Rope.drag", "Rope.up",
                                                     "Rope.click", "Rope.end"}));
    // The first delta is 15 - 3 = 12: the 3 px moved under the threshold are not made up later.
    EXPECT_EQ(log->dragDeltas, (std::vector<Vec2>{{12, 0}, {0, 20}}));
    EXPECT_EQ(log->last.pressPosition, p0);
    EXPECT_EQ(log->last.position, p0 + Vec2(15, 20));
    EXPECT_EQ(log->last.pointerDrag.Get(), &rope->gameObject());
    EXPECT_EQ(ui.events().press(), nullptr) << "the press is over";
}

TEST_F(PointerEventsTest, DragKeepsGoingOffTheElementAndTheLastMoveComesBeforeTheRelease) {
    // Reaches just 20 px from the centre, so the first move of 100 already leaves it.
    UiImage* rope = MakeImage(canvas, "Rope", {40, 40});
    auto* log = rope->gameObject().AddComponent<PointerLog>();
    Input::Press(p0);
    Frame();
    Input::Move(p0 + Vec2(100, 0));
    Frame();
    Input::Move(p0 + Vec2(200, 0));
    // Move and release are fed before the same Frame. The second drag of 100 must still be
    // delivered, ahead of the up.
    Input::Release(p0 + Vec2(200, 0));
    Frame();
    EXPECT_EQ(log->events,
              (std::vector<std::string>{"Rope.down", "Rope.begin", "Rope.drag", "Rope.drag", "Rope.up", "Rope.end"}))
        << "no click when released off the element";
    EXPECT_EQ(log->dragDeltas, (std::vector<Vec2>{{100, 0}, {100, 0}}));
}

TEST_F(PointerEventsTest, AParentsDragTakesThePressFromTheChild) {
    UiImage* list = MakeImage(canvas, "List", {600, 600});
    auto* drag = list->gameObject().AddComponent<DragLog>();
    UiImage* item = MakeImage(list, "Item", {200, 100});
    item->gameObject().AddComponent<TapLog>();
    Gesture({p0, p0 + Vec2(0, 30), p0 + Vec2(0, 40)});
    // The drag belongs to List and the press to Item. Once 30 px passes the threshold, Item gets
    // an early up and loses its click, and List's first drag follows.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Item.down", "List.begin", "Item.up", "List.drag", "List.drag",
                                                   "List.end"}));
    EXPECT_EQ(drag->deltas, (std::vector<Vec2>{{0, 30}, {0, 10}}));
}

TEST_F(PointerEventsTest, ATapUnderTheThresholdIsAClickNotADrag) {
    UiImage* list = MakeImage(canvas, "List", {600, 600});
    list->gameObject().AddComponent<DragLog>();
    UiImage* item = MakeImage(list, "Item", {200, 100});
    item->gameObject().AddComponent<TapLog>();
    // About 5.7 px along the diagonal, so List never begins a drag and Item keeps its click.
    Gesture({p0, p0 + Vec2(4, 4)});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Item.down", "Item.up", "Item.click"}));
}

TEST_F(PointerEventsTest, EventsGoToTheFirstHandlerUpTheChain) {
    UiImage* panel = MakeImage(canvas, "Panel", {600, 600});
    panel->gameObject().AddComponent<TapLog>();
    UiImage* icon = MakeImage(panel, "Icon", {100, 100});  // no handler of its own
    UiImage* label = MakeImage(icon, "Label", {50, 50});
    auto* own = label->gameObject().AddComponent<TapLog>();
    // Label is the topmost graphic hit. Its disabled handler is passed over, Icon has none, and
    // the search ends at Panel, which gets the click as well as the press.
    own->SetEnabled(false);  // a disabled handler does not count
    Gesture({p0});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Panel.down", "Panel.up", "Panel.click"}));
}

TEST_F(PointerEventsTest, AnObjectHiddenDuringThePressHearsNoMore) {
    UiImage* btn = MakeImage(canvas, "Btn", {200, 200});
    btn->gameObject().AddComponent<TapLog>();
    Input::Press(p0);
    Frame();
    // Hidden between the two frames, while the press is still held; the release then brings
    // neither up nor click.
    btn->gameObject().SetActive(false);
    Input::Release(p0);
    Frame();
    EXPECT_EQ(Journal(), std::vector<std::string>{"Btn.down"});
}

}  // namespace
}  // namespace pl::test
