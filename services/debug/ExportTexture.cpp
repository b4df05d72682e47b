/*
 * Two components that save the renderer's picture as a file. Each first gets a checked, existing
 * folder from FolderInProfile, then builds its file name and leaves the saving and the log line to
 * Write. An empty string comes back as soon as a step fails.
 */
#include "services/debug/ExportTexture.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "services/debug/ProfileFolder.h"

ENGINE_COMPONENT(ExportTexture);
ENGINE_COMPONENT_NAMED(KeloExtension::Common::TakeScreenShot, "TakeScreenShot");

namespace {
std::string Write(engine::Renderer& renderer, const std::string& file) {
  if (!renderer.SaveScreenshot(file)) return {};
  engine::Log::Info("[Debug] wrote " + file);
  return file;
}
}  // namespace

void ExportTexture::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "dirPath", dirPath);
  engine::Field(v, "fileName", fileName);
  engine::Field(v, "fileExtension", fileExtension);
}

std::string ExportTexture::SaveTexture(engine::Renderer& renderer) {
  // The name is joined to the folder as plain text, so it may not carry path steps. The test is
  // broad: "a..b" is refused too.
  if (fileName.empty() || fileName.find('/') != std::string::npos || fileName.find("..") != std::string::npos) {
    engine::Log::Error("[Debug] '" + fileName + "' is not a file name");
    return {};
  }
  const auto dir = DebugFiles::FolderInProfile(world(), dirPath);
  if (!dir) return {};
  // The dot is added here, so the extension is given without one; the defaults end in
  // SaveImages/SkinAvatar.png.
  return Write(renderer, *dir + "/" + fileName + "." + (fileExtension.empty() ? "png" : fileExtension));
}

namespace KeloExtension::Common {

void TakeScreenShot::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "path", path); }

std::string TakeScreenShot::Take(engine::Renderer& renderer) {
  const auto dir = DebugFiles::FolderInProfile(world(), path);
  if (!dir) return {};
  // The frame number is the only varying part, so two shots in one frame get the same path.
  return Write(renderer, *dir + "/Screenshot-" + std::to_string(world().time.frameCount) + ".png");
}

}  // namespace KeloExtension::Common
