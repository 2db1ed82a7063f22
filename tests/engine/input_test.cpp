// Keyboard state and buffer, the mouse, and scripted input delivered frame by frame.
#include "engine_fixture.h"

using namespace enginetest;

namespace {

std::vector<std::pair<int, int>> TakeEvents(tv::TVInputEngine& input) {
  tv::TVKeyEvent buf[16];
  const int n = input.GetKeyBuffer(buf, 16);
  std::vector<std::pair<int, int>> out; // code, +1 pressed or -1 released
  for (int i = 0; i < n; ++i)
    out.push_back({buf[i].Code, buf[i].Pressed ? 1 : -1});
  return out;
}

using Events = std::vector<std::pair<int, int>>;

} // namespace

// A press and its release between two frames read as held for the next frame, and the release
// comes once that frame is shown: a quick tap is never lost.
TEST_F(EngineTest, ATapBetweenFramesReadsAsHeldForOneFrame) {
  RecordingBackend& rec = Record();
  rec.PendingKeys = {{tv::key::D, true}, {tv::key::D, false}, {tv::key::Space, true}};
  engine->PumpEvents();
  EXPECT_EQ(TakeEvents(input), (Events{{tv::key::D, 1}, {tv::key::Space, 1}}));
  EXPECT_TRUE(input.IsKeyPressed(tv::key::D));
  EXPECT_TRUE(input.IsKeyPressed(tv::key::Space));
  engine->PumpEvents(); // polled again within the frame: still held
  EXPECT_TRUE(input.IsKeyPressed(tv::key::D));
  engine->BeginFrame();
  engine->EndFrame();
  EXPECT_FALSE(input.IsKeyPressed(tv::key::D));
  EXPECT_TRUE(input.IsKeyPressed(tv::key::Space));
  EXPECT_EQ(TakeEvents(input), (Events{{tv::key::D, -1}}));

  // A key held from an earlier frame, released and pressed again within one, stays held (its
  // two events as they came); a tap tapped twice within one frame is one press.
  rec.PendingKeys = {{tv::key::Space, false}, {tv::key::Space, true}, {tv::key::W, true},
                     {tv::key::W, false},     {tv::key::W, true},     {tv::key::W, false}};
  engine->PumpEvents();
  EXPECT_EQ(TakeEvents(input),
            (Events{{tv::key::Space, -1}, {tv::key::Space, 1}, {tv::key::W, 1}}));
  engine->BeginFrame();
  engine->EndFrame();
  EXPECT_TRUE(input.IsKeyPressed(tv::key::Space));
  EXPECT_FALSE(input.IsKeyPressed(tv::key::W));
  EXPECT_EQ(TakeEvents(input), (Events{{tv::key::W, -1}}));
}

// Alt+Enter tapped across a frame's edge: Alt went down in one frame, Enter went down and up and
// Alt up in the next. That frame still reads Alt held with Enter, the chord.
TEST_F(EngineTest, AModifierHeldWhenAKeyWentDownStaysForThatFrame) {
  RecordingBackend& rec = Record();
  rec.PendingKeys = {{tv::key::LeftAlt, true}};
  engine->PumpEvents();
  engine->BeginFrame();
  engine->EndFrame();
  rec.PendingKeys = {{tv::key::Return, true}, {tv::key::Return, false}, {tv::key::LeftAlt, false}};
  engine->PumpEvents();
  EXPECT_TRUE(input.IsKeyPressed(tv::key::LeftAlt));
  EXPECT_TRUE(input.IsKeyPressed(tv::key::Return));
  engine->BeginFrame();
  engine->EndFrame();
  EXPECT_FALSE(input.IsKeyPressed(tv::key::LeftAlt));
  EXPECT_FALSE(input.IsKeyPressed(tv::key::Return));
  // A modifier let go in a frame where nothing went down with it is let go at once.
  rec.PendingKeys = {{tv::key::LeftShift, true}};
  engine->PumpEvents();
  engine->BeginFrame();
  engine->EndFrame();
  rec.PendingKeys = {{tv::key::LeftShift, false}};
  engine->PumpEvents();
  EXPECT_FALSE(input.IsKeyPressed(tv::key::LeftShift));
}

// The mouse's buttons keep a click the same way, from the platform and from a script.
TEST_F(EngineTest, AClickBetweenFramesReadsAsHeldForOneFrame) {
  WriteText("in.txt", "1 button1 down\n1 button1 up\n1 key down ESC\n1 key up ESC\n");
  ASSERT_TRUE(engine->LoadInputScript(Path("in.txt")));
  engine->BeginFrame();
  engine->EndFrame(); // frame 1's events are in
  int x, y;
  bool b1, b2, b3;
  input.GetMouseState(x, y, b1, b2, b3);
  EXPECT_TRUE(b1);
  EXPECT_TRUE(input.IsKeyPressed(tv::key::Escape));
  engine->BeginFrame();
  engine->EndFrame();
  input.GetMouseState(x, y, b1, b2, b3);
  EXPECT_FALSE(b1);
  EXPECT_FALSE(input.IsKeyPressed(tv::key::Escape));
}

