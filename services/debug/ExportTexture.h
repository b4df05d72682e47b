#pragma once
// ExportTexture: a desktop tool that writes the camera's frame as a PNG, into a folder inside
// the profile.
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

class ExportTexture final : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  // The written file, or empty (logged) when nothing could be written.
  std::string SaveTexture(engine::Renderer& renderer);

  std::string dirPath = "SaveImages";  // inside the profile
  std::string fileName = "SkinAvatar";
  std::string fileExtension = "png";
};

namespace KeloExtension::Common {

// TakeScreenShot: where the debug console's screenshots go, a folder inside the profile.
class TakeScreenShot final : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override;
  // PATH/Screenshot-<frame>.png, or empty (logged).
  std::string Take(engine::Renderer& renderer);

  std::string path = "Screenshots";
};

}  // namespace KeloExtension::Common
