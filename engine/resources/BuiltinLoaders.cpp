// The asset kinds every module can count on: text, images, sprites and data assets.
#include <stb_image.h>

#include "engine/resources/DataAsset.h"
#include "engine/resources/Image.h"
#include "engine/resources/JsonFieldReader.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"

namespace engine {

namespace {

// A sprite's settings file ("Sprites/button.sprite.json") next to its image.
struct SpriteSettings {
  std::string image;           // resource path of the image; the sprite's own path when empty
  Vector4 rect{0, 0, 0, 0};    // x, y (from the top left), width, height in pixels; empty: the whole image
  Vector2 pivot{0.5f, 0.5f};
  Vector4 border{0, 0, 0, 0};  // left, bottom, right, top
  float pixelsPerUnit = 100;
  // These strings are the keys of the settings file, so renaming one changes the file format.
  void VisitFields(FieldVisitor& v) {
    Field(v, "image", image);
    Field(v, "rect", rect);
    Field(v, "pivot", pivot);
    Field(v, "border", border);
    Field(v, "pixelsPerUnit", pixelsPerUnit);
  }
};

// The final argument of 4 makes the decoder return RGBA whatever the file holds, so the copy below
// can count on four bytes per pixel; channels only receives the file's own count.
std::shared_ptr<Image> DecodeImage(ResourceLoadContext& ctx) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(ctx.bytes.data()),
                                          static_cast<int>(ctx.bytes.size()), &w, &h, &channels, 4);
  if (!pixels) {
    // The reason may be null, and adding a null pointer to a std::string is undefined, hence the
    // fallback text.
    const char* why = stbi_failure_reason();
    ctx.errors.push_back({ctx.file, "", "", std::string("unreadable image: ") + (why ? why : "unknown format")});
    return nullptr;
  }
  auto img = std::make_shared<Image>();
  img->width = w;
  img->height = h;
  // Copied because the decoder owns its buffer, which must go back through stbi_image_free and
  // only after this copy. The cast keeps the product from overflowing an int on large images.
  img->rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
  img->path = ctx.path;
  stbi_image_free(pixels);
  return img;
}

// Makes a sprite straight from an image without settings. It asks Resources for the same path as
// an Image instead of decoding ctx.bytes itself. The static cast relies on that typeid request
// giving back an Image.
std::shared_ptr<Sprite> SpriteOfImage(ResourceLoadContext& ctx) {
  std::string why;
  auto img = std::static_pointer_cast<Image>(ctx.resources.LoadUntyped(ctx.path, typeid(Image), &why));
  if (!img) {
    ctx.errors.push_back({ctx.file, "", "", why});
    return nullptr;
  }
  auto s = Sprite::FromImage(img);
  s->path = ctx.path;
  return s;
}

// Reads the settings first, then loads the image they name and lays them over the sprite made from
// it. A bad document or a missing image gives null with an error recorded.
std::shared_ptr<Sprite> SpriteFromSettings(ResourceLoadContext& ctx) {
  Json doc;
  if (!ParseJson(ctx.bytes, ctx.file, doc, ctx.errors)) return nullptr;
  if (!doc.is_object()) {
    ctx.errors.push_back({ctx.file, "", "", "expected an object of sprite settings, got " + DescribeJson(doc)});
    return nullptr;
  }
  SpriteSettings settings;
  JsonFieldReader reader(doc, {ctx.file, "", "Sprite", &ctx.errors, &ctx.resources, {}});
  settings.VisitFields(reader);
  reader.Finish();
  // Without an image entry, the settings for "Sprites/button" use the image found under
  // "Sprites/button" as well.
  const std::string imagePath = settings.image.empty() ? ctx.path : settings.image;
  std::string why;
  auto img = std::static_pointer_cast<Image>(ctx.resources.LoadUntyped(imagePath, typeid(Image), &why));
  if (!img) {
    ctx.errors.push_back({ctx.file, "", "Sprite.image", why});
    return nullptr;
  }
  auto s = Sprite::FromImage(img);
  s->path = ctx.path;
  // Needs both a width and a height: (0, 0, 64, 0) is passed over and the rect from FromImage
  // stays. The pivot, border and scale below have no such test and replace the sprite's values
  // even when they are just the defaults above.
  if (settings.rect.z > 0 && settings.rect.w > 0) s->rect = {settings.rect.x, settings.rect.y, settings.rect.z, settings.rect.w};
  s->pivot = settings.pivot;
  s->border = settings.border;
  s->pixelsPerUnit = settings.pixelsPerUnit;
  return s;
}

