// Start-up and shutdown of the main window: settings, engine objects, the device and the view
// values every screen lays itself out by, and the order things are taken down again.
#include "actors/animation.h"
#include "app/command_line.h"
#include "app/controls.h"
#include "app/engine_handles.h"
#include "app/game_app.h"
#include "app/ini.h"
#include "app/paths.h"
#include "app/profiles.h"
#include "app/random.h"
#include "app/session.h"
#include "app/settings.h"
#include "app/systems.h"
#include "app/view.h"
#include "audio/sound_system.h"
#include "screens/fonts.h"
#include "screens/splash.h"
#include "world/level.h"
#include "world/level_textures.h"

#include "config/config_file.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

namespace game {

namespace {

constexpr float kFarPlane = 110.0f;
constexpr const char* kNoDeviceMessage =
    "cannot open the game window (is there a display?); run it under xvfb-run, or with "
    "--headless to play without one";

// Field of view by the surface's aspect ratio; strict bounds, first match wins.
struct AspectRule {
  float Low, High, Fov;
  const char* LogLine;
  bool Wide;
};
// At 1280 x 1024 the ratio is 1.25 and takes the first row; 800 x 600 gives about 1.333 and takes
// the second. The gaps between rows are deliberate input to ApplyAspect: a ratio in none of them
// keeps its defaults.
constexpr AspectRule kAspectRules[] = {
    {1.24f, 1.26f, 40.0f, "screen ratio 5/4", false},
    {1.32f, 1.34f, 37.84f, "screen ratio 4/3", false},
    {1.59f, 1.61f, 40.0f, "screen ratio 16/10", true},
};

// Detail values by gfx_detail.
struct DetailRow {
  int GfxDetail, Level;
  bool Low;
};
constexpr DetailRow kDetailRows[] = {
    {3, 4, false},
    {2, 3, true},
    {1, 1, true},
};

} // namespace

// Sets the defaults first and lets a matching row overwrite them, so 1920 x 1080 (about 1.778, no
// row) ends with 40.0, WideScreen false and no log line.
void ApplyAspect(int width, int height) {
  View.FieldOfView = 40.0f;
  View.WideScreen = false;
  // The casts matter: integer division would turn 800 / 600 into 1, which no row matches.
  const double r = static_cast<double>(width) / static_cast<double>(height);
  for (const AspectRule& rule : kAspectRules) {
    if (r > rule.Low && r < rule.High) {
      View.FieldOfView = rule.Fov;
      View.WideScreen = rule.Wide;
      WriteLog(rule.LogLine);
      return;
    }
  }
}

// Looks gfxDetail up in kDetailRows: 2 gives level 3 with LowDetail set. A value without a row,
// such as 0 or 4, keeps level 0 with LowDetail false.
void ApplyDetail(int gfxDetail) {
  View.DetailLevel = 0;
  View.LowDetail = false;
  for (const DetailRow& row : kDetailRows) {
    if (row.GfxDetail != gfxDetail) continue;
    View.DetailLevel = row.Level;
    View.LowDetail = row.Low;
    return;
  }
}

// The order is fixed by what each step needs: the settings must be read before EngineInit opens
// the device with them, and the engine objects must exist before the black frame, the colours and
// the textures use them. A failure in SetUpFiles or in opening the device leaves by exception.
void GameApp::StartUp() {
  if (AppOptions.Seed)
    Randomize(*AppOptions.Seed);
  else
    Randomize(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() &
                                    0xFFFFFFFFu));
  // EngineInit names the log file, so messages from the file set-up are collected here and written
  // once it has run.
  std::vector<std::string> filesLog;
  std::string filesError;
  if (!SetUpFiles(AppOptions.DataDir, filesLog, filesError)) throw std::runtime_error(filesError);
  ReadConfig();
  EngineCreate();
  EngineInit();
  WriteLog("game dir = " + Paths.DataDir);
  for (const std::string& line : filesLog)
    WriteLog(line);
  ReadKeyBindings();

