// The unit-test fixture: scratch game directory, tiny real pictures and the headless engine.
#include "fixture.h"

#include "app/engine_handles.h"
#include "app/paths.h"
#include "app/settings.h"
#include "app/view.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

// stb_image_write's code lives in the engine library (decode_stb.cpp): only its declarations here.
#include <stb_image_write.h>

namespace fs = std::filesystem;

namespace unitstest {

namespace {

// Takes its argument by value, so the caller's string is untouched. On a POSIX system a backslash
// is an ordinary character in a file name, so without this "a\b.dds" would name one file instead
// of b.dds in folder a.
std::string Slashes(std::string s) {
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

// Writes the lowest byte first whatever the host's byte order, as DDS and BMP need: 0x00FF0000
// goes out as 00 00 FF 00.
void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void Put16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

// An uncompressed 32-bit DDS (BGRA in memory order, alpha mask set).
std::string Dds(int w, int h, uint32_t argb) {
  std::string out = "DDS ";
  Put32(out, 124);                            // header size
  Put32(out, 0x1 | 0x2 | 0x4 | 0x8 | 0x1000); // caps, height, width, pitch, pixel format
  Put32(out, static_cast<uint32_t>(h));
  Put32(out, static_cast<uint32_t>(w));
  Put32(out, static_cast<uint32_t>(w * 4)); // pitch
  Put32(out, 0);                            // depth
  Put32(out, 0);                            // mip maps
  // Reserved words; the fields after them are found by position, so none may be dropped.
  for (int i = 0; i < 11; ++i)
    Put32(out, 0);
  Put32(out, 32);   // pixel format size
  Put32(out, 0x41); // RGB | alpha pixels
  Put32(out, 0);    // four CC
  Put32(out, 32);   // bits
  // Red, green, blue and alpha masks. They match the layout of argb, so each pixel can be written
  // below as one unchanged word.
  Put32(out, 0x00FF0000);
  Put32(out, 0x0000FF00);
  Put32(out, 0x000000FF);
  Put32(out, 0xFF000000);
  Put32(out, 0x1000); // caps: texture
  // These zeros complete the header: 31 words of 4 bytes make the 124 declared at the start, and
  // pixels begin at byte 128, after the magic.
  for (int i = 0; i < 4; ++i)
    Put32(out, 0);
  for (int i = 0; i < w * h; ++i)
    Put32(out, argb);
  return out;
}

// The alpha byte of argb is dropped. Rows are stored bottom-up because the height is positive,
// which makes no difference to a picture of one colour.
std::string Bmp(int w, int h, uint32_t argb) {
  // BMP rows are padded to a multiple of 4 bytes: w = 5 gives 15 bytes, rounded up to 16, while w
  // = 4 stays at 12.
  const int rowBytes = (w * 3 + 3) & ~3;
  const uint32_t pixelBytes = static_cast<uint32_t>(rowBytes * h);
  std::string out = "BM";
  // 54 is the 14-byte file header plus the 40-byte info header, and so also the offset of the
  // pixels written below.
  Put32(out, 54 + pixelBytes);
  Put32(out, 0);
  Put32(out, 54);
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(w));
  Put32(out, static_cast<uint32_t>(h));
  Put16(out, 1);
  Put16(out, 24);
  for (int i = 0; i < 6; ++i)
    Put32(out, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      out.push_back(static_cast<char>(argb & 0xFF));
      out.push_back(static_cast<char>((argb >> 8) & 0xFF));
      out.push_back(static_cast<char>((argb >> 16) & 0xFF));
    }
    out.append(static_cast<size_t>(rowBytes - w * 3), '\0');
  }
  return out;
}

// The JPEG writer may deliver its output in several pieces, so each call adds to the string that
// context points to.
void AppendBytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                             static_cast<size_t>(size));
}

// JPEG is lossy, so decoded pixels may differ slightly from argb; its alpha is dropped.
std::string Jpeg(int w, int h, uint32_t argb) {
  std::vector<unsigned char> rgb;
  for (int i = 0; i < w * h; ++i) {
    rgb.push_back(static_cast<unsigned char>((argb >> 16) & 0xFF));
    rgb.push_back(static_cast<unsigned char>((argb >> 8) & 0xFF));
    rgb.push_back(static_cast<unsigned char>(argb & 0xFF));
  }
  std::string out;
  stbi_write_jpg_to_func(AppendBytes, &out, w, h, 3, rgb.data(), 90);
  return out;
}

} // namespace

