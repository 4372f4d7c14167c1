/*
 * Exposes ambient light and fog settings as named fields and keeps enabled instances in a shared
 * list, from which RenderSystem::Collect takes the first one belonging to its world.
 */
#include "render/RenderEnvironment.h"

#include "render/EnabledList.h"
#include "scene/Reflect.h"

namespace pl {

// The list holds raw pointers, so the object must leave it before its memory goes.
RenderEnvironment::~RenderEnvironment() { EnabledList<RenderEnvironment>::Remove(this); }

void RenderEnvironment::Describe(Reflect& r) {
    r.Field("ambientSkyColor", settings.ambientSky);
    r.Field("ambientGroundColor", settings.ambientGround);
    r.Field("ambientIntensity", settings.ambientIntensity);
    r.Field("fog", settings.fog.enabled);
    r.Field("fogColor", settings.fog.color);
    r.Field("fogStartDistance", settings.fog.start);
    r.Field("fogEndDistance", settings.fog.end);
}

void RenderEnvironment::OnEnable() { EnabledList<RenderEnvironment>::Add(this); }
void RenderEnvironment::OnDisable() { EnabledList<RenderEnvironment>::Remove(this); }
const std::vector<RenderEnvironment*>& RenderEnvironment::Enabled() { return EnabledList<RenderEnvironment>::All(); }

}  // namespace pl
