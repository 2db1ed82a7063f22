// Level and base textures: the pictures loaded once at start-up, the menu pictures that are
// loaded only while no level is, and the pictures of a level loaded before it is built and
// deleted after it is taken down.
#include "world/level_textures.h"
#include "app/engine_handles.h"
#include "app/game_app.h"
#include "app/ini.h"
#include "app/paths.h"
#include "app/settings.h"
#include "app/view.h"
#include "world/level.h"

#include <fstream>

namespace game {

namespace {

constexpr int kQualityFull = 1, kQualityLow = 2; // 2 loads pictures at half size

struct BaseTexture {
  const char* Path; // without extension; a trailing "_" takes the language code
  const char* Ext;
  const char* Name;
  tv::Color Key;
  bool Compressed = false; // kept block-compressed: seldom shown, or drawn small
};

// Pictures kept for the whole run: the loading picture, the pause menu, the HUD, the end of a
// level. The pause menu's and loading picture's background and the pictures of a level's end and
// of a game over are shown for moments, and kept compressed.
const BaseTexture kBaseTextures[] = {
    {"gfx\\menu\\test", "jpg", "TestTest", tv::kKeyAlpha, true},
    {"gfx\\menu\\cd1", "dds", "cd1", tv::kKeyAlpha},
    {"gfx\\menu\\cd2", "dds", "cd2", tv::kKeyAlpha},
    {"gfx\\menu\\menubutton0", "dds", "MenuBtn0", tv::kKeyAlpha},
    {"gfx\\menu\\menubutton1", "dds", "MenuBtn1", tv::kKeyAlpha},
    {"gfx\\menu\\menu_select_", "dds", "MenuSelect", tv::kKeyAlpha},
    {"gfx\\menu\\btn_ok0", "dds", "BtnOK0", tv::kKeyAlpha},
    {"gfx\\menu\\btn_ok1", "dds", "BtnOK1", tv::kKeyAlpha},
    {"gfx\\menu\\btn_del0", "dds", "BtnDel0", tv::kKeyAlpha},
    {"gfx\\menu\\btn_del1", "dds", "BtnDel1", tv::kKeyAlpha},
    {"gfx\\menu\\end_mission", "dds", "End_Mission", tv::kKeyAlpha, true},
    {"gfx\\menu\\game_over_", "dds", "Game_Over", tv::kKeyAlpha, true},
    {"gfx\\sun", "dds", "SunTex", tv::kKeyAlpha},
    {"gfx\\cursor_arrow", "dds", "CursorArrowTex", tv::kKeyAlpha},
    {"gfx\\hud\\shield", "dds", "HUDShield", tv::kKeyAlpha},
    {"gfx\\hud\\cubegreen", "dds", "HUDCubeGREEN", tv::kKeyAlpha},
    {"gfx\\hud\\heart", "dds", "HUDHeart", tv::kKeyAlpha},
    {"gfx\\hud\\snow", "dds", "HUDSnow", tv::kKeyAlpha},
};

// Pictures of the screens shown while no level is loaded (intro logos, main menu, credits, world
// map): they make way for the level's pictures while it is played and come back when it ends.
const BaseTexture kMenuTextures[] = {
    {"gfx\\mossgate_onblack", "dds", "MGLogo", tv::kKeyNone},
    {"gfx\\www", "dds", "WWW", tv::kKeyNone},
    {"gfx\\playlogo", "dds", "playLogo", tv::kKeyNone},
    {"gfx\\logo", "dds", "gameLogo", tv::kKeyAlpha},
    {"gfx\\loga", "dds", "loga", tv::kKeyAlpha},
    {"gfx\\menu\\mainmenu", "jpg", "MainMenuTex", tv::kKeyAlpha},
    {"gfx\\menu\\world", "dds", "World", tv::kKeyNone},
    {"gfx\\menu\\author_", "dds", "Author", tv::kKeyAlpha},
    {"gfx\\menu\\level_mark_empty", "dds", "LevelMarkEmpty", tv::kKeyAlpha},
    {"gfx\\menu\\level_mark_current", "dds", "LevelMarkCurrent", tv::kKeyAlpha},
    {"gfx\\menu\\level_mark_full", "dds", "LevelMarkFull", tv::kKeyAlpha},
};

// The player's sprite frames "brum0_<k>": walk 0..10, crouch 20..22, jump 23..24, throw
// 30..36 and stunned 40..48.
struct FrameRange {
  int First, Last;
};
constexpr FrameRange kPlayerFrames[] = {{0, 10}, {20, 24}, {30, 36}, {40, 48}};

constexpr const char* kPictureReserved = "+"; // a picture-list line that holds a number free

struct GroupTextures {
  const char* File; // gfx\<File><first + j>.dds
  int* First;
  int Picture;
};

int QualityForDetail() {
  return View.LowDetail ? kQualityLow : kQualityFull;
}

std::string LevelFile(int n, const std::string& name) {
  return "lvl\\level" + std::to_string(n) + "\\" + name;
}

// A missing path (refused by DataPath) is not loaded at all.
void Load(tv::TVTextureFactory* factory, const std::string& rel, const std::string& name,
          tv::Color key) {
  const std::string path = DataPath(rel);
  if (path.empty()) return;
  factory->LoadTexture(path, name, -1, -1, key);
}

void Delete(tv::TVTextureFactory* factory, const std::string& name) {
  const int id = Globals->GetTextureByName(name);
  if (id != 0) factory->DeleteTexture(id);
}

// The picture list of level n: one line per object picture, at most 150 used.
void ReadPictureList(int n) {
  Pictures.List.clear();
  const std::string path = DataPath(LevelFile(n, "textures"));
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (static_cast<int>(Pictures.List.size()) == kPictureListMax) {
      WriteLog("picture list longer than " + std::to_string(kPictureListMax) +
               " lines, the rest is ignored: " + path);
      break;
    }
    Pictures.List.push_back(line);
  }
}

// A picture-list line names a file under gfx; one that would leave the game directory is
// refused here, before it becomes a path.
bool UsablePicture(const std::string& line) {
  if (line == kPictureReserved) return false;
  if (IsSafeRelativePath(line)) return true;
  WriteLog("refused picture name outside the game directory: " + line);
  return false;
}

void LoadTextureRows(tv::TVTextureFactory* factory, const BaseTexture* rows, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    std::string rel = rows[i].Path;
    if (rel.back() == '_') rel += Settings.Language;
    factory->SetTextureCompression(rows[i].Compressed);
    Load(factory, rel + "." + rows[i].Ext, rows[i].Name, rows[i].Key);
    factory->SetTextureCompression(false);
  }
}