TEST_F(EngineTest, KeyBufferHandsOutWhatFitsAndKeepsTheRest) {
  RecordingBackend& rec = Record();
  // Auto-repeat of a held key makes no second event; odd codes are ignored.
  rec.PendingKeys = {
      {tv::key::W, true}, {tv::key::W, true}, {0, true}, {999, true}, {tv::key::A, true}};
  engine->PumpEvents();
  engine->BeginFrame();
  engine->EndFrame();
  rec.PendingKeys = {{tv::key::W, false}};
  engine->PumpEvents();
  tv::TVKeyEvent buf[2];
  ASSERT_EQ(input.GetKeyBuffer(buf, 2), 2);
  EXPECT_EQ(buf[1].Code, tv::key::A);
  ASSERT_EQ(input.GetKeyBuffer(buf, 2), 1);
  EXPECT_EQ(buf[0].Code, tv::key::W);
  EXPECT_EQ(buf[0].Released, 1);
  EXPECT_EQ(input.GetKeyBuffer(nullptr, 2), 0);
  EXPECT_FALSE(input.IsKeyPressed(-1));
  EXPECT_FALSE(input.IsKeyPressed(100000));
}

TEST_F(EngineTest, ScriptDeliversEachFrameBeforeItBegins) {
  WriteText("in.txt", "# walk right, then jump\n"
                      "0 key down D\n"
                      "0 mouse 100 50\n"
                      "2 key down 57   # space by its number\n"
                      "2 button1 down\n"
                      "3 key up D\n"
                      "3 mouse 90 70\n"
                      "3 jump now\n"
                      "x key down W\n");
  RecordingBackend& rec = Record();
  ASSERT_TRUE(engine->LoadInputScript(Path("in.txt")));
  rec.PendingKeys = {{tv::key::Escape, true}}; // real input is ignored while a script runs
  tv::TVKeyEvent buf[8];
  int x, y, dx, dy;
  bool b1, b2, b3;

  engine->PumpEvents(); // between frames, before frame 0
  EXPECT_TRUE(input.IsKeyPressed(tv::key::D));
  EXPECT_FALSE(input.IsKeyPressed(tv::key::Escape));
  input.GetMouseState(x, y, b1, b2, b3);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 50);
  EXPECT_EQ(input.GetKeyBuffer(buf, 8), 1);
  input.GetMouseStateEx(dx, dy, b1, b2, b3);

  for (int frame = 0; frame < 2; ++frame) {
    engine->BeginFrame();
    EXPECT_FALSE(input.IsKeyPressed(tv::key::Space)) << frame;
    engine->EndFrame(); // after frame 1 ends, frame 2's events are in
  }
  EXPECT_TRUE(input.IsKeyPressed(tv::key::Space));
  input.GetMouseState(x, y, b1, b2, b3);
  EXPECT_TRUE(b1);

  engine->BeginFrame();
  engine->EndFrame();
  EXPECT_FALSE(input.IsKeyPressed(tv::key::D));
  input.GetMouseStateEx(dx, dy, b1, b2, b3);
  EXPECT_EQ(dx, -10);
  EXPECT_EQ(dy, 20);
  input.GetMouseStateEx(dx, dy, b1, b2, b3);
  EXPECT_EQ(dx, 0); // movement is since the last read
  ASSERT_EQ(input.GetKeyBuffer(buf, 8), 2);
  EXPECT_EQ(buf[0].Code, 57);
  EXPECT_EQ(buf[1].Released, 1);

  std::string log = LogText();
  EXPECT_NE(log.find("line 8"), std::string::npos);
  EXPECT_NE(log.find("line 9"), std::string::npos);
  EXPECT_EQ(log.find("line 4"), std::string::npos);
}

TEST_F(EngineTest, MissingScriptIsLoggedAndCursorPinGoesToTheBackend) {
  RecordingBackend& rec = Record();
  EXPECT_FALSE(engine->LoadInputScript(Path("none.txt")));
  EXPECT_NE(LogText().find("none.txt"), std::string::npos);
  input.SetCursorPos(640, 512);
  ASSERT_EQ(rec.Warps.size(), 1u);
  EXPECT_EQ(rec.Warps[0], std::make_pair(640, 512));
}
