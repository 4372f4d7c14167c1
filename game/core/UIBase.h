#pragma once
// Base of every panel. Its start step swaps in the Chinese-language art and texts: each image of
// imageList takes the sprite "<its sprite>_zh" from the UI manager's atlas_local (resized to the
// sprite's own size), and each text of textList the entry of textContentList at its position.
#include <string>
#include <vector>

#include "time/Behaviour.h"
#include "ui/Text.h"
#include "ui/UiImage.h"

namespace plumbline {

class UIBase : public pl::Behaviour {
public:
    static constexpr const char* kChineseSpriteSuffix = "_zh";

    std::vector<pl::Ref<pl::UiImage>> imageList;
    std::vector<pl::Ref<pl::Text>> textList;
    std::vector<std::string> textContentList;

    // Every panel's own start step runs this first.
    void Start() override;
    void Describe(pl::Reflect& r) override;

protected:
    // The language variant; does nothing unless the bridge reports the Chinese language and the
    // UI manager has a local atlas.
    void ApplyLanguageVariant();
};

}  // namespace plumbline
