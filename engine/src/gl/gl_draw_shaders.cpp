// The shader programs: one small source built in variants, a #define per feature a batch uses,
// each variant built on first use, and the features each batch needs.
#include "gl/gl_draw.h"

#include <cstdio>
#include <string>

namespace tv::detail {
namespace {

// One source for every variant: the Feature bits become #defines (see gl_draw.h).
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec3 aNormal;

uniform mat4 uView;
uniform mat4 uProjection;
uniform vec4 uDiffuse;
uniform vec4 uAmbient;
uniform vec3 uLightDir;
uniform vec2 uDetailTile;

uniform vec2 uFogRange; // start, end (view z)
uniform vec3 uFogColour;

out vec2 vUV;
out vec2 vDetailUV;
out vec4 vColour;
out float vFog;    // 1 clear .. 0 all fog, unclamped: it is linear in depth, so it interpolates
out vec3 vFogAdd; // per-vertex fog: the fog colour's share, added to the fogged colour

// The depth pass and the scene draw the same sprite with different variants: both must put it
// at exactly the same depth.
invariant gl_Position;

void main() {
  vec4 eye = uView * vec4(aPos, 1.0);
  gl_Position = uProjection * eye;
  vec4 c = VERTEX_COLOUR(aColour);
#ifdef LIT
  float len = length(aNormal);
  float lambert = len > 0.0 ? max(dot(aNormal / len, uLightDir), 0.0) : 1.0;
  c.rgb *= clamp(uAmbient.rgb + uDiffuse.rgb * lambert, 0.0, 1.0);
#endif
#ifdef FOG
  // View space looks along +z.
  vFog = (uFogRange.y - eye.z) / (uFogRange.y - uFogRange.x);
#ifdef FOG_PER_VERTEX
  float f = clamp(vFog, 0.0, 1.0);
  c.rgb *= f;
#ifdef FOG_TO_BLACK
  vFogAdd = vec3(0.0);
#else
  vFogAdd = (1.0 - f) * uFogColour;
#endif
#endif
#endif
  vColour = c;
  vUV = aUV;
  vDetailUV = aUV * uDetailTile;
}
)";

// The order of the steps matters. The alpha test sees vertex alpha times texture alpha, and gamma
// comes last so that the fog colour is corrected along with the rest. The added half absorbs
// rounding: with uAlphaRef 255, an alpha of 254/255 gives 254.5 and is discarded, while full alpha
// gives 255.5 and stays.
constexpr const char* kFragmentShader = R"(
in vec2 vUV;
in vec2 vDetailUV;
in vec4 vColour;
in float vFog;
in vec3 vFogAdd;

uniform sampler2D uTexture;
uniform sampler2D uDetail;
uniform float uAlphaRef; // 0..255: fragments whose alpha is below it are discarded
uniform vec3 uFogColour;
uniform float uInvGamma;

out vec4 fragColour;

void main() {
  vec4 c = vColour;
#ifdef TEXTURED
  c *= texture(uTexture, vUV);
#endif
#ifdef DETAIL
  c.rgb = min(c.rgb * 2.0 * texture(uDetail, vDetailUV).rgb, 1.0); // mid grey keeps
#endif
#ifdef ALPHA_TEST
  if (c.a * 255.0 + 0.5 < uAlphaRef) discard;
#endif
#if defined(FOG) && defined(FOG_PER_VERTEX)
  c.rgb += vFogAdd; // the colour itself was fogged at the corners
#elif defined(FOG)
  float f = clamp(vFog, 0.0, 1.0);
#ifdef FOG_TO_BLACK
  c.rgb *= f;
#else
  c.rgb = mix(uFogColour, c.rgb, f);
#endif
#endif
#ifdef GAMMA
  c.rgb = pow(c.rgb, vec3(uInvGamma));
#endif
  fragColour = c;
}
)";

} // namespace

namespace {

GLuint CompileShader(GLenum kind, const std::string& defines, const char* body, std::string& err) {
  // GL joins the three strings in this order. GLSL wants #version ahead of any other code, and the
  // defines must precede the body whose #ifdefs read them.
  const char* sources[] = {kShaderPreamble, defines.c_str(), body};
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 3, sources, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  // A longer log is cut to fit, terminator included. On failure the shader is deleted here, so the
  // caller has nothing to free.
  char log[1024] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  err = std::string("shader: ") + log;
  glDeleteShader(shader);
  return 0;
}

} // namespace

// The caller owns the returned program. err is written only on failure, so the result, not err,
// tells whether the build worked.
GLuint BuildShaderProgram(const std::string& defines, const char* vertexBody,
                          const char* fragmentBody, std::string& err) {
  const GLuint vs = CompileShader(GL_VERTEX_SHADER, defines, vertexBody, err);
  if (!vs) return 0;
  const GLuint fs = CompileShader(GL_FRAGMENT_SHADER, defines, fragmentBody, err);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  const GLuint prog = glCreateProgram();
  glAttachShader(prog, vs);
  glAttachShader(prog, fs);
  glLinkProgram(prog);
  // Deleting an attached shader only marks it: GL frees it once the program goes. Doing it before
  // the link check covers success and failure alike.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(prog, GL_LINK_STATUS, &ok);
  if (ok) return prog;
  char log[1024] = {};
  glGetProgramInfoLog(prog, sizeof log, nullptr, log);
  err = std::string("shader link: ") + log;
  glDeleteProgram(prog);
  return 0;
}

