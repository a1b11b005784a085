// What the audio service does with a request: lookup, probability roll, volume, the replay gap,
// the source of each type, delayed requests, the clip cache and pause and resume, heard through
// the real mixer.
#include <gtest/gtest.h>

#include "audio/AudioLocator.h"
#include "platform/Random.h"
#include "tests/audio/AudioTestApp.h"

namespace {

using namespace audio_test;
using Type = SoundEffect::SoundType;

// Drives an AudioController built from a small table and reads the outcome from the one-shot
// counts of its four sources, the mixed level, the clip cache or the captured log. Written clips
// hold 0.5 throughout and Build leaves the mixer groups at 0 dB, so a mixed level is the play gain
// times 0.5. Time moves only when a test steps the engine, which makes replay gaps, delays and
// last-played times exact. A test that loops over cases destroys its service and runs a frame
// before it builds the next one.
class AudioPlaybackTest : public AudioTestApp {};

TEST_F(AudioPlaybackTest, VolumeIsTheOverrideAboveMinusOneElseTheTablesAndZeroIsSilent) {
  struct Case {
    // The level is the expected gain times the clip's 0.5: a table volume of -0.6 gives 0.6 * 0.5
    // = 0.3.
    float tableVolume, overrideVolume, level;
  } cases[] = {
      {1.0f, -1.0f, 0.5f},   // the table's volume
      {-0.6f, -1.0f, 0.3f},  // its absolute value
      {0.4f, -3.0f, 0.2f},   // anything at or below -1 is unset too
      {0.0f, -1.0f, 0.0f},   // a table volume of 0 plays silently
      {1.0f, 0.0f, 0.0f},    // and so does an override of 0
      {0.2f, 0.5f, 0.25f},   // an override wins whatever the table says
      {1.0f, 2.0f, 1.0f},    // an effect may exceed 1
  };
  WriteClips({"Coin"});
  for (const Case& c : cases) {
    SoundEffect coin = Entry("Coin", SoundId::Coin);
    // Has to be set before Build, because the entry goes into the table by value.
    coin.VolumeScale = c.tableVolume;
    AudioController& audio = Build({{"Shop", {coin}}});
    audio.PlaySound(SoundId::Coin, c.overrideVolume);
    // Counted even for a gain of 0: a silent sound has still been played, which the level alone
    // could not tell from a dropped request.
    EXPECT_EQ(audio.soundEffectSource->OneShotCount(), 1u)
        << c.tableVolume << " " << c.overrideVolume;
    // Measured in the frame of the request, while the one-second clip still sounds.
    EXPECT_NEAR(MixLevel(audio), c.level, 1e-3) << c.tableVolume << " " << c.overrideVolume;
    // Ends this case's service before the next Build adds another one to the same scene.
    engine::GameObject::Destroy(&audio.GetGameObject());
    Eng().StepFrames(1);
  }
}

// The fifth entry carries a type value of 7, for which none of the four sources receives anything.
TEST_F(AudioPlaybackTest, EachTypePlaysOnItsOwnSourceAndAnUnknownTypeNowhere) {
  WriteClips({"Effect", "Ui", "Music", "Voice", "Odd"});
  AudioController& audio =
      Build({{"All",
              {Entry("Effect", SoundId::Coin, Type::Effect), Entry("Ui", SoundId::Button, Type::Ui),
               Entry("Music", SoundId::Buy, Type::MainMusic),
               Entry("Voice", SoundId::CountdownSequence, Type::Voices),
               Entry("Odd", SoundId::MessageError1, static_cast<Type>(7))}}});
  struct Case {
    SoundId id;
    engine::AudioSource* source;
  } cases[] = {{SoundId::Coin, audio.soundEffectSource},
               {SoundId::Button, audio.uiSource},
               {SoundId::Buy, audio.musicSource},
               {SoundId::CountdownSequence, audio.voicesSource}};
  for (const Case& c : cases) {
    audio.PlaySound(c.id, -1);
    // Looks at the four sources and not just the expected one, so a sound that also reached a
    // second source would fail.
    for (auto* s : {audio.soundEffectSource, audio.uiSource, audio.musicSource, audio.voicesSource})
      EXPECT_EQ(s->OneShotCount(), s == c.source ? 1u : 0u)
          << static_cast<int>(c.id) << " on " << s->Name();
    // No time passes between the cases, so the one-shot would still be counted. Stopping the
    // source brings it back to 0, as the next case expects.
    c.source->Stop();
  }
  // Drops what building and the earlier requests logged, so the check for an empty log speaks only
  // of the next request.
  engine::Log::ClearCaptured();
  audio.PlaySound(SoundId::MessageError1, -1);
  for (auto* s : {audio.soundEffectSource, audio.uiSource, audio.musicSource, audio.voicesSource})
    EXPECT_EQ(s->OneShotCount(), 0u);
  EXPECT_TRUE(engine::Log::Captured().empty()) << "a type without a source ends silently";
  // A request that found no source leaves no play time behind, so it does not start the replay gap
  // either.
  EXPECT_FALSE(audio.FindSoundEffect(SoundId::MessageError1)->LastPlayTime);
}

// A sound of the music type is mixed in as a one-shot; the source's own clip, here the running
// theme, stays assigned and keeps playing.
TEST_F(AudioPlaybackTest, AMusicSoundPlaysOnceOverTheMusicSourcesOwnClip) {
  WriteClips({"Theme", "Jingle"});
  AudioController& audio = Build({{"Music", {Entry("Jingle", SoundId::Buy, Type::MainMusic)}}});
  const auto theme = engine::AudioClip::Load("clips/Theme");
  audio.musicSource->clip = theme;
  audio.musicSource->Play();
  audio.PlaySound(SoundId::Buy, -1);
  EXPECT_EQ(audio.musicSource->clip, theme);
  EXPECT_TRUE(audio.musicSource->IsPlaying());
  EXPECT_EQ(audio.musicSource->OneShotCount(), 1u);
  // The two clips add up, 0.5 + 0.5 = 1.0. Had the jingle replaced or stopped the theme, the level
  // would be 0.5.
  EXPECT_NEAR(MixLevel(audio), 1.0f, 1e-3) << "both at 0.5, overlapping";
}

TEST_F(AudioPlaybackTest, ASoundPlaysAgainOnlyAfterTheReplayGap) {
  WriteClips({"Coin"});
  AudioController& audio = Build({{"Shop", {Entry("Coin", SoundId::Coin)}}});
  // Half the replay gap per frame, so that one step falls inside the gap and two steps land
  // exactly on its end.
  Eng().SetFrameSeconds(0.05);
  audio.PlaySound(SoundId::Coin, -1);
  Eng().StepFrames(1);
  audio.PlaySound(SoundId::Coin, -1);
  EXPECT_EQ(audio.soundEffectSource->OneShotCount(), 1u) << "0.05 s later it is dropped";
  Eng().StepFrames(1);
  // This also shows that the dropped request did not restart the gap: counted from that one, only
  // 0.05 s would have passed and this one would be dropped too.
  audio.PlaySound(SoundId::Coin, -1);
  EXPECT_EQ(audio.soundEffectSource->OneShotCount(), 2u) << "at exactly 0.1 s it plays";
  EXPECT_DOUBLE_EQ(*audio.FindSoundEffect(SoundId::Coin)->LastPlayTime, engine::Time::GameTime());
  // Longer than the clips' one second, so both one-shots run out: the count covers only those
  // still sounding.
  Eng().Advance(1.2);
  EXPECT_EQ(audio.soundEffectSource->OneShotCount(), 0u)
      << "the one-second clips ended with the frames, though no device or file is open";
}

TEST_F(AudioPlaybackTest, ProbabilityOnePlaysAlwaysZeroPracticallyNeverAndAHalfAboutHalf) {
  WriteClips({"Coin"});
  struct Case {
    float probability;
    // At a chance of one half, 100 of 200 plays are expected with a standard deviation of about 7,
    // so 70 to 130 leaves a little over four deviations on either side.
    int minPlays, maxPlays;
  } cases[] = {{1.0f, 200, 200}, {0.0f, 0, 0}, {0.5f, 70, 130}};
  for (const Case& c : cases) {
    // A fixed seed gives the same rolls on each run, so the counts cannot vary from run to run.
    platform::Random::InitState(20240601);
    SoundEffect coin = Entry("Coin", SoundId::Coin);
    coin.PlayProbability = c.probability;
    // Without a replay gap the probability roll is the only thing that can drop a request here.
    AudioController& audio =
        Build({{"Shop", {coin}}}, [](AudioController& a) { a.minTimeBetweenIdenticalSounds = 0; });
    int plays = 0;
    for (int i = 0; i < 200; ++i) {
      // Plays are counted by a change of the last play time. The one-shot count would not do,
      // since clips end while the loop runs on.
      const auto before = audio.FindSoundEffect(SoundId::Coin)->LastPlayTime;
      audio.PlaySound(SoundId::Coin, -1);
      if (audio.FindSoundEffect(SoundId::Coin)->LastPlayTime != before) ++plays;
      // Moves the clock on, so the next play gets a different time. Two plays in one frame would
      // carry the same time and count as one.
      Eng().StepFrames(1);
    }
    EXPECT_GE(plays, c.minPlays) << c.probability;
    EXPECT_LE(plays, c.maxPlays) << c.probability;
    engine::GameObject::Destroy(&audio.GetGameObject());
    Eng().StepFrames(1);
  }
}

// The expected windows are centred on r and pushed back inside 0 to 1 without losing width. For a
// chance of 0.5 at r = 0.9, 0.65 to 1.15 becomes 0.5 to 1; at 0.1, -0.15 to 0.35 becomes 0 to 0.5;
// at 0.4 nothing has to move. A chance of 0 leaves an empty window at r, and a chance of 1 covers
// the whole range.
TEST(AudioPlayWindowTest, TheWindowHasTheChancesWidthInsideZeroToOne) {
  struct Case {
    float chance, r, lower, upper;
  } cases[] = {{0.5f, 0.9f, 0.5f, 1.0f},
               {0.5f, 0.1f, 0.0f, 0.5f},
               {0.5f, 0.4f, 0.15f, 0.65f},
               {0.0f, 0.3f, 0.3f, 0.3f},
               {1.0f, 0.0f, 0.0f, 1.0f}};
  for (const Case& c : cases) {
    const auto [lower, upper] = AudioController::PlayWindow(c.chance, c.r);
    EXPECT_NEAR(lower, c.lower, 1e-6) << c.chance << " at " << c.r;
    EXPECT_NEAR(upper, c.upper, 1e-6) << c.chance << " at " << c.r;
  }
}

TEST_F(AudioPlaybackTest, MissingSoundsAndClipsAreWarnedAboutAndPlayNothing) {
  AudioController& audio = Build({{"Shop", {Entry("Coin", SoundId::Coin)}}});
  // An id without a table entry is reported twice: once by the lookup and once by the play request
  // that needed it.
  audio.PlaySound(SoundId::Buy, -1);
  EXPECT_TRUE(
      engine::Log::Contains("SoundEffectDict does not contain the requested SoundId 'Buy'!"));
  EXPECT_TRUE(engine::Log::Contains("Unable to play sound with SoundId 'Buy', not found!"));
  audio.PlaySound(static_cast<SoundId>(0), -1);
  EXPECT_TRUE(engine::Log::Contains("Unable to play sound with SoundId '0', not found!"))
      << "no member: the number";
  engine::Log::ClearCaptured();
  audio.PlaySound(SoundId::Coin, -1);  // its clip file was never written
  // One request logs this line exactly twice, so an added or removed attempt to load the clip
  // would show here.
  EXPECT_EQ(engine::Log::Count("Unable to play sound at path 'clips/Coin', file not found!"), 2u);
  // A clip that failed to load takes no place in the cache.
  EXPECT_TRUE(audio.CachedClips().empty());
  EXPECT_EQ(audio.soundEffectSource->OneShotCount(), 0u);
}

TEST_F(AudioPlaybackTest, ADelayedSoundPlaysAfterItsGameTimeAndNeverInTheCallingFrame) {
  WriteClips({"Coin", "Buy"});
  AudioController& audio =
      Build({{"Shop", {Entry("Coin", SoundId::Coin), Entry("Buy", SoundId::Buy)}}});
  // With frames of 0.1 s, the 0.5 s delay ends on the fifth frame after the request.
  Eng().SetFrameSeconds(0.1);
  audio.PlayDelayedSound(SoundId::Coin, 0, -1);
  audio.PlayDelayedSound(SoundId::Buy, 0.5f, 0.5f);
  EXPECT_EQ(audio.soundEffectSource->OneShotCount(), 0u);
  Eng().StepFrames(1);
  EXPECT_EQ(audio.soundEffectSource->OneShotCount(), 1u) << "delay 0: the next frame";
  Eng().StepFrames(3);
  EXPECT_EQ(audio.soundEffectSource->OneShotCount(), 1u) << "0.4 s";
  Eng().StepFrames(1);
  // The first sound began at 0.1 s and lasts a second, so it is still counted beside the second
  // one.
  EXPECT_EQ(audio.soundEffectSource->OneShotCount(), 2u) << "0.5 s";
}

TEST_F(AudioPlaybackTest, AFullCacheEvictsTheClipFetchedLongestAgoAndTheNewOneTakesItsPlace) {
  WriteClips({"A", "B", "C", "D"});
  AudioController& audio = Build({{"All",
                                   {Entry("A", SoundId::Coin), Entry("B", SoundId::Buy),
                                    Entry("C", SoundId::Button), Entry("D", SoundId::PopupClose)}}},
                                 [](AudioController& a) {
                                   a.cacheSize = 2;
                                   a.debugOutput = true;
                                 });
  // Lists the ids by place in the cache and not by age, so the tests of it can tell which place a
  // new clip took.
  auto ids = [&audio] {
    std::vector<SoundId> out;
    for (const auto& c : audio.CachedClips()) out.push_back(c.Id);
    return out;
  };
  audio.GetAudioClip(SoundId::Coin);
  // The frame steps between the fetches give the clips different last-played times; within one
  // frame they would tie.
  Eng().StepFrames(1);
  audio.GetAudioClip(SoundId::Buy);
  Eng().StepFrames(1);
  const auto again = audio.GetAudioClip(SoundId::Coin);  // from the cache: A is now the newest
  // A hit returns the cached clip itself and leaves it in its place; only its time is renewed.
  EXPECT_EQ(again, audio.CachedClips()[0].Clip);
  Eng().StepFrames(1);
  // A was fetched again in the third frame and B last in the second, so B is the oldest and its
  // place, the second, goes to C.
  audio.GetAudioClip(SoundId::Button);
  EXPECT_EQ(ids(), (std::vector<SoundId>{SoundId::Coin, SoundId::Button})) << "C took B's place";
  EXPECT_TRUE(
      engine::Log::Contains("Sound-Cache full, removing longest time not used AudioClip Buy"));
  Eng().StepFrames(1);
  // Now A is older than C, so the first place is the one refilled.
  audio.GetAudioClip(SoundId::PopupClose);
  EXPECT_EQ(ids(), (std::vector<SoundId>{SoundId::PopupClose, SoundId::Button}))
      << "D took A's place";
  // The cache messages name a clip by its sound id, PopupClose, and not by the entry's name, D.
  EXPECT_TRUE(engine::Log::Contains("New AudioClip 'PopupClose' cached, new Cache-Size: (2/2)"));
}

TEST_F(AudioPlaybackTest, OnATieOfLastPlayedTimesTheClipInTheFirstPlaceGoes) {
  WriteClips({"A", "B", "C"});
  AudioController& audio = Build(
      {{"All", {Entry("A", SoundId::Coin), Entry("B", SoundId::Buy), Entry("C", SoundId::Button)}}},
      [](AudioController& a) { a.cacheSize = 2; });
  // Both fetched in one frame: the same last-played time.
  audio.GetAudioClip(SoundId::Coin);
  audio.GetAudioClip(SoundId::Buy);
  // Gives the third clip a later time than the two that tie.
  Eng().StepFrames(1);
  audio.GetAudioClip(SoundId::Button);
  std::vector<SoundId> ids;
  for (const auto& c : audio.CachedClips()) ids.push_back(c.Id);
  EXPECT_EQ(ids, (std::vector<SoundId>{SoundId::Button, SoundId::Buy})) << "C took A's place";
}

TEST_F(AudioPlaybackTest, WithoutRoomOrWithTheCacheOffClipsPlayUncached) {
  WriteClips({"Coin"});
  struct Case {
    int cacheSize;
    bool useCache;
    bool warns;
  } cases[] = {{0, true, true}, {30, false, false}};
  for (const Case& c : cases) {
    // Otherwise the first case's error would still be in the log when the second case checks that
    // there is none.
    engine::Log::ClearCaptured();
    AudioController& audio =
        Build({{"Shop", {Entry("Coin", SoundId::Coin)}}}, [&c](AudioController& a) {
          a.cacheSize = c.cacheSize;
          a.useAudioClipCache = c.useCache;
        });
    audio.PlaySound(SoundId::Coin, -1);
    EXPECT_EQ(audio.soundEffectSource->OneShotCount(), 1u);
    EXPECT_TRUE(audio.CachedClips().empty());
    EXPECT_EQ(engine::Log::Contains(
                  "Error determining longest not played AudioClip, to add new Clip to cache!"),
              c.warns);
    engine::GameObject::Destroy(&audio.GetGameObject());
    Eng().StepFrames(1);
  }
}

TEST_F(AudioPlaybackTest, PreCachingLoadsTheMarkedClipsInTableOrderAndGrowsAFullCache) {
  WriteClips({"A", "B", "C"});
  AudioController& audio =
      Build({{"One", {Entry("A", SoundId::Coin, Type::Effect, "", true), Entry("X", SoundId::Buy)}},
             {"Two",
              {Entry("C", SoundId::Button, Type::Ui, "", true),
               Entry("Gone", SoundId::PopupClose, Type::Ui, "", true),
               Entry("B", SoundId::PopupOpenStandard, Type::Ui, "", true)}}},
            [](AudioController& a) {
              // Build switches pre-caching off before it calls this, so it has to be switched on
              // here, before the service wakes.
              a.doPreCacheAudioClips = true;
              a.useAudioClipCache = false;  // pre-caching runs all the same
              a.cacheSize = 3;
            });
  ASSERT_EQ(audio.CachedClips().size(), 3u);
  EXPECT_EQ(audio.CachedClips()[0].Id, SoundId::Coin);
  // The missing clip between C and B leaves no empty place, and the unmarked X is not loaded at
  // all.
  EXPECT_EQ(audio.CachedClips()[2].Id, SoundId::PopupOpenStandard);
  // The three clips fill the size of 3, so it grows: 3 * 1.2 = 3.6, rounded to 4, which leaves one
  // place free.
  EXPECT_EQ(audio.cacheSize, 4) << "3 entries * 1.2, rounded";
  EXPECT_TRUE(engine::Log::Contains(
      "Unable to Cache Sound 'Gone' with id 13, nothing found on defined path!"));
}

TEST_F(AudioPlaybackTest, PausePausesMusicEffectsAndUiAndResumeRestartsWhatIsNotPlaying) {
  WriteClips({"Theme"});
  AudioController& audio = Build({});
  const auto theme = engine::AudioClip::Load("clips/Theme");
  for (auto* s : {audio.musicSource, audio.soundEffectSource, audio.voicesSource}) {
    s->clip = theme;
    s->Play();
  }
  audio.uiSource->clip = theme;  // told nothing: not playing
  // The sources are not touched directly from here on: the engine's pause and resume have to reach
  // them through the service.
  Eng().SetPaused(true);
  EXPECT_TRUE(audio.musicSource->IsPaused());
  EXPECT_TRUE(audio.soundEffectSource->IsPaused());
  EXPECT_FALSE(audio.uiSource->IsPaused()) << "it was not playing";
  EXPECT_FALSE(audio.voicesSource->IsPaused()) << "the voices are left alone";
  Eng().SetPaused(false);
  EXPECT_TRUE(audio.musicSource->IsPlaying());
  // The one play is the test's own. A restart would count as a second and begin the theme anew.
  EXPECT_EQ(audio.musicSource->PlayCount(), 1) << "unpaused, not restarted";
  // Resume starts a source that is not playing even if it was not playing before the pause either.
  EXPECT_TRUE(audio.uiSource->IsPlaying()) << "told to play its own clip";
  EXPECT_EQ(audio.uiSource->PlayCount(), 1);
  // Neither paused nor started again: the single play is the test's own.
  EXPECT_EQ(audio.voicesSource->PlayCount(), 1);
}

TEST_F(AudioPlaybackTest, TheMusicSourceStartsAtItsMusicEntrysVolumeAndMusicOnRewindsIt) {
  WriteClips({"Theme"});
  // The entry's path is not the path of the clip on the source, yet its volume is the one applied.
  SoundEffect loud = Entry("Loud", SoundId::Coin, Type::MainMusic, "music/Theme");
  loud.VolumeScale = 1.7f;
  // Names exactly the clip on the source, but sits in another group, so its volume of 0.1 must not
  // be used.
  SoundEffect wrongGroup = Entry("Other", SoundId::Buy, Type::MainMusic, "clips/Theme");
  wrongGroup.VolumeScale = 0.1f;
  AudioController& audio =
      Build({{"Effects", {wrongGroup}}, {"Music", {loud}}}, [](AudioController& a) {
        a.musicSource->clip = engine::AudioClip::Load("clips/Theme");
        // A start value that differs from both entries, so the check below shows that it was
        // replaced.
        a.musicSource->volume = 0.3f;
      });
  EXPECT_FLOAT_EQ(audio.musicSource->volume, 1.0f) << "the Music group's entry, clamped to 1";
  audio.musicSource->Play();
  // Called for its side effect: mixing 64 samples moves the source's position on, so there is
  // something to rewind.
  MixLevel(audio);
  EXPECT_GT(audio.musicSource->Time(), 0.0);
  audio.SetMusicEnabled(true);
  EXPECT_EQ(audio.musicSource->Time(), 0.0);
}

TEST_F(AudioPlaybackTest, TheFirstEntryOfAnIdWinsAndTheWarningShowsBoth) {
  AudioController& audio =
      Build({{"A", {Entry("First", SoundId::PopupOpenStandard, Type::Ui)}},
             {"B", {Entry("Second", SoundId::PopupOpenStandard, Type::Effect)}}});
  // The later entry is dropped whole and not merged, so its type does not reach the kept one
  // either.
  EXPECT_EQ(audio.FindSoundEffect(SoundId::PopupOpenStandard)->UniqueName, "First");
  // One log line: its line breaks show escaped.
  EXPECT_TRUE(engine::Log::Contains(
      engine::Log::Escape("Unable to add duplicated Key to "
                          "SoundEffectDict!\nExisting:\nUniqueName: First\nUniqueSoundId: "
                          "14(PopupOpenStandard\nSoundType: Ui\n\nToAdd:\nUniqueName: "
                          "Second\nUniqueSoundId: 14(PopupOpenStandard\n"
                          "SoundType: Effect\n")));
}

}  // namespace
