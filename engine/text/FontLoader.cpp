// Lets Resources load fonts by resource path ("Fonts/DejaVuSans"), so screen files can name them.
#include "engine/resources/Resources.h"
#include "engine/text/Font.h"

namespace engine {

namespace {

// A file that is no font still gives a font: a placeholder, which the font library reports
// once when it is first drawn with.
std::shared_ptr<Font> ReadFont(ResourceLoadContext& ctx) {
  return Font::FromMemory(std::vector<uint8_t>(ctx.bytes.begin(), ctx.bytes.end()), ctx.path);
}

const bool kRegistered = [] {
  Resources::RegisterLoader<Font>({".ttf", ".otf"}, ReadFont, "Font");
  return true;
}();

}  // namespace

}  // namespace engine
