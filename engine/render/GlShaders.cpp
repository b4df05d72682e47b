#include "engine/render/GlShaders.h"

namespace engine::glsl {

// Light is worked out per vertex: the shapes are simple and the software rasteriser spends
// most of its time per pixel.
const char* const kVertex3D = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec4 uTexST;
uniform vec4 uSwim;  // amount, phase, front z, back z
uniform vec4 uWave;  // height, wave number, radians per second (height 0: a still surface)
uniform float uRim;  // extra opacity seen edge on
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uLit;  // 0 unlit, 1 lit, 2 lit from both sides
uniform vec3 uLightDir;  // towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;        // from above
uniform vec3 uGroundAmbient;  // from below
uniform vec3 uCamPos;
uniform vec3 uCamForward;
uniform float uTime;
uniform vec4 uFog;  // start, 1 / (end - start), on, additive
uniform vec3 uFogColor;
out vec2 vUV;
out vec4 vColor;
void main() {
  vec3 p = aPos;
  if (uSwim.x != 0.0) {
    // The tail swings most; the head barely moves.
    float k = clamp((uSwim.z - p.z) / max(uSwim.z - uSwim.w, 1e-4), 0.0, 1.0);
    p.x += uSwim.x * sin(uSwim.y - k * 3.0) * k * k;
  }
  vec4 wp = uModel * vec4(p, 1.0);
  vec3 n = normalize(uNormalMat * aNormal);
  vec3 toEye = vec3(0.0, 1.0, 0.0);
  if (uWave.x != 0.0 || uRim > 0.0) toEye = normalize(uCamPos - wp.xyz);
  float glint = 0.0;
  if (uWave.x != 0.0) {
    // Two crossing swells; the normal follows their slopes, so the light moves over the water.
    float k = uWave.y, t = uTime * uWave.z;
    vec2 d1 = vec2(0.8, 0.6) * k, d2 = vec2(-0.5, 0.87) * k * 1.7;
    float a1 = dot(wp.xz, d1) + t, a2 = dot(wp.xz, d2) + t * 1.3;
    wp.y += uWave.x * (sin(a1) + 0.5 * sin(a2));
    vec2 slope = uWave.x * (cos(a1) * d1 + 0.5 * cos(a2) * d2);
    n = normalize(vec3(-slope.x, 1.0, -slope.y));
    glint = pow(max(dot(n, normalize(uLightDir + toEye)), 0.0), 60.0);
  }
  gl_Position = uViewProj * wp;
  vec4 c = uColor * aColor;
  if (uLit != 0) {
    float d = dot(n, uLightDir);
    vec3 ambient = mix(uGroundAmbient, uAmbient, n.y * 0.5 + 0.5);
    c.rgb *= ambient + uLightColor * (uLit == 2 ? abs(d) : max(d, 0.0));
    if (glint > 0.0) {
      c.rgb += uLightColor * glint;
      c.a = min(1.0, c.a + glint);
    }
  }
  if (uRim > 0.0) {
    float edge = 1.0 - abs(dot(n, toEye));
    c.a = min(1.0, c.a + uRim * edge * edge);
  }
  c.rgb += uEmission;
  // Fog by the vertex's depth along the view, so that pixels pay nothing for it: shapes meant to
  // fade (the sea) are fine grids; a big flat box takes the fog of its corners.
  float f = uFog.z * clamp((dot(wp.xyz - uCamPos, uCamForward) - uFog.x) * uFog.y, 0.0, 1.0);
  // Light that adds fades out; everything else melts into the haze.
  c.rgb = uFog.w > 0.5 ? c.rgb * (1.0 - f) : mix(c.rgb, uFogColor, f);
  vColor = c;
  vUV = aUV * uTexST.xy + uTexST.zw;
}
)";

// Two builds of each fragment shader: most surfaces have no texture to sample.
const char* const kFragment3D = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uAlphaOnly;
out vec4 fragColor;
void main() {
#ifdef TEXTURED
  vec4 t = texture(uTex, vUV);
  if (uAlphaOnly == 1) t.rgb = vec3(1.0);
  fragColor = vColor * t;
#else
  fragColor = vColor;
#endif
}
)";

// The sky: bands across the screen on the far plane, drawn after the opaque pass so that the depth
// test skips every pixel already covered. Each band's corners are shaded by how far above the
// horizon they look, and pixels only blend between them: cameras do not roll, so the gradient
// runs up the screen.
const char* const kVertexSky = R"(#version 330 core
uniform mat4 uInvViewProj;
uniform vec3 uCamPos;
uniform vec3 uZenith;
uniform vec3 uHorizon;
out vec4 vColor;
void main() {
  int band = gl_VertexID / 6, corner = gl_VertexID % 6;
  bool right = corner == 1 || corner == 2 || corner == 4;
  bool upper = corner == 2 || corner == 4 || corner == 5;
  vec2 p = vec2(right ? 1.0 : -1.0, -1.0 + 2.0 * float(band + (upper ? 1 : 0)) / 16.0);
  vec4 w = uInvViewProj * vec4(p, 1.0, 1.0);
  float up = normalize(w.xyz / w.w - uCamPos).y;
  vColor = vec4(mix(uHorizon, uZenith, pow(clamp(up, 0.0, 1.0), 0.5)), 1.0);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";
const char* const kFragmentSky = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

const char* const kVertex2D = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
  gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
  vUV = aUV;
  vColor = aColor;
}
)";

const char* const kPlainPrelude = "#version 330 core\n";
const char* const kTexturedPrelude = "#version 330 core\n#define TEXTURED 1\n";

}  // namespace engine::glsl
