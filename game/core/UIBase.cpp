/*
 * Localizes a panel's images and texts when the panel starts. Start calls ApplyLanguageVariant,
 * which asks the bridge for the language and takes replacement sprites from the UI manager's
 * atlas, with SpriteName supplying the base of each lookup key.
 */
#include "core/UIBase.h"

#include <memory>

#include "core/UIManager.h"
#include "scene/Reflect.h"
#include "services/GameBridge.h"

namespace plumbline {

void UIBase::Start() { ApplyLanguageVariant(); }

void UIBase::Describe(pl::Reflect& r) {
    r.Field("imageList", imageList);
    r.Field("textList", textList);
    r.Field("textContentList", textContentList);
}

namespace {
// The name a sprite goes by inside its atlas ("Loading/title" is "title").
std::string SpriteName(const pl::UiImage& image) {
    if (image.sprite) return image.sprite->name;
    // Without a loaded sprite the name comes from the reference's path; one without a slash is
    // used whole.
    const std::string& n = image.sprite.name;
    const auto slash = n.rfind('/');
    return slash == std::string::npos ? n : n.substr(slash + 1);
}
}  // namespace

void UIBase::ApplyLanguageVariant() {
    GameBridge* bridge = GameBridge::Instance();
    UIManager* manager = UIManager::Instance();
    if (!bridge || !bridge->IsChineseLanguage() || !manager || !manager->atlas_local) return;
    const std::shared_ptr<pl::SpriteAtlas>& atlas = manager->atlas_local.ptr;
    for (const pl::Ref<pl::UiImage>& ref : imageList) {
        pl::UiImage* image = ref.Get();
        if (!image) continue;
        const std::string local = SpriteName(*image) + kChineseSpriteSuffix;
        const pl::Sprite* sprite = atlas->Find(local);
        // An image with no counterpart in the atlas keeps its sprite and size.
        if (!sprite) continue;
        // The sprite lives inside the atlas: share the atlas's ownership.
        image->SetSprite(std::shared_ptr<pl::Sprite>(atlas, const_cast<pl::Sprite*>(sprite)), local);
        image->SetNativeSize();
    }
    // Stops at the shorter list, so three texts with two strings leave the third text as it was.
    for (size_t i = 0; i < textList.size() && i < textContentList.size(); ++i)
        if (pl::Text* text = textList[i].Get()) text->SetText(textContentList[i]);
}

}  // namespace plumbline
