/*
 * Draws the 3D scene and the overlay through OpenGL, keeping GPU copies of the meshes and images
 * in use. Create builds the programs and shared buffers; BeginFrame then sets the size that the
 * draw calls and ReadPixels rely on. DrawView fills the per-view uniforms and passes its lists to
 * DrawItems, which gets vertex arrays from MeshFor and textures from TextureFor; DrawOverlay
 * paints 2D commands over the result. Both caches are keyed by address and hold weak references,
 * so they keep no asset alive, and EndFrame has Purge drop dead entries now and then. The context
 * must be current throughout.
 */
#include "engine/render/GlRenderer.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/GlShaders.h"

namespace engine {

namespace {

// Returns 0 on failure, after logging the driver's message and deleting the shader. GL never hands
// out 0 as a shader name, so callers can test the result directly.
GLuint Compile(GLenum type, const char* src, const char* what) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Error(std::string("[Render] The ") + what + " shader does not compile: " + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint Link(const char* vs, const std::string& fs, const char* what) {
  // Both stages are compiled before either is checked, so errors in both reach the log in one run.
  GLuint v = Compile(GL_VERTEX_SHADER, vs, what), f = Compile(GL_FRAGMENT_SHADER, fs.c_str(), what);
  if (!v || !f) {
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Deleting an attached shader only marks it: GL frees it together with the program, so the
  // failure path below has just the program to delete.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    Log::Error(std::string("[Render] The ") + what + " shader does not link: " + log);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// Records the Vertex3D layout in the bound vertex array, with the buffer bound to GL_ARRAY_BUFFER
// at that moment as its source, so both must be bound first. Locations 0 to 3 have to agree with
// the inputs of the 3D vertex shader.
void SetupVertex3D() {
  const auto stride = static_cast<GLsizei>(sizeof(Vertex3D));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex3D, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex3D, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex3D, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex3D, color)));
}

// Same contract as SetupVertex3D, but positions have two floats and there is no normal, so uv and
// colour sit at locations 1 and 2.
void SetupVertex2D() {
  const auto stride = static_cast<GLsizei>(sizeof(Vertex2D));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, color)));
}