bool GlDraw::BuildProgram(unsigned features, Program& out, std::string& err) {
  static constexpr struct {
    unsigned Bit;
    const char* Define;
  } kDefines[] = {{kTextured, "TEXTURED"},
                  {kDetail, "DETAIL"},
                  {kAlphaTest, "ALPHA_TEST"},
                  {kFog, "FOG"},
                  {kFogToBlack, "FOG_TO_BLACK"},
                  {kLit, "LIT"},
                  {kGamma, "GAMMA"},
                  {kFogPerVertex, "FOG_PER_VERTEX"}};
  // Each set bit becomes a line of its own, as a preprocessor directive ends at the newline.
  // Features 5 (kTextured | kAlphaTest) gives "#define TEXTURED" and "#define ALPHA_TEST".
  std::string defines;
  for (const auto& d : kDefines)
    if (features & d.Bit) defines += std::string("#define ") + d.Define + "\n";

  // Set before the attempt, so the early return leaves the variant marked and ProgramFor does not
  // compile it again for every batch.
  out.Failed = true;
  const GLuint prog = BuildShaderProgram(defines, kVertexShader, kFragmentShader, err);
  if (!prog) return false;
  out.Id = prog;
  out.Failed = false;
  // A uniform the variant compiled out gets location -1, which glUniform calls silently ignore.
  // Without FOG, for instance, uFogRange has none.
  out.View = glGetUniformLocation(prog, "uView");
  out.Projection = glGetUniformLocation(prog, "uProjection");
  out.Diffuse = glGetUniformLocation(prog, "uDiffuse");
  out.Ambient = glGetUniformLocation(prog, "uAmbient");
  out.LightDir = glGetUniformLocation(prog, "uLightDir");
  out.DetailTile = glGetUniformLocation(prog, "uDetailTile");
  out.AlphaRef = glGetUniformLocation(prog, "uAlphaRef");
  out.FogRange = glGetUniformLocation(prog, "uFogRange");
  out.FogColour = glGetUniformLocation(prog, "uFogColour");
  out.InvGamma = glGetUniformLocation(prog, "uInvGamma");
  // glUniform1i writes to the program in use, so this one is bound first, and bound_ must record
  // that or the next state comparison would start from the wrong program. The sampler units stay
  // with the program, so they are set just once; 0 and 1 are the units BindTexture serves.
  glUseProgram(prog);
  bound_.Program = prog;
  glUniform1i(glGetUniformLocation(prog, "uTexture"), 0);
  glUniform1i(glGetUniformLocation(prog, "uDetail"), 1);
  return true;
}

// features must be below kVariants, as it indexes programs_ directly. The first batch to need a
// variant pays for its compilation; null means the batch cannot be drawn.
GlDraw::Program* GlDraw::ProgramFor(unsigned features) {
  Program& p = programs_[features];
  if (p.Id) return &p;
  if (p.Failed) return nullptr;
  std::string err;
  if (BuildProgram(features, p, err)) return &p;
  std::fprintf(stderr, "OpenGL: shader variant %u does not build: %s\n", features, err.c_str());
  return nullptr;
}

// The result depends on view_ and invGamma_ as well as the batch, so it holds only for the view in
// use. A textured additive batch in fog at one depth, with no other feature, gives 1 + 8 + 16 +
// 128 = 153.
unsigned GlDraw::FeaturesOf(const DrawState& s, float texelsPerPixel) const {
  unsigned f = 0;
  if (s.Texture) f |= kTextured;
  // A detail id whose picture is gone is left out rather than sampled as black.
  if (s.DetailTexture && TextureFor(s.DetailTexture)) f |= kDetail;
  if (s.AlphaTest) f |= kAlphaTest;
  if (!s.Is2D && s.Fog && view_.Fog.Enabled) {
    // kFogToBlack is only ever set together with kFog, since the shaders test it inside their FOG
    // blocks.
    f |= s.Blend == BlendKind::Additive ? kFog | kFogToBlack : kFog;
    // The detail grain multiplies and clamps before the fog, so it keeps the fog per pixel.
    if (texelsPerPixel < kInPerspective && s.Texture && !(f & kDetail)) f |= kFogPerVertex;
  }
  if (!s.Is2D && s.Lit) f |= kLit;
  // Unlike fog and light, gamma applies to 2D batches too. At exactly 1 the pow would change
  // nothing, so it is compiled out.
  if (invGamma_ != 1.0f) f |= kGamma;
  return f;
}

} // namespace tv::detail