  // One black frame is drawn before the textures load, so the window has defined contents during
  // the loading.
  Engine->BeginFrame(0);
  Screen2D->SetBlendMode(5);
  const tv::Color black = Globals->MakeColor(0, 0, 0, 1);
  Screen2D->DrawFilledBox(0, 0, static_cast<float>(View.Width), static_cast<float>(View.Height),
                          black, black, black, black);
  Engine->EndFrame();

  BuildPlayerColours();
  LoadBaseTextures();
  // The result is ignored on purpose: without a readable list the names stay "-" and start-up goes
  // on.
  LoadProfileList();
  Session.GameState = Settings.PlayIntro == 1 ? State::IntroLogos : State::LoadFirstProfile;
}

// Reads the same config file a second time, now as text for ReadControls. A read error is logged
// and does not stop start-up; ReadControls still runs on whatever text holds.
void GameApp::ReadKeyBindings() {
  std::string text, error;
  if (!config::ReadConfigText(Paths.ConfigFile, text, error)) WriteLog(error);
  for (const std::string& line : ReadControls(text))
    WriteLog(line);
}

// The fallback passed with each [setup] key equals the initial value of that field in
// GameSettings; change the two together.
void GameApp::ReadConfig() {
  // The INI reader parses decimals with "." whatever the locale.
  const IniFile config(Paths.ConfigFile);
  Settings.GfxDetail = config.ReadInt("setup", "gfx_detail", 3);
  // Keeps the low byte: 1 stays 1, 257 also becomes 1, and -1 becomes 255, which EngineInit treats
  // as windowed.
  Settings.FullScreen = config.ReadInt("setup", "full_screen", 0) & 0xFF;
  Settings.ResX = config.ReadInt("setup", "res_x", 800);
  Settings.ResY = config.ReadInt("setup", "res_y", 600);
  Settings.DebugMode = config.ReadInt("setup", "debug", 0);
  Settings.Gamma = config.ReadFloat("setup", "gamma", 1.0f);
  Settings.MouseSens = config.ReadInt("setup", "mouse_sens", 1);
  Settings.PlayIntro = config.ReadInt("setup", "intro", 1);
  Settings.ShowFps = config.ReadInt("setup", "showfps", 0);
  Settings.VolSfx = config.ReadFloat("setup", "vol_sfx", 1.0f);
  Settings.VolMusic = config.ReadFloat("setup", "vol_music", 1.0f);
  Settings.Language = config.ReadString("setup", "lang", "pl");

  const IniFile global(DataPath("lvl\\global.mgi"));
  for (int n = 0; n < kWorldMapSpotCount; ++n) {
    // For n = 3 the keys read are l3_x, l3_y and l3_pic; numbering starts at l0.
    const std::string key = "l" + std::to_string(n);
    World.MapSpots[n].X = global.ReadFloat("levelinfo", key + "_x", 0.0f);
    World.MapSpots[n].Y = global.ReadFloat("levelinfo", key + "_y", 0.0f);
    World.MapSpots[n].Pic = global.ReadString("levelinfo", key + "_pic", "");
  }
}

// Creates the engine objects without opening a device; EngineInit does that and also makes the
// sound system. The raw pointers are owned globally until ShutDown deletes them.
void GameApp::EngineCreate() {
  Engine = new tv::TVEngine(AppOptions.Headless ? tv::BackendKind::Headless : tv::BackendKind::GL);
  Engine->SetWindowTitle("Brumblewick");
  InputEngine = new tv::TVInputEngine();
  Globals = new tv::TVGlobals();
  Scene = new tv::TVScene();
  TexFactory = new tv::TVTextureFactory();
  TexFactory2 = new tv::TVTextureFactory();
  Screen2D = new tv::TVScreen2DImmediate();
  Screen2DText = new tv::TVScreen2DText();
  MatFactory = new tv::TVMaterialFactory();
  Pictures.List.clear();
  Systems.Splash = new SplashScreen();
}

