// The layout rule (portable, --data, installed by share/ or by a read-only folder, XDG
// variables), the first-run language from the locale, and the player's first config.ini.
#include <tv/files.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A pretend system: environment variables, existing folders, and folders that can be written.
struct FakeSystem {
  // A name that is absent gives the program nullptr, while a name mapped to "" gives it an empty
  // string. The layout and locale cases rely on that difference.
  std::map<std::string, std::string> Env;
  // Paths are matched as exact strings, trailing slash included. The cases list data folders
  // without one ("/usr/share/brumblewick") and writable program folders with one ("/usr/bin/");
  // the other spelling would count as absent.
  std::set<std::string> Dirs;
  std::set<std::string> WritableDirs;

  // The three callbacks capture this, so the FakeSystem must outlive the query it hands out. Env
  // must also stay unchanged while a returned c_str pointer is in use.
  tv::SystemQuery Query() const {
    tv::SystemQuery q;
    q.GetEnv = [this](const char* name) -> const char* {
      auto it = Env.find(name);
      return it == Env.end() ? nullptr : it->second.c_str();
    };
    q.IsDir = [this](const std::string& p) { return Dirs.count(p) > 0; };
    q.Writable = [this](const std::string& p) { return WritableDirs.count(p) > 0; };
    return q;
  }
};

struct LayoutCase {
  const char* Name;
  const char* ProgramDir;
  const char* DataOption;
  std::map<std::string, std::string> Env;
  // Cases are filled in by position: the first braced set after the environment is the folders
  // that exist, the second those that can be written. Swapping them still compiles.
  std::set<std::string> Dirs, Writable;
  // expected
  const char* Data;
  const char* Config;
  const char* Profiles;
  const char* Log;
  bool Installed;
};

// Expected paths also pin down the slashes: the option "/srv/bw" becomes "/srv/bw/", and
// XDG_DATA_HOME "/data/" gives "/data/brumblewick/profiles/" without a doubled slash.
TEST(FileLayout, TheRuleByCase) {
  const std::map<std::string, std::string> home = {{"HOME", "/home/ola"}};
  const LayoutCase cases[] = {
      {"a writable folder keeps everything beside the program",
       "/games/bw/",
       "",
       home,
       {},
       {"/games/bw/"},
       "/games/bw/",
       "/games/bw/config.ini",
       "/games/bw/profiles/",
       "/games/bw/debug.log",
       false},
      {"data under share/ means installed, even where the folder can be written (root)",
       "/usr/bin/",
       "",
       home,
       {"/usr/share/brumblewick"},
       {"/usr/bin/"},
       "/usr/share/brumblewick/",
       "/home/ola/.config/brumblewick/config.ini",
       "/home/ola/.local/share/brumblewick/profiles/",
       "/home/ola/.local/state/brumblewick/debug.log",
       true},
      {"Debian's package: the program in /usr/games, its data in /usr/share/games",
       "/usr/games/",
       "",
       home,
       {"/usr/share/games/brumblewick"},
       {"/usr/games/"},
       "/usr/share/games/brumblewick/",
       "/home/ola/.config/brumblewick/config.ini",
       "/home/ola/.local/share/brumblewick/profiles/",
       "/home/ola/.local/state/brumblewick/debug.log",
       true},
      {"a folder that cannot be written is installed, its data beside the program",
       "/opt/bw/",
       "",
       home,
       {},
       {},
       "/opt/bw/",
       "/home/ola/.config/brumblewick/config.ini",
       "/home/ola/.local/share/brumblewick/profiles/",
       "/home/ola/.local/state/brumblewick/debug.log",
       true},
      {"XDG variables move the player's files",
       "/usr/local/bin/",
       "",
       {{"HOME", "/home/ola"},
        {"XDG_CONFIG_HOME", "/cfg"},
        {"XDG_DATA_HOME", "/data/"},
        {"XDG_STATE_HOME", "/state"}},
       {"/usr/local/share/brumblewick"},
       {},
       "/usr/local/share/brumblewick/",
       "/cfg/brumblewick/config.ini",
       "/data/brumblewick/profiles/",
       "/state/brumblewick/debug.log",
       true},
      {"relative or empty XDG variables are ignored",
       "/usr/bin/",
       "",
       {{"HOME", "/home/ola"}, {"XDG_CONFIG_HOME", "cfg"}, {"XDG_DATA_HOME", ""}},
       {"/usr/share/brumblewick"},
       {},
       "/usr/share/brumblewick/",
       "/home/ola/.config/brumblewick/config.ini",
       "/home/ola/.local/share/brumblewick/profiles/",
       "/home/ola/.local/state/brumblewick/debug.log",
       true},
      {"--data means everything in that folder, installed or not",
       "/usr/bin/",
       "/srv/bw",
       home,
       {"/usr/share/brumblewick"},
       {},
       "/srv/bw/",
       "/srv/bw/config.ini",
       "/srv/bw/profiles/",
       "/srv/bw/debug.log",
       false},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.Name);
    FakeSystem sys{c.Env, c.Dirs, c.Writable};
    tv::FileLayout got;
    std::string error;
    // A failed lookup ends the whole test, because the paths in got would mean nothing; a wrong
    // path below only marks its own case and the loop goes on.
    ASSERT_TRUE(tv::FindFileLayout(c.ProgramDir, c.DataOption, sys.Query(), got, error)) << error;
    EXPECT_EQ(got.DataDir, c.Data);
    EXPECT_EQ(got.ConfigFile, c.Config);
    EXPECT_EQ(got.ProfilesDir, c.Profiles);
    EXPECT_EQ(got.LogFile, c.Log);
    EXPECT_EQ(got.Installed, c.Installed);
  }
}

