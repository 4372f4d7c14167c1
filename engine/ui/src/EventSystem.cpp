#include "ui/EventSystem.h"

#include <vector>

#include "scene/GameObject.h"
#include "ui/Graphic.h"
#include "ui/PointerHandlers.h"
#include "ui/UiFrame.h"

namespace pl {

namespace {

std::vector<EventSystem*>& Live() {
    static std::vector<EventSystem*> list;
    return list;
}

template <class H>
bool HasHandler(const GameObject& go) {
    for (const auto& c : go.components())
        if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

// The first object from `go` up the parent chain with an active handler of H.
template <class H>
GameObject* HandlerUpChain(GameObject* go) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (HasHandler<H>(t->gameObject())) return &t->gameObject();
    return nullptr;
}

// Calls every active handler of H on the object. Handlers may add components or deactivate
// objects, so the targets are taken first and checked again before each call.
template <class H, class Fn>
void Execute(GameObject* go, Fn&& fn) {
    if (!go) return;
    std::vector<Ref<Component>> targets;
    for (const auto& c : go->components())
        if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    for (const Ref<Component>& r : targets) {
        Component* c = r.Get();
        if (c && c->isActiveAndEnabled()) fn(*dynamic_cast<H*>(c));
    }
}

GameObject* ObjectOf(Graphic* g) { return g ? &g->gameObject() : nullptr; }

}  // namespace

EventSystem::EventSystem() { Live().push_back(this); }

EventSystem::~EventSystem() { std::erase(Live(), this); }

EventSystem* EventSystem::Current() { return Live().empty() ? nullptr : Live().back(); }

void EventSystem::Reset() {
    data_ = {};
    pressing_ = false;
    hovered_.Reset();
}

void EventSystem::Process(const UiPointer& p, const UiFrame& frame) {
    Graphic* hit = frame.Raycast(p.position);
    // Handlers may destroy what was hit; later steps read it through the reference.
    const Ref<Graphic> hitRef(hit);
    hovered_.Reset(hit);
    data_.delta = havePosition_ && !p.down ? p.position - lastPosition_ : Vec2(0.f);
    data_.position = p.position;
    data_.currentRaycast.Reset(hit);
    lastPosition_ = p.position;
    havePosition_ = true;

    if (p.down) Press(hit);
    // The last movement of a press is delivered before its release.
    if (pressing_ && data_.delta != Vec2(0.f)) Drag();
    if (p.up && pressing_) Release(hitRef.Get());
}

void EventSystem::Press(Graphic* hit) {
    if (pressing_) Release(hovered_.Get());  // a lost release: end the old press first
    GameObject* go = ObjectOf(hit);
    data_.pressPosition = data_.position;
    data_.pressRaycast.Reset(hit);
    data_.rawPointerPress.Reset(go);
    data_.eligibleForClick = true;
    data_.dragging = false;
    data_.delta = Vec2(0.f);
    pressing_ = true;

    GameObject* down = HandlerUpChain<IPointerDownHandler>(go);
    Execute<IPointerDownHandler>(down, [this](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    data_.pointerPress.Reset(down ? down : HandlerUpChain<IPointerClickHandler>(go));
    data_.pointerDrag.Reset(HandlerUpChain<IDragHandler>(go));
}

void EventSystem::Drag() {
    GameObject* drag = data_.pointerDrag.Get();
    if (!drag) return;
    if (!data_.dragging) {
        if (glm::distance(data_.position, data_.pressPosition) < dragThreshold) return;
        Execute<IBeginDragHandler>(drag, [this](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
        data_.dragging = true;
        // A drag of another object (a scrolling parent) takes the press from what was pressed.
        if (GameObject* press = data_.pointerPress.Get(); press && press != drag) {
            Execute<IPointerUpHandler>(press, [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
            data_.eligibleForClick = false;
            data_.pointerPress.Reset();
            data_.rawPointerPress.Reset();
        }
    }
    Execute<IDragHandler>(drag, [this](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::Release(Graphic* hit) {
    GameObject* press = data_.pointerPress.Get();
    Execute<IPointerUpHandler>(press, [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    GameObject* clickTarget = HandlerUpChain<IPointerClickHandler>(ObjectOf(hit));
    if (press && press == clickTarget && data_.eligibleForClick)
        Execute<IPointerClickHandler>(press, [this](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    if (data_.dragging)
        Execute<IEndDragHandler>(data_.pointerDrag.Get(), [this](IEndDragHandler& h) { h.OnEndDrag(data_); });
    const Vec2 position = data_.position;
    data_ = {};
    data_.position = position;
    pressing_ = false;
}

}  // namespace pl
