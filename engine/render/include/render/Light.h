#pragma once
// The scene's directional light: it shines along the object's forward (+z). The first enabled
// Light is the one the renderer uses.
#include <vector>

#include "render/SceneLighting.h"
#include "scene/Component.h"

namespace pl {

class Light : public Component {
    PL_COMPONENT(Light)
public:
    ~Light() override;

    Color color = DirectionalLight().color;
    float intensity = DirectionalLight().intensity;
    bool shadows = true;
    float shadowStrength = DirectionalLight().shadowStrength;

    void Describe(Reflect& r) override;
    void OnEnable() override;
    void OnDisable() override;

    DirectionalLight ToDirectionalLight() const;
    static const std::vector<Light*>& Enabled();
};

}  // namespace pl