void UploadTexture(const Image& img) {
  // The alignment is context state that other code may have changed. With 8, a 3-pixel row of 12
  // bytes would be stepped over as 16 and the image would come out sheared.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Rows go up in image order, so v = 0 is the image's top row.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  // Only level 0 exists at this point. GL's default minifying filter expects mip levels and would
  // leave the texture incomplete, so a filter without them is set; TextureFor changes it once the
  // levels are built.
  const GLint filter = img.linearFilter ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create() {
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  if (!r->Init()) return nullptr;
  return r;
}

// Returning false makes Create destroy the half-built renderer and give its caller null.
bool GlRenderer::Init() {
  const GLubyte* version = glGetString(GL_VERSION);
  if (!version) {
    Log::Error("[Render] No OpenGL context is current: cannot draw");
    return false;
  }
  GLint major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  // Major and minor become one number: 3.2 gives 32 and is refused, while 3.3 gives 33 and 4.0
  // gives 40, which pass.
  if (major * 10 + minor < 33) {
    Log::Error(std::string("[Render] OpenGL 3.3 is needed, this context is ") + reinterpret_cast<const char*>(version));
    return false;
  }
  // Index 0 is the plain variant and 1 the textured one; DrawItems and DrawOverlay select by the
  // same numbers. The 3D and overlay programs share a fragment source and differ in their vertex
  // stage.
  for (int textured = 0; textured < 2; ++textured) {
    const std::string fs = std::string(textured ? glsl::kTexturedPrelude : glsl::kPlainPrelude) + glsl::kFragment3D;
    Program3D& p = p3_[textured];
    p.id = Link(glsl::kVertex3D, fs, textured ? "textured 3D" : "3D");
    Program2D& q = p2_[textured];
    q.id = Link(glsl::kVertex2D, fs, textured ? "textured overlay" : "overlay");
    if (!p.id || !q.id) return false;
    // A uniform that a variant does not use gets location -1, which the glUniform calls ignore, so
    // one piece of code can feed both variants.
    auto u = [&](const char* n) { return glGetUniformLocation(p.id, n); };
    p.model = u("uModel");
    p.viewProj = u("uViewProj");
    p.normalMat = u("uNormalMat");
    p.texST = u("uTexST");
    p.swim = u("uSwim");
    p.wave = u("uWave");
    p.rim = u("uRim");
    p.groundAmbient = u("uGroundAmbient");
    p.camPos = u("uCamPos");
    p.camForward = u("uCamForward");
    p.time = u("uTime");
    p.fog = u("uFog");
    p.fogColor = u("uFogColor");
    p.color = u("uColor");
    p.emission = u("uEmission");
    p.lit = u("uLit");
    p.alphaOnly = u("uAlphaOnly");
    p.lightDir = u("uLightDir");
    p.lightColor = u("uLightColor");
    p.ambient = u("uAmbient");
    p.tex = u("uTex");
    q.screen = glGetUniformLocation(q.id, "uScreen");
    q.alphaOnly = glGetUniformLocation(q.id, "uAlphaOnly");
    q.tex = glGetUniformLocation(q.id, "uTex");
  }
  sky_.id = Link(glsl::kVertexSky, glsl::kFragmentSky, "sky");
  if (!sky_.id) return false;
  sky_.invViewProj = glGetUniformLocation(sky_.id, "uInvViewProj");
  sky_.camPos = glGetUniformLocation(sky_.id, "uCamPos");
  sky_.zenith = glGetUniformLocation(sky_.id, "uZenith");
  sky_.horizon = glGetUniformLocation(sky_.id, "uHorizon");
  // Stays without attributes or buffers: the core profile refuses to draw with no vertex array
  // bound, even when no vertex input is read.
  glGenVertexArrays(1, &skyVao_);

  // TextureFor answers with this texture when an image is missing or unusable; sampling it gives 1
  // in every channel.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  glGenVertexArrays(1, &dynVao_);
  glGenBuffers(1, &dynVbo_);
  glGenBuffers(1, &dynIbo_);
  // The vertex array remembers its element buffer and attribute sources, so it is bound before
  // they are. Later uploads refill the same buffer names, which keeps this layout valid without
  // another setup.
  glBindVertexArray(dynVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynIbo_);
  SetupVertex3D();
  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &uiVbo_);
  glGenBuffers(1, &uiIbo_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
  SetupVertex2D();
  glBindVertexArray(0);
  Log::Info(std::string("[Render] OpenGL ") + reinterpret_cast<const char*>(version) + " on " +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return true;
}

GlRenderer::~GlRenderer() {
  if (!glGetString(GL_VERSION)) return;  // the context went first; the driver frees everything
  for (auto& [_, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (auto& [_, t] : textures_) glDeleteTextures(1, &t.id);
  glDeleteTextures(1, &white_);
  const GLuint vaos[3] = {dynVao_, uiVao_, skyVao_};
  const GLuint bufs[4] = {dynVbo_, dynIbo_, uiVbo_, uiIbo_};
  glDeleteVertexArrays(3, vaos);
  glDeleteProgram(sky_.id);
  glDeleteBuffers(4, bufs);
  for (int i = 0; i < 2; ++i) {
    glDeleteProgram(p3_[i].id);
    glDeleteProgram(p2_[i].id);
  }
}

// Returns the GL name for an image, uploading it when it is new here or its version has changed.
// Code that edits pixels must therefore change `version`, or the old ones stay on screen. The
// fallback is returned without being bound, so callers bind the result themselves.
unsigned GlRenderer::TextureFor(const std::shared_ptr<const Image>& image, bool mipmaps) {
  // Too short a pixel array would make GL read past its end: a 64 by 64 image needs 64 * 64 * 4 =
  // 16384 bytes.
  if (!image || image->width <= 0 || image->height <= 0 ||
      image->rgba.size() < static_cast<size_t>(image->width) * image->height * 4)
    return white_;
  GpuTexture& t = textures_[image.get()];
  // The key is a bare address, which a new image may receive after an old one is freed. The weak
  // reference tells them apart: expired, or pointing elsewhere, means the stored pixels are not
  // this image's. A fresh entry counts as expired too, which triggers its first upload.
  const bool stale = t.source.expired() || t.source.lock() != image;
  if (!t.id) glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  if (stale || t.version != image->version) {
    t.source = image;
    t.version = image->version;
    // A new level 0 leaves the smaller levels out of date, and UploadTexture resets the filter, so
    // the mip step below has to run again.
    t.mipmapped = false;
    UploadTexture(*image);
  }
  // Mip levels only for what repeats over the world (a ground seen far off would shimmer): they
  // take textured quads off the software rasteriser's fast path, so the overlay goes without.
  if (mipmaps && image->linearFilter && !t.mipmapped) {
    glGenerateMipmap(GL_TEXTURE_2D);
    // The nearest level, blended bilinearly: trilinear would sample two levels per pixel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    t.mipmapped = true;
  }
  return t.id;
}

// Applies the same address and version test as TextureFor. `mesh` must not be null, since its
// version is read. An upload leaves the mesh's own vertex array bound.
const GlRenderer::GpuMesh& GlRenderer::MeshFor(const std::shared_ptr<const Mesh>& mesh) {
  GpuMesh& g = meshes_[mesh.get()];
  const bool stale = g.source.expired() || g.source.lock() != mesh;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    SetupVertex3D();
  }
  if (stale || g.version != mesh->version) {
    g.source = mesh;
    g.version = mesh->version;
    // The element buffer binding belongs to the vertex array, so this line also aims the index
    // upload at g.ibo. GL_ARRAY_BUFFER is not part of it and needs its own bind.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex3D)),
                 mesh->vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
  }
  return g;
}

void GlRenderer::BeginFrame(int width, int height) {
  // A size of 0 becomes 1, so the viewport is never empty.
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  stats_ = {};
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width_, height_);
  // glClear obeys the scissor and the write masks, so leftovers from earlier drawing could keep
  // part of the frame from being cleared.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void GlRenderer::DrawView(const RenderView& view, const RenderLighting& light, const RenderList& list) {
  glViewport(0, 0, width_, height_);
  glDisable(GL_SCISSOR_TEST);
  // SolidColor wipes colour and depth; DepthOnly keeps the picture so far and lets this view draw
  // over it; with other flags nothing is cleared.
  GLbitfield clear = 0;
  if (view.clearFlags == CameraClearFlags::SolidColor) {
    glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, 1.0f);
    clear |= GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
  } else if (view.clearFlags == CameraClearFlags::DepthOnly) {
    clear |= GL_DEPTH_BUFFER_BIT;
  }
  glDepthMask(GL_TRUE);
  if (clear) glClear(clear);
  const Matrix4 vp = view.projection * view.view;
  // The sky fills whatever is still at the far depth, so in a view that keeps the earlier picture
  // it would paint over that picture.
  const bool sky = light.sky && view.clearFlags == CameraClearFlags::SolidColor;
  if (list.opaque.empty() && list.transparent.empty()) {
    if (sky) DrawSky(view, light, vp);
    return;
  }

  // The uniform points towards the light, hence the minus. Without a light, straight up and black
  // are used, so no unset direction is normalised.
  const Vector3 toLight = light.hasLight ? -math::Normalized(light.direction) : Vector3{0, 1, 0};
  const Vector3 lightColor = light.hasLight ? Vector3{light.color.r, light.color.g, light.color.b} : Vector3{0.0f};
  for (const Program3D& p : p3_) {
    glUseProgram(p.id);
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(vp));
    glUniform3f(p.lightDir, toLight.x, toLight.y, toLight.z);
    glUniform3f(p.lightColor, lightColor.x, lightColor.y, lightColor.z);
    glUniform3f(p.ambient, light.ambient.r, light.ambient.g, light.ambient.b);
    glUniform3f(p.groundAmbient, light.groundAmbient.r, light.groundAmbient.g, light.groundAmbient.b);
    glUniform3f(p.camPos, view.position.x, view.position.y, view.position.z);
    glUniform3f(p.camForward, view.forward.x, view.forward.y, view.forward.z);
    glUniform1f(p.time, view.time);
    // Packs the fog start, the inverse of its length, the on switch and the additive flag that
    // DrawItems changes. A fog from 40 to 160 gives 1/120; an end at or before the start is
    // treated as a length of 0.001, avoiding a zero or negative divisor.
    glUniform4f(p.fog, light.fogStart, 1.0f / std::max(light.fogEnd - light.fogStart, 1e-3f), light.fog ? 1.0f : 0.0f, 0.0f);
    glUniform3f(p.fogColor, light.fogColor.r, light.fogColor.g, light.fogColor.b);
    glUniform1i(p.tex, 0);
  }
  // Kept because glUniform4f writes all four values: DrawItems needs the first three again when it
  // changes the last.
  fog_ = {light.fogStart, 1.0f / std::max(light.fogEnd - light.fogStart, 1e-3f), light.fog ? 1.0f : 0.0f, 0.0f};
  glActiveTexture(GL_TEXTURE0);

  // Per-frame geometry goes up in one piece; draws address ranges of it.
  if (!list.dynamic.indices.empty()) {
    glBindVertexArray(dynVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.dynamic.vertices.size() * sizeof(Vertex3D)),
                 list.dynamic.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.dynamic.indices.size() * sizeof(uint32_t)),
                 list.dynamic.indices.data(), GL_STREAM_DRAW);
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  // The order matters. Opaque items lay down depth, the sky then shades just the pixels they left,
  // and transparent items come last: they write no depth, so a later sky would cover them.
  DrawItems(list.opaque, false);
  if (sky) DrawSky(view, light, vp);
  glEnable(GL_BLEND);
  // Transparent items are tested against the opaque depth but do not hide one another, so the
  // order of the list decides how they blend.
  glDepthMask(GL_FALSE);
  DrawItems(list.transparent, true);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

