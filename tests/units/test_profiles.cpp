// Profiles: the record on disk, the name list, the new-game path, and saves that survive a
// crash, a damaged file or a missing directory.
#include "app/profiles.h"

#include "fixture.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

// The game replaces a save by renaming a finished temporary file over it. This test binary
// stands in for the C library's rename so that a test can end the process right there, as a
// crash or power cut would.
namespace {
// Set only in the statement that EXPECT_EXIT runs in a child process, so the parent's copy stays
// false and its own later saves rename as usual.
bool CrashAtRename = false;
// Differs from the 0 of a normal exit and the usual 1 of a failure, so the test can tell the
// staged crash from the process ending some other way.
constexpr int kCrashExitCode = 42;
} // namespace

// C linkage lets this definition take the place of the library's symbol. It forwards through
// renameat with the current directory on both sides, because calling rename here would recurse.
// _exit skips exit handlers and stdio flushing, so only what had already reached the file
// survives, as in a real crash.
extern "C" int rename(const char* from, const char* to) {
  if (CrashAtRename) _exit(kCrashExitCode);
  return renameat(AT_FDCWD, from, AT_FDCWD, to);
}

namespace game {
namespace {

using unitstest::EngineTest;

const char* const kProfileFile = "profiles/profile0/profile.mgf";
const char* const kListFile = "profiles/list.mgf";

// Copies through memcpy because the offset into the string need not be aligned for an int32_t.
// There is no bounds check: offset + 4 must not pass the end of bytes.
int32_t Int32At(const std::string& bytes, size_t offset) {
  int32_t v = 0;
  std::memcpy(&v, bytes.data() + offset, 4);
  return v;
}

// Profiles is a global that outlives each test, so every test starts from a default record. The
// names are cleared to empty rather than to "-", so a "-" seen later must have been put there by
// the code under test.
class ProfilesTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    game::Profiles.Active = ProfileRecord{};
    for (std::string& n : game::Profiles.Names)
      n.clear();
  }
};

// Pins the file layout: four-byte fields at 0 to 16, the single byte Created at 20, Level and
// Score at 24 and 28, the single byte Lives at 32, then two more four-byte fields, 44 bytes in
// all. Bytes 21 to 23 and 33 to 35 are padding and are not checked. Lives is 250 because a signed
// byte could not hold it.
TEST_F(ProfilesTest, RecordLandsOnDiskAtItsOffsets) {
  game::Profiles.Active.Head = 5;
  game::Profiles.Active.Arms = 3;
  game::Profiles.Active.Torso = 3;
  game::Profiles.Active.Legs = 2;
  game::Profiles.Active.Colour = 0xFFFFFA00;
  game::Profiles.Active.Created = 1;
  game::Profiles.Active.Level = 2;
  game::Profiles.Active.Score = 123456;
  game::Profiles.Active.Lives = 250;
  game::Profiles.Active.Difficulty = 3;
  game::Profiles.Active.LevelsDone = 7;
  ASSERT_TRUE(SaveProfile(0)); // creates profiles/profile0 on the way

  const std::string bytes = Dir->Read(kProfileFile);
  // Has to be an ASSERT: the reads below go up to byte 43 and would run past a shorter string.
  ASSERT_EQ(bytes.size(), 44u);
  EXPECT_EQ(Int32At(bytes, 0), 5);
  EXPECT_EQ(Int32At(bytes, 4), 3);
  EXPECT_EQ(Int32At(bytes, 8), 3);
  EXPECT_EQ(Int32At(bytes, 12), 2);
  EXPECT_EQ(static_cast<uint32_t>(Int32At(bytes, 16)), 0xFFFFFA00u);
  EXPECT_EQ(static_cast<uint8_t>(bytes[20]), 1);
  EXPECT_EQ(Int32At(bytes, 24), 2);
  EXPECT_EQ(Int32At(bytes, 28), 123456);
  EXPECT_EQ(static_cast<uint8_t>(bytes[32]), 250);
  EXPECT_EQ(Int32At(bytes, 36), 3);
  EXPECT_EQ(Int32At(bytes, 40), 7);
  // The rename consumed the temporary file, so a finished save leaves only the record itself.
  EXPECT_FALSE(Dir->Exists("profiles/profile0/profile.mgf.tmp"));

  // Wipes the record in memory, so the values checked next can only have come from the file.
  game::Profiles.Active = ProfileRecord{};
  LoadProfile(0);
  EXPECT_EQ(game::Profiles.Active.Score, 123456);
  EXPECT_EQ(game::Profiles.Active.Lives, 250);
  EXPECT_EQ(game::Profiles.Active.LevelsDone, 7);
  EXPECT_EQ(game::Profiles.Active.Colour, 0xFFFFFA00u);
}

