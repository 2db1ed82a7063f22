// The shipped sound list and files: every sound the game asks for loads from the built data,
// the music loaded on demand is there but not in the list, and the list leaves room for it;
// the ambient loops a level can name are in the list, since a level only fades its ambient in.
#include "app/paths.h"
#include "sound_fixture.h"

namespace {

class ShippedSounds : public soundtest::SoundFixture {
protected:
  void SetUp() override {
    SoundFixture::SetUp();
    UseDriver("null");
    ASSERT_TRUE(HaveOpenAL())
        << "libopenal.so.1 cannot be loaded: scripts/deps.sh installs libopenal1";
    game::Paths.DataDir = std::string(BW_BIN_DIR) + "/";
  }
};

TEST_F(ShippedSounds, EveryNameTheGameAsksForLoads) {
  Start();
  ASSERT_FALSE(sound_->Silent());
  // Footsteps for each surface kind: 0 landscape, 1 stone, 2 snow, 3 wood, 4 ice, 10 springboard.
  std::vector<std::string> listed = {"music_menu", "menu_ontop",  "menu_enter",  "music_levelinfo",
                                     "intro",      "jump",        "jump_high",   "hurt",
                                     "dead",       "ai_hit",      "empty",       "shoot",
                                     "kill",       "pickup",      "pickup_ammo", "gift",
                                     "popup",      "end_mission", "game_over",   "ctf_mode",
                                     "amb_woods",  "amb_falls",   "amb_summit"};
  for (int kind : {0, 1, 2, 3, 4, 10})
    for (const char* foot : {"fs1_", "fs2_"})
      listed.push_back(foot + std::to_string(kind));
  for (const std::string& name : listed)
    EXPECT_NE(sound_->FindSound(name), -1) << name;
  EXPECT_FALSE(LoggedStart("brak pliku sfx\\"));

  // Loops are marked so in the list; the one-shots are not.
  for (const char* loop : {"music_menu", "music_levelinfo", "intro"})
    EXPECT_EQ(sound_->Buffers[sound_->FindSound(loop)]->Loop, 1) << loop;
  EXPECT_EQ(sound_->Buffers[sound_->FindSound("end_mission")]->Loop, 0);
  // At least one effect takes the 8-bit path.
  EXPECT_EQ(sound_->Buffers[sound_->FindSound("empty")]->Format, tv::SampleFormat::Mono8);

  // Loaded on demand, as the levels and the story splashes do; never from the list.
  EXPECT_LE(sound_->SoundCount, game::SoundSystem::kMaxSounds - 4);
  for (const char* name : {"music_level0", "music_level1", "music_level2", "music_level3",
                           "music_level4", "music_level5", "splash_music"}) {
    EXPECT_EQ(sound_->FindSound(name), -1) << name << " is in the list";
    const int before = sound_->SoundCount;
    sound_->LoadSound(name, true, 1.0f, 1.0f, true);
    ASSERT_EQ(sound_->SoundCount, before + 1) << name;
    sound_->FadeInSound(name, 0.5f);
    EXPECT_EQ(SourceState(sound_->SoundCount), tv::SourceState::Playing) << name;
    EXPECT_EQ(sound_->Buffers[sound_->SoundCount]->Format, tv::SampleFormat::Mono16);
    EXPECT_EQ(sound_->Buffers[sound_->SoundCount]->Freq, 22050);
  }
  for (const char* name : {"splash_music", "music_level5", "music_level4", "music_level3",
                           "music_level2", "music_level1", "music_level0"})
    sound_->UnLoadSound(name);
  EXPECT_EQ(sound_->SoundCount, static_cast<int>(listed.size()));
}

// A level's "ambient" line makes the game fade that sound in as the level starts, without
// loading it: the sound plays only if the list loaded it, and goes on only if it loops.
TEST_F(ShippedSounds, AnAmbientALevelNamesFadesInAndLoops) {
  Start();
  ASSERT_FALSE(sound_->Silent());
  for (const char* name : {"amb_woods", "amb_falls", "amb_summit"}) {
    const int n = sound_->FindSound(name);
    ASSERT_NE(n, -1) << name << " is not in the list";
    EXPECT_EQ(sound_->Buffers[n]->Loop, 1) << name;
    sound_->FadeInSound(name, 1.0f);
    EXPECT_EQ(SourceState(n), tv::SourceState::Playing) << name;
  }
}

} // namespace
