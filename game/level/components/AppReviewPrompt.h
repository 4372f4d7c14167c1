#pragma once
// The store-review prompt's panel: "rate" hands over to the platform's review service, "later"
// just closes; either way the prompt goes away.
#include "scene/Component.h"

namespace plumbline {

class AppReviewPrompt : public pl::Component {
    PL_COMPONENT(AppReviewPrompt)
public:
    static constexpr int kBtnLater = 0;
    static constexpr int kBtnRate = 1;

    void Describe(pl::Reflect& r) override;

    void OnClickBtn(int btnIndex);
};

}  // namespace plumbline
