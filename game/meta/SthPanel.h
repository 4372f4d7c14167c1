#pragma once
// A notice with the application's product name and version and an OK button that closes it.
#include <string>

#include "base/Object.h"
#include "scene/Component.h"

namespace pl { class Text; }

namespace plumbline {

class SthPanel : public pl::Component {
    PL_COMPONENT(SthPanel)
public:
    pl::Ref<pl::Text> text_version;
    pl::Ref<pl::Text> text_name;

    // The build's product name and version.
    static std::string ProductName();
    static std::string Version();

    void OnClickOKBtn();

    void Start() override;
    void Describe(pl::Reflect& r) override;
};

}  // namespace plumbline
