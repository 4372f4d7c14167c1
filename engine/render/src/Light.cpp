/*
 * Keeps enabled lights reachable through a shared list of raw pointers and turns a light into a
 * plain DirectionalLight value on request. The destructor repeats the removal done on disable, so
 * that a destroyed light does not stay listed.
 */
#include "render/Light.h"

#include "render/EnabledList.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"

namespace pl {

Light::~Light() { EnabledList<Light>::Remove(this); }

void Light::Describe(Reflect& r) {
    r.Field("color", color);
    r.Field("intensity", intensity);
    r.Field("shadows", shadows);
    r.Field("shadowStrength", shadowStrength);
}

void Light::OnEnable() { EnabledList<Light>::Add(this); }
void Light::OnDisable() { EnabledList<Light>::Remove(this); }
const std::vector<Light*>& Light::Enabled() { return EnabledList<Light>::All(); }

DirectionalLight Light::ToDirectionalLight() const {
    DirectionalLight l;
    l.direction = transform().forward();
    l.color = color;
    l.intensity = intensity;
    l.shadows = shadows;
    l.shadowStrength = shadowStrength;
    return l;
}

}  // namespace pl
