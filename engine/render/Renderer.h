#pragma once
// Renderer: the drawing backend behind the render system — OpenGL (GlRenderer) or nothing at
// all (NullRenderer, for headless runs). Frames are drawn as BeginFrame, one DrawView per
// camera, the 2D overlays, then EndFrame; the frame can be read back before it is presented.
#include <string>

#include "engine/render/DrawList2D.h"
#include "engine/render/RenderTypes.h"
#include "engine/resources/Image.h"

namespace engine {

struct RenderStats {
  int drawCalls = 0;
  size_t triangles = 0;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual bool IsNull() const { return false; }
  virtual void BeginFrame(int width, int height) = 0;
  virtual void DrawView(const RenderView& view, const RenderLighting& lighting, const RenderList& list) = 0;
  // Screen pixels, origin top-left, alpha blended in order.
  virtual void DrawOverlay(const DrawList2D& list, int width, int height) = 0;
  virtual void EndFrame() {}
  // The frame drawn so far as RGBA rows from the top; false when there is nothing to read.
  virtual bool ReadPixels(Image& out) = 0;
  virtual RenderStats LastFrameStats() const { return {}; }
  // Writes the frame drawn so far as a PNG; false (with a log line) when it cannot.
  bool SaveScreenshot(const std::string& path);
};

class NullRenderer final : public Renderer {
 public:
  bool IsNull() const override { return true; }
  void BeginFrame(int, int) override {}
  void DrawView(const RenderView&, const RenderLighting&, const RenderList&) override {}
  void DrawOverlay(const DrawList2D&, int, int) override {}
  bool ReadPixels(Image&) override { return false; }
};

}  // namespace engine