// The score of 99 set beforehand shows that a load without a file overwrites what was in memory
// instead of leaving it. Loading must not create the folder either.
TEST_F(ProfilesTest, MissingFileGivesDefaultsAndWritesNothing) {
  game::Profiles.Active.Score = 99;
  LoadProfile(0);
  EXPECT_EQ(game::Profiles.Active.Head, 0);
  EXPECT_EQ(game::Profiles.Active.Legs, 0);
  EXPECT_EQ(game::Profiles.Active.Level, 0);
  EXPECT_EQ(game::Profiles.Active.Score, 0);
  EXPECT_EQ(game::Profiles.Active.Lives, 5);
  EXPECT_EQ(game::Profiles.Active.Difficulty, 1);
  EXPECT_EQ(game::Profiles.Active.LevelsDone, 0);
  EXPECT_EQ(game::Profiles.Active.Created, 0);
  EXPECT_EQ(game::Profiles.Active.Colour, 0xFFFF0000u); // the first player colour, opaque red
  EXPECT_FALSE(Dir->Exists("profiles"));
}

// Each case is loaded, compared, saved and compared again. Missing names and an empty list fill up
// with "-", lines past the fourth are dropped, and a save writes four CRLF lines whatever came in:
// "x\ny\n" goes back as "x\r\ny\r\n-\r\n-\r\n".
TEST_F(ProfilesTest, NameLists) {
  struct Case {
    const char* Name;
    std::string File;
    // The expected result of LoadProfileList. It is false for an empty file too, although that
    // file exists.
    bool HadLines;
    std::string Names[4];
  };
  const Case cases[] = {
      {"two lines", "Ala\r\nOla\r\n", true, {"Ala", "Ola", "-", "-"}},
      {"six lines", "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n", true, {"a", "b", "c", "d"}},
      {"empty", "", false, {"-", "-", "-", "-"}},
      {"no last line end", "Kasia\r\n-\r\nZbyszek", true, {"Kasia", "-", "Zbyszek", "-"}},
      {"bare LF", "x\ny\n", true, {"x", "y", "-", "-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Dir->Write(kListFile, c.File);
    EXPECT_EQ(LoadProfileList(), c.HadLines);
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(game::Profiles.Names[k], c.Names[k]);
    ASSERT_TRUE(SaveProfileList());
    EXPECT_EQ(Dir->Read(kListFile), c.Names[0] + "\r\n" + c.Names[1] + "\r\n" + c.Names[2] +
                                        "\r\n" + c.Names[3] + "\r\n");
  }
}

// A failed load only fills the names in memory. The list reaches the disk with the next
// SaveProfile, which here writes it beside the record.
TEST_F(ProfilesTest, MissingListIsWrittenFreshAtTheNextSave) {
  EXPECT_FALSE(LoadProfileList());
  for (const std::string& n : game::Profiles.Names)
    EXPECT_EQ(n, "-");
  EXPECT_NE(Log().find("profile list missing or unreadable"), std::string::npos);
  EXPECT_FALSE(Dir->Exists(kListFile));

  LoadProfile(0);
  ASSERT_TRUE(SaveProfile(0));
  EXPECT_EQ(Dir->Read(kListFile), "-\r\n-\r\n-\r\n-\r\n");
}

TEST_F(ProfilesTest, UnreadableListIsKeptAsideAndWrittenFresh) {
  // Writing a file below list.mgf makes that path a directory, which cannot be read as a list. It
  // is moved aside whole, so the file inside turns up under the .damaged name.
  Dir->Write("profiles/list.mgf/x", "a folder where the list should be");
  EXPECT_FALSE(LoadProfileList());
  for (const std::string& n : game::Profiles.Names)
    EXPECT_EQ(n, "-");
  EXPECT_EQ(Dir->Read("profiles/list.mgf.damaged/x"), "a folder where the list should be");
  ASSERT_TRUE(SaveProfile(0));
  EXPECT_EQ(Dir->Read(kListFile), "-\r\n-\r\n-\r\n-\r\n");
}

TEST_F(ProfilesTest, NewGameDeletesTheProgressUntilTheNextSave) {
  Dir->Write(kListFile, "Ala\r\n");
  LoadProfileList();
  game::Profiles.Active.Level = 2;
  game::Profiles.Active.Score = 500;
  ASSERT_TRUE(SaveProfile(0));

  // The main menu's new-game confirmation.
  game::Profiles.Names[0] = "Ola";
  ASSERT_TRUE(SaveProfileList());
  // The delete must come before the load: LoadProfile then finds no file and falls back to the
  // defaults, where otherwise it would bring back level 2 and score 500.
  DeleteProfile(0);
  LoadProfile(0);

  EXPECT_FALSE(Dir->Exists(kProfileFile));
  EXPECT_EQ(game::Profiles.Active.Level, 0);
  EXPECT_EQ(game::Profiles.Active.Score, 0);
  EXPECT_EQ(game::Profiles.Active.Lives, 5);
  EXPECT_NE(Log().find(Dir->Path() + kProfileFile), std::string::npos);
  EXPECT_EQ(Dir->Read(kListFile), "Ola\r\n-\r\n-\r\n-\r\n");

  DeleteProfile(0); // deleting a missing file is no error
  EXPECT_FALSE(Dir->Exists(kProfileFile));
}

TEST_F(ProfilesTest, CrashBetweenWriteAndRenameKeepsTheOldSave) {
  game::Profiles.Active.Score = 111;
  ASSERT_TRUE(SaveProfile(0));
  const std::string before = Dir->Read(kProfileFile);

  game::Profiles.Active.Score = 222;
  // The child dies inside the rename, but it works in the same directory on disk, so the parent
  // finds its leftover temporary file. Nothing the child changed in memory comes back.
  EXPECT_EXIT(
      {
        CrashAtRename = true;
        SaveProfile(0);
      },
      ::testing::ExitedWithCode(kCrashExitCode), "");

  EXPECT_EQ(Dir->Read(kProfileFile), before);
  // The new record had been written in full beside it before the crash.
  const std::string pending = Dir->Read("profiles/profile0/profile.mgf.tmp");
  ASSERT_EQ(pending.size(), 44u);
  EXPECT_EQ(Int32At(pending, 28), 222);

  // A load ignores the leftover temporary file, so the score is the old 111 and not the pending
  // 222.
  LoadProfile(0);
  EXPECT_EQ(game::Profiles.Active.Score, 111);
  game::Profiles.Active.Score = 333; // the next save goes through over the leftover
  ASSERT_TRUE(SaveProfile(0));
  EXPECT_EQ(Int32At(Dir->Read(kProfileFile), 28), 333);
  EXPECT_FALSE(Dir->Exists("profiles/profile0/profile.mgf.tmp"));
}

TEST_F(ProfilesTest, ShortProfileIsKeptAsideAndTheDefaultsUsed) {
  // Twenty bytes is less than the 44 of a record. The filler is not zero, so a Head of 0 below
  // proves that no part of the short file was taken.
  const std::string shortFile(20, '\x07');
  Dir->Write(kProfileFile, shortFile);
  LoadProfile(0);
  EXPECT_EQ(game::Profiles.Active.Lives, 5);
  EXPECT_EQ(game::Profiles.Active.Head, 0);
  EXPECT_FALSE(Dir->Exists(kProfileFile));
  EXPECT_EQ(Dir->Read("profiles/profile0/profile.mgf.damaged"), shortFile);
  EXPECT_NE(Log().find("profile file damaged or unreadable (20 bytes)"), std::string::npos);

  // A second damaged file does not replace the first one kept.
  Dir->Write(kProfileFile, "x");
  LoadProfile(0);
  EXPECT_EQ(Dir->Read("profiles/profile0/profile.mgf.damaged"), shortFile);
  EXPECT_EQ(Dir->Read("profiles/profile0/profile.mgf.damaged1"), "x");

  ASSERT_TRUE(SaveProfile(0));
  EXPECT_EQ(Dir->Read(kProfileFile).size(), 44u);
}

// Six bytes beyond the 44 of a record are ignored. Zero lives stay zero, since the default of 5 is
// for a missing or short file and not for an odd value.
TEST_F(ProfilesTest, LongerFileReadsItsFirstRecord) {
  std::string bytes(50, '\0');
  const int32_t score = 777;
  std::memcpy(&bytes[28], &score, 4);
  Dir->Write(kProfileFile, bytes);
  LoadProfile(0);
  EXPECT_EQ(game::Profiles.Active.Score, 777);
  EXPECT_EQ(game::Profiles.Active.Lives, 0); // values are taken as they are
}

TEST_F(ProfilesTest, SaveThatCannotReachTheDiskFailsCleanly) {
  // A plain file in the folder's place makes creating the directory fail whatever rights the test
  // runs with, which a read-only folder would not do for root.
  Dir->Write("profiles", "a file where the folder should be");
  game::Profiles.Active.Score = 5;
  EXPECT_FALSE(SaveProfile(0));
  EXPECT_FALSE(SaveProfileList());
  EXPECT_EQ(Dir->Read("profiles"), "a file where the folder should be");
  EXPECT_NE(Log().find("cannot create"), std::string::npos);
}

} // namespace
} // namespace game
