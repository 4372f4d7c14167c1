#include "level/components/AppReviewPrompt.h"

#include "base/Log.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "scene/World.h"

namespace plumbline {

void AppReviewPrompt::Describe(pl::Reflect& r) { r.Method("OnClickBtn", &AppReviewPrompt::OnClickBtn); }

void AppReviewPrompt::OnClickBtn(int btnIndex) {
    // Off the phone there is no review service; the request is only logged.
    if (btnIndex == kBtnRate) pl::log::Info("in-app review requested");
    world().Destroy(&gameObject());
}

}  // namespace plumbline
