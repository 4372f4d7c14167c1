#pragma once
// Fonts by name for Text: "" or "Default" is the default font (Latin face, CJK fallback);
// another name is a font file "<root>/Fonts/<name>.ttf" (or .otf, .ttc) under a resource root,
// opened with the CJK face as its fallback so Chinese still shows.
#include <memory>
#include <string>

#include "render/Font.h"

namespace pl {

class FontLibrary {
public:
    static constexpr const char* kDefaultName = "Default";
    static constexpr const char* kFontFolder = "Fonts";

    // Registers the Resources loader for Font.
    static void RegisterLoader();
    // The font of that name, or nullptr (logged) when no such font opens.
    static std::shared_ptr<Font> Find(const std::string& name);
};

}  // namespace pl
