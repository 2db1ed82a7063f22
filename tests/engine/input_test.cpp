// Keyboard state and buffer, the mouse, and scripted input delivered frame by frame.
#include "engine_fixture.h"

using namespace enginetest;

TEST_F(EngineTest, PressAndReleaseInOneBatchAreTwoEventsInOrder) {
  RecordingBackend& rec = Record();
  rec.PendingKeys = {{tv::key::D, true}, {tv::key::D, false}, {tv::key::Space, true}};
  engine->PumpEvents();
  tv::TVKeyEvent buf[4];
  ASSERT_EQ(input.GetKeyBuffer(buf, 4), 3);
  EXPECT_EQ(buf[0].Code, tv::key::D);
  EXPECT_EQ(buf[0].Pressed, 1);
  EXPECT_EQ(buf[0].Released, 0);
  EXPECT_EQ(buf[1].Code, tv::key::D);
  EXPECT_EQ(buf[1].Pressed, 0);
  EXPECT_EQ(buf[1].Released, 1);
  EXPECT_EQ(buf[2].Code, tv::key::Space);
  EXPECT_FALSE(input.IsKeyPressed(tv::key::D));
  EXPECT_TRUE(input.IsKeyPressed(tv::key::Space));
  EXPECT_EQ(input.GetKeyBuffer(buf, 4), 0); // taken
}

TEST_F(EngineTest, KeyBufferHandsOutWhatFitsAndKeepsTheRest) {
  RecordingBackend& rec = Record();
  // Auto-repeat of a held key makes no second event; odd codes are ignored.
  rec.PendingKeys = {{tv::key::W, true}, {tv::key::W, true}, {0, true},
                     {999, true},        {tv::key::A, true}, {tv::key::W, false}};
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
