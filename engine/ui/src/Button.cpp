/*
 * Turns pointer events into press feedback and clicks. A press tints the target graphic or scales
 * the object, and EndPress undoes that on release and on disable alike. Down and click events ask
 * IsInteractable afresh, so a button switched off while held no longer clicks but still gets its
 * look back.
 */
#include "ui/Button.h"

#include "scene/Reflect.h"
#include "ui/CanvasGroup.h"
#include "ui/Graphic.h"

namespace pl {

void Button::Describe(Reflect& r) {
    r.Field("interactable", interactable);
    r.Field("transition", transition);
    r.Field("targetGraphic", targetGraphic);
    r.Field("normalColor", normalColor);
    r.Field("pressedColor", pressedColor);
    r.Field("disabledColor", disabledColor);
    r.Field("pressedScale", pressedScale);
    r.Field("onClick", onClickBinding);
}

// An explicit target wins over the graphic on the same object; the result can be null, which
// RefreshTint checks for.
Graphic* Button::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Button::RefreshTint(bool groupsInteractable) {
    if (transition != ButtonTransition::ColorTint) return;
    Graphic* g = Target();
    if (!g) return;
    if (!interactable || !groupsInteractable) g->SetStateTint(disabledColor);
    else g->SetStateTint(pressed_ ? pressedColor : normalColor);
}

void Button::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    RefreshTint(true);
    if (transition == ButtonTransition::Scale) {
        Transform& t = transform();
        scaleBeforePress_ = t.localScale();
        // With a scale of 1 and a pressedScale of 0.9 the button is held at 0.9; EndPress compares
        // against this exact value to tell whether it still owns the scale.
        scaleWhilePressed_ = scaleBeforePress_ * pressedScale;
        t.SetLocalScale(scaleWhilePressed_);
        scaled_ = true;
    }
}

void Button::EndPress() {
    pressed_ = false;
    if (scaled_) {
        // Someone else (a tween) took the scale over while held: leave theirs.
        if (transform().localScale() == scaleWhilePressed_) transform().SetLocalScale(scaleBeforePress_);
        scaled_ = false;
    }
    RefreshTint(CanvasGroup::AllowsInteraction(gameObject()));
}

void Button::OnPointerUp(PointerEventData&) { EndPress(); }

void Button::OnPointerClick(PointerEventData&) { Click(); }

void Button::Click() {
    if (!IsInteractable()) return;
    onClickBinding.Invoke(gameObject().name());
    onClick.Invoke();
}

// The event system skips disabled handlers, so a button disabled while held would never hear its
// release and would stay shrunk or tinted.
void Button::OnDisable() {
    if (pressed_) EndPress();
}

}  // namespace pl
