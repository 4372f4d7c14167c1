/*
 * Looks through a built UiFrame for layout mistakes a player would notice: buttons partly off the
 * screen or too short, and texts that leave the screen, leave the graphic behind them or overlap
 * one another. Check passes over elements that are faded out, scaled down or moved since their
 * centres were last noted, then notes the present centres itself, so each audit depends on the one
 * before. Rects are in screen pixels with y up.
 */
#include "ui/UiLayoutAudit.h"

#include <algorithm>
#include <fmt/format.h>

#include "render/Rect.h"
#include "scene/GameObject.h"
#include "scene/Transform.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Graphic.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui/UiFrame.h"

namespace pl {

namespace {

// Names are put in front while climbing to the root, which gives for instance
// "Canvas/Panel/Label".
std::string PathOf(const Transform& t) {
    std::string path = t.gameObject().name();
    for (const Transform* p = t.parent(); p; p = p->parent()) path = p->gameObject().name() + "/" + path;
    return path;
}

// The child of the root canvas that holds `t` (the panel), or the canvas itself.
const Transform* PanelOf(const Transform& t, const Canvas& canvas) {
    const Transform* top = &canvas.transform();
    const Transform* at = &t;
    while (at->parent() && at->parent() != top) at = at->parent();
    // The climb can also end at a root without meeting the canvas, as when t is the canvas itself;
    // the canvas then stands in for the panel.
    return at->parent() == top ? at : top;
}

bool Shown(const Transform& t, const Canvas& canvas) {
    const float c = canvas.transform().lossyScale().y;
    // Dividing by the canvas scale leaves the element's scale within its canvas: 1 on a canvas of
    // 2 is 0.5. The first test keeps a collapsed canvas from causing a division by zero.
    return c > 0.f && t.lossyScale().y / c >= UiLayoutAudit::kShownScale;
}

std::string Figures(const Rect& r) { return fmt::format("({:.0f}, {:.0f}) {:.0f} x {:.0f}", r.x, r.y, r.width, r.height); }

bool Inside(const Rect& r, Vec2 screen) {
    const float e = UiLayoutAudit::kTolerancePixels;
    return r.x >= -e && r.y >= -e && r.x + r.width <= screen.x + e && r.y + r.height <= screen.y + e;
}

// The screen rect of a text's laid-out lines (y up), or nothing when it has none.
bool TextBounds(Text& text, const Canvas& canvas, Rect& out) {
    if (text.text.empty()) return false;
    // This is the scale drawing uses too, so the layout cached for BuildMesh is shared rather than
    // replaced.
    const TextLayoutResult& layout = text.Layout(canvas.scaleFactor);
    if (layout.lineCount == 0 || layout.boxSize.x <= 0.f || layout.boxSize.y <= 0.f) return false;
    const Rect box = text.rectTransform().ScreenRect();
    // Stretches layout pixels to the rect as it stands on screen: a box laid out 200 wide and
    // shown 300 wide gives an sx of 1.5.
    const float sx = box.width / layout.boxSize.x, sy = box.height / layout.boxSize.y;
    const float top = box.y + box.height;
    out = {box.x + layout.contentMin.x * sx, top - layout.contentMax.y * sy,
           (layout.contentMax.x - layout.contentMin.x) * sx, (layout.contentMax.y - layout.contentMin.y) * sy};
    return out.width > 0.f && out.height > 0.f;
}

// Wholly beyond an edge: slid out of view on purpose, not shown.
bool Outside(const Rect& r, Vec2 screen) {
    return r.x >= screen.x || r.y >= screen.y || r.x + r.width <= 0.f || r.y + r.height <= 0.f;
}

bool Within(const Transform& t, const Transform& root) {
    for (const Transform* at = &t; at; at = at->parent())
        if (at == &root) return true;
    return false;
}

// Something drawn over the button's middle takes the press: the player cannot reach it.
Vec2 Centre(const Rect& r);

bool Covered(const UiFrame& frame, const Graphic& button, const Rect& r) {
    const Graphic* hit = frame.Raycast(Centre(r));
    // A hit on the button's own child, such as its label, still counts as reaching the button, and
    // so does no hit at all.
    return hit && !Within(hit->transform(), button.transform());
}

// The nearest drawn element above a text: the pill, button or card it is written on.
Graphic* Backing(const Transform& t) {
    for (const Transform* p = t.parent(); p; p = p->parent()) {
        // The canvas test comes before the graphic test, so a graphic on the canvas object itself
        // is not taken as a backing.
        if (p->gameObject().GetComponent<Canvas>()) return nullptr;
        if (Graphic* g = p->gameObject().GetComponent<Graphic>(); g && g->enabled()) return g;
    }
    return nullptr;
}

bool Contains(const Rect& outer, const Rect& r) {
    const float e = UiLayoutAudit::kTolerancePixels;
    return r.x >= outer.x - e && r.y >= outer.y - e && r.x + r.width <= outer.x + outer.width + e &&
           r.y + r.height <= outer.y + outer.height + e;
}

bool Overlap(const Rect& a, const Rect& b) {
    const float e = UiLayoutAudit::kTolerancePixels;
    // Spans 0 to 100 and 90 to 150 share min(100, 150) - max(0, 90) = 10. The result is negative
    // when the rects lie apart.
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > e && h > e;
}

Vec2 Centre(const Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

}  // namespace

bool UiLayoutAudit::Moved(const void* element, Vec2 centre) const {
    const auto it = centres_.find(element);
    // An element with no noted centre counts as still, so a first audit skips nothing for
    // movement.
    return it != centres_.end() && glm::length(it->second - centre) > kTolerancePixels * 0.5f;
}

void UiLayoutAudit::Note(const UiFrame& frame) {
    for (const UiFrameEntry& e : frame.graphics()) centres_[e.graphic] = Centre(e.graphic->rectTransform().ScreenRect());
}

std::vector<UiLayoutProblem> UiLayoutAudit::Check(const UiFrame& frame, Vec2 screen) {
    std::vector<UiLayoutProblem> out;
    const float minButton = kMinButtonDp * Canvas::DpPixels(screen);
    struct Placed {
        Text* text;
        const Transform* panel;
        Rect bounds;
    };
    std::vector<Placed> texts;
    for (const UiFrameEntry& e : frame.graphics()) {
        if (e.alpha <= 0.f || !e.canvas) continue;
        Graphic* g = e.graphic;
        const Transform& t = g->transform();
        // An element on its way somewhere would be reported for a place it does not stay in, so it
        // waits for an audit that finds it at rest.
        if (!Shown(t, *e.canvas) || Moved(g, Centre(g->rectTransform().ScreenRect()))) continue;
        if (Button* b = g->GetComponent<Button>(); b && b->enabled()) {
            RectTransform& rt = g->rectTransform();
            const Rect r = rt.ScreenRect();
            if (Outside(r, screen) || Covered(frame, *g, r)) continue;
            if (!Inside(r, screen))
                out.push_back({PathOf(t), fmt::format("button {} is not fully on the {:.0f} x {:.0f} screen",
                                                      Figures(r), screen.x, screen.y)});
            // The parent's scale turns the rect's units into pixels but leaves out the button's
            // own scale, so animating that scale does not change the verdict: 40 units under a
            // parent scale of 1.5 are 60 px.
            const float parentScale = t.parent() ? t.parent()->lossyScale().y : 1.f;
            const float height = rt.rect().height * parentScale;
            if (height + kTolerancePixels < minButton)
                out.push_back({PathOf(t), fmt::format("button is {:.1f} px tall, below {:.0f} dp ({:.1f} px)", height,
                                                      kMinButtonDp, minButton)});
        }
        if (auto* text = dynamic_cast<Text*>(g)) {
            Rect r;
            // Texts dropped here take no part in the overlap pass either.
            if (!TextBounds(*text, *e.canvas, r) || Outside(r, screen)) continue;
            if (!Inside(r, screen))
                out.push_back({PathOf(t), fmt::format("text \"{}\" at {} runs off the screen", text->text, Figures(r))});
            // A text box placed on a pill, button or card keeps its lines on it (a caption set
            // beside an icon is not on it).
            else if (Graphic* back = Backing(t); back && Contains(back->rectTransform().ScreenRect(), text->rectTransform().ScreenRect()) &&
                                                 !Contains(back->rectTransform().ScreenRect(), r))
                out.push_back({PathOf(t), fmt::format("text \"{}\" at {} leaves its panel {} at {}", text->text, Figures(r),
                                                      PathOf(back->transform()),
                                                      Figures(back->rectTransform().ScreenRect()))});
            texts.push_back({text, PanelOf(t, *e.canvas), r});
        }
    }
    // Each pair is tested once and reported against the later text in paint order. Texts in
    // different panels may lie over one another, as a dialog does over the page below it.
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (texts[i].panel == texts[j].panel && Overlap(texts[i].bounds, texts[j].bounds))
                out.push_back({PathOf(texts[j].text->transform()),
                               fmt::format("text \"{}\" at {} overlaps \"{}\" ({}) at {}", texts[j].text->text,
                                           Figures(texts[j].bounds), texts[i].text->text,
                                           PathOf(texts[i].text->transform()), Figures(texts[i].bounds))});
    // This has to follow the loop: noting the centres first would make Moved compare each element
    // with itself.
    Note(frame);
    return out;
}

}  // namespace pl
