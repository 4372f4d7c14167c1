// Sprites found by name in the packed UI atlases, and images that use them.
#include <chrono>
#include <filesystem>
#include <fstream>

#include "UiTestSupport.h"
#include "render/Image.h"

namespace pl::test {
namespace {

namespace fs = std::filesystem;

// Looks sprites up by bare name, by atlas and name, and through a loaded atlas, then follows them
// into images and vertices. Tests that need their own atlases call ExtraRoot before any lookup: it
// puts a fresh folder ahead of the build's assets and clears the sprite library. The others read
// the Common atlas from the build directory.
class SpriteAssetTest : public UiTest {
protected:
    // A resource root of our own holding UI atlases, searched before the build's. One per test:
    // ctest runs the tests of this file as parallel processes.
    fs::path ExtraRoot() {
        const fs::path root = fs::path(PLUMBLINE_BINARY_DIR) / "test-output" / "ui" /
                              (std::string("atlas_root_") +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes what an earlier run left behind, so a stale index cannot be found. A folder that
        // does not exist is no error here.
        fs::remove_all(root);
        fs::create_directories(root / "UI");
        // Order is precedence: an atlas in the test's folder is found before one of the same name
        // in the build's assets.
        Resources::SetRoots({root.string(), std::string(PLUMBLINE_BINARY_DIR) + "/assets"});
        SpriteLibrary::Clear();
        return root;
    }
};

TEST_F(SpriteAssetTest, FindsBuiltSpritesByNameOrAtlasAndName) {
    auto button = Resources::Load<Sprite>("button");
    ASSERT_TRUE(button) << "the Common atlas is built into " << PLUMBLINE_BINARY_DIR << "/assets/UI";
    EXPECT_EQ(button->size, Vec2(160, 64));
    EXPECT_TRUE(button->texture);
    auto circle = SpriteLibrary::FindSprite("Common/circle");
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->size, Vec2(64, 64));
    auto atlas = Resources::Load<SpriteAtlas>("Common");
    ASSERT_TRUE(atlas);
    auto fromAtlas = SpriteLibrary::FindSprite(atlas, "circle");
    ASSERT_TRUE(fromAtlas);
    // Compares addresses, not contents: both routes must lead to one Sprite object.
    EXPECT_EQ(fromAtlas.get(), circle.get()) << "the same sprite, by atlas or by name";
    // Each miss gives null. "NoAtlas/button" does not fall back to the button that Common holds.
    for (const char* missing : {"no_such_sprite", "Common/no_such_sprite", "NoAtlas/button", ""})
        EXPECT_EQ(SpriteLibrary::FindSprite(missing), nullptr) << missing;
}

TEST_F(SpriteAssetTest, ABrokenAtlasCountsAsAbsentAndEarlierRootsWin) {
    const fs::path root = ExtraRoot();
    // The bracket is never closed, so the index does not parse. The temporary stream closes at the
    // end of the statement, which puts the text on disk before the lookups.
    std::ofstream(root / "UI" / "Broken.atlas.yaml") << "atlas: Broken\npages: [oops\n";
    // A Common atlas of our own whose "button" is 8 x 4.
    Image page(16, 16, {1, 1, 1, 1});
    ASSERT_TRUE(page.SavePng(root / "UI" / "Common_0.png"));
    std::ofstream(root / "UI" / "Common.atlas.yaml")
        << "atlas: Common\npages:\n  - {file: Common_0.png, size: [16, 16]}\nsprites:\n"
           "  - {name: button, page: 0, rect: [0, 0, 8, 4]}\n";

    EXPECT_EQ(SpriteLibrary::FindSprite("Broken/x"), nullptr);
    // A bare name is searched for across atlases, so this also shows that the broken one does not
    // stop the search.
    auto button = SpriteLibrary::FindSprite("button");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->size, Vec2(8, 4)) << "the first root's atlas of a name hides the later one";
    // Atlases are replaced whole, not merged: the build's Common has a circle, but this index does
    // not list it.
    EXPECT_FALSE(SpriteLibrary::FindSprite("circle")) << "the hidden atlas is not searched";
}

// An atlas is shared while held, freed when nothing holds it, and read again once its index
// changes on disk.
TEST_F(SpriteAssetTest, AnAtlasIsSharedWhileHeldAndAChangedIndexIsReadAgain) {
    const fs::path root = ExtraRoot();
    ASSERT_TRUE(Image(16, 16, {1, 1, 1, 1}).SavePng(root / "UI" / "Mine_0.png"));
    const fs::path index = root / "UI" / "Mine.atlas.yaml";
    // Overwrites the index with a single sprite. The file is closed when the call returns, so the
    // next FindAtlas reads it complete.
    auto writeIndex = [&](const char* sprite) {
        std::ofstream(index) << "atlas: Mine\npages:\n  - {file: Mine_0.png, size: [16, 16]}\nsprites:\n"
                             << "  - {name: " << sprite << ", rect: [0, 0, 8, 4]}\n";
    };
    writeIndex("first");
    auto held = SpriteLibrary::FindAtlas("Mine");
    ASSERT_TRUE(held);
    EXPECT_EQ(SpriteLibrary::FindAtlas("Mine"), held);
    // A weak pointer does not keep the atlas alive, so it can tell whether `held` was the last
    // owner.
    std::weak_ptr<SpriteAtlas> watch = held;
    held.reset();
    EXPECT_TRUE(watch.expired()) << "nothing holds it, so its pages are free";

    held = SpriteLibrary::FindAtlas("Mine");
    ASSERT_TRUE(held && held->Find("first"));
    writeIndex("second");
    // Two quick writes can get the same file time on a coarse clock; moving it on by a second
    // makes the change visible.
    fs::last_write_time(index, fs::last_write_time(index) + std::chrono::seconds(1));
    auto changed = SpriteLibrary::FindAtlas("Mine");
    ASSERT_TRUE(changed);
    // `held` still owns the old atlas, so both exist at once and the new one cannot have reused
    // its address.
    EXPECT_NE(changed, held);
    EXPECT_TRUE(changed->Find("second"));
    EXPECT_FALSE(changed->Find("first"));
}

TEST_F(SpriteAssetTest, ImagesNameTheirSpriteInData) {
    const char* yaml = R"(
objects:
  - name: Canvas
    components: [Canvas: {}]
    children:
      - name: Btn
        components:
          - RectTransform: {anchorMin: [0.5, 0.5], anchorMax: [1, 1], sizeDelta: [0, 0]}
          - Image: {sprite: button, type: Filled, fillMethod: Horizontal, fillAmount: 0.25, preserveAspect: true}
)";
    // The loader returns an error when it fails, so false means success.
    ASSERT_FALSE(world.LoadSceneFromText(yaml, "sprites.yaml", "sprites"));
    auto* image = world.Find("Canvas/Btn")->GetComponent<UiImage>();
    ASSERT_TRUE(image && image->sprite);
    EXPECT_EQ(image->fillMethod, FillMethod::Horizontal);

