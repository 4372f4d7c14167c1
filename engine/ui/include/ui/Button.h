#pragma once
// A pressable element: on a click (press and release over it) it calls its data binding
// (ClickBinding) and then the onClick event for code. While held it shows press feedback on
// its target graphic: a tint (ColorTint) or a scale (Scale). A button that is not interactable,
// or sits under a CanvasGroup that is not, ignores presses and shows disabledColor.
#include <cstdint>  // before base/Event.h, which uses uintptr_t without it

#include "base/Event.h"
#include "scene/GameObject.h"
#include "ui/ClickBinding.h"
#include "ui/PointerHandlers.h"
#include "ui/UiEnums.h"

namespace pl {

class Graphic;

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
    PL_COMPONENT(Button)
public:
    static constexpr Color kNormalColor{1.f, 1.f, 1.f, 1.f};
    static constexpr Color kPressedColor{0.78f, 0.78f, 0.78f, 1.f};
    static constexpr Color kDisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    static constexpr float kPressedScale = 0.9f;

    bool interactable = true;
    ButtonTransition transition = ButtonTransition::ColorTint;
    Ref<Graphic> targetGraphic;  // empty: the graphic on this object
    Color normalColor = kNormalColor;
    Color pressedColor = kPressedColor;
    Color disabledColor = kDisabledColor;
    float pressedScale = kPressedScale;
    ClickBinding onClickBinding;  // data name "onClick"
    // Raised on every click after the bound methods.
    Event<void()> onClick;

    // Interactable and enabled, on an active object, and every canvas group above allows it.
    bool IsInteractable() const;
    bool pressed() const { return pressed_; }
    // Runs the click as a pointer would (bound methods, then onClick) if interactable.
    void Click();

    // Puts the tint for the current state on the target graphic (the UI frame calls this as it
    // walks the tree, with the interactability of the canvas groups above).
    void RefreshTint(bool groupsInteractable);

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnDisable() override;
    void Describe(Reflect& r) override;

private:
    Graphic* Target() const;
    void EndPress();

    bool pressed_ = false;
    bool scaled_ = false;
    Vec3 scaleBeforePress_{1.f};
    Vec3 scaleWhilePressed_{1.f};
};

}  // namespace pl
