// The OpenGL the drawing code speaks, on the desktop (OpenGL 3.3 core through libepoxy) and in
// the browser (WebGL 2, which is OpenGL ES 3.0): the headers, and the few places the two differ.
#pragma once

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
// The extensions' names (S3TC) need the core types first.
#include <GLES2/gl2ext.h>
#else
#include <epoxy/gl.h>
#endif

#include <cstdint>

namespace tv::detail {

#if defined(__EMSCRIPTEN__)
// ES shaders name their float precision. WebGL has no BGRA vertex attribute, so the colour's
// bytes arrive as B, G, R, A and the vertex shader swaps them back.
constexpr const char* kShaderPreamble = "#version 300 es\n"
                                        "precision highp float;\n"
                                        "#define VERTEX_COLOUR(c) ((c).bgra)\n";
constexpr GLint kColourComponents = 4;
// WebGL 2 has only ANY_SAMPLES_PASSED: fragments are counted on the desktop only (a benchmark).
constexpr bool kCanCountFragments = false;
constexpr GLenum kSamplesPassed = 0;
#else
constexpr const char* kShaderPreamble = "#version 330 core\n"
                                        "#define VERTEX_COLOUR(c) (c)\n";
// 0xAARRGGBB read as bytes on a little-endian machine is B, G, R, A: GL_BGRA swizzles it.
constexpr GLint kColourComponents = GL_BGRA;
constexpr bool kCanCountFragments = true;
constexpr GLenum kSamplesPassed = GL_SAMPLES_PASSED;
#endif

// Whether the driver takes DXT1 and DXT5 blocks (the window's context current).
bool CanCompressDxt();

#if defined(__EMSCRIPTEN__)
// A sprite drawn from one mip level gets it by its sampler's level-of-detail clamp: the browser's
// GL (ANGLE) rebuilds a texture whenever its base level changes, which costs more than the draw.
constexpr bool kLevelBySampler = true;
#else
// llvmpipe samples one level fastest as the base level under a plain bilinear sampler.
constexpr bool kLevelBySampler = false;
#endif

// The depth range a draw writes into.
inline void SetDepthRange(float nearValue, float farValue) {
#if defined(__EMSCRIPTEN__)
  glDepthRangef(nearValue, farValue);
#else
  glDepthRange(nearValue, farValue);
#endif
}

// Draws several runs of the bound index list.
inline void DrawIndexRuns(const GLsizei* counts, const void* const* offsets, GLsizei runs) {
#if defined(__EMSCRIPTEN__)
  for (GLsizei i = 0; i < runs; ++i)
    glDrawElements(GL_TRIANGLES, counts[i], GL_UNSIGNED_INT, offsets[i]);
#else
  glMultiDrawElements(GL_TRIANGLES, counts, GL_UNSIGNED_INT, offsets, runs);
#endif
}

// The result of a finished fragment-count query.
inline uint64_t QueryResult64(GLuint query) {
#if defined(__EMSCRIPTEN__)
  GLuint passed = 0;
  glGetQueryObjectuiv(query, GL_QUERY_RESULT, &passed);
#else
  GLuint64 passed = 0;
  glGetQueryObjectui64v(query, GL_QUERY_RESULT, &passed);
#endif
  return passed;
}

} // namespace tv::detail
