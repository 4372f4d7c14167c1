/*
 * Stores surface settings as fields and also offers them by property name. ColorSlot maps a name
 * to the field behind it, and SetColor, GetColor and HasColor all rely on that one mapping, while
 * the float accessors know only the outline width. An unknown name is logged by getters and
 * setters but answered silently by the Has queries.
 */
#include "render/Material.h"

#include "base/Log.h"

namespace pl {

std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>(name_);
    m->color = color;
    m->emission = emission;
    m->unlit = unlit;
    m->blend = blend;
    m->texture = texture;
    m->outlineWidth = outlineWidth;
    m->outlineColor = outlineColor;
    return m;
}

// The pointer leads into this material, so it must not outlive it; null means the name is unknown.
Color* Material::ColorSlot(std::string_view p) {
    if (p == kColor) return &color;
    if (p == kEmissionColor) return &emission;
    if (p == kOutlineColor) return &outlineColor;
    return nullptr;
}

bool Material::SetColor(std::string_view property, const Color& c) {
    Color* slot = ColorSlot(property);
    if (!slot) {
        log::Warn("material '{}': no colour property '{}'", name_, property);
        return false;
    }
    *slot = c;
    return true;
}

Color Material::GetColor(std::string_view property) const {
    // The cast lets const callers reuse the lookup; the slot is only read here.
    const Color* slot = const_cast<Material*>(this)->ColorSlot(property);
    if (!slot) {
        log::Warn("material '{}': no colour property '{}'", name_, property);
        return {};
    }
    return *slot;
}

bool Material::SetFloat(std::string_view property, float v) {
    if (property != kOutline) {
        log::Warn("material '{}': no float property '{}'", name_, property);
        return false;
    }
    outlineWidth = v;
    return true;
}

float Material::GetFloat(std::string_view property) const {
    if (property != kOutline) {
        log::Warn("material '{}': no float property '{}'", name_, property);
        // Zero can also be a stored width, so callers that must tell the two apart ask HasFloat
        // first.
        return 0.f;
    }
    return outlineWidth;
}

bool Material::HasColor(std::string_view property) const { return const_cast<Material*>(this)->ColorSlot(property); }
bool Material::HasFloat(std::string_view property) const { return property == kOutline; }

}  // namespace pl
