// The frame loop: one tick of RunTick shows one frame. It runs the handler of the current game
// state, or goes on with a step of the game that spans frames, then the playing frame (the
// level's step in its fixed order, then its drawing, which reads only), the per-frame level
// effects, the one-time detail check and the loading picture drawn between loading steps.
#include "actors/actors.h"
#include "actors/enemies.h"
#include "actors/hero.h"
#include "actors/particles.h"
#include "actors/snowballs.h"
#include "actors/timers.h"
#include "app/command_line.h"
#include "app/controls.h"
#include "app/engine_handles.h"
#include "app/game_app.h"
#include "app/profiles.h"
#include "app/random.h"
#include "app/session.h"
#include "app/systems.h"
#include "app/view.h"
#include "audio/sound_system.h"
#include "screens/draw2d.h"
#include "screens/screen_state.h"
#include "world/level.h"

#include <cmath>

namespace game {

namespace detail {
std::coroutine_handle<> WaitingForFrame;
} // namespace detail

namespace {

// A step of the game still showing its frames (a story sequence, loading or leaving a level),
// resumed once per tick.
FrameTask StepUnderWay;

// The frame-rate check of this run: it is never reset.
AutoDetailState AutoDetailRun;

bool LoadingIconToggle = false;

State LastTickState = State::IntroLogos; // to tell when a tick starts a new state

constexpr float kFrameTimeNew = 0.04f; // weight of the engine's last frame time
constexpr float kFrameTimeOld = 0.96f;

using Handler = void (GameApp::*)();
struct StateEntry {
  State Id;
  Handler Run;
};

} // namespace

bool GameShouldQuit() {
  if (!Engine) return true;
  if (AppOptions.Frames >= 0 && Engine->GetFrameCount() >= AppOptions.Frames) Engine->RequestQuit();
  return Engine->QuitRequested();
}

bool GameApp::RunTick() {
  if (!StepUnderWay.Done()) return GoOnWithStep();
  static constexpr StateEntry kStates[] = {
      {State::LoadCampaignLevel, &GameApp::HandleLoadCampaignLevel},
      {State::LoadFirstProfile, &GameApp::HandleLoadFirstProfile},
      {State::LeaveLevel, &GameApp::HandleLeaveLevel},
      {State::LevelComplete, &GameApp::HandleLevelComplete},
      {State::LifeLost, &GameApp::HandleLifeLost},
      {State::Quit, &GameApp::HandleQuit},
      {State::IntroLogos, &GameApp::HandleIntroLogos},
      {State::MainMenu, &GameApp::HandleMainMenu},
      {State::PauseMenu, &GameApp::HandlePauseMenu},
      {State::Credits, &GameApp::HandleCredits},
      {State::Options, &GameApp::HandleOptions},
      {State::WorldMap, &GameApp::HandleWorldMap},
      {State::GameOver, &GameApp::HandleGameOver},
      {State::EndSequence, &GameApp::HandleEndSequence},
      {State::IntroSequence, &GameApp::HandleIntroSequence},
      {State::MidwaySequence, &GameApp::HandleMidwaySequence},
  };
  Session.FrameTimeMs =
      kFrameTimeNew * Engine->GetFrameTimeMs() + kFrameTimeOld * Session.FrameTimeMs;
  ReadCommands();
  // Each screen shows its own focus from its first frame.
  if (Session.GameState != LastTickState) {
    Screens.FocusShown = false;
    Screens.NewScreen = true;
  }
  LastTickState = Session.GameState;
  if (Session.GameState != State::Playing) {
    for (const StateEntry& entry : kStates) {
      if (entry.Id != Session.GameState) continue;
      (this->*entry.Run)();
      break;
    }
  }
  if (!StepUnderWay.Done()) return false;
  EndTick();
  return true;
}

// The next frame of the step under way. The rest of the tick that began it (the playing frame,
// the sounds, the events, the state log) waits for its end.
bool GameApp::GoOnWithStep() {
  try {
    StepUnderWay.Resume();
  } catch (...) {
    StepUnderWay = {};
    throw;
  }
  if (!StepUnderWay.Done()) return false;
  StepUnderWay = {};
  EndTick();
  return true;
}

void GameApp::EndTick() {
  if (Session.GameState == State::Playing) PlayingFrame();
  if (Systems.Sound) Systems.Sound->UpdateSounds();
  Engine->PumpEvents();
}

void GameApp::RunAcrossFrames(FrameTask step) {
  step.ThrowIfFailed();
  if (!step.Done()) StepUnderWay = std::move(step);
}

void GameApp::DropStepUnderWay() {
  StepUnderWay = {};
}

void GameApp::FinishStepUnderWay() {
  FrameTask step = std::move(StepUnderWay);
  RunToEnd(std::move(step));
}

void GameApp::PlayingFrame() {
  PartStartStop();
  if (Hero.GoalsLeft == 0 && !Hero.MissionEnded) {
    Hero.MissionEnded = true;
    Systems.Sound->StopAllSounds();
    Systems.Sound->PlaySound("end_mission", 1.0f);
  }
  if (World.WaterEnabled && Landscape) {
    // The water rises and falls by 0.06 on a 2π/0.002 ms (about 3.14 s) sine.
    const double t = Engine->GetTickMs();
    Landscape->SetWaterHeight(World.WaterHeight + 0.06f * static_cast<float>(std::sin(t * 0.002)));
  }
  if (!Hero.MissionEnded && !Hero.Dead) {
    Input();
    UpdateCamera();
  }
  MoveLifts();
  // The frame begins before the step: it hands over the scripted input.
  Engine->BeginFrame(0);
  StepLevel();
  DrawLevel();
  Engine->EndFrame();
}

void GameApp::StepLevel() {
  UpdateHero();
  if (Actors.Snowballs) Actors.Snowballs->Update();
  if (Actors.Enemies) Actors.Enemies->UpdateEnemies();
  if (Actors.Particles) Actors.Particles->UpdateParticles();
  AutoDetail();
  StepScenery();
  UpdateTimers();
  StepHud();
}

void GameApp::DrawLevel() {
  // The sky and the sun behind it are backdrops: drawn after the ground, they fill only the
  // pixels it left open, which is the picture drawing them first would give.
  if (Landscape) Landscape->Render();
  if (Atmosphere) Atmosphere->EnableFog(false);
  if (World.MoveSky == 1 && SkyMesh)
    SkyMesh->SetTextureScroll(static_cast<float>(Engine->GetTickMs() * 0.000005), 0, 1, 1);
  if (SkyMesh) SkyMesh->Render();
  if (SunMesh) SunMesh->Render();
  if (Atmosphere) Atmosphere->EnableFog(true);
  if (World.WaterEnabled && Landscape) Landscape->RenderWater(true);
  DrawScenery();
  if (Atmosphere) Atmosphere->RenderSun();
  Draw2DLayer();
}

void GameApp::PartStartStop() {
  if (!Actors.Particles) return;
  const tv::Color white = Globals->MakeColor(1, 1, 1, 1);
  if (World.Snowing == 1 && Random(2) == 0)
    Actors.Particles->SpawnEffect("snow", 1, View.CameraX, 28.0f, 1.0f, 1.0f, white, 0.6f);
  Actors.Particles->SpawnEffect("endsmoke", 1, World.EndX, World.EndY, 1.0f, 1.0f,
                                Globals->MakeColor(0, 1, 0, 1), 0.8f);
}

bool AutoDetailStep(AutoDetailState& st, float fps, int& detailLevel, float& fpsAverage) {
  if (st.Done) return false;
  if (st.Counter >= 1) st.Sum += fps;
  st.Counter += 1;
  if (st.Counter != kAutoDetailFrames) return false;
  fpsAverage = st.Sum / 119.0f;
  // Only ever lowers the level; several rules may apply in one pass.
  struct Rule {
    bool AtLeast;
    float Fps;
    int Above, To;
  };
  static constexpr Rule kRules[] = {
      {true, 35.0f, 4, 4}, {false, 25.0f, 3, 3}, {false, 20.0f, 2, 2}, {false, 15.0f, 1, 1}};
  for (const Rule& r : kRules) {
    const bool hit = r.AtLeast ? fpsAverage >= r.Fps : fpsAverage <= r.Fps;
    if (hit && detailLevel > r.Above) detailLevel = r.To;
  }
  st.Counter = 1;
  st.Sum = 0.0f;
  st.Done = true;
  return true;
}

void GameApp::AutoDetail() {
  AutoDetailStep(AutoDetailRun, Engine->GetFps(), View.DetailLevel, Session.FpsAverage);
}

void GameApp::LoadingPicture() {
  Engine->BeginFrame(0);
  Screen2D->SetBlendMode(5);
  const tv::Color white = Globals->MakeColor(1, 1, 1, 1);
  const float w = static_cast<float>(View.Width);
  const float h = static_cast<float>(View.Height);
  DrawTex("testtest", white, w / 2, h / 2, w, h);
  const float disc = 200.0f / View.RefScaleX;
  DrawTex(LoadingIconToggle ? "cd2" : "cd1", white, w / 2, h / 2, disc, disc);
  LoadingIconToggle = !LoadingIconToggle;
  Engine->EndFrame();
}

NextFrame GameApp::LoadingFrame() {
  LoadingPicture();
  return {};
}

} // namespace game
