#pragma once
// Registers the UI components (Canvas, RectTransform, Image, Text, CanvasGroup, Button) and
// the sprite, atlas and font loaders. Safe to call more than once.
namespace pl {

void RegisterUiComponents();

}  // namespace pl