void GlRenderer::DrawSky(const RenderView& view, const RenderLighting& light, const Matrix4& viewProj) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);  // only where nothing was drawn: the cleared depth is the far plane
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(sky_.id);
  const Matrix4 inv = glm::inverse(viewProj);
  glUniformMatrix4fv(sky_.invViewProj, 1, GL_FALSE, glm::value_ptr(inv));
  glUniform3f(sky_.camPos, view.position.x, view.position.y, view.position.z);
  glUniform3f(sky_.zenith, light.skyZenith.r, light.skyZenith.g, light.skyZenith.b);
  glUniform3f(sky_.horizon, light.skyHorizon.r, light.skyHorizon.g, light.skyHorizon.b);
  glBindVertexArray(skyVao_);
  // A band is two triangles, six vertices. No attribute feeds them, so the vertex shader has to
  // produce the corners itself.
  glDrawArrays(GL_TRIANGLES, 0, glsl::kSkyBands * 6);
  ++stats_.drawCalls;
  stats_.triangles += glsl::kSkyBands * 2;
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glUseProgram(0);
}

void GlRenderer::DrawItems(const std::vector<DrawItem>& items, bool transparent) {
  // These remember GL state within this call only. Their starting values match no real state, so
  // the first item sets what it needs, whatever DrawSky or an earlier pass left bound.
  GLuint boundVao = ~0u;
  int cull = -1, front = -1, additive = -1, program = -1;
  for (const DrawItem& it : items) {
    if (!it.indexCount) continue;
    const int textured = it.texture ? 1 : 0;
    if (textured != program) glUseProgram(p3_[program = textured].id);
    const Program3D& p3 = p3_[textured];
    // MeshFor may bind a vertex array while uploading, but only the one it returns, so boundVao is
    // right again after the next line.
    const GLuint vao = it.mesh ? MeshFor(it.mesh).vao : dynVao_;
    if (vao != boundVao) glBindVertexArray(boundVao = vao);
    if (textured) {
      // A scale of 8 tiles the texture and asks for mip levels; 1, or -1 for a mirrored one, does
      // not.
      const bool repeats = std::fabs(it.textureST.x) > 1.5f || std::fabs(it.textureST.y) > 1.5f;
      glBindTexture(GL_TEXTURE_2D, TextureFor(it.texture, repeats));
    }
    const int wantCull = it.doubleSided ? 0 : 1;
    if (wantCull != cull) {
      cull = wantCull;
      if (cull) glEnable(GL_CULL_FACE);
      else glDisable(GL_CULL_FACE);
    }
    // Meshes wind counter-clockwise about their normals; in this left-handed world that reads as
    // clockwise on screen, and a mirroring scale turns it over again.
    const int wantFront = glm::determinant(Matrix4(it.model)) < 0 ? 1 : 0;
    if (wantFront != front) {
      front = wantFront;
      glFrontFace(front ? GL_CCW : GL_CW);
    }
    if (transparent && (it.additive ? 1 : 0) != additive) {
      additive = it.additive ? 1 : 0;
      if (additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      // Both programs get the flag, because a later item may switch program while the blend mode
      // stays the same. The loop ends with the last program in use, so this item's own is selected
      // again before its uniforms are set.
      for (const Program3D& p : p3_) {
        glUseProgram(p.id);
        glUniform4f(p.fog, fog_.x, fog_.y, fog_.z, static_cast<float>(additive));
      }
      glUseProgram(p3_[program].id);
    }
    // The inverse transpose keeps normals perpendicular under uneven scale. Doubling x turns (1,
    // 1, 0) into (0.5, 1, 0), which still fits the stretched surface; the model matrix itself
    // would give (2, 1, 0).
    const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(it.model)));
    glUniformMatrix4fv(p3.model, 1, GL_FALSE, glm::value_ptr(it.model));
    glUniformMatrix3fv(p3.normalMat, 1, GL_FALSE, glm::value_ptr(normalMat));
    glUniform4f(p3.texST, it.textureST.x, it.textureST.y, it.textureST.z, it.textureST.w);
    glUniform4f(p3.swim, it.swim.x, it.swim.y, it.swim.z, it.swim.w);
    glUniform4f(p3.wave, it.wave.x, it.wave.y, it.wave.z, it.wave.w);
    glUniform1f(p3.rim, transparent ? it.rim : 0.0f);
    glUniform4f(p3.color, it.color.r, it.color.g, it.color.b, it.color.a);
    glUniform3f(p3.emission, it.emission.r, it.emission.g, it.emission.b);
    // 0 is unlit, 1 lit, and 2 lit with both sides visible; an unlit item sends 0 even when
    // double-sided.
    glUniform1i(p3.lit, !it.lit ? 0 : it.doubleSided ? 2 : 1);
    glUniform1i(p3.alphaOnly, it.alphaOnlyTexture ? 1 : 0);
    // With an element buffer bound, the last argument is a byte offset: firstIndex 6 becomes 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(it.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(it.firstIndex) * sizeof(uint32_t)));
    ++stats_.drawCalls;
    stats_.triangles += it.indexCount / 3;
  }
  // Returns culling and winding to GL's defaults, since the next caller cannot see the values
  // remembered above.
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
}