// The data under share/ makes this an installed layout, which keeps the player's files under HOME.
// With neither HOME nor XDG variables there is no place for them, so the call must fail and name
// the variable.
TEST(FileLayout, AnInstalledGameWithoutAHomeSaysSo) {
  FakeSystem sys{{}, {"/usr/share/brumblewick"}, {}};
  tv::FileLayout got;
  std::string error;
  EXPECT_FALSE(tv::FindFileLayout("/usr/bin/", "", sys.Query(), got, error));
  EXPECT_NE(error.find("HOME"), std::string::npos) << error;
}

TEST(FileLayout, TheProgramDirectoryIsWhereThisProgramLives) {
  const std::string dir = tv::ProgramDirectory(nullptr);
  // Fatal on purpose: calling back() on an empty string is undefined.
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  // Ties the test to its executable's name; renaming the test program means changing this string
  // too.
  EXPECT_TRUE(fs::exists(dir + "files_tests"));
}

// LC_ALL outranks LC_MESSAGES, which outranks LANG, and the first one that is not empty decides
// alone. With LC_ALL=de_DE.UTF-8 the two pl_PL values below it are never considered, so the answer
// is "eng".
TEST(Locale, PolishLocalesGivePolishAndAnyOtherEnglish) {
  struct Case {
    std::map<std::string, std::string> Env;
    const char* Language;
  };
  const Case cases[] = {
      {{}, "eng"},
      {{{"LANG", "pl_PL.UTF-8"}}, "pl"},
      {{{"LANG", "en_GB.UTF-8"}}, "eng"},
      {{{"LANG", "C"}}, "eng"},
      {{{"LC_MESSAGES", "pl_PL"}, {"LANG", "en_US.UTF-8"}}, "pl"},
      {{{"LC_ALL", "de_DE.UTF-8"}, {"LC_MESSAGES", "pl_PL"}, {"LANG", "pl_PL"}}, "eng"},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "pl"}}, "pl"}, // empty ones are unset
  };
  for (const Case& c : cases) {
    FakeSystem sys{c.Env, {}, {}};
    // Built only to show the failing environment in the message.
    std::string env;
    for (const auto& [k, v] : c.Env)
      env += k + "=" + v + " ";
    EXPECT_EQ(tv::LanguageFromLocale(sys.Query().GetEnv), c.Language) << env;
  }
}

