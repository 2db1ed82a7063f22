// The frame-rate benchmark's yardstick: the probe scene drawn with a program of its own, so
// that work on the game's shaders speeds up the game and not the probe it is measured against.
// It shades the way the game's fogged billboards did when the probe was first measured: vertex
// colour, linear fog worked out per pixel from the eye depth, alpha blending, depth test on.
#pragma once

#include "../gl/probe_scene.h"
#include "gl/gl_draw.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <string>
#include <vector>

namespace probe {

class FixedProbe {
public:
  // Needs the window's GL context current; false (with the reason) when the program fails.
  bool Create(const FrameView& view, const std::vector<Vertex>& boards, std::string& err) {
    count_ = GLsizei(boards.size());
    program_ = BuildProgram(err);
    if (!program_) return false;
    glUseProgram(program_);
    glUniformMatrix4fv(glGetUniformLocation(program_, "uView"), 1, GL_FALSE, view.View);
    glUniformMatrix4fv(glGetUniformLocation(program_, "uProjection"), 1, GL_FALSE, view.Projection);
    glUniform2f(glGetUniformLocation(program_, "uFogRange"), view.Fog.Start, view.Fog.End);
    glUniform3f(glGetUniformLocation(program_, "uFogColour"), view.Fog.R, view.Fog.G, view.Fog.B);
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(boards.size() * sizeof(Vertex)), boards.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, X));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          (void*)offsetof(Vertex, Colour));
    glBindVertexArray(0);
    return true;
  }

  // Between the backend's BeginFrame and EndFrame.
  void Draw() const {
    glUseProgram(program_);
    glBindVertexArray(vao_);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, count_);
    glBindVertexArray(0);
  }

private:
  static GLuint BuildProgram(std::string& err) {
    static constexpr const char* kVertex = R"(layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColour;
uniform mat4 uView;
uniform mat4 uProjection;
out vec4 vColour;
out float vEyeDepth;
void main() {
  vec4 eye = uView * vec4(aPos, 1.0);
  gl_Position = uProjection * eye;
  vEyeDepth = eye.z;
  vColour = aColour;
}
)";
    static constexpr const char* kFragment = R"(in vec4 vColour;
in float vEyeDepth;
uniform vec2 uFogRange;
uniform vec3 uFogColour;
out vec4 fragColour;
void main() {
  vec4 c = vColour;
  float f = clamp((uFogRange.y - vEyeDepth) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
  c.rgb = mix(uFogColour, c.rgb, f);
  fragColour = c;
}
)";
    return tv::detail::BuildShaderProgram("", kVertex, kFragment, err);
  }

  GLuint program_ = 0, vao_ = 0, vbo_ = 0;
  GLsizei count_ = 0;
};

} // namespace probe
