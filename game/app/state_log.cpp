// Writes one JSON line per tick with the values replays and tests look at. A field joins the
// table when the module that owns the value exists.
#include "app/state_log.h"

#include "actors/actors.h"
#include "actors/animation.h"
#include "actors/enemies.h"
#include "actors/hero.h"
#include "actors/particles.h"
#include "actors/pickups.h"
#include "actors/snowballs.h"
#include "app/engine_handles.h"
#include "app/profiles.h"
#include "app/session.h"
#include "app/systems.h"
#include "app/view.h"
#include "audio/sound_system.h"
#include "screens/popups.h"
#include "world/level.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace game {

namespace {

// Null means no log is open; the tick and close functions test for that.
std::FILE* logFile = nullptr;

void AppendJsonString(std::string& out, const std::string& s) {
  out += '"';
  // unsigned char is needed: where plain char is signed, bytes from 0x80 up would be negative and
  // be taken for control characters.
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
}

// JSON has no NaN or infinity, so those become null.
void AppendNumber(std::string& out, double v) {
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  char buf[32];
  // Nine significant digits are enough to read a float back exactly. Whole numbers print without a
  // decimal point and are exact up to nine digits; 1234567891 would print as 1.23456789e+09.
  std::snprintf(buf, sizeof buf, "%.9g", v);
  out += buf;
}

// Enemy slot 1, as the debug overlay shows it; the other slots only in the counts.
const Enemy* FirstEnemy() {
  return Actors.Enemies ? &Actors.Enemies->Enemies[1] : nullptr;
}

// Slots count from 1 to kEnemySlots inclusive, leaving slot 0 out. The pointer test in the loop
// condition makes the result 0 when there is no enemy system.
int DyingEnemies() {
  int n = 0;
  for (int i = 1; Actors.Enemies && i <= kEnemySlots; ++i)
    n += Actors.Enemies->Enemies[i].Dying ? 1 : 0;
  return n;
}

// The live enemy nearest the hero along x (replays time their jumps and snowballs by it).
const Enemy* NearestEnemy() {
  // Stays null when no enemy qualifies; the NearestEnemy fields then write 0, so a logged 0 can
  // also mean "none".
  const Enemy* best = nullptr;
  for (int i = 1; Actors.Enemies && i <= kEnemySlots; ++i) {
    const Enemy& e = Actors.Enemies->Enemies[i];
    if (!e.Active || e.Dying) continue;
    // The strict comparison keeps the lower slot on a tie: with the hero at 100 and enemies at 90
    // and 110, the one found first wins.
    if (!best || std::fabs(e.X - Hero.X) < std::fabs(best->X - Hero.X)) best = &e;
  }
  return best;
}

int PopUpsShown() {
  int n = 0;
  for (int i = 1; i <= kPopUpSlots; ++i)
    n += PopUps.Slots[i].Active && PopUps.States[i] != PopUpHidden ? 1 : 0;
  return n;
}

using Field = std::function<void(std::string&)>;
// Write appends just the value; WriteStateLogTick adds the name, colon and comma around it.
struct Entry {
  const char* Name;
  Field Write;
};

// Captures a reference, not a copy, so the current value is read at each tick. The variable must
// live as long as the static table; values behind a pointer that can be null go through lambdas
// that test it instead.
Field Num(const float& v) {
  return [&v](std::string& o) { AppendNumber(o, v); };
}
// Pass a real int: another type would be converted into a temporary, and the stored reference
// would outlive it.
Field Int(const int& v) {
  return [&v](std::string& o) { AppendNumber(o, v); };
}
Field Bool(const bool& v) {
  return [&v](std::string& o) { o += v ? "true" : "false"; };
}

// The table is built on the first call and reused. Its order is the order of the keys in the log
// line.
const std::vector<Entry>& Fields() {
  static const std::vector<Entry> fields = {
      {"frame",
       [](std::string& o) { AppendNumber(o, static_cast<double>(Engine->GetFrameCount())); }},
      {"GameState",
       [](std::string& o) {
         AppendNumber(o, static_cast<double>(static_cast<int>(Session.GameState)));
       }},
      {"FrameTimeMs", Num(Session.FrameTimeMs)},
      {"LoadedLevel", Int(World.LoadedLevel)},
      {"PlayerX", Num(Hero.X)},
      {"PlayerY", Num(Hero.Y)},
      {"PlayerVX", Num(Hero.VX)},
      {"PlayerVY", Num(Hero.VY)},
      {"PlayerFacing", Int(Hero.Facing)},
      {"PlayerHealth", Int(Hero.Health)},
      {"PlayerLives", Int(Hero.Lives)},
      {"PlayerAmmo", Int(Hero.Ammo)},
      {"GoalsLeft", Int(Hero.GoalsLeft)},
      {"Score", [](std::string& o) { AppendNumber(o, Profiles.Active.Score); }},
      {"MissionEnded", Bool(Hero.MissionEnded)},
      {"PlayerDead", Bool(Hero.Dead)},
      {"GodMode", Bool(Hero.GodMode)},
      {"JumpTopY", Num(Hero.JumpTopY)},
      {"FloorY", Num(Hero.FloorY)},
      {"SupportTop", Num(Hero.SupportTop)},
      {"PlayerSurface", Int(Hero.Surface)},
      {"PlayerOnLift", Bool(Hero.OnLift)},
      {"ColX", Bool(Hero.ColX)},
      {"ColY", Bool(Hero.ColY)},
      {"CameraX", Num(View.CameraX)},
      {"CameraY", Num(View.CameraY)},
      {"Anim", [](std::string& o) { AppendJsonString(o, AnimationName(0)); }},
      {"Frame", [](std::string& o) { AppendJsonString(o, AnimationFrameText(0)); }},
      {"EnemiesActive",
       [](std::string& o) { AppendNumber(o, Actors.Enemies ? Actors.Enemies->ActiveCount() : 0); }},
      {"EnemiesDying", [](std::string& o) { AppendNumber(o, DyingEnemies()); }},
      {"Enemy1Active",
       [](std::string& o) { o += FirstEnemy() && FirstEnemy()->Active ? "true" : "false"; }},
      {"Enemy1X", [](std::string& o) { AppendNumber(o, FirstEnemy() ? FirstEnemy()->X : 0); }},
      {"Enemy1Y", [](std::string& o) { AppendNumber(o, FirstEnemy() ? FirstEnemy()->Y : 0); }},
      {"Enemy1Health",
       [](std::string& o) { AppendNumber(o, FirstEnemy() ? FirstEnemy()->Health : 0); }},
      {"NearestEnemyX",
       [](std::string& o) { AppendNumber(o, NearestEnemy() ? NearestEnemy()->X : 0); }},
      {"NearestEnemyY",
       [](std::string& o) { AppendNumber(o, NearestEnemy() ? NearestEnemy()->Y : 0); }},
      {"ProjectilesActive",
       [](std::string& o) {
         AppendNumber(o, Actors.Snowballs ? Actors.Snowballs->ActiveCount() : 0);
       }},
      {"GoodiesActive",
       [](std::string& o) { AppendNumber(o, Actors.Pickups ? Actors.Pickups->ActiveCount() : 0); }},
      {"PopUpsShown", [](std::string& o) { AppendNumber(o, PopUpsShown()); }},
      {"BannerTime", Num(PopUps.BannerTime)},
      {"ParticleCount",
       [](std::string& o) {
         AppendNumber(o, Actors.Particles ? Actors.Particles->ParticleCount : 0);
       }},
      {"DrawnObjectCount", Int(World.DrawnObjectCount)},
      {"DetailLevel", Int(View.DetailLevel)},
      {"Sounds",
       [](std::string& o) {
         o += '[';
         // Without a sound system the field is still an empty array, which keeps the line valid
         // JSON.
         if (Systems.Sound) {
           bool first = true;
           for (const std::string& name : Systems.Sound->TakeStartedSounds()) {
             if (!first) o += ',';
             first = false;
             AppendJsonString(o, name);
           }
         }
         o += ']';
       }},
  };
  return fields;
}

} // namespace

// Replaces an existing file. On failure logFile stays null and later ticks write nothing. Close an
// open log before opening another, since the handle is overwritten.
bool OpenStateLog(const std::string& path) {
  logFile = std::fopen(path.c_str(), "w");
  if (!logFile) {
    std::fprintf(stderr, "brumblewick: cannot write the state log %s\n", path.c_str());
    return false;
  }
  return true;
}

// Builds the complete object in memory and writes it as one line.
void WriteStateLogTick() {
  if (!logFile) return;
  std::string line = "{";
  bool first = true;
  for (const Entry& f : Fields()) {
    if (!first) line += ',';
    first = false;
    AppendJsonString(line, f.Name);
    line += ':';
    f.Write(line);
  }
  line += "}\n";
  std::fputs(line.c_str(), logFile);
  // Flushing every tick hands finished lines to the system, so they remain if the game then
  // crashes.
  std::fflush(logFile);
}

// Resetting the handle makes a second close, or a tick after closing, do nothing.
void CloseStateLog() {
  if (logFile) std::fclose(logFile);
  logFile = nullptr;
}

} // namespace game
