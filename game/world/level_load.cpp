// Level loading and unloading: the level description, the object and collision tables, the
// billboards, landscape, water, backdrop, sun and fog, the per-level managers and the music.
// A level whose tables or landscape are broken is never entered: LevelError says why.
#include "actors/animation.h"
#include "actors/enemies.h"
#include "actors/hero.h"
#include "actors/particles.h"
#include "actors/pickups.h"
#include "actors/snowballs.h"
#include "app/engine_handles.h"
#include "app/globals.h"
#include "app/ini.h"
#include "app/main_window.h"
#include "app/paths.h"
#include "app/profiles.h"
#include "app/random.h"
#include "audio/sound_system.h"
#include "formats/actors.h"
#include "screens/popups.h"
#include "world/level.h"
#include "world/level_textures.h"

#include <charconv>
#include <cstring>
#include <fstream>

namespace game {

LevelObject ObjectTable[kObjectSlots];
CollisionBox CollisionTable[kCollisionSlots];
int ObjectCount = 0, CollisionCount = 0;
Lift LiftTable[kMaxLifts + 1];
int LiftCount = 0;
bool PlayerOnLift = false;
int DrawnObjectCount = 0;

float StartX = 0, StartY = 10, LevelMinX = 0, LevelMaxX = 1024;
int StartAmmo = 0, NightMode = 0, CtfMode = 0;
std::string LevelMusic, LevelAmbient;
float FogR = 1, FogG = 1, FogB = 1, FogStart = 60, FogEnd = 100;

tv::TVMesh* CursorMesh = nullptr;
tv::TVMesh* PlayerMesh = nullptr;
tv::TVKeyEvent* KeyBuffer = nullptr;

namespace {

const std::string kRule(40, '-');

std::string LevelFile(int n, const char* name) {
  return DataPath("lvl\\level" + std::to_string(n) + "\\" + name);
}

// Shortest general decimal form ("0.5", "1", "0.25").
std::string Shortest(float v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general);
  return std::string(buf, r.ptr);
}

void LogTextureMemory() {
  WriteLog(" mem available : " + std::to_string(TexFactory->GetTextureMemoryFree()));
  WriteLog(" mem used : " + std::to_string(TexFactory->GetTextureMemoryUsed()));
}

// Reads a fixed table file whole; the file must hold at least the table's bytes.
void ReadTable(const std::string& path, void* table, size_t bytes) {
  std::ifstream f(path, std::ios::binary);
  if (!f) throw LevelError("cannot open " + path);
  f.read(static_cast<char*>(table), static_cast<std::streamsize>(bytes));
  if (static_cast<size_t>(f.gcount()) != bytes)
    throw LevelError(path + " is too short: " + std::to_string(f.gcount()) + " of " +
                     std::to_string(bytes) + " bytes");
}

int TableCount(int16_t stored, int capacity, const std::string& path) {
  if (stored < 0 || stored > capacity)
    throw LevelError(path + " holds a count of " + std::to_string(stored) + " outside 0.." +
                     std::to_string(capacity));
  return stored;
}

struct MaterialRow {
  const char* Name;
  bool Colour; // created with CreateColourMaterial
  float Emissive[4], Diffuse[4], Ambient[4];
  bool HasAmbient;
};

void CreateMaterials() {
  const float night = NightMode == 1 ? 0.2f : 0.8f;
  const MaterialRow rows[] = {
      {"soldiermat", true, {1, 1, 1, 1}, {night, night, night, 1}, {}, false},
      {"treemat", false, {1, 1, 1, 1}, {0.2f, 0.2f, 0.2f, 1}, {0, 0, 0, 0}, true},
      {"objmat", false, {1, 1, 1, 1}, {0.8f, 0.8f, 0.8f, 1}, {0.2f, 0.2f, 0.2f, 1}, true},
      {"landmat_bs", false, {1, 1, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, true},
  };
  for (const MaterialRow& r : rows) {
    const int m = r.Colour ? MatFactory->CreateColourMaterial(r.Name, 1, 1, 1, 1)
                           : MatFactory->CreateMaterial(r.Name);
    MatFactory->SetEmissive(m, r.Emissive[0], r.Emissive[1], r.Emissive[2], r.Emissive[3]);
    MatFactory->SetDiffuse(m, r.Diffuse[0], r.Diffuse[1], r.Diffuse[2], r.Diffuse[3]);
    if (r.HasAmbient)
      MatFactory->SetAmbient(m, r.Ambient[0], r.Ambient[1], r.Ambient[2], r.Ambient[3]);
  }
}

void ReadLevelInfo(int n) {
  const IniFile info(LevelFile(n, "info.mgi"));
  WaterHeight = info.ReadFloat("main", "water_height", 0.0f);
  StartX = info.ReadFloat("main", "start_x", 0.0f);
  StartY = info.ReadFloat("main", "start_y", 10.0f);
  EndX = info.ReadFloat("main", "end_x", 1024.0f);
  LevelMinX = info.ReadFloat("main", "min_x", 0.0f);
  LevelMaxX = info.ReadFloat("main", "max_x", 1024.0f);
  StartAmmo = info.ReadInt("main", "startac", 0);
  LevelMusic = info.ReadString("main", "music", "music_level0");
  LevelAmbient = info.ReadString("main", "ambient", "");
  MoveSky = info.ReadInt("main", "move_sky", 0);
  FogR = info.ReadFloat("main", "fog_r", 1.0f);
  FogG = info.ReadFloat("main", "fog_g", 1.0f);
  FogB = info.ReadFloat("main", "fog_b", 1.0f);
  FogStart = info.ReadFloat("main", "fog_start", 60.0f);
  FogEnd = info.ReadFloat("main", "fog_end", 100.0f);
  NightMode = info.ReadInt("main", "night_mode", 0);
  CtfMode = info.ReadInt("main", "ctf_mode", 0);
  Snowing = info.ReadInt("main", "snowing", 0);
  GoalsLeft = info.ReadInt("main", "goal", 10);
  // water_enabled and the picture groups belong to LoadLevelTextures: the textures it loaded and
  // UnloadLevelTextures deletes must agree with the water drawn here.
}

void ResetPlayer() {
  PlayerX = StartX;
  PlayerY = StartY;
  PlayerZ = kPlayerPlaneZ;
  PlayerPrevX = PlayerPrevY = 0;
  PlayerVX = 0;
  PlayerVY = -1.0f;
  PlayerFacing = 0;
  JumpRequested = PlayerAttacking = PlayerHurt = false;
  PlayerHealth = 5;
  PlayerLives = Profile.Lives;
  PlayerAmmo = StartAmmo;
  PlayerSurface = 0;
  SupportTop = FloorY = GroundY = PlayerAltitude = 0;
  JumpTopY = 100;
  StepSound1Armed = StepSound2Armed = false;
  SetAnimation(0, "walk");
}

void StyleObjectBillboard(tv::TVMesh* m) {
  m->SetBlendMode(2);
  m->SetAlphaTest(true, 1);
}

// Picture groups after the picture list: trees, grass and the "other" pictures.
struct GroupRow {
  int First;
  float Height;
  const char* Material; // "" for none
  float ScrollV;        // < 0: no texture scroll, no option D
};
constexpr GroupRow kGroups[] = {
    {kTreePicture, 1.0f, "treemat", -1.0f},
    {kGrassPicture, 0.5f, "", 0.01f},
    {kOtherPicture, 0.5f, "", 0.04f},
};

// A picture whose texture did not load gets no billboard (the engine would draw a bare white
// quad): the draw pass skips the objects that use it.
tv::TVMesh* CreateObjectBillboard(int picture, float width, float height, const char* name) {
  const std::string texture = "ObjTex" + std::to_string(picture);
  const int tex = Globals->GetTextureByName(texture);
  tv::TVMesh* m = tex ? Scene->CreateBillboard(tex, 0, 0, 0, width, height, name) : nullptr;
  if (!m) {
    WriteLog("no billboard for picture " + std::to_string(picture) + " (texture " + texture +
             " missing): its objects are not drawn");
    return nullptr;
  }
  StyleObjectBillboard(m);
  return m;
}

void CreateObjectBillboards(GameApp& form) {
  for (size_t i = 1; i <= ObjectPictureList.size() && i <= static_cast<size_t>(kPictureListMax);
       ++i) {
    if (ObjectPictureList[i - 1] == "+") continue;
    form.LoadingPicture();
    ObjectMesh& entry = ObjectMeshes[i];
    entry.Mesh = CreateObjectBillboard(static_cast<int>(i), entry.Width, entry.Height, "obj");
    if (!entry.Mesh) continue;
    entry.Mesh->SetMaterial("objmat");
    entry.Mesh->SetTextureScroll(0, 0.0025f, 0, 0);
    entry.Mesh->SetRotation(0, 0, 0);
  }
  for (const GroupRow& g : kGroups) {
    for (int i = g.First; i < g.First + kGroupPictures; ++i) {
      tv::TVMesh* m = CreateObjectBillboard(i, 1.0f, g.Height, "test");
      ObjectMeshes[i].Mesh = m;
      if (!m) continue;
      if (*g.Material) m->SetMaterial(g.Material);
      if (g.ScrollV >= 0) m->SetTextureScroll(0, g.ScrollV, 0, 0);
      m->SetRotation(0, 0, 0);
    }
  }
  form.LoadingPicture();
}

void CreateLandscape(int n) {
  Landscape = new tv::TVLandscape();
  const std::string path = LevelFile(n, "land.mgl");
  if (!Landscape->LoadFromFile(path)) throw LevelError("bad landscape " + path);
  Landscape->SetTexture("HugeLandTex");
  Landscape->SetDetailTexture("DetailLandTex");
  Landscape->SetDetailTiling(true, 32, 32);
  Landscape->SetMaterial("landmat_bs");
  if (WaterEnabled) {
    Landscape->SetWaterTexture("watertex");
    Landscape->SetWaterScale(128);
    Landscape->EnableWater(true);
    Landscape->SetWaterHeight(WaterHeight);
    Landscape->SetWaterOpacity(0.9f);
  } else {
    Landscape->EnableWater(false);
  }
}

tv::TVMesh* CreateWallMesh(const char* meshName, const char* texture, float x1, float z1, float x2,
                           float z2, float height, float bottom, float tileU, tv::Color colour) {
  tv::TVMesh* m = Scene->CreateMesh(meshName);
  m->ResetGeometry();
  m->AddWall(texture, x1, z1, x2, z2, height, bottom, tileU, 1);
  m->SetColor(colour);
  m->SetPosition(0, 0, 0);
  m->SetRotation(0, 0, 0);
  return m;
}

void DestroyMesh(tv::TVMesh*& m) {
  if (m) Scene->DestroyMesh(m);
  m = nullptr;
}

} // namespace

void GameApp::LoadLevel(int n) {
  WriteLog("-------------- Laduje level :" + std::to_string(n) + " --------------");
  LogTextureMemory();
  WriteLog(kRule);

  KeyUp = KeyDown = KeyLeft = KeyRight = false;
  BannerTime = 0;
  LevelIntroTime = 0;
  CursorOffsetX = 5;
  CursorOffsetY = CursorX = CursorY = 0;
  MissionEnded = false;
  KeyBuffer = new tv::TVKeyEvent[kKeyBufferSize];

  ReadLevelInfo(n);
  Camera = new tv::TVCamera();
  Atmosphere = new tv::TVAtmosphere();
  ResetPlayer();

  CameraX = PlayerX + 8;
  CameraY = PlayerY + 3;
  CameraZ = 0;
  CameraTargetX = CameraX;
  CameraTargetY = CameraY;
  Camera->SetPositionAndLookAt(CameraX, 0, 0, CameraX, 0, 100);

  WriteLog("1");
  SnowballSys = new SnowballSystem();
  WriteLog("2");
  ParticleSys = new ParticleSystem();
  WriteLog("3");

  WriteLog("ladowanie muzyki :" + LevelMusic);
  if (SoundSys) {
    SoundSys->LoadSound(LevelMusic, true, 1.0f, 1.0f, true);
    SoundSys->FadeInSound(LevelMusic, 0.5f);
    if (!LevelAmbient.empty()) SoundSys->FadeInSound(LevelAmbient, 1.0f);
  }
  LoadedLevel = n;
  LoadingPicture();

  CreateMaterials();

  const std::string objPath = LevelFile(n, "merged.obj");
  ReadTable(objPath, ObjectTable, sizeof ObjectTable);
  ObjectCount = TableCount(ObjectTable[1].Count, kObjectSlots - 1, objPath);
  int lifts = 0;
  for (int i = 1; i <= ObjectCount; ++i) {
    LevelObject& o = ObjectTable[i];
    o.SwayPhase = static_cast<float>(Random(4)) + RandomFloat();
    o.SwayDir = 1;
    if (std::strncmp(o.Name, "grass", sizeof o.Name) == 0) o.Y += 0.05f;
    if (o.Kind >= kLiftKindFirst) ++lifts;
  }
  if (lifts > kMaxLifts)
    throw LevelError(objPath + " holds " + std::to_string(lifts) + " lifts, more than " +
                     std::to_string(kMaxLifts));
  LoadingPicture();
  const std::string boxPath = LevelFile(n, "collision.obj");
  ReadTable(boxPath, CollisionTable, sizeof CollisionTable);
  CollisionCount = TableCount(CollisionTable[1].Count, kCollisionSlots - 1, boxPath);

  CursorMesh = Scene->CreateBillboard(0, 0, 0, 0, 2, 2, "cursor");
  CursorMesh->SetBlendMode(2);
  CreateObjectBillboards(*this);
  CreateLandscape(n);
  EndY = Landscape->GetHeight(EndX, 25.0f);
  FootOffset = formats::kHeroFootOffset;
  HeadOffset = 1.35f;
  HitOffsetY = -0.8f;

  PlayerMesh = Scene->CreateBillboard(0, 0, 0, 0, 5, 5, "head");
  StyleObjectBillboard(PlayerMesh);
  PlayerMesh->SetMaterial("soldiermat");
  PlayerMesh->SetRotation(0, 0, 0);
  PlayerMesh->SetColor(Globals->MakeColor(1, 1, 1, 1));

  SkyMesh = CreateWallMesh("skyboxmesh", "skybox", -100, 100, 1124, 100, 55, 5, 22.25f,
                           Globals->MakeColor(1, 1, 1, 1));
  LoadingPicture();
  SunMesh = CreateWallMesh("sunmesh", "suntex", 100, 98, 130, 98, 30, 20, 1,
                           Globals->MakeColor(1, 1, 1, 0.5f));

  WriteLog("fog" + Shortest(FogR) + " " + Shortest(FogG) + " " + Shortest(FogB));
  Atmosphere->SetFogRange(FogStart, FogEnd);
  Atmosphere->EnableFog(true);
  Atmosphere->SetFogColor(FogR, FogG, FogB);
  LoadingPicture();

  GoodieSys = new PickupSystem();
  GoodieSys->LoadGoodies(n);
  EnemySys = new EnemySystem();
  EnemySys->LoadEnemies(n);
  LoadPopUps(n);

  BuildLiftTable();
  WriteLog("znaleziono wind:" + std::to_string(LiftCount));
  WriteLog(kRule);
  LogTextureMemory();
  WriteLog("---------- Koniec ładowania :" + std::to_string(n) + " --------------");
  FrameTimeMs = 0;
}

void GameApp::UnloadLevel() {
  delete[] KeyBuffer;
  KeyBuffer = nullptr;
  if (SoundSys) {
    SoundSys->StopAllSounds();
    if (!LevelMusic.empty()) SoundSys->UnLoadSound(LevelMusic);
  }
  LevelMusic.clear();
  delete SnowballSys;
  SnowballSys = nullptr;
  delete EnemySys;
  EnemySys = nullptr;
  FreePopUps();
  delete GoodieSys;
  GoodieSys = nullptr;
  delete ParticleSys;
  ParticleSys = nullptr;

  LoadingPicture();
  MatFactory->DeleteAllMaterials();
  LoadingPicture();
  DestroyMesh(CursorMesh);
  DestroyMesh(SkyMesh);
  DestroyMesh(SunMesh);
  DestroyMesh(PlayerMesh);
  for (ObjectMesh& entry : ObjectMeshes)
    DestroyMesh(entry.Mesh);
  Scene->DestroyAllMeshes();
  if (Landscape) Landscape->Destroy();
  delete Landscape;
  Landscape = nullptr;
  LoadingPicture();
  delete Camera;
  Camera = nullptr;
  if (Atmosphere) Atmosphere->Reset();
  delete Atmosphere;
  Atmosphere = nullptr;
  ObjectCount = CollisionCount = LiftCount = 0;
  PlayerOnLift = false;
  DrawnObjectCount = 0;
}

} // namespace game
