#pragma once
// The GL renderer's GLSL 3.30 sources: the 3D pass (lit per vertex, fish swim, water waves, fog),
// the sky bands and the 2D overlay. Kept apart from the GL calls so either reads on its own.

namespace engine::glsl {

extern const char* const kVertex3D;
// Has no #version line: one of the preludes goes first, so that one source builds both ways.
extern const char* const kFragment3D;
extern const char* const kPlainPrelude;
extern const char* const kTexturedPrelude;  // defines TEXTURED: the fragment samples its texture

// Bands the sky is drawn in; the sky's vertex shader divides by the same 16.0.
inline constexpr int kSkyBands = 16;
extern const char* const kVertexSky;
extern const char* const kFragmentSky;

extern const char* const kVertex2D;

}  // namespace engine::glsl
