#pragma once
// The pointer event interfaces a component implements to hear the event system. An event goes
// to the first object up the parent chain (from the object hit) that has a handler for it, and
// there to every active, enabled component implementing it.
//   down      press starts over the object
//   up        the press ends (to the object that took the down or, lacking one, the click)
//   click     released over the same object it was pressed on, no other object's drag between
//   begin drag / drag / end drag
//             the pointer moved dragThreshold pixels from the press; then each frame it moves;
//             then the release
namespace pl {

struct PointerEventData;

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace pl