void LoadMenuTextures() {
  TexFactory->SetTextureQuality(QualityForDetail());
  LoadTextureRows(TexFactory, kMenuTextures, std::size(kMenuTextures));
}

void UnloadMenuTextures() {
  for (const BaseTexture& t : kMenuTextures)
    Delete(TexFactory, t.Name);
}

} // namespace

TextureInfo GetTexInfo(const std::string& pictureName) {
  TextureInfo info;
  const IniFile ratio(DataPath("gfx\\ratio.mgi"));
  if (!ratio.HasSection(pictureName)) return info;
  info.Width = ratio.ReadFloat(pictureName, "x", 1.0f);
  info.Height = ratio.ReadFloat(pictureName, "y", 1.0f);
  return info;
}

void GameApp::LoadBaseTextures() {
  TexFactory->SetTextureQuality(QualityForDetail());
  LoadTextureRows(TexFactory, kBaseTextures, std::size(kBaseTextures));
  LoadMenuTextures();
  // The hero is drawn a few hundred pixels tall at most: its frames are kept compressed.
  TexFactory->SetTextureCompression(true);
  for (const FrameRange& r : kPlayerFrames) {
    for (int k = r.First; k <= r.Last; ++k) {
      const std::string frame = "brum0_" + std::to_string(k);
      Load(TexFactory, "gfx\\player\\" + frame + ".dds", frame, tv::kKeyAlpha);
    }
  }
  TexFactory->SetTextureCompression(false);
}

FrameTask GameApp::LoadLevelTextures(int n) {
  UnloadMenuTextures();
  const IniFile info(DataPath(LevelFile(n, "info.mgi")));
  Pictures.TreeTexNo = info.ReadInt("main", "tree_tex_no", 1);
  Pictures.GrassTexNo = info.ReadInt("main", "grass_tex_no", 1);
  Pictures.OtherTexNo = info.ReadInt("main", "other_tex_no", 1);
  World.WaterEnabled = info.ReadInt("main", "water_enabled", 0) != 0;

  TexFactory2->SetTextureQuality(QualityForDetail());
  ReadPictureList(n);
  for (size_t i = 0; i < Pictures.List.size(); ++i) {
    const std::string& line = Pictures.List[i];
    if (!UsablePicture(line)) continue;
    const int picture = static_cast<int>(i) + 1;
    Load(TexFactory2, "gfx\\" + line, "ObjTex" + std::to_string(picture), tv::kKeyAlpha);
    const TextureInfo size = GetTexInfo(line);
    Pictures.Meshes[picture].Width = size.Width;
    Pictures.Meshes[picture].Height = size.Height;
    co_await LoadingFrame();
  }

  if (World.WaterEnabled) Load(TexFactory2, LevelFile(n, "water.dds"), "WaterTex", tv::kKeyAlpha);
  Load(TexFactory2, LevelFile(n, "tex.bmp"), "HugeLandTex", tv::kKeyAlpha);
  Load(TexFactory2, LevelFile(n, "detail_land.dds"), "DetailLandTex", tv::kKeyNone);

  const GroupTextures groups[] = {
      {"drzewo_", &Pictures.TreeTexNo, kTreePicture},
      {"trawa_", &Pictures.GrassTexNo, kGrassPicture},
      {"other_", &Pictures.OtherTexNo, kOtherPicture},
  };
  for (const GroupTextures& g : groups) {
    for (int j = 0; j < kGroupPictures; ++j) {
      Load(TexFactory2, "gfx\\" + std::string(g.File) + std::to_string(*g.First + j) + ".dds",
           "ObjTex" + std::to_string(g.Picture + j), tv::kKeyAlpha);
    }
  }
  Load(TexFactory2, LevelFile(n, "sky.jpg"), "Skybox", tv::kKeyNone);
}

FrameTask GameApp::UnloadLevelTextures(int n) {
  ReadPictureList(n);
  for (size_t i = 0; i < Pictures.List.size(); ++i) {
    if (Pictures.List[i] == kPictureReserved) continue;
    Delete(TexFactory2, "ObjTex" + std::to_string(i + 1));
    co_await LoadingFrame();
  }
  // World.WaterEnabled still describes the level being unloaded: nothing loads another in between.
  if (World.WaterEnabled) Delete(TexFactory2, "WaterTex");
  static const char* const kFixedNames[] = {
      "HugeLandTex", "DetailLandTex", "ObjTex151", "ObjTex152", "ObjTex153", "ObjTex161",
      "ObjTex162",   "ObjTex163",     "ObjTex171", "ObjTex172", "ObjTex173", "Skybox"};
  for (const char* name : kFixedNames)
    Delete(TexFactory2, name);
  LoadMenuTextures();
}

} // namespace game