// Applies paths, log and command-line options first, then opens the device, and after that derives
// the view values from the size the device reports. Throws when no device can be opened.
void GameApp::EngineInit() {
  // The SDL window appears with the device; there is no separate window to show first.
  Engine->SetBaseDirectory(Paths.DataDir);
  Engine->SetLogFile(Paths.LogFile);
  Engine->EnableLogFile(true);
  Engine->ShowEngineFps(Settings.ShowFps == 1);
  if (AppOptions.FixedFrameMs > 0.0f) Engine->SetFixedFrameMs(AppOptions.FixedFrameMs);
  if (!AppOptions.InputFile.empty()) Engine->LoadInputScript(AppOptions.InputFile);
  if (!AppOptions.ScreenshotFile.empty())
    Engine->RequestScreenshot(AppOptions.ScreenshotFile, AppOptions.ScreenshotFrame);

  // A full_screen value other than 1 (and --window) means a window.
  if (Settings.FullScreen == 1 && !AppOptions.ForceWindow) {
    if (!Engine->InitFullscreen(Settings.ResX, Settings.ResY, Settings.Gamma))
      throw std::runtime_error(kNoDeviceMessage);
    View.WindowCentreX = 0;
    View.WindowCentreY = 0;
  } else {
    if (!Engine->InitWindowed(Settings.ResX, Settings.ResY))
      throw std::runtime_error(kNoDeviceMessage);
    Engine->GetWindowCentre(View.WindowCentreX, View.WindowCentreY);
  }

  // The device may not give the size asked for, so its own answer is used; a zero or negative one
  // falls back to the configured size because the ratio and the scales below divide by it.
  Engine->GetViewportSize(View.Width, View.Height);
  if (View.Width <= 0 || View.Height <= 0) {
    View.Width = Settings.ResX;
    View.Height = Settings.ResY;
  }
  ApplyAspect(View.Width, View.Height);
  Scene->SetViewFrustum(View.FieldOfView, kFarPlane);
  WriteLog("_xs :" + std::to_string(View.Width));
  WriteLog("_ys :" + std::to_string(View.Height));
  // Factors from screen pixels to a 1280 x 1024 reference: at 800 x 600 they are 1.6 and about
  // 1.707.
  View.RefScaleX = 1280.0f / static_cast<float>(View.Width);
  View.RefScaleY = 1024.0f / static_cast<float>(View.Height);

  // Every font draws in the engine's monospace console face.
  Screen2DText->CreateFont("f_console");
  LoadFonts();
  Systems.Sound = new SoundSystem();
  InitPlayerAnimations();
  ApplyDetail(Settings.GfxDetail);
}

// Converts the byte rows with Globals, so it must run after EngineCreate. The first row is the
// same opaque red as kProfileDefaultColour. When kPlayerColourCount grows, add a row too, or the
// new entry is filled with zeros.
void GameApp::BuildPlayerColours() {
  static constexpr int kBytes[kPlayerColourCount][4] = {
      {255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},
      {255, 250, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255},
  };
  for (int i = 0; i < kPlayerColourCount; ++i)
    Profiles.Colours[i] =
        Globals->MakeColor255(kBytes[i][0], kBytes[i][1], kBytes[i][2], kBytes[i][3]);
}

// Takes things down with the engine last, as it was created first. Deleting a null pointer does
// nothing, and resetting the pointers afterwards leaves no dangling ones behind.
void GameApp::ShutDown() {
  // Comes first because a sequence spread across frames, such as PlayStory, still uses the sound
  // system when it resumes.
  DropStepUnderWay();
  // The profile names are a plain array: nothing to free.
  delete Systems.Sound;
  Systems.Sound = nullptr;
  Pictures.List.clear();
  FreeFonts();
  delete Systems.Splash;
  Systems.Splash = nullptr;
  delete MatFactory;
  MatFactory = nullptr;
  delete Screen2D;
  Screen2D = nullptr;
  delete Screen2DText;
  Screen2DText = nullptr;
  delete TexFactory2;
  TexFactory2 = nullptr;
  // Unlike delete, a member call needs a real object, hence the test.
  if (TexFactory) TexFactory->DeleteAllTextures();
  delete TexFactory;
  TexFactory = nullptr;
  delete Scene;
  Scene = nullptr;
  delete Globals;
  Globals = nullptr;
  delete InputEngine;
  InputEngine = nullptr;
  delete Engine;
  Engine = nullptr;
}

} // namespace game
