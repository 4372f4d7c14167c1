#pragma once
// Surface look of a mesh. Game code and tweens reach the values by property name, as the scene
// data writes them: "_Color" (base colour, alpha included), "_EmissionColor", "_Outline"
// (outline width in thousandths of the viewport height, so 2.88 is about 3 pixels on a 960
// pixel tall screen; 0 = none) and "_OutlineColor".
#include <memory>
#include <string>
#include <string_view>

#include "base/MathUtil.h"
#include "base/Object.h"

namespace pl {

class Texture;

enum class BlendMode {
    Opaque,       // depth-written; still blended while its alpha is below 1
    Transparent,  // always alpha blended, sorted back to front
    Additive,     // added onto what is behind, sorted back to front
};

class Material : public Object {
public:
    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kEmissionColor = "_EmissionColor";
    static constexpr std::string_view kOutline = "_Outline";
    static constexpr std::string_view kOutlineColor = "_OutlineColor";
    static constexpr Color kDefaultOutlineColor{0.f, 0.f, 0.f, 1.f};

    explicit Material(std::string name = "Material") : name_(std::move(name)) {}

    // A new material with the same values (and the same texture).
    std::shared_ptr<Material> Clone() const;

    const std::string& name() const { return name_; }
    void set_name(std::string n) { name_ = std::move(n); }

    // Colour properties by name; false (and a warning naming the material) for unknown names.
    bool SetColor(std::string_view property, const Color& c);
    // The named colour, or white with a warning for unknown names.
    Color GetColor(std::string_view property) const;
    // Float properties by name ("_Outline").
    bool SetFloat(std::string_view property, float v);
    float GetFloat(std::string_view property) const;
    bool HasColor(std::string_view property) const;
    bool HasFloat(std::string_view property) const;

    // True when the renderer draws it in the sorted, blended pass.
    bool IsBlended() const { return blend != BlendMode::Opaque || color.a < 1.f; }
    bool HasOutline() const { return outlineWidth > 0.f; }

    Color color{1.f, 1.f, 1.f, 1.f};
    Color emission{0.f, 0.f, 0.f, 1.f};
    bool unlit = false;
    BlendMode blend = BlendMode::Opaque;
    // Drawn after everything else of its camera, back to front and without the depth test, so
    // nothing in the scene hides it (marks the player must always see).
    bool overlay = false;
    std::shared_ptr<Texture> texture;
    float outlineWidth = 0.f;
    Color outlineColor = kDefaultOutlineColor;

private:
    Color* ColorSlot(std::string_view property);
    std::string name_;
};

}  // namespace pl
