// The pick-ups: placing them from goodies.mgi and enemy drops, collecting them by the hero's
// distance, their sparkle of smoke, and drawing each with its shared bob, a glowing halo, the
// body and the sweet's shine.
#include "actors/pickups.h"

#include "actors/actors.h"
#include "actors/hero.h"
#include "actors/particles.h"
#include "app/engine_handles.h"
#include "app/ini.h"
#include "app/paths.h"
#include "app/profiles.h"
#include "app/random.h"
#include "app/systems.h"
#include "app/view.h"
#include "audio/sound_system.h"

#include <cmath>
#include <string>

namespace game {

namespace {

constexpr float kGoodieZ = 24.89f;
constexpr float kBillboardSide = 1.5f;
constexpr float kFloatAboveGround = 1.5f;
constexpr float kCollectDistance = 1.5f;
constexpr float kBobHeight = 0.4f;
constexpr double kBobPerMs = 0.003; // radians: a period of about 2.1 s
constexpr float kHaloGrowth = 1.1f;
// Offsets along Z from the body at 24.89: the halo lies at 24.90 and the shine at 24.88, so the
// quads of one pick-up never share a depth.
constexpr float kHaloBehind = 0.01f, kShineInFront = 0.01f;
constexpr int kSweetPoints = 10;
constexpr int kAmmoPerPack = 4;
constexpr int kBigGiftGoals = 100;

struct KindRow {
  float Size;
  bool Bobs;
  bool Palette; // a random palette colour, else opaque white
};
constexpr KindRow kKinds[kGoodieKinds] = {
    {1.0f, true, true}, {1.7f, false, false}, {1.7f, false, false}, {3.7f, false, false}};

constexpr int kPaletteRgb[kPaletteSize][3] = {
    {255, 0, 0},  {0, 255, 0},  {255, 128, 0},  {255, 255, 0}, {0, 255, 255}, {255, 0, 255},
    {128, 64, 0}, {0, 64, 255}, {128, 255, 64}, {255, 64, 64}, {0, 255, 64}};

// Each name is both the file name and the key the texture is looked up by; goodie1 to goodie4 must
// match what TextureName builds from a kind.
const char* const kTextures[] = {"goodie1", "goodie1ref", "goodie2", "goodie3", "goodie4"};

std::string TextureName(int kind) {
  return "goodie" + std::to_string(kind);
}

void Effect(const std::string& name, int count, float x, float y, float size, float life,
            tv::Color colour, float alpha) {
  if (Actors.Particles) Actors.Particles->SpawnEffect(name, count, x, y, size, life, colour, alpha);
}

void Sound(const std::string& name) {
  if (Systems.Sound) Systems.Sound->PlaySound(name, 1.0f);
}

// This frame's rise of the bobbing kinds: every pick-up of a frame rises and falls together.
float Bob() {
  // Swings between -0.4 and +0.4: at tick 524 the angle is about 1.57 radians, the top of the
  // rise. StepSparkle and Draw each read it once before their loop, which keeps the pick-ups of
  // one pass in step.
  return kBobHeight * static_cast<float>(std::sin(Engine->GetTickMs() * kBobPerMs));
}

} // namespace

PickupSystem::PickupSystem() {
  TexFactory->SetTextureQuality(View.LowDetail ? 2 : 1);
  for (const char* name : kTextures)
    TexFactory->LoadTexture(DataPath(std::string("gfx\\goodies\\") + name + ".dds"), name, -1, -1,
                            tv::kKeyAlpha);
  // Must be filled before the first Spawn, which copies a colour out of it. All entries are
  // opaque, as the halo's subtraction in Draw requires.
  for (int i = 0; i < kPaletteSize; ++i)
    Palette[i] =
        Globals->MakeColor255(kPaletteRgb[i][0], kPaletteRgb[i][1], kPaletteRgb[i][2], 255);
  for (Pickup& g : Goodies)
    g.Active = false;
  Mesh = Scene->CreateBillboard(Globals->GetTextureByName("-"), 0, 0, 0, kBillboardSide,
                                kBillboardSide, "goodie");
  Mesh->SetRotation(0, 0, 0);
  Mesh->SetBlendMode(2);
  Mesh->SetAlphaTest(true, 1);
  Mesh->SetColor(Globals->MakeColor(1, 1, 1, 1));
}

PickupSystem::~PickupSystem() {
  for (const char* name : kTextures)
    TexFactory->DeleteTexture(Globals->GetTextureByName(name));
  if (Mesh) Scene->DestroyMesh(Mesh);
}

void PickupSystem::LoadGoodies(int level) {
  const IniFile file(DataPath("lvl/level" + std::to_string(level) + "\\goodies.mgi"));
  if (!file.Loaded()) return;
  // Section numbers may have gaps and are not slot numbers: with an empty pool, sections 1 and 5
  // fill slots 1 and 2. Pick-ups already placed stay. A section without y reads 0 and so rests
  // above the ground.
  for (int s = 1; s <= kGoodieSlots; ++s) {
    const std::string section = std::to_string(s);
    if (!file.HasSection(section)) continue;
    Spawn(file.ReadInt(section, "t", 1), file.ReadFloat(section, "x", 0.0f),
          file.ReadFloat(section, "y", 0.0f));
  }
}

bool PickupSystem::Spawn(int kind, float x, float y) {
  // An unknown kind would lie in the level unseen and uncollectable.
  if (kind < 1 || kind > kGoodieKinds) {
    WriteLog("pick-up kind " + std::to_string(kind) + " is not 1.." + std::to_string(kGoodieKinds) +
             ": not placed");
    return false;
  }
  for (int i = 1; i <= kGoodieSlots; ++i) {
    Pickup& g = Goodies[i];
    if (g.Active) continue;
    g.X = x;
    g.Z = kGoodieZ;
    // Exactly 0 is the marker for ground placement: ground at 8 gives 9.5, and without a landscape
    // the result is 1.5. Any other y is used as it is, with nothing added.
    g.Y =
        y != 0.0f ? y : (Landscape ? Landscape->GetHeight(x, kGoodieZ) : 0.0f) + kFloatAboveGround;
    g.Active = true;
    g.Kind = kind;
    const KindRow& k = kKinds[kind - 1];
    g.Colour = k.Palette ? Palette[Random(kPaletteSize)] : Globals->MakeColor(1, 1, 1, 1);
    g.Bobs = k.Bobs;
    g.Size = k.Size;
    return true;
  }
  return false;
}

void PickupSystem::CollectCheck() {
  for (int i = 1; i <= kGoodieSlots; ++i) {
    const Pickup& g = Goodies[i];
    // Measured from the resting height, so the bob does not change the reach. Several pick-ups can
    // be collected in one pass.
    if (g.Active && Globals->Distance2D(g.X, g.Y, Hero.X, Hero.Y) < kCollectDistance) Collect(i);
  }
}

// Does not test Active, so the caller must pass a taken slot; calling it twice for one slot would
// grant the reward twice.
void PickupSystem::Collect(int slot) {
  const Pickup& g = Goodies[slot];
  auto smoke = [&] { Effect("goodie_get_smoke", 15, g.X, g.Y, 1.0f, 1.0f, g.Colour, 0.8f); };
  switch (g.Kind) {
  case 1:
    // The sign shrinks from 2.0 to 1.5 over its two seconds. Its picture is fixed by the effect
    // name and does not follow kSweetPoints.
    Effect("p10", 1, g.X, g.Y, 2.0f, 2.0f, Globals->MakeColor(1, 1, 1, 1), 1.0f);
    smoke();
    Sound("pickup");
    Remove(slot);
    Profiles.Active.Score += kSweetPoints;
    break;
  case 2:
    Sound("gift");
    smoke();
    Remove(slot);
    Hero.GoalsLeft -= 1;
    break;
  case 3:
    Sound("pickup_ammo");
    smoke();
    Hero.Ammo += kAmmoPerPack;
    Remove(slot);
    break;
  case 4:
    Sound("gift");
    smoke();
    Remove(slot);
    // The count is not clamped here: with 3 goals left it becomes -97.
    Hero.GoalsLeft -= kBigGiftGoals;
    break;
  default:
    break;
  }
}

void PickupSystem::Remove(int slot) {
  // The other fields stay intact, so Collect may still read the slot afterwards and Draw can show
  // it until the next StepSparkle.
  Goodies[slot].Active = false;
}

void PickupSystem::StepSparkle() {
  const float bob = Bob();
  for (int i = 1; i <= kGoodieSlots; ++i) {
    const Pickup& g = Goodies[i];
    // Written before the Active test so that freed slots are cleared too.
    Shown[i] = g.Active;
    if (!g.Active) continue;
    if (Random(4) == 0) Effect("goodie_smoke", 1, g.X, g.Y + bob, 1.0f, 1.0f, g.Colour, 0.8f);
  }
}

void PickupSystem::Draw() const {
  // Subtracted from a packed 0xAARRGGBB colour, this halves the opacity of an opaque one and
  // leaves red, green and blue alone. A colour with less than half alpha would wrap around.
  const tv::Color halfAlpha = Globals->MakeColor(0, 0, 0, 0.5f);
  const float bob = Bob();
  for (int i = 1; i <= kGoodieSlots; ++i) {
    const Pickup& g = Goodies[i];
    if (!Shown[i]) continue;
    Mesh->SetTexture(Globals->GetTextureByName(TextureName(g.Kind)));
    const float y = g.Bobs ? g.Y + bob : g.Y;

    // The halo comes first, as the farthest quad, blended additively and a tenth larger than the
    // body: 1.65 units against 1.5 for a sweet.
    Mesh->SetColor(g.Colour - halfAlpha);
    Mesh->SetPosition(g.X, y, g.Z + kHaloBehind);
    Mesh->SetAlphaBlending(true, 5);
    Mesh->SetScale(kHaloGrowth * g.Size, kHaloGrowth * g.Size, 1.0f);
    Mesh->Render();

    Mesh->SetColor(g.Colour);
    Mesh->SetPosition(g.X, y, g.Z);
    Mesh->SetAlphaBlending(false, 5);
    Mesh->SetScale(g.Size, g.Size, 1.0f);
    Mesh->Render();

    // The shine reuses the scale and blending set for the body. It also leaves its own texture on
    // the shared mesh, which is why each pass of the loop sets the picture again.
    if (g.Kind != 1) continue;
    Mesh->SetPosition(g.X, y, g.Z - kShineInFront);
    Mesh->SetTexture(Globals->GetTextureByName("goodie1ref"));
    Mesh->SetColor(Globals->MakeColor(1, 1, 1, 0.9f));
    Mesh->Render();
  }
}

int PickupSystem::ActiveCount() const {
  int n = 0;
  // Counts Active rather than Shown, so a drop left after StepSparkle is included before it is
  // first drawn.
  for (int i = 1; i <= kGoodieSlots; ++i)
    n += Goodies[i].Active ? 1 : 0;
  return n;
}

} // namespace game