// Creates the asset named by "type", then fills it from "fields". Problems before creation give
// null; later ones are recorded and the asset is still returned.
std::shared_ptr<DataAsset> ReadDataAsset(ResourceLoadContext& ctx) {
  Json doc;
  if (!ParseJson(ctx.bytes, ctx.file, doc, ctx.errors)) return nullptr;
  if (!doc.is_object() || !doc.contains("type")) {
    ctx.errors.push_back({ctx.file, "", "", "expected {\"type\": \"<data asset type>\", \"fields\": {...}}"});
    return nullptr;
  }
  const Json& t = doc["type"];
  // A type that isn't a string is treated like an unknown name, so both end in the same error,
  // which shows the value found.
  const DataAssetType* type = t.is_string() ? DataAssetRegistry::Find(t.get<std::string>()) : nullptr;
  if (!type || !type->create) {
    ctx.errors.push_back({ctx.file, "", "type", "unknown data asset type " + DescribeJson(t)});
    return nullptr;
  }
  // Stray keys are reported, which catches a misspelt "fields", but they don't stop the load.
  for (auto& [key, value] : doc.items())
    if (key != "type" && key != "fields") ctx.errors.push_back({ctx.file, "", key, "unknown key (expected \"type\" and \"fields\")"});
  // The path is set and the asset published before its fields are read, so that two assets can
  // name each other. The second may therefore receive this one while its fields still hold their
  // initial values, and should not rely on them during its own load.
  std::shared_ptr<DataAsset> asset = type->create();
  asset->SetAssetPath(ctx.path);
  ctx.Publish(asset);  // records that refer back to this one find it
  // Leaving out "fields" is allowed; the asset then stays as create() made it.
  if (doc.contains("fields")) {
    const Json& fields = doc["fields"];
    if (!fields.is_object()) {
      ctx.errors.push_back({ctx.file, "", "fields", "expected an object, got " + DescribeJson(fields)});
      return asset;
    }
    JsonFieldReader reader(fields, {ctx.file, "", type->name, &ctx.errors, &ctx.resources, {}});
    asset->VisitFields(reader);
    reader.Finish();
  }
  return asset;
}

// The constant exists to run this lambda during static initialisation, which registers the loaders
// without any explicit call.
const bool kRegistered = [] {
  // Hands over the file's bytes unchanged; JSON asked for as text isn't parsed or checked here.
  Resources::RegisterLoader<std::string>(
      {".txt", ".json", ".csv"}, [](ResourceLoadContext& c) { return std::make_shared<std::string>(c.bytes); }, "text");
  Resources::RegisterLoader<Image>({".png", ".jpg", ".jpeg"}, DecodeImage, "Image");
  // A settings file wins over the bare image it describes.
  Resources::RegisterLoader<Sprite>({".sprite.json"}, SpriteFromSettings, "Sprite");
  // The same extensions serve both Image and Sprite, so the type asked for decides which loader
  // runs.
  Resources::RegisterLoader<Sprite>({".png", ".jpg", ".jpeg"}, SpriteOfImage, "Sprite");
  Resources::RegisterLoader<DataAsset>({".asset.json"}, ReadDataAsset, "data asset");
  return true;
}();

}  // namespace

}  // namespace engine
