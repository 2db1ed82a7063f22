// The sound system on OpenAL Soft's null backend: the sound list, volumes, playing, fades,
// the source pool, unloading; and the game without a sound device.
#include "app/session.h"
#include "app/settings.h"
#include "sound_fixture.h"

#include <chrono>
#include <thread>

namespace {

using soundtest::Sine;
using soundtest::Wav16;

// Drives the sound system by name on a headless engine and reads back its slots, the sources' own
// state, the list of started sounds and the engine log. A test writes WAVE files and a list, sets
// the volumes and calls Start, which loads the list, so all of these must be ready by then; later
// sounds go through LoadSound. Slots and sources are numbered from 1. Fades move when UpdateSounds
// runs, by Session.FrameTimeMs, which the base set-up leaves at 0. Source states otherwise follow
// real time, even without a device.
class SoundSystem : public soundtest::SoundFixture {
protected:
  void SetUp() override {
    SoundFixture::SetUp();
    // Must precede HaveOpenAL, which loads the library; the driver choice is read at that moment.
    UseDriver("null");
    // A fatal failure in SetUp keeps googletest from running the test body, so no test goes on
    // without the library.
    ASSERT_TRUE(HaveOpenAL())
        << "libopenal.so.1 cannot be loaded: scripts/deps.sh installs libopenal1";
  }
  // A short tone and a looping one in the list; more can be added before Start.
  void StandardSounds() {
    WriteSound("beep", Wav16(Sine(880, 0.05)));
    WriteSound("hum", Wav16(Sine(220, 0.5)));
    // List order gives beep slot 1 and hum slot 2, so the first sound loaded afterwards gets slot
    // 3.
    WriteList({{1, "beep", "0.8"}, {2, "hum", "1.0", 1}});
  }
};

TEST_F(SoundSystem, StartUpLogsAndLoadsTheListInOrder) {
  WriteSound("a", Wav16(Sine(440, 0.05)));
  WriteSound("b", Wav16(Sine(550, 0.05)));
  WriteSound("c", Wav16(Sine(660, 0.05)));
  // Slots are packed: section 5 becomes slot 3 despite the gap, and section 7, whose file is not
  // found, takes none.
  WriteList({{1, "a"}, {2, "b"}, {5, "c"}, {7, ""}});
  Start();
  ASSERT_FALSE(sound_->Silent());
  EXPECT_EQ(sound_->SourceCount, 64);
  EXPECT_EQ(sound_->SoundCount, 3);
  EXPECT_EQ(sound_->FindSound("a"), 1);
  EXPECT_EQ(sound_->FindSound("b"), 2);
  EXPECT_EQ(sound_->FindSound("c"), 3);
  EXPECT_EQ(sound_->FindSound("A"), -1) << "names are compared exactly";

  const std::vector<std::string> expected = {
      "init sound",        "alut init",          "tworze sourca1",       "tworze sourca64",
      "source max64",      "loading sound list", "Loading sound : a",    "Loading sound : b",
      "Loading sound : c", "Loading sound : ",   "brak pliku sfx\\.wav", "sound init done"};
  const auto log = Log();
  auto at = log.begin();
  for (const std::string& line : expected) {
    // Each search starts where the last one ended, so other lines may stand between. Once a line
    // is missing, at stays at the end and every later line fails too; the first failure is the one
    // to read.
    at = std::find(at, log.end(), line);
    EXPECT_NE(at, log.end()) << "missing or out of order: " << line;
  }

  // The destructor writes to the engine's log, so the engine has to outlive the sound system. The
  // order of these lines is not checked.
  sound_.reset();
  for (const char* line : {"soundobj playing0", "kasuje sourca64", "kasuje buffor3",
                           "kasuje soundobj3", "wychodze z aluta"})
    EXPECT_TRUE(Logged(line)) << line;
}

TEST_F(SoundSystem, MissingListShowsTheMessageAndGoesOn) {
  // No list was written, so the table stays empty, and playing an unknown name must do nothing.
  Start();
  EXPECT_EQ(sound_->SoundCount, 0);
  EXPECT_TRUE(Logged("Brumblewick: brak pliku z listą dzwięków"));
  EXPECT_TRUE(Logged("sound init done"));
  sound_->PlaySound("anything", 1.0f);
  EXPECT_FALSE(sound_->IsSoundPlaying("anything"));
}

TEST_F(SoundSystem, VolumeZeroPlaysNothingAndTheOptionsCanRaiseIt) {
  StandardSounds();
  WriteSound("music", Wav16(Sine(330, 0.2)));
  game::Settings.VolSfx = 0.0f;
  Start();
  // Loaded all the same, so that a volume raised in play has something to play.
  const int beep = sound_->FindSound("beep");
  ASSERT_NE(beep, -1);
  sound_->PlaySound("beep", 1.0f);
  EXPECT_TRUE(sound_->TakeStartedSounds().empty());

  // This sound follows VolMusic, still 1.0, so it starts while VolSfx is 0.
  sound_->LoadSound("music", true, 1.0f, 1.0f, true);
  sound_->PlaySound("music", 1.0f);
  EXPECT_TRUE(sound_->IsSoundPlaying("music"));
  const int music = sound_->FindSound("music");
  EXPECT_EQ(SourceState(music), tv::SourceState::Playing);

  game::Settings.VolSfx = 0.5f;
  game::Settings.VolMusic = 0.3f;
  // The gain is worked out anew from the list's 0.8 and the setting, giving 0.4; a product already
  // at zero could not be scaled back up.
  sound_->ApplyVolumes();
  EXPECT_FLOAT_EQ(sound_->Slots[beep].BaseGain, 0.8f * 0.5f);
  EXPECT_FLOAT_EQ(SourceGain(music), 0.3f) << "the music playing takes the new volume at once";
  sound_->PlaySound("beep", 1.0f);
  // Starts are listed in order since the last take. The beep asked for at zero volume is absent.
  EXPECT_EQ(sound_->TakeStartedSounds(), std::vector<std::string>({"music", "beep"}));
}

TEST_F(SoundSystem, VolumeScaleTouchesOnlyTheInstanceStarted) {
  StandardSounds();
  game::Settings.VolSfx = 0.5f;
  Start();
  const int hum = sound_->FindSound("hum");
  EXPECT_FLOAT_EQ(sound_->Slots[hum].BaseGain, 0.5f);
  sound_->PlaySound("hum", 0.5f);
  // Base gain 1.0 * 0.5 is 0.5, and the scale halves it to 0.25 on the source alone. The object
  // keeps 0.5, so a later start is not quieter.
  EXPECT_FLOAT_EQ(SourceGain(hum), 0.25f);
  EXPECT_FLOAT_EQ(sound_->Objects[hum]->Gain, 0.5f);
  EXPECT_EQ(sound_->TakeStartedSounds(), std::vector<std::string>{"hum"});
  EXPECT_TRUE(sound_->TakeStartedSounds().empty());
}

TEST_F(SoundSystem, OneShotReadsPlayingUntilStopped) {
  StandardSounds();
  Start();
  const int beep = sound_->FindSound("beep");
  sound_->PlaySound("beep", 1.0f);
  std::this_thread::sleep_for(std::chrono::milliseconds(400)); // the 50 ms tone ends
  EXPECT_EQ(SourceState(beep), tv::SourceState::Stopped);
  // This answers from the object's flag, not from the source, so it cannot tell a caller that a
  // one-shot has ended.
  EXPECT_TRUE(sound_->IsSoundPlaying("beep"));
  sound_->StopSound("beep");
  EXPECT_FALSE(sound_->IsSoundPlaying("beep"));
}

TEST_F(SoundSystem, StartedTwiceUsesTwoSourcesAndStopsTheSecond) {
  StandardSounds();
  Start();
  const int hum = sound_->FindSound("hum");
  sound_->PlaySound("hum", 1.0f);
  const tv::SoundSource* first = sound_->Objects[hum]->Source;
  sound_->PlaySound("hum", 1.0f);
  const tv::SoundSource* second = sound_->Objects[hum]->Source;
  ASSERT_NE(first, second);
  // The object points at its latest source only. The first one plays on with no object to stop it
  // by name.
  sound_->StopSound("hum");
  EXPECT_EQ(first->State(), tv::SourceState::Playing);
  EXPECT_EQ(second->State(), tv::SourceState::Stopped);
}

TEST_F(SoundSystem, AllSourcesBusy) {
  StandardSounds();
  Start();
  // The hum loops, so no source comes free by itself, and one sound started 64 times fills the
  // pool.
  for (int i = 0; i < sound_->SourceCount; ++i)
    sound_->PlaySound("hum", 1.0f);
  // Drops the hums' entries, so that the empty list below speaks for beep alone.
  sound_->TakeStartedSounds();
  const int beep = sound_->FindSound("beep");
  sound_->PlaySound("beep", 1.0f);
  EXPECT_TRUE(Logged("UWAGA !! BRAK SOURCA dla pliku" + std::to_string(beep)));
  EXPECT_FALSE(sound_->IsSoundPlaying("beep"));
  // A sound that never got a source has a null one here, so SourceState must not be called for
  // this slot yet.
  EXPECT_EQ(sound_->Objects[beep]->Source, nullptr);
  EXPECT_TRUE(sound_->TakeStartedSounds().empty());
  // Stopping everything frees the pool again.
  sound_->StopAllSounds();
  sound_->PlaySound("beep", 1.0f);
  EXPECT_TRUE(sound_->IsSoundPlaying("beep"));
}

// A replay runs far faster than the wall clock OpenAL plays by: there a source is free once the
// game clock has passed the end of its sound, so which sounds start does not depend on the
// machine's speed.
TEST_F(SoundSystem, UnderAFixedFrameStepTheGameClockFreesSources) {
  WriteSound("tone", Wav16(Sine(440, 0.5))); // 500 ms
  WriteSound("hum", Wav16(Sine(220, 0.5)));
  WriteList({{1, "tone"}, {2, "hum", "1.0", 1}});
  // With a fixed step, Delay moves the game clock by the given milliseconds without waiting.
  engine_->SetFixedFrameMs(16);
  Start();
  const int tone = sound_->FindSound("tone");
  sound_->PlaySound("tone", 1.0f);
  // Counting from 1 leaves one source out, the tone's, so that is the only one that can come free.
  for (int i = 1; i < sound_->SourceCount; ++i) // the loops hold the rest of the pool for good
    sound_->PlaySound("hum", 1.0f);
  const tv::SoundSource* first = sound_->Objects[tone]->Source;
  sound_->TakeStartedSounds();

  engine_->Delay(499); // not yet over on the game clock, though no wall time has passed either
  // At 499 of 500 ms the pool is still full: the start is refused and the object keeps the source
  // it had.
  sound_->PlaySound("tone", 1.0f);
  EXPECT_TRUE(sound_->TakeStartedSounds().empty());
  EXPECT_EQ(sound_->Objects[tone]->Source, first);

  engine_->Delay(1); // over on the game clock, still playing by the wall clock
  EXPECT_EQ(SourceState(tone), tv::SourceState::Playing);
  sound_->PlaySound("tone", 1.0f);
  EXPECT_EQ(sound_->TakeStartedSounds(), std::vector<std::string>{"tone"});
  EXPECT_EQ(sound_->Objects[tone]->Source, first) << "its own source, free again";

  // A stopped sound frees its source at once; a fade-out's pause holds it.
  sound_->StopSound("tone");
  sound_->PlaySound("tone", 1.0f);
  // With false the fade ends in a pause, not a stop, so the sound can resume and its source stays
  // taken.
  sound_->FadeOutSound("tone", false);
  // Two seconds at 1.0 gain a second is more than the whole gain, so a single update completes the
  // fade.
  game::Session.FrameTimeMs = 2000;
  sound_->UpdateSounds();
  EXPECT_TRUE(sound_->Objects[tone]->Paused);
  engine_->Delay(10000);
  sound_->TakeStartedSounds();
  // The hum asks here because the paused tone would simply resume on its own source and prove
  // nothing.
  sound_->PlaySound("hum", 1.0f);
  EXPECT_TRUE(sound_->TakeStartedSounds().empty()) << "the paused tone keeps its source";
}

TEST_F(SoundSystem, FadeOutToZeroStopsAndGivesTheGainBack) {
  StandardSounds();
  game::Settings.VolSfx = 0.6f;
  Start();
  const int hum = sound_->FindSound("hum");
  sound_->PlaySound("hum", 1.0f);
  // With true the fade ends in a stop, which also clears the playing flag.
  sound_->FadeOutSound("hum", true);
  EXPECT_TRUE(sound_->IsSoundFadingOut("hum"));
  game::Session.FrameTimeMs = 100; // 0.1 s a frame: 1.0 gain a second means 0.1 a frame
  for (int frame = 0; frame < 3; ++frame)
    sound_->UpdateSounds();
  EXPECT_NEAR(SourceGain(hum), 0.3f, 1e-4);
  EXPECT_TRUE(sound_->IsSoundPlaying("hum"));
  for (int frame = 0; frame < 4; ++frame) // 0.6 s in all, and one frame for rounding
    sound_->UpdateSounds();
  EXPECT_FALSE(sound_->IsSoundFadingOut("hum"));
  EXPECT_FALSE(sound_->IsSoundPlaying("hum"));
  EXPECT_EQ(SourceState(hum), tv::SourceState::Stopped);
  // The gain from before the fade is put back once the source has stopped; without it the next
  // start would be silent.
  EXPECT_FLOAT_EQ(sound_->Objects[hum]->Gain, 0.6f);
}

TEST_F(SoundSystem, FadeInStartsSilentAndReachesTheBaseGain) {
  StandardSounds();
  Start();
  const int hum = sound_->FindSound("hum");
  // The rate is gain per second: 0.5 means 0.05 for each 100 ms frame.
  sound_->FadeInSound("hum", 0.5f);
  EXPECT_EQ(sound_->TakeStartedSounds(), std::vector<std::string>{"hum"});
  EXPECT_EQ(SourceState(hum), tv::SourceState::Playing);
  EXPECT_FLOAT_EQ(SourceGain(hum), 0.0f);
  game::Session.FrameTimeMs = 100;
  for (int frame = 0; frame < 10; ++frame) // 1 s: half way
    sound_->UpdateSounds();
  EXPECT_NEAR(SourceGain(hum), 0.5f, 1e-4);
  // 21 frames in all would add up to 1.05, so the fade must be cut off at the base gain of 1.0.
  for (int frame = 0; frame < 11; ++frame)
    sound_->UpdateSounds();
  EXPECT_FLOAT_EQ(SourceGain(hum), 1.0f);
  EXPECT_FALSE(sound_->Slots[hum].FadingIn);
  // Fading in a sound that plays does not start it again.
  sound_->FadeInSound("hum", 1.0f);
  EXPECT_TRUE(sound_->TakeStartedSounds().empty());
  EXPECT_FLOAT_EQ(SourceGain(hum), 1.0f) << "the new fade shows from the next frame";
}

TEST_F(SoundSystem, StopAllSoundsDuringFades) {
  WriteSound("out", Wav16(Sine(300, 0.5)));
  WriteSound("in", Wav16(Sine(400, 0.5)));
  WriteList({{1, "out", "0.8", 1}, {2, "in", "1.0", 1}});
  WriteSound("high", Wav16(Sine(500, 0.5)));
  Start();
  // Loaded by hand at pitch 2.0, to show below that StopAllSounds leaves the object's pitch at
  // 1.0.
  sound_->LoadSound("high", true, 1.0f, 2.0f, true);
  const int out = sound_->FindSound("out"), in = sound_->FindSound("in"),
            high = sound_->FindSound("high");
  sound_->PlaySound("out", 1.0f);
  sound_->PlaySound("high", 1.0f);
  sound_->FadeOutSound("out", true);
  sound_->FadeInSound("in", 1.0f);
  // One 0.2 s frame takes "out" from 0.8 to 0.6 and brings "in" from 0 to 0.2.
  game::Session.FrameTimeMs = 200;
  sound_->UpdateSounds();
  EXPECT_NEAR(sound_->Objects[out]->Gain, 0.6f, 1e-5);
  EXPECT_NEAR(sound_->Objects[in]->Gain, 0.2f, 1e-5);

  sound_->StopAllSounds();
  EXPECT_FLOAT_EQ(sound_->Objects[out]->Gain, 0.8f) << "the saved gain comes back";
  EXPECT_NEAR(sound_->Objects[in]->Gain, 0.2f, 1e-5) << "a fade-in ends where it stood";
  EXPECT_FALSE(sound_->Slots[out].FadingOut);
  EXPECT_FALSE(sound_->Slots[in].FadingIn);
  EXPECT_FLOAT_EQ(sound_->Objects[high]->Pitch, 1.0f);
  for (int slot : {out, in, high}) {
    EXPECT_FALSE(sound_->Objects[slot]->Playing);
    EXPECT_EQ(SourceState(slot), tv::SourceState::Stopped);
  }
}

TEST_F(SoundSystem, UnloadingTheLastSoundWhilePlaying) {
  StandardSounds();
  Start();
  // Written after Start and not in the list; LoadSound finds the file when it is called.
  WriteSound("music_level0", Wav16(Sine(200, 0.3)));
  sound_->LoadSound("music_level0", true, 1.0f, 1.0f, true);
  const int slot = sound_->FindSound("music_level0");
  ASSERT_EQ(slot, 3);
  sound_->FadeInSound("music_level0", 0.5f);
  const tv::SoundSource* source = sound_->Objects[slot]->Source;
  int k = 1;
  // The search has no bound: it ends because the source in use belongs to the pool, whose entries
  // start at 1.
  while (sound_->Sources[k].get() != source)
    ++k;

  // The pool entry gets a new source, so the pointer taken above must not be followed after this
  // call.
  sound_->UnLoadSound("music_level0");
  EXPECT_EQ(sound_->SoundCount, 2);
  EXPECT_EQ(sound_->FindSound("music_level0"), -1);
  EXPECT_TRUE(Logged("UnLoading sound : music_level0 found on 3"));
  EXPECT_TRUE(Logged("UnLoading sound : music_level0 source on " + std::to_string(k)));
  // 0 marks a source that holds no sound, which works because slots start at 1.
  EXPECT_EQ(sound_->SourceSound[k], 0);
  EXPECT_EQ(sound_->Sources[k]->State(), tv::SourceState::Initial)
      << "a fresh source in the old one's place";

  // The next load takes the slot again and plays.
  sound_->LoadSound("music_level0", true, 1.0f, 1.0f, true);
  EXPECT_EQ(sound_->FindSound("music_level0"), 3);
  sound_->PlaySound("music_level0", 1.0f);
  EXPECT_EQ(SourceState(3), tv::SourceState::Playing);

  // An unknown name is logged and changes nothing; the count stays at 3.
  sound_->UnLoadSound("not loaded");
  EXPECT_TRUE(Logged("UnLoading sound : not loaded"));
  EXPECT_EQ(sound_->SoundCount, 3);
}

TEST_F(SoundSystem, UnloadingAnEarlierSoundKeepsTheOthersReachable) {
  WriteSound("a", Wav16(Sine(300, 0.3)));
  WriteSound("b", Wav16(Sine(400, 0.3)));
  WriteSound("c", Wav16(Sine(500, 0.3)));
  // The volumes differ so that a slot mixed up in the move would show in its base gain.
  WriteList({{1, "a", "1.0", 1}, {2, "b", "0.5", 1}, {3, "c", "0.7", 1}});
  Start();
  sound_->PlaySound("a", 1.0f);
  sound_->PlaySound("c", 1.0f);
  const tv::SoundSource* cSource = sound_->Objects[3]->Source;
  // Later sounds move down one slot: b from 2 to 1, c from 3 to 2. A slot number kept across an
  // unload may therefore name another sound.
  sound_->UnLoadSound("a");
  ASSERT_EQ(sound_->SoundCount, 2);
  EXPECT_EQ(sound_->FindSound("b"), 1);
  EXPECT_EQ(sound_->FindSound("c"), 2);
  EXPECT_FLOAT_EQ(sound_->Slots[2].BaseGain, 0.7f);
  // "c" keeps playing on its source, and the source table follows the move.
  EXPECT_EQ(sound_->Objects[2]->Source, cSource);
  EXPECT_EQ(SourceState(2), tv::SourceState::Playing);
  int k = 1;
  while (sound_->Sources[k].get() != cSource)
    ++k;
  // The entry changes from 3 to 2 with the move; left alone, it would name a slot no longer in
  // use.
  EXPECT_EQ(sound_->SourceSound[k], 2);
  sound_->StopSound("c");
  EXPECT_EQ(SourceState(2), tv::SourceState::Stopped);
  sound_->PlaySound("b", 1.0f);
  EXPECT_EQ(SourceState(1), tv::SourceState::Playing);
}

TEST_F(SoundSystem, TheHundredAndFirstSoundIsRefused) {
  WriteSound("tick", Wav16(Sine(1000, 0.01)));
  std::vector<Listed> list;
  // The same name a hundred times fills the table, since duplicates are not merged.
  for (int s = 1; s <= 100; ++s)
    list.push_back({s, "tick"});
  WriteList(list);
  Start();
  EXPECT_EQ(sound_->SoundCount, 100);
  sound_->LoadSound("tick", false, 1.0f, 1.0f, true);
  EXPECT_EQ(sound_->SoundCount, 100);
  EXPECT_TRUE(Logged("sound table full (100), not loaded: tick"));
  // One call removes one of the duplicates, not all of them.
  sound_->UnLoadSound("tick");
  EXPECT_EQ(sound_->SoundCount, 99);
  EXPECT_EQ(sound_->FindSound("tick"), 1) << "duplicates: the first one is found";
}

// Files OpenAL cannot take are left out with a log line; stereo 8-bit loads whole frames.
TEST_F(SoundSystem, FilesOpenALRefusesAreLeftOut) {
  // 24-bit samples have no matching format in core OpenAL, so this file is well formed and still
  // refused.
  WriteSound("deep", soundtest::WavBytes(std::string(300, '\0'), 1, 24));
  // 12 bytes of RIFF header and 24 of format chunk make 36, so the cut falls just before "data".
  WriteSound("silent", soundtest::WavBytes("", 1, 16).substr(0, 36)); // no data chunk
  WriteSound("wide8", soundtest::WavBytes(std::string(100, '\x80'), 2, 8));
  // The file lands beside sfx and does exist, so its absence from the table comes from the name
  // being refused.
  WriteSound("../escape", Wav16(Sine(100, 0.01)));
  WriteList({{1, "deep"}, {2, "silent"}, {3, "wide8"}, {4, "../escape"}});
  Start();
  EXPECT_TRUE(Logged("Cannot assign wave data to buffer : sfx\\deep.wav"));
  EXPECT_TRUE(Logged("no sound data in sfx\\silent.wav"));
  EXPECT_EQ(sound_->FindSound("deep"), -1);
  EXPECT_EQ(sound_->FindSound("silent"), -1);
  EXPECT_EQ(sound_->FindSound("../escape"), -1) << "a name from the list stays in sfx";
  EXPECT_TRUE(Logged("brak pliku sfx\\../escape.wav"));
  const int wide = sound_->FindSound("wide8");
  // The refused files before it take no slot, so the third entry is the first sound.
  ASSERT_EQ(wide, 1);
  EXPECT_EQ(sound_->Buffers[wide]->Format, tv::SampleFormat::Stereo8);
  EXPECT_EQ(sound_->Buffers[wide]->Size, 100);
  EXPECT_EQ(sound_->Buffers[wide]->StoredBytes(), 100);
}

TEST_F(SoundSystem, EightBitMonoKeepsItsExtraByte) {
  WriteSound("click", soundtest::WavBytes(std::string(1000, '\x90'), 1, 8));
  WriteList({{1, "click"}});
  Start();
  const int click = sound_->FindSound("click");
  ASSERT_EQ(click, 1);
  EXPECT_EQ(sound_->Buffers[click]->Format, tv::SampleFormat::Mono8);
  // 1000 data bytes plus the extra one. The 8-bit stereo file above has none and keeps its 100.
  EXPECT_EQ(sound_->Buffers[click]->Size, 1001);
  sound_->PlaySound("click", 1.0f);
  EXPECT_EQ(SourceState(click), tv::SourceState::Playing);
}

TEST_F(SoundSystem, SoundObjectFlags) {
  StandardSounds();
  Start();
  const int hum = sound_->FindSound("hum");
  sound_->PlaySound("hum", 1.0f);
  tv::SoundObject& object = *sound_->Objects[hum];
  EXPECT_TRUE(object.Playing);
  EXPECT_FALSE(object.Paused);
  object.Pause();
  // Pausing leaves Playing set, so both flags are needed to tell a paused sound from one being
  // heard.
  EXPECT_TRUE(object.Playing);
  EXPECT_TRUE(object.Paused);
  EXPECT_EQ(SourceState(hum), tv::SourceState::Paused);
  // A paused sound resumes on its own source.
  const tv::SoundSource* source = object.Source;
  // PlaySound on a paused sound takes no second source, unlike on one that is running.
  sound_->PlaySound("hum", 1.0f);
  EXPECT_EQ(object.Source, source);
  EXPECT_FALSE(object.Paused);
  EXPECT_EQ(SourceState(hum), tv::SourceState::Playing);
  // Stopping clears both flags, whichever state the object was in.
  object.Stop();
  EXPECT_FALSE(object.Playing);
  EXPECT_FALSE(object.Paused);
}

// No device: the game goes on in silence and every request does nothing.
class NoSoundDevice : public soundtest::SoundFixture {};

TEST_F(NoSoundDevice, RunsSilently) {
  // HaveOpenAL is not called here, so the library first loads inside Start, after the driver is
  // set.
  UseDriver("no-such-driver");
  WriteSound("beep", Wav16(Sine(880, 0.05)));
  WriteList({{1, "beep"}});
  Start();
  EXPECT_TRUE(sound_->Silent());
  EXPECT_EQ(sound_->SourceCount, 0);
  EXPECT_EQ(sound_->SoundCount, 0);
  const auto log = Log();
  const int silentLines = std::count_if(log.begin(), log.end(), [](const std::string& l) {
    return l.find("the game runs silently") != std::string::npos;
  });
  // The notice is written once at start-up, not for each request.
  EXPECT_EQ(silentLines, 1);
  // With no slots and no sources, each request from here on has to return without reaching into
  // the tables.
  sound_->LoadSound("beep", false, 1.0f, 1.0f, true);
  sound_->PlaySound("beep", 1.0f);
  sound_->FadeInSound("beep", 1.0f);
  sound_->FadeOutSound("beep", true);
  sound_->StopSound("beep");
  game::Session.FrameTimeMs = 16;
  sound_->UpdateSounds();
  sound_->StopAllSounds();
  sound_->UnLoadSound("beep");
  EXPECT_FALSE(sound_->IsSoundPlaying("beep"));
  EXPECT_TRUE(sound_->TakeStartedSounds().empty());
  // Shutting down must also work when no device was opened, and still log its closing line.
  sound_.reset();
  EXPECT_TRUE(Logged("wychodze z aluta"));
}

} // namespace