    // The data stretches the anchors from 0.5 to 1, where the size would depend on the parent.
    // Once they meet, the rect is the sprite's 160 x 64 around a centred pivot.
    image->SetNativeSize();
    RectTransform& rt = image->rectTransform();
    EXPECT_EQ(rt.anchorMax(), rt.anchorMin()) << "anchors collapse";
    ExpectRect(rt.rect(), -80, -32, 160, 64, "native size");

    // A 320 x 320 rect shows the 160 x 64 sprite at 320 x 128, centred by the pivot.
    rt.SetSizeDelta({320, 320});
    // The scale is the smaller of 320 / 160 = 2 and 320 / 64 = 5, giving 320 x 128. The fillAmount
    // of 0.25 does not narrow this rect.
    ExpectRect(image->DrawRect(), -160, -64, 320, 128, "aspect kept");
    rt.SetPivot({0, 0});
    ExpectRect(image->DrawRect(), 0, 0, 320, 128, "aspect kept, placed by the pivot");

    auto err = world.LoadSceneFromText(R"(
objects:
  - name: I
    components: [Image: {sprite: no_such_sprite}]
)",
                                       "bad_sprite.yaml", "bad");
    ASSERT_TRUE(err);
    EXPECT_NE(err->find("bad_sprite.yaml:4"), std::string::npos) << *err;
    EXPECT_NE(err->find("no asset named 'no_such_sprite'"), std::string::npos) << *err;
}

TEST_F(SpriteAssetTest, SpriteUvsReachTheVertices) {
    UiImage* image = MakeImage(MakeCanvas(), "Icon", {100, 100});
    image->SetSprite("circle");
    ASSERT_TRUE(image->sprite);
    const Vec4 uv = image->sprite->uv;
    const UiDrawList& list = ui.BuildDrawList();
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].texture, image->sprite->texture.get());
    for (const SpriteVertex& v : list.vertices()) {
        // Bottom-left (490, 910) maps to (u left, v bottom), top-right to (u right, v top).
        const Vec2 f = (Vec2(v.position) - Vec2(490, 910)) / 100.f;
        // f runs from 0 to 1 across the image: the corner (590, 1010) gives (1, 1) and so must
        // carry (uv.z, uv.w).
        EXPECT_NEAR(v.uv.x, Lerp(uv.x, uv.z, f.x), 1e-5f);
        EXPECT_NEAR(v.uv.y, Lerp(uv.y, uv.w, f.y), 1e-5f);
    }
}

}  // namespace
}  // namespace pl::test