void GlRenderer::DrawOverlay(const DrawList2D& list, int width, int height) {
  if (list.commands.empty() || list.indices.empty()) return;
  // These are the canvas's units, which the vertex shader receives; width_ and height_ are the
  // framebuffer's pixels. The two may differ, so clip rectangles are scaled further down.
  width = std::max(1, width);
  height = std::max(1, height);
  glViewport(0, 0, width_, height_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75,
  // where the colour factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (const Program2D& p : p2_) {
    glUseProgram(p.id);
    glUniform2f(p.screen, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(p.tex, 0);
  }
  int program = -1;
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex2D)), list.vertices.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
               list.indices.data(), GL_STREAM_DRAW);
  bool scissor = false;
  for (const DrawCommand2D& cmd : list.commands) {
    // Skips empty commands and those that end beyond the list, such as first 6 with count 6 when
    // only 10 indices were uploaded.
    if (!cmd.indexCount || cmd.firstIndex + cmd.indexCount > list.indices.size()) continue;
    if (cmd.clip) {
      if (!scissor) glEnable(GL_SCISSOR_TEST);
      scissor = true;
      // The clip rectangle is top-left based; GL's scissor counts rows from the bottom.
      const float sx = static_cast<float>(width_) / width, sy = static_cast<float>(height_) / height;
      // Edges round outwards so that partly covered pixels stay visible. With a 960 by 540 canvas
      // on 1920 by 1080 pixels, x = 10.3 becomes 20.6 and then 20, and a bottom edge at 50 becomes
      // 100, which puts the scissor's lower edge at 1080 - 100 = 980.
      const int x0 = static_cast<int>(std::floor(cmd.clipRect.x * sx));
      const int x1 = static_cast<int>(std::ceil(cmd.clipRect.xMax() * sx));
      const int y0 = static_cast<int>(std::floor(cmd.clipRect.y * sy));
      const int y1 = static_cast<int>(std::ceil(cmd.clipRect.yMax() * sy));
      glScissor(x0, height_ - y1, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else if (scissor) {
      glDisable(GL_SCISSOR_TEST);
      scissor = false;
    }
    const int textured = cmd.texture ? 1 : 0;
    if (textured != program) glUseProgram(p2_[program = textured].id);
    if (textured) {
      glBindTexture(GL_TEXTURE_2D, TextureFor(cmd.texture));
      glUniform1i(p2_[1].alphaOnly, cmd.alphaOnlyTexture ? 1 : 0);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(cmd.firstIndex) * sizeof(uint32_t)));
    ++stats_.drawCalls;
    stats_.triangles += cmd.indexCount / 3;
  }
  // Left on, the last clip rectangle would also limit whatever is drawn next.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

void GlRenderer::EndFrame() {
  // The finished frame's counts stay in last_ while BeginFrame resets stats_ for the next.
  last_ = stats_;
  if (++frame_ % 120 == 0) Purge();
}

// Frees GPU objects whose mesh or image is gone. Reused addresses are caught at lookup by the weak
// references, so correct drawing does not depend on how often this runs, only memory use does.
void GlRenderer::Purge() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      // erase hands back the next entry; stepping on from the erased one would be invalid, so the
      // loop header does not advance.
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.source.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

// Reads the back buffer, so it belongs after the drawing and before the buffer swap, which leaves
// that buffer's contents undefined. The size is the one given to BeginFrame.
bool GlRenderer::ReadPixels(Image& out) {
  if (width_ <= 0 || height_ <= 0) return false;
  out.width = width_;
  out.height = height_;
  out.rgba.assign(static_cast<size_t>(width_) * height_ * 4, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
  // GL hands rows bottom first; images keep them top first.
  const size_t row = static_cast<size_t>(width_) * 4;
  std::vector<uint8_t> tmp(row);
  // Swaps rows from the outside in. With a height of 5, rows 0 and 4 change places, then 1 and 3,
  // and row 2 stays where it is.
  for (int y = 0; y < height_ / 2; ++y) {
    uint8_t* a = out.rgba.data() + y * row;
    uint8_t* b = out.rgba.data() + (height_ - 1 - y) * row;
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  // Makes TextureFor upload again if this image already has a texture.
  ++out.version;
  return true;
}

}  // namespace engine
