// Writes one JSON line per tick with the values replays and tests look at. A field joins the
// table when the module that owns the value exists.
#include "StateLog.h"

#include "AI.h"
#include "Bullets.h"
#include "Engine.h"
#include "Globals.h"
#include "Goodies.h"
#include "PopUp.h"
#include "Profiles.h"
#include "SoundSystem.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace game {

namespace {

// Holds a table of named writers and turns it into one JSON object per call of WriteStateLogTick.
// A writer appends its value to the line being built, reading the live game variable at that
// moment. The shared file handle switches the log on: while it is null a tick does nothing, so
// callers need no check of their own. Enemy, bullet, goodie and sound managers may be null, and
// then give an empty array or a count of 0.
std::FILE* logFile = nullptr;

void AppendJsonString(std::string& out, const std::string& s) {
  out += '"';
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

void AppendNumber(std::string& out, double v) {
  // JSON has no spelling for NaN or infinity, and printing one would spoil the whole line.
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  char buf[32];
  // Nine significant digits tell any two floats apart: 0.1f is written as 0.100000001.
  std::snprintf(buf, sizeof buf, "%.9g", v);
  out += buf;
}

// The enemies alive or fading out, the flying snowballs and the pop-ups on screen, as arrays of
// small objects.
void AppendEnemies(std::string& o) {
  o += '[';
  bool first = true;
  // Slots count from 1, and the null test in the loop condition leaves the array empty when there
  // is no manager.
  for (int i = 1; EnemySys && i <= kEnemySlots; ++i) {
    const TEnemy& e = EnemySys->Enemies[i];
    if (!e.Active && !e.Dying) continue;
    if (!first) o += ',';
    first = false;
    o += "{\"slot\":" + std::to_string(i) + ",\"Kind\":" + std::to_string(e.Kind) + ",\"X\":";
    AppendNumber(o, e.X);
    o += ",\"Y\":";
    AppendNumber(o, e.Y);
    o += ",\"VY\":";
    AppendNumber(o, e.VY);
    o += ",\"Facing\":" + std::to_string(e.Facing) + ",\"Health\":" + std::to_string(e.Health);
    o += std::string(",\"Dying\":") + (e.Dying ? "true" : "false") + "}";
  }
  o += ']';
}

void AppendProjectiles(std::string& o) {
  o += '[';
  bool first = true;
  for (int i = 1; BulletSys && i <= kProjectileSlots; ++i) {
    const TProjectile& p = BulletSys->Projectiles[i];
    if (!p.Active) continue;
    if (!first) o += ',';
    first = false;
    o += "{\"slot\":" + std::to_string(i) + ",\"X\":";
    AppendNumber(o, p.TrailX[kTrailPoints - 1]);
    o += ",\"Y\":";
    AppendNumber(o, p.TrailY[kTrailPoints - 1]);
    o += '}';
  }
  o += ']';
}

void AppendPopUps(std::string& o) {
  o += '[';
  bool first = true;
  for (int i = 1; i <= kPopUpSlots; ++i) {
    if (!PopUps[i].Active || PopUpState[i] == PopUpHidden) continue;
    if (!first) o += ',';
    first = false;
    o += "{\"slot\":" + std::to_string(i) + ",\"State\":" + std::to_string(PopUpState[i]) +
         ",\"Alpha\":";
    AppendNumber(o, PopUpAlpha[i]);
    o += '}';
  }
  o += ']';
}

using Field = std::function<void(std::string&)>;
struct Entry {
  const char* Name;
  Field Write;
};

// The lambda keeps a reference, not a value, so v must be a variable that lives as long as the
// table; a temporary passed here would dangle.
Field Num(const float& v) {
  return [&v](std::string& o) { AppendNumber(o, v); };
}
Field Int(const int& v) {
  return [&v](std::string& o) { AppendNumber(o, v); };
}
Field Bool(const bool& v) {
  return [&v](std::string& o) { o += v ? "true" : "false"; };
}

const std::vector<Entry>& Fields() {
  // Built on the first tick and kept; its order is the order of the fields in the line. The frame
  // field uses Engine unchecked, so the engine must exist before a tick is written.
  static const std::vector<Entry> fields = {
      {"frame",
       [](std::string& o) { AppendNumber(o, static_cast<double>(Engine->GetFrameCount())); }},
      {"GameState", Int(GameState)},
      {"FrameTimeMs", Num(FrameTimeMs)},
      {"LoadedLevel", Int(LoadedLevel)},
      {"GoalsLeft", Int(GoalsLeft)},
      {"Score", [](std::string& o) { AppendNumber(o, Profile.Score); }},
      {"MissionEnded", Bool(MissionEnded)},
      {"PlayerDead", Bool(PlayerDead)},
      {"CameraX", Num(CameraX)},
      {"CameraY", Num(CameraY)},
      {"EnemiesActive",
       [](std::string& o) { AppendNumber(o, EnemySys ? EnemySys->ActiveCount() : 0); }},
      {"Enemies", AppendEnemies},
      {"Projectiles", AppendProjectiles},
      {"GoodiesActive",
       [](std::string& o) { AppendNumber(o, GoodieSys ? GoodieSys->ActiveCount() : 0); }},
      {"PopUps", AppendPopUps},
      {"BannerTime", Num(BannerTime)},
      {"DetailLevel", Int(DetailLevel)},
      {"Sounds",
       [](std::string& o) {
         o += '[';
         if (SoundSys) {
           bool first = true;
           for (const std::string& name : SoundSys->TakeStartedSounds()) {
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

bool OpenStateLog(const std::string& path) {
  logFile = std::fopen(path.c_str(), "w");
  if (!logFile) {
    std::fprintf(stderr, "brumblewick: cannot write the state log %s\n", path.c_str());
    return false;
  }
  return true;
}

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
  // Flushed per tick, so a run that dies still leaves its finished lines in the file.
  std::fflush(logFile);
}

void CloseStateLog() {
  if (logFile) std::fclose(logFile);
  // Makes a second close, or a tick after closing, do nothing.
  logFile = nullptr;
}

} // namespace game
