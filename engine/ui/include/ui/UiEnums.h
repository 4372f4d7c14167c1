#pragma once
// Enums that UI scene data names by member, including the render library's fill methods (their
// member order matches render's declarations). Text anchors are named by render's own fields.
#include "render/RenderFields.h"
#include "render/SpriteFill.h"
#include "scene/Enum.h"

namespace pl {

PL_ENUM(CanvasRenderMode, ScreenSpaceOverlay)
PL_ENUM(CanvasScaleMode, ConstantPixelSize, ScaleWithScreenSize)
PL_ENUM(ScreenMatchMode, Expand, MatchWidthOrHeight, Shrink)
PL_ENUM(ImageType, Simple, Filled)
PL_ENUM(ButtonTransition, None, ColorTint, Scale)

inline const EnumTable& PlEnumTable(FillMethod) {
    static const EnumTable table("Horizontal, Vertical, Radial360");
    return table;
}

}  // namespace pl