ScratchGameDir::ScratchGameDir() {
  std::string pattern = (fs::temp_directory_path() / "bw-units-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs a writable buffer ending in a null
  // character.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
  dir_ = std::string(buf.data()) + "/";
  // Saved before the scratch layout is installed, so the destructor can put the earlier paths
  // back.
  oldPaths_ = game::Paths;
  game::UseFileLayout(tv::PortableLayout(dir_));
}

ScratchGameDir::~ScratchGameDir() {
  game::Paths = oldPaths_;
  // With an error code, a failed removal is not thrown out of the destructor.
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

std::string ScratchGameDir::Abs(const std::string& rel) const {
  return dir_ + Slashes(rel);
}

void ScratchGameDir::Write(const std::string& rel, const std::string& bytes) const {
  const fs::path p = Abs(rel);
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ScratchGameDir::Read(const std::string& rel) const {
  std::ifstream in(Abs(rel), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool ScratchGameDir::Exists(const std::string& rel) const {
  return fs::exists(Abs(rel));
}

// The extension is compared case-sensitively, and anything other than .dds or .bmp gets JPEG
// bytes.
void ScratchGameDir::WritePicture(const std::string& rel, int w, int h, uint32_t argb) const {
  const std::string ext = fs::path(Slashes(rel)).extension().string();
  if (ext == ".dds")
    Write(rel, Dds(w, h, argb));
  else if (ext == ".bmp")
    Write(rel, Bmp(w, h, argb));
  else
    Write(rel, Jpeg(w, h, argb));
}

void EngineTest::SetUp() {
  Dir = new ScratchGameDir();
  game::Engine = new tv::TVEngine(tv::BackendKind::Headless);
  game::Engine->SetBaseDirectory(Dir->Path());
  game::Engine->SetLogFile(Dir->Path() + "debug.log");
  game::Engine->EnableLogFile(true);
  game::Engine->SetFixedFrameMs(16.0f);
  game::InputEngine = new tv::TVInputEngine();
  game::Globals = new tv::TVGlobals();
  game::Scene = new tv::TVScene();
  game::TexFactory = new tv::TVTextureFactory();
  game::TexFactory2 = new tv::TVTextureFactory();
  game::Screen2D = new tv::TVScreen2DImmediate();
  game::Screen2DText = new tv::TVScreen2DText();
  game::MatFactory = new tv::TVMaterialFactory();
  // A failure here leaves SetUp at once and skips the test body, but TearDown still runs and frees
  // what was created above.
  ASSERT_TRUE(game::Engine->InitWindowed(1280, 1024));
  game::View.Width = 1280;
  game::View.Height = 1024;
  game::View.RefScaleX = 1.0f;
  game::View.RefScaleY = 1.0f;
  game::View.WideScreen = false;
  game::View.LowDetail = false;
  game::Settings.Language = "pl";
}

// Deletes in the reverse order of SetUp, the engine after the objects created under it. The
// scratch directory goes last because the engine's log file lies in it. The pointers are globals
// that outlive the test, so they are cleared rather than left dangling.
void EngineTest::TearDown() {
  delete game::MatFactory;
  delete game::Screen2DText;
  delete game::Screen2D;
  delete game::TexFactory2;
  delete game::TexFactory;
  delete game::Scene;
  delete game::Globals;
  delete game::InputEngine;
  delete game::Engine;
  game::MatFactory = nullptr;
  game::Screen2DText = nullptr;
  game::Screen2D = nullptr;
  game::TexFactory2 = nullptr;
  game::TexFactory = nullptr;
  game::Scene = nullptr;
  game::Globals = nullptr;
  game::InputEngine = nullptr;
  game::Engine = nullptr;
  delete Dir;
  Dir = nullptr;
}

std::string EngineTest::Log() const {
  return Dir->Read("debug.log");
}

void EngineTest::BeginFrame() {
  game::Engine->BeginFrame(0);
}

std::vector<tv::TraceEntry> EngineTest::EndFrame() {
  // The trace is taken while the frame is still open, then returned once EndFrame has closed it.
  std::vector<tv::TraceEntry> trace = game::Engine->Trace();
  game::Engine->EndFrame();
  return trace;
}

} // namespace unitstest
