// Level loading and unloading: the level description, the object and collision tables, the
// billboards, landscape, water, backdrop, sun and fog, the per-level managers and the music.
// A level whose tables or landscape are broken is never entered: LevelError says why.
#include "actors/actors.h"
#include "actors/animation.h"
#include "actors/enemies.h"
#include "actors/hero.h"
#include "actors/particles.h"
#include "actors/pickups.h"
#include "actors/snowballs.h"
#include "app/engine_handles.h"
#include "app/float_text.h"
#include "app/game_app.h"
#include "app/ini.h"
#include "app/paths.h"
#include "app/profiles.h"
#include "app/random.h"
#include "app/session.h"
#include "app/systems.h"
#include "app/view.h"
#include "audio/sound_system.h"
#include "formats/actors.h"
#include "screens/popups.h"
#include "screens/screen_state.h"
#include "world/level.h"
#include "world/level_textures.h"

#include <cstring>
#include <fstream>

namespace game {

namespace {

const std::string kRule(40, '-');

std::string LevelFile(int n, const char* name) {
  return DataPath("lvl\\level" + std::to_string(n) + "\\" + name);
}

void LogTextureMemory() {
  WriteLog(" mem available : " + std::to_string(TexFactory->GetTextureMemoryFree()));
  WriteLog(" mem used : " + std::to_string(TexFactory->GetTextureMemoryUsed()));
}

// Reads a fixed table file whole; the file must hold at least the table's bytes.
void ReadTable(const std::string& path, void* table, size_t bytes) {
  // Binary mode keeps the table's bytes as they are stored, with no line-end translation.
  std::ifstream f(path, std::ios::binary);
  if (!f) throw LevelError("cannot open " + path);
  f.read(static_cast<char*>(table), static_cast<std::streamsize>(bytes));
  // Only a short file fails here. A longer one passes, and its bytes beyond the table are ignored.
  if (static_cast<size_t>(f.gcount()) != bytes)
    throw LevelError(path + " is too short: " + std::to_string(f.gcount()) + " of " +
                     std::to_string(bytes) + " bytes");
}

// Both ends are allowed: 0 gives an empty table, and a count equal to capacity uses the last slot.
// Callers pass the slot count minus one because entries are numbered from 1, so slot [count] must
// still lie inside the array.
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
  // When false, Ambient is not applied and the material keeps the ambient it was created with, as
  // "soldiermat" does.
  bool HasAmbient;
};

void CreateMaterials() {
  // Exactly 1 means night and dims the hero's diffuse light to 0.2; any other value gives 0.8.
  // NightMode comes from ReadLevelInfo, which must have run first.
  const float night = World.NightMode == 1 ? 0.2f : 0.8f;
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

// Fills the level's settings from info.mgi, with the last argument of each read as the fallback.
// ResetPlayer, CreateMaterials and the fog and music set-up in LoadLevel all use these values, so
// this has to come before them.
void ReadLevelInfo(int n) {
  const IniFile info(LevelFile(n, "info.mgi"));
  World.WaterHeight = info.ReadFloat("main", "water_height", 0.0f);
  World.StartX = info.ReadFloat("main", "start_x", 0.0f);
  World.StartY = info.ReadFloat("main", "start_y", 10.0f);
  World.EndX = info.ReadFloat("main", "end_x", 1024.0f);
  World.LevelMinX = info.ReadFloat("main", "min_x", 0.0f);
  World.LevelMaxX = info.ReadFloat("main", "max_x", 1024.0f);
  World.StartAmmo = info.ReadInt("main", "startac", 0);
  World.Music = info.ReadString("main", "music", "music_level0");
  World.Ambient = info.ReadString("main", "ambient", "");
  World.MoveSky = info.ReadInt("main", "move_sky", 0);
  World.FogR = info.ReadFloat("main", "fog_r", 1.0f);
  World.FogG = info.ReadFloat("main", "fog_g", 1.0f);
  World.FogB = info.ReadFloat("main", "fog_b", 1.0f);
  World.FogStart = info.ReadFloat("main", "fog_start", 60.0f);
  World.FogEnd = info.ReadFloat("main", "fog_end", 100.0f);
  World.NightMode = info.ReadInt("main", "night_mode", 0);
  World.CtfMode = info.ReadInt("main", "ctf_mode", 0);
  World.Snowing = info.ReadInt("main", "snowing", 0);
  // The goal count is the one Hero field set here; ResetPlayer leaves it alone, so running after
  // this does not lose it.
  Hero.GoalsLeft = info.ReadInt("main", "goal", 10);
  // water_enabled and the picture groups belong to LoadLevelTextures: the textures it loaded and
  // UnloadLevelTextures deletes must agree with the water drawn here.
}

// Health starts at 5 on each level, while lives come from the active profile and ammo from the
// level description. The foot, head and hit offsets are not set here but later in LoadLevel.
void ResetPlayer() {
  Hero.X = World.StartX;
  Hero.Y = World.StartY;
  Hero.Z = kPlayerPlaneZ;
  Hero.PrevX = Hero.PrevY = 0;
  Hero.VX = 0;
  // A non-zero fall speed also keeps MoveLifts from attaching the hero to a lift, since it carries
  // him only while VY is 0.
  Hero.VY = -1.0f;
  Hero.Facing = 0;
  Hero.JumpRequested = Hero.Attacking = Hero.Hurt = false;
  Hero.Health = 5;
  Hero.Lives = Profiles.Active.Lives;
  Hero.Ammo = World.StartAmmo;
  Hero.Surface = 0;
  Hero.SupportTop = Hero.FloorY = Hero.GroundY = Hero.Altitude = 0;
  Hero.JumpTopY = 100;
  Hero.StepSound1Armed = Hero.StepSound2Armed = false;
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
  // This is the name LoadLevelTextures registered the picture under, so the textures must already
  // be loaded. The first line of the picture list is "ObjTex1" and the first tree is "ObjTex151".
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

FrameTask CreateObjectBillboards(GameApp& form) {
  // Picture numbers start at 1 and list lines at 0, so picture 3 is List[2]. The upper bound keeps
  // list pictures at 150 or below, clear of the tree group that starts at 151.
  for (size_t i = 1; i <= Pictures.List.size() && i <= static_cast<size_t>(kPictureListMax); ++i) {
    // A "+" line reserves its number without a picture, so the numbers of the lines after it do
    // not shift.
    if (Pictures.List[i - 1] == "+") continue;
    co_await form.LoadingFrame();
    // Width and Height were filled in by LoadLevelTextures from gfx\ratio.mgi; only the mesh is
    // new here.
    ObjectMesh& entry = Pictures.Meshes[i];
    entry.Mesh = CreateObjectBillboard(static_cast<int>(i), entry.Width, entry.Height, "obj");
    if (!entry.Mesh) continue;
    entry.Mesh->SetMaterial("objmat");
    entry.Mesh->SetTextureScroll(0, 0.0025f, 0, 0);
    entry.Mesh->SetRotation(0, 0, 0);
  }
  for (const GroupRow& g : kGroups) {
    for (int i = g.First; i < g.First + kGroupPictures; ++i) {
      tv::TVMesh* m = CreateObjectBillboard(i, 1.0f, g.Height, "test");
      // Stored even when null, because ObjectShown tests this pointer to decide whether objects
      // with the picture can be drawn.
      Pictures.Meshes[i].Mesh = m;
      if (!m) continue;
      if (*g.Material) m->SetMaterial(g.Material);
      if (g.ScrollV >= 0) m->SetTextureScroll(0, g.ScrollV, 0, 0);
      m->SetRotation(0, 0, 0);
    }
  }
  co_await form.LoadingFrame();
}

void CreateLandscape(int n) {
  // The shared pointer is set before the file is read, so if the load throws, the object can still
  // be released by UnloadLevel.
  Landscape = new tv::TVLandscape();
  const std::string path = LevelFile(n, "land.mgl");
  if (!Landscape->LoadFromFile(path)) throw LevelError("bad landscape " + path);
  Landscape->SetTexture("HugeLandTex");
  Landscape->SetDetailTexture("DetailLandTex");
  Landscape->SetDetailTiling(true, 32, 32);
  Landscape->SetMaterial("landmat_bs");
  if (World.WaterEnabled) {
    Landscape->SetWaterTexture("watertex");
    Landscape->SetWaterScale(128);
    Landscape->EnableWater(true);
    Landscape->SetWaterHeight(World.WaterHeight);
    Landscape->SetWaterOpacity(0.9f);
  } else {
    Landscape->EnableWater(false);
  }
}

// Builds a single upright wall running from (x1, z1) to (x2, z2), starting at the bottom height.
// The sky and the sun are both made this way, with the mesh itself left at the origin.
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

// Takes the pointer by reference and clears it, so a second call does nothing and the drawing
// code's null checks see that the mesh is gone.
void DestroyMesh(tv::TVMesh*& m) {
  if (m) Scene->DestroyMesh(m);
  m = nullptr;
}

} // namespace

// Runs as a coroutine that yields at each LoadingFrame, so loading is spread over several frames.
// LoadLevelTextures must have finished for the same level. A broken table or landscape leaves by
// LevelError with the level only partly built.
FrameTask GameApp::LoadLevel(int n) {
  WriteLog("-------------- Laduje level :" + std::to_string(n) + " --------------");
  LogTextureMemory();
  WriteLog(kRule);

  Session.KeyUp = Session.KeyDown = Session.KeyLeft = Session.KeyRight = false;
  PopUps.BannerTime = 0;
  Screens.LevelIntroTime = 0;
  View.CursorOffsetX = 5;
  View.CursorOffsetY = View.CursorX = View.CursorY = 0;
  Hero.MissionEnded = false;
  // Lives as long as the level; UnloadLevel frees it with delete[].
  KeyBuffer = new tv::TVKeyEvent[kKeyBufferSize];

  ReadLevelInfo(n);
  Camera = new tv::TVCamera();
  Atmosphere = new tv::TVAtmosphere();
  ResetPlayer();

  // The view starts 8 units right of the hero and 3 above: a start at (0, 10) puts it at (8, 13).
  // The target equals the position, so there is no distance to close at first.
  View.CameraX = Hero.X + 8;
  View.CameraY = Hero.Y + 3;
  View.CameraZ = 0;
  View.CameraTargetX = View.CameraX;
  View.CameraTargetY = View.CameraY;
  Camera->SetPositionAndLookAt(View.CameraX, 0, 0, View.CameraX, 0, 100);

  Actors.Snowballs = new SnowballSystem();
  Actors.Particles = new ParticleSystem();

  WriteLog("ladowanie muzyki :" + World.Music);
  // Sound may be absent, and the level then loads silently. The music is loaded here and unloaded
  // by name in UnloadLevel, whereas the ambient sound is only faded in.
  if (Systems.Sound) {
    Systems.Sound->LoadSound(World.Music, true, 1.0f, 1.0f, true);
    Systems.Sound->FadeInSound(World.Music, 0.5f);
    if (!World.Ambient.empty()) Systems.Sound->FadeInSound(World.Ambient, 1.0f);
  }
  World.LoadedLevel = n;
  co_await LoadingFrame();

  // Must precede the billboards and the landscape, which refer to these materials by name.
  CreateMaterials();

  const std::string objPath = LevelFile(n, "merged.obj");
  ReadTable(objPath, World.Objects, sizeof World.Objects);
  // The table's length is stored in the Count field of entry 1. Slot 0 is not an object, but the
  // scenery pass reads it as the neighbour of object 1.
  World.ObjectCount = TableCount(World.Objects[1].Count, kObjectSlots - 1, objPath);
  int lifts = 0;
  for (int i = 1; i <= World.ObjectCount; ++i) {
    LevelObject& o = World.Objects[i];
    // Sway multiplies its turning speed by this phase, so objects of the same kind do not move in
    // step.
    o.SwayPhase = static_cast<float>(Random(4)) + RandomFloat();
    o.SwayDir = 1;
    if (std::strncmp(o.Name, "grass", sizeof o.Name) == 0) o.Y += 0.05f;
    if (o.Kind >= kLiftKindFirst) ++lifts;
  }
  // Counts lifts by the same Kind test as BuildLiftTable, so an overfull table is refused here,
  // with the file's name, before anything is built from it.
  if (lifts > kMaxLifts)
    throw LevelError(objPath + " holds " + std::to_string(lifts) + " lifts, more than " +
                     std::to_string(kMaxLifts));
  co_await LoadingFrame();
  const std::string boxPath = LevelFile(n, "collision.obj");
  ReadTable(boxPath, World.Boxes, sizeof World.Boxes);
  World.BoxCount = TableCount(World.Boxes[1].Count, kCollisionSlots - 1, boxPath);

  CursorMesh = Scene->CreateBillboard(0, 0, 0, 0, 2, 2, "cursor");
  CursorMesh->SetBlendMode(2);
  co_await CreateObjectBillboards(*this);
  CreateLandscape(n);
  // The end marker's height is taken from the terrain, so the landscape must exist by now.
  World.EndY = Landscape->GetHeight(World.EndX, 25.0f);
  Hero.FootOffset = formats::kHeroFootOffset;
  Hero.HeadOffset = 1.35f;
  Hero.HitOffsetY = -0.8f;

  PlayerMesh = Scene->CreateBillboard(0, 0, 0, 0, 5, 5, "head");
  StyleObjectBillboard(PlayerMesh);
  PlayerMesh->SetMaterial("soldiermat");
  PlayerMesh->SetRotation(0, 0, 0);
  PlayerMesh->SetColor(Globals->MakeColor(1, 1, 1, 1));

  // The wall is 1224 units wide (-100 to 1124) and 55 high; 1224 / 55 is about 22.25, so that many
  // repeats keep each copy of the picture square.
  SkyMesh = CreateWallMesh("skyboxmesh", "skybox", -100, 100, 1124, 100, 55, 5, 22.25f,
                           Globals->MakeColor(1, 1, 1, 1));
  SkyMesh->SetBackdrop(true);
  co_await LoadingFrame();
  // A 30 by 30 square at depth 98, just in front of the sky wall at 100, and half transparent.
  SunMesh = CreateWallMesh("sunmesh", "suntex", 100, 98, 130, 98, 30, 20, 1,
                           Globals->MakeColor(1, 1, 1, 0.5f));
  SunMesh->SetBackdrop(true);

  WriteLog("fog" + ShortestFloat(World.FogR) + " " + ShortestFloat(World.FogG) + " " +
           ShortestFloat(World.FogB));
  Atmosphere->SetFogRange(World.FogStart, World.FogEnd);
  Atmosphere->EnableFog(true);
  Atmosphere->SetFogColor(World.FogR, World.FogG, World.FogB);
  co_await LoadingFrame();

  Actors.Pickups = new PickupSystem();
  Actors.Pickups->LoadGoodies(n);
  Actors.Enemies = new EnemySystem();
  Actors.Enemies->LoadEnemies(n);
  LoadPopUps(n);

  // Needs both tables: it pairs each lift object with the first collision box at the same X and
  // records the object's Y as the lift's base.
  BuildLiftTable();
  WriteLog("znaleziono wind:" + std::to_string(World.LiftCount));
  WriteLog(kRule);
  LogTextureMemory();
  WriteLog("---------- Koniec ładowania :" + std::to_string(n) + " --------------");
  // Keeps the time spent loading from counting as elapsed play time.
  Session.FrameTimeMs = 0;
}

// Null pointers are skipped or harmless to delete, so a level that stopped part-way through
// loading can be taken down the same way.
FrameTask GameApp::UnloadLevel() {
  delete[] KeyBuffer;
  KeyBuffer = nullptr;
  if (Systems.Sound) {
    Systems.Sound->StopAllSounds();
    if (!World.Music.empty()) Systems.Sound->UnLoadSound(World.Music);
  }
  // Cleared only after the unload above, which needs the name.
  World.Music.clear();
  delete Actors.Snowballs;
  // Each manager's pointer is cleared as soon as it is deleted, because frames run at the
  // LoadingFrame calls below and the scenery code tests these pointers before use.
  Actors.Snowballs = nullptr;
  delete Actors.Enemies;
  Actors.Enemies = nullptr;
  FreePopUps();
  delete Actors.Pickups;
  Actors.Pickups = nullptr;
  delete Actors.Particles;
  Actors.Particles = nullptr;

  co_await LoadingFrame();
  MatFactory->DeleteAllMaterials();
  co_await LoadingFrame();
  DestroyMesh(CursorMesh);
  DestroyMesh(SkyMesh);
  DestroyMesh(SunMesh);
  DestroyMesh(PlayerMesh);
  for (ObjectMesh& entry : Pictures.Meshes)
    DestroyMesh(entry.Mesh);
  // Removes whatever meshes remain. The known handles are released and cleared first, since any
  // pointer kept past this call would dangle.
  Scene->DestroyAllMeshes();
  if (Landscape) Landscape->Destroy();
  delete Landscape;
  Landscape = nullptr;
  co_await LoadingFrame();
  delete Camera;
  Camera = nullptr;
  if (Atmosphere) Atmosphere->Reset();
  delete Atmosphere;
  Atmosphere = nullptr;
  // The tables keep their old contents; zero counts are enough to make the scenery and lift loops
  // visit nothing.
  World.ObjectCount = World.BoxCount = World.LiftCount = 0;
  Hero.OnLift = false;
  World.DrawnObjectCount = 0;
}

} // namespace game
