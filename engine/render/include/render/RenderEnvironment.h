#pragma once
// A scene's ambient light (sky and ground colours) and fog. The first enabled one applies;
// without one the renderer's defaults do.
#include <vector>

#include "render/SceneLighting.h"
#include "scene/Component.h"

namespace pl {

class RenderEnvironment : public Component {
    PL_COMPONENT(RenderEnvironment)
public:
    ~RenderEnvironment() override;

    Environment settings;

    void Describe(Reflect& r) override;
    void OnEnable() override;
    void OnDisable() override;

    static const std::vector<RenderEnvironment*>& Enabled();
};

}  // namespace pl
