#pragma once
// The light and atmosphere of a scene: one directional light, a sky-tinted ambient and linear
// fog.
#include "base/MathUtil.h"

namespace pl {

struct DirectionalLight {
    Vec3 direction = glm::normalize(Vec3(-0.3f, -1.f, 0.5f));  // the way the light travels
    Color color{1.f, 0.96f, 0.84f, 1.f};
    float intensity = 1.f;
    bool shadows = true;
    float shadowStrength = 0.8f;  // 0 = no darkening, 1 = shadowed surfaces get ambient only
};

struct FogSettings {
    bool enabled = false;
    Color color{0.5f, 0.5f, 0.5f, 1.f};
    float start = 0.f;  // distance in front of the camera where fog begins
    float end = 300.f;  // distance where it hides everything
};

struct Environment {
    // Ambient light from above and below; surfaces get a blend by how much they face up.
    Color ambientSky{0.55f, 0.6f, 0.7f, 1.f};
    Color ambientGround{0.3f, 0.28f, 0.25f, 1.f};
    float ambientIntensity = 1.f;
    FogSettings fog;
};

}  // namespace pl
