/*
 * Holds the backend-independent parts of rendering: saving a frame as a PNG through ReadPixels,
 * and the frustum planes and sphere test used for culling.
 */
#include "engine/render/Renderer.h"

#include <stb_image_write.h>

#include "engine/core/Log.h"

namespace engine {

bool Renderer::SaveScreenshot(const std::string& path) {
  Image frame;
  if (!ReadPixels(frame) || frame.width <= 0 || frame.height <= 0) {
    Log::Error("[Render] Screenshot '" + path + "' not written: this renderer draws nothing to read");
    return false;
  }
  // Four bytes per pixel and a stride of width * 4 require tightly packed RGBA rows.
  if (!stbi_write_png(path.c_str(), frame.width, frame.height, 4, frame.rgba.data(), frame.width * 4)) {
    Log::Error("[Render] Screenshot '" + path + "' could not be written");
    return false;
  }
  Log::Info("[Render] Screenshot written to '" + path + "'");
  return true;
}

Frustum Frustum::FromViewProjection(const Matrix4& m) {
  // Rows of the matrix combined (Gribb and Hartmann); GLM is column-major.
  auto row = [&](int r) { return Vector4{m[0][r], m[1][r], m[2][r], m[3][r]}; };
  Frustum f;
  f.planes[0] = row(3) + row(0);
  f.planes[1] = row(3) - row(0);
  f.planes[2] = row(3) + row(1);
  f.planes[3] = row(3) - row(1);
  f.planes[4] = row(3) + row(2);
  f.planes[5] = row(3) - row(2);
  // Unit normals turn the plane equation into a distance that can be compared with a radius.
  for (Vector4& p : f.planes) {
    const float len = glm::length(Vector3(p));
    if (len > 0) p /= len;
  }
  return f;
}

// Rejects a sphere only when it lies wholly behind one plane: with radius 2, distance -1.5 stays
// and -2.5 goes.
bool Frustum::IntersectsSphere(const Vector3& c, float radius) const {
  for (const Vector4& p : planes)
    if (glm::dot(Vector3(p), c) + p.w < -radius) return false;
  return true;
}

}  // namespace engine