// Gives each test a real folder tree of its own, since these functions work on the disk rather
// than through a SystemQuery.
class PlayerConfig : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id and test name keep tests running in parallel out of each other's folders.
    Root = fs::temp_directory_path() /
           ("bw_files_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Root);
    // Only the shipped side is made. "home" stays missing so that the code under test has to
    // create the player's folders itself.
    fs::create_directories(Root / "share" / "defaults");
    Layout.DataDir = (Root / "share").string() + "/";
    Layout.ConfigFile = (Root / "home" / "config" / "brumblewick" / "config.ini").string();
  }
  void TearDown() override { fs::remove_all(Root); }

  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next call. It makes no folders: the parent must exist already.
  static void Write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
  // A file that cannot be opened reads as an empty string, so a missing file shows up as a text
  // mismatch.
  static std::string Read(const fs::path& p) {
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

  fs::path Root;
  tv::FileLayout Layout;
};

TEST_F(PlayerConfig, TheFirstRunCopiesTheDefaultsInTheLocalesLanguage) {
  Write(Root / "share" / "defaults" / "config.ini",
        "[setup]\nres_x=800\nlang=pl\nintro=1\n[other]\nlang=keep\n");
  std::string error;
  ASSERT_TRUE(tv::CreatePlayerConfig(Layout, "eng", error)) << error;
  // Only lang in [setup] changes; the key of the same name in [other] stays. The comparison is
  // exact, including the two empty lines before [other] that the defaults lack.
  EXPECT_EQ(Read(Layout.ConfigFile),
            "[setup]\nres_x=800\nlang=eng\nintro=1\n\n\n[other]\nlang=keep\n");
  EXPECT_EQ(fs::status(Layout.ConfigFile).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);
  // The folders made on the way are the player's alone.
  for (const fs::path& made : {Root / "home", Root / "home" / "config" / "brumblewick"})
    EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all) << made;

  // From then on config.ini decides: a later run with another locale changes nothing.
  Write(Layout.ConfigFile, "[setup]\nlang=eng\nres_x=1280\n");
  // An existing file counts as success, so true does not mean that something was written.
  ASSERT_TRUE(tv::CreatePlayerConfig(Layout, "pl", error)) << error;
  EXPECT_EQ(Read(Layout.ConfigFile), "[setup]\nlang=eng\nres_x=1280\n");
}

TEST_F(PlayerConfig, WithoutShippedDefaultsOnlyTheLanguageIsWritten) {
  std::string error;
  ASSERT_TRUE(tv::CreatePlayerConfig(Layout, "pl", error)) << error;
  EXPECT_EQ(Read(Layout.ConfigFile), "[setup]\nlang=pl\n");
}

TEST_F(PlayerConfig, AFolderThatCannotBeMadeIsReported) {
  // A plain file named "home" blocks every folder below it, which fails even for root, unlike a
  // permission bit.
  Write(Root / "home", "a file where the folder should be");
  std::string error;
  EXPECT_FALSE(tv::CreatePlayerConfig(Layout, "pl", error));
  // A substring check, so a message naming the deeper "config/brumblewick" folder would pass as
  // well.
  EXPECT_NE(error.find("Cannot create the folder " + (Root / "home" / "config").string()),
            std::string::npos)
      << error;
}

TEST_F(PlayerConfig, CopyIfMissingKeepsAnExistingFile) {
  const fs::path from = Root / "share" / "defaults" / "list.mgf";
  const fs::path to = Root / "home" / "profiles" / "list.mgf";
  // The carriage returns show that the copy keeps the bytes as they are.
  Write(from, "-\r\n-\r\n");
  std::string error;
  ASSERT_TRUE(tv::CopyIfMissing(from, to, error)) << error;
  EXPECT_EQ(Read(to), "-\r\n-\r\n");
  Write(to, "Ola\r\n");
  ASSERT_TRUE(tv::CopyIfMissing(from, to, error)) << error;
  EXPECT_EQ(Read(to), "Ola\r\n");
  // With no target yet, a missing source is an error.
  EXPECT_FALSE(tv::CopyIfMissing(Root / "nothing", Root / "home" / "x", error));
}

} // namespace
