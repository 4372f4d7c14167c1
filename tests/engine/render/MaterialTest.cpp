/*
 * Checks that Material's string-named properties and its public fields are two views of the same
 * values, that wrong names or types are refused, and when a material counts as blended. It also
 * checks that a clone keeps the name but has its own values and handle.
 */
#include <gtest/gtest.h>

#include "render/Material.h"

namespace pl {
namespace {

TEST(Material, PropertiesByTheNamesGameCodeUses) {
    Material m("ball");
    EXPECT_FLOAT_EQ(m.GetFloat("_Outline"), 0.f);  // no outline by default
    EXPECT_FALSE(m.HasOutline());
    EXPECT_EQ(m.GetColor("_OutlineColor"), (Color{0.f, 0.f, 0.f, 1.f}));

    EXPECT_TRUE(m.SetFloat("_Outline", 2.88f));
    EXPECT_TRUE(m.SetColor("_Color", {0.2f, 0.4f, 0.6f, 0.5f}));
    EXPECT_TRUE(m.SetColor("_EmissionColor", {1.f, 0.5f, 0.f, 1.f}));
    EXPECT_TRUE(m.SetColor("_OutlineColor", {1.f, 1.f, 1.f, 1.f}));
    EXPECT_FLOAT_EQ(m.outlineWidth, 2.88f);
    EXPECT_TRUE(m.HasOutline());
    EXPECT_EQ(m.color, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
    EXPECT_EQ(m.GetColor("_EmissionColor"), (Color{1.f, 0.5f, 0.f, 1.f}));
    EXPECT_EQ(m.outlineColor, (Color{1.f, 1.f, 1.f, 1.f}));
}

TEST(Material, UnknownPropertiesAreRefusedAndChangeNothing) {
    Material m;
    const Color before = m.color;
    EXPECT_FALSE(m.SetColor("_Colour", {0.f, 0.f, 0.f, 0.f}));
    // The name exists but belongs to a colour, so the float setter must refuse it just as it does
    // a misspelt name.
    EXPECT_FALSE(m.SetFloat("_Color", 1.f));
    EXPECT_FALSE(m.HasColor("_Outline"));
    EXPECT_FALSE(m.HasFloat("_Color"));
    EXPECT_EQ(m.color, before);
    EXPECT_FLOAT_EQ(m.outlineWidth, 0.f);
}

TEST(Material, BlendedWhenTransparentOrFadedBelowFullAlpha) {
    Material m;
    EXPECT_FALSE(m.IsBlended());
    m.color.a = 0.8f;  // an opaque material fading out still blends
    EXPECT_TRUE(m.IsBlended());
    // Alpha goes back to 1 so that the blend mode alone has to make the material blended.
    m.color.a = 1.f;
    m.blend = BlendMode::Additive;
    EXPECT_TRUE(m.IsBlended());
}

TEST(Material, CloneIsIndependent) {
    Material m("rope");
    m.SetColor("_Color", {1.f, 0.f, 0.f, 1.f});
    auto c = m.Clone();
    c->SetColor("_Color", {0.f, 1.f, 0.f, 1.f});
    EXPECT_EQ(m.color, (Color{1.f, 0.f, 0.f, 1.f}));
    EXPECT_EQ(c->name(), "rope");
    EXPECT_NE(c->handle(), m.handle());
}

}  // namespace
}  // namespace pl
