/*
 * Checks how Resources turns a path without its ending into an asset of the requested type, shares
 * it on later loads, and answers a failed load with null and a logged error. Files are written
 * into a temporary root, and Clip stands beside the built-in kinds with a loader registered here.
 * Async requests finish when the world runs a frame, so those tests drive World::Frame by hand.
 * The last test leaves loading aside and asks which files exist under a root that changes.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/resources/Image.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "tests/engine/resources/TempAssets.h"

using namespace engine;
using testing_assets::TempAssets;

namespace {

// Encodes pixels as a PNG in memory. rgba must hold w * h * 4 bytes, row by row without padding,
// because the stride passed is w * 4.
std::string Png(int w, int h, const std::vector<uint8_t>& rgba) {
  std::string out;
  // The C callback cannot capture, so the string travels through ctx. It appends, which also works
  // if the data comes in several pieces.
  stbi_write_png_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
                         &out, w, h, 4, rgba.data(), w * 4);
  return out;
}

// A kind of asset that another module would bring, with its own loader.
struct Clip {
  std::string samples;
};
// The bool exists to have something to initialise: its lambda registers the loader during static
// initialisation, ahead of the tests.
const bool kClipLoader = [] {
  // The ending is what leads from the path "Sounds/beep" to the file Sounds/beep.clip.
  Resources::RegisterLoader<Clip>({".clip"}, [](ResourceLoadContext& c) {
    return std::make_shared<Clip>(Clip{c.bytes});
  });
  return true;
}();

struct Fixture {
  TempAssets dir;
  World world;
  Resources resources{world, dir.Root()};
  Fixture() {
    // Two pixels side by side: opaque red on the left, half transparent blue on the right.
    dir.Write("Sprites/dot.png", Png(2, 1, {255, 0, 0, 255, 0, 0, 255, 128}));
    dir.Write("Sprites/button.sprite.json",
              R"({"image": "Sprites/dot", "rect": [1, 0, 1, 1], "pivot": [0, 1], "border": [1, 2, 3, 4], "pixelsPerUnit": 50})");
    dir.Write("Sprites/broken.png", "not a png at all");
    dir.Write("Texts/hello.txt", "hello world");
    dir.Write("Sounds/beep.clip", "0101");
    dir.Write("Datas/Thing.asset.json", R"({"type": "NoSuchType"})");
  }
};

TEST(ResourcesTest, LoadsImagesSpritesTextAndPluggedInKindsByPathOnce) {
  Fixture f;
  auto img = f.resources.LoadAsset<Image>("Sprites/dot");
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->width, 2);
  EXPECT_EQ(img->height, 1);
  // Pixel (1, 0) is the second group of four bytes, 0, 0, 255, 128, so index 2 is blue and index 3
  // is alpha.
  EXPECT_EQ(img->Pixel(1, 0)[2], 255);
  EXPECT_EQ(img->Pixel(1, 0)[3], 128);
  EXPECT_EQ(img->path, "Sprites/dot");
  EXPECT_EQ(f.resources.LoadAsset<Image>("/Sprites/dot"), img);  // a leading slash is the same path

  // There is no dot.sprite.json, so the sprite is made from the .png. The same path now stands for
  // an Image and a Sprite, and the two must not be mixed up.
  auto sprite = f.resources.LoadAsset<Sprite>("Sprites/dot");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->image, img);  // a sprite of the whole image shares its pixels
  EXPECT_EQ(sprite->rect, (Rect{0, 0, 2, 1}));

  auto button = f.resources.LoadAsset<Sprite>("Sprites/button");
  ASSERT_NE(button, nullptr);
  // The "image" entry in the sprite's JSON leads to the Image loaded above, not to a second copy.
  EXPECT_EQ(button->image, img);
  EXPECT_EQ(button->rect, (Rect{1, 0, 1, 1}));
  EXPECT_EQ(button->pivot, Vector2(0, 1));
  EXPECT_EQ(button->border, Vector4(1, 2, 3, 4));
  EXPECT_FLOAT_EQ(button->pixelsPerUnit, 50);

  auto text = f.resources.LoadAsset<std::string>("Texts/hello");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(*text, "hello world");
  EXPECT_EQ(f.resources.LoadAsset<std::string>("Texts/hello"), text);

  auto clip = f.resources.LoadAsset<Clip>("Sounds/beep");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->samples, "0101");
}

TEST(ResourcesTest, MissingOrMismatchedAssetsGiveNullAndOneLineNamingPathAndType) {
  struct Case {
    const char* name;
    // Gives true when the load came back empty, so cases with different asset types fit one table.
    std::function<bool(Resources&)> loadsNull;
    const char* line;
  };
  // The messages tell three failures apart: no file with a fitting ending, a file of another kind,
  // and a type without a loader, reported even though Texts/hello exists. Paths appear without the
  // leading slash: "/Texts/hello" is logged as 'Texts/hello'.
  const Case cases[] = {
      {"missing sprite", [](Resources& r) { return !r.LoadAsset<Sprite>("Sprites/nope"); },
       "[Resources] no Sprite at 'Sprites/nope' (no file Sprites/nope with .sprite.json, .png, .jpg, .jpeg)"},
      {"image asked as text", [](Resources& r) { return !r.LoadAsset<std::string>("Sprites/dot"); },
       "[Resources] 'Sprites/dot' is an Image (Sprites/dot.png), not a text"},
      {"text asked as image", [](Resources& r) { return !r.LoadAsset<Image>("/Texts/hello"); },
       "[Resources] 'Texts/hello' is a text (Texts/hello.txt), not an Image"},
      {"kind nobody loads", [](Resources& r) { return !r.LoadAsset<int>("Texts/hello"); },
       "[Resources] no loader reads int assets (asked for 'Texts/hello')"},
      {"missing async", [](Resources& r) {
         auto req = r.LoadAssetAsync<Clip>("Sounds/none");
         // Without a frame the request would not be done yet, and the case would fail on isDone.
         r.world().Frame(1.0f / 60);
         return req->isDone && !req->asset;
       },
       "[Resources] no Clip at 'Sounds/none' (no file Sounds/none with .clip)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    LogCapture log;
    EXPECT_TRUE(c.loadsNull(f.resources));
    // Exactly one line: a failed load must not be reported twice on its way out.
    ASSERT_EQ(log.Lines().size(), 1u) << log.Joined();
    EXPECT_EQ(log.Lines()[0].first, LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].second, c.line);
  }
}

TEST(ResourcesTest, BrokenFilesNameTheFileAndAreNotCached) {
  Fixture f;
  LogCapture log;
  EXPECT_EQ(f.resources.LoadAsset<Image>("Sprites/broken"), nullptr);
  EXPECT_TRUE(log.Contains("Sprites/broken.png: unreadable image:")) << log.Joined();
  EXPECT_TRUE(log.Contains("could not load Image 'Sprites/broken' from Sprites/broken.png")) << log.Joined();
  const LoadErrors errors = f.resources.TakeErrors();
  // The log has two messages about the broken image, but the collected errors hold a single entry.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].file, "Sprites/broken.png");

  // Replaces the file under the same path. Had the failed load been remembered, the next one would
  // still give null.
  f.dir.Write("Sprites/broken.png", Png(1, 1, {1, 2, 3, 4}));
  auto fixed = f.resources.LoadAsset<Image>("Sprites/broken");
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(fixed->Pixel(0, 0)[0], 1);
}

TEST(ResourcesTest, AsyncLoadsCompleteOnTheNextFrameWithTheirCallback) {
  Fixture f;
  f.world.Frame(1.0f / 60);
  auto text = f.resources.LoadAssetAsync<std::string>("Texts/hello");
  // Static, with no Resources passed: it reaches the fixture's service through the current world.
  auto clip = Resources::LoadAsync<Clip>("Sounds/beep");  // the current world's service
  int calls = 0;
  std::shared_ptr<std::string> seen;
  // The callback holds calls and seen by reference, so both have to outlive the frame that runs
  // it.
  text->OnLoaded([&](std::shared_ptr<std::string> s) {
    ++calls;
    seen = s;
  });
  // Nothing completes inside the call itself, not even for a small text.
  EXPECT_FALSE(text->isDone);
  EXPECT_FALSE(clip->isDone);
  EXPECT_EQ(text->progress, 0.0f);
  EXPECT_EQ(calls, 0);

  f.world.Frame(1.0f / 60);
  ASSERT_TRUE(text->isDone);
  EXPECT_EQ(text->progress, 1.0f);
  ASSERT_NE(text->asset, nullptr);
  EXPECT_EQ(*text->asset, "hello world");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, text->asset);
  ASSERT_TRUE(clip->isDone);
  EXPECT_EQ(clip->asset->samples, "0101");

  // Cached by then: the same object, still on a later frame; a callback added late runs at once.
  auto again = f.resources.LoadAssetAsync<std::string>("Texts/hello");
  EXPECT_FALSE(again->isDone);
  f.world.Frame(1.0f / 60);
  EXPECT_EQ(again->asset, text->asset);
  again->OnLoaded([&](std::shared_ptr<std::string>) { ++calls; });
  EXPECT_EQ(calls, 2);
  // One more frame shows that the late callback is not run a second time.
  f.world.Frame(1.0f / 60);
  EXPECT_EQ(calls, 2);
}

}  // namespace

TEST(ResourcesTest, WhichFilesExistIsTheRootsAndIsAskedAgainUnderAnother) {
  testing_assets::TempAssets a, b;
  a.Write("Models/Fish/nemo.template.json", "{}");
  World world;
  Resources resources(world, a.Root());
  // HasFile takes the full file name with its ending, unlike LoadAsset.
  EXPECT_TRUE(resources.HasFile("Models/Fish/nemo.template.json"));
  EXPECT_FALSE(resources.HasFile("Models/Fish/dory.template.json"));
  // Another content folder has its own files: what the first one held says nothing of it.
  resources.SetRoot(b.Root());
  EXPECT_FALSE(resources.HasFile("Models/Fish/nemo.template.json"));
  b.Write("Models/Fish/dory.template.json", "{}");
  // The same name was denied under the first root; that answer must not be carried over to this
  // one.
  EXPECT_TRUE(resources.HasFile("Models/Fish/dory.template.json"));
}
