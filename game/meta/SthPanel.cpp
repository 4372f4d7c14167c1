/*
 * Fills the notice's two texts once at start from build-time macros, skipping a text that isn't
 * set, and closes by deactivating its own object.
 */
#include "meta/SthPanel.h"

#include "scene/GameObject.h"
#include "scene/Reflect.h"
#include "ui/Text.h"

#ifndef PLUMBLINE_PRODUCT_NAME
// Fallback for builds that don't define it; a build's own value must be a quoted string literal.
#define PLUMBLINE_PRODUCT_NAME "Plumbline"
#endif
#ifndef PLUMBLINE_VERSION
#define PLUMBLINE_VERSION "0"
#endif

namespace plumbline {

std::string SthPanel::ProductName() { return PLUMBLINE_PRODUCT_NAME; }
std::string SthPanel::Version() { return PLUMBLINE_VERSION; }

void SthPanel::Describe(pl::Reflect& r) {
    r.Field("text_version", text_version);
    r.Field("text_name", text_name);
    r.Method("OnClickOKBtn", &SthPanel::OnClickOKBtn);
}

void SthPanel::Start() {
    if (text_name) text_name->SetText(ProductName());
    if (text_version) text_version->SetText(Version());
}

void SthPanel::OnClickOKBtn() { gameObject().SetActive(false); }

}  // namespace plumbline
