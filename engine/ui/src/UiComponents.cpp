/*
 * Registers the UI component types with the shared ComponentRegistry, then the sprite and font
 * library loaders, so that a single call to RegisterUiComponents sets up both.
 */
#include "ui/UiComponents.h"

#include "scene/ComponentRegistry.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/FontLibrary.h"
#include "ui/RectTransform.h"
#include "ui/SpriteLibrary.h"
#include "ui/Text.h"
#include "ui/UiImage.h"

namespace pl {

void RegisterUiComponents() {
    auto& reg = ComponentRegistry::Instance();
    reg.Register<Canvas>();
    reg.Register<RectTransform>();
    reg.Register<UiImage>();
    reg.Register<Text>();
    reg.Register<CanvasGroup>();
    reg.Register<Button>();
    SpriteLibrary::RegisterLoaders();
    FontLibrary::RegisterLoader();
}

}  // namespace pl
