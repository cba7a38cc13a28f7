// The sound manager over the headless mixer on the fake clock: the manager has
// no thread there, so each test step advances the clock by one 25 ms tick, runs
// the frame step (tick and completions) and takes the mixed frames.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "gui/input_state.h"
#include "gui/widget.h"
#include "media/sound_manager.h"
#include "platform/clock.h"
#include "platform/global_lock.h"
#include "platform/runtime.h"
#include "platform/sound_mixer.h"

namespace {

constexpr int kRate = 22050;
constexpr uint32_t kTickMs = 25;

// A 16-bit stereo WAV of the given frames (left, right interleaved).
std::string WriteWav(const std::string& name, const std::vector<int16_t>& samples, int rate = kRate,
                     int channels = 2, int bits = 16) {
  std::vector<uint8_t> b;
  auto u16 = [&](uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
  };
  auto u32 = [&](uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  uint32_t data = uint32_t(samples.size() * 2);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  u32(36 + data);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  u32(16);
  u16(1);
  u16(uint32_t(channels));
  u32(uint32_t(rate));
  u32(uint32_t(rate * channels * bits / 8));
  u16(uint32_t(channels * bits / 8));
  u16(uint32_t(bits));
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  u32(data);
  for (int16_t s : samples) u16(uint16_t(s));
  const char* dir = std::getenv("TEST_TMPDIR");
  std::string path = std::string(dir ? dir : "/tmp/") + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(b.data(), 1, b.size(), f);
  std::fclose(f);
  return path;
}

// Frames of a pattern that never repeats within the file and is never 0.
std::vector<int16_t> Pattern(uint32_t frames, uint32_t seed) {
  std::vector<int16_t> s;
  uint32_t x = seed;
  for (uint32_t i = 0; i < frames * 2; ++i) {
    x = x * 1103515245u + 12345u;
    s.push_back(int16_t(((x >> 16) % 20000) + 100));
  }
  return s;
}

// The root widget: the completion messages it receives.
struct CompletionLog : Widget {
  std::vector<std::pair<int32_t, intptr_t>> seen;
  CompletionLog() : Widget(UiRect{0, 0, 1, 1}) {}
  bool HandleMessage(WidgetMessage* m) override {
    seen.push_back({m->id, m->param});
    return true;
  }
};

class SoundManagerTest : public ::testing::Test {
 public:
  CompletionLog log;
  Widget* savedRoot = RootWidget;
  SoundManager* manager = nullptr;
  std::vector<int16_t> mixed;

  void SetUp() override {
    PlatformClockSetFake(1000, kTickMs);
    sdev_set_output(MixOutput::Memory);
    sdev_set_3d_allowed(true);
    ASSERT_TRUE(sdev_startup());
    RootWidget = &log;
    manager = new SoundManager();
    ASSERT_FALSE(manager->HasThread());
    music_a = WriteWav("music_a.wav", Pattern(kRate * 2, 1));
    music_b = WriteWav("music_b.wav", Pattern(kRate * 2, 2));
    click = WriteWav("click.wav", Pattern(kRate / 10, 3));  // 0.1 s
  }
  void TearDown() override {
    delete manager;
    EXPECT_EQ(TheSoundManager, nullptr);
    RootWidget = savedRoot;
    sdev_shutdown();
    PlatformClockSetFake(0, 0);
    SoundManager::sleepHook = nullptr;
  }

  // One frame: the clock moves a tick, the manager ticks and delivers, the mix
  // is taken.
  void Step(int count = 1) {
    for (int i = 0; i < count; ++i) {
      PlatformClockAdvanceFrame();
      manager->FrameStep();
      mix_pump();
      int16_t frames[4096];
      size_t n;
      while ((n = mix_capture_take(frames, 2048)) > 0) mixed.insert(mixed.end(), frames, frames + n * 2);
    }
  }

  std::string MusicName() const {
    return manager->currentMusic ? std::string(manager->currentMusic->name.text) : std::string();
  }
  float MusicVolume() const { return manager->currentMusic ? manager->currentMusic->volume : -1.0f; }

  std::string music_a, music_b, click;
};

TEST_F(SoundManagerTest, MusicChangesTickByTick) {
  // Each step: an action before the tick (may be empty), then the music and its
  // volume after the tick ("" and -1 for none).
  struct Step_ {
    std::function<void(SoundManagerTest*)> before;
    const char* music;
    float volume;
  };
  auto set = [](const char* which, bool quick) {
    return [=](SoundManagerTest* t) {
      const std::string& n = std::string(which) == "a" ? t->music_a : t->music_b;
      t->manager->SetMusic(n.c_str(), quick);
    };
  };
  auto clear = [](SoundManagerTest* t) { t->manager->SetMusic(nullptr, false); };
  struct Case {
    const char* name;
    std::vector<Step_> steps;
  } cases[] = {
      {"quick clear: full volume at once", {{set("a", false), "a", 1.0f}, {nullptr, "a", 1.0f}}},
      {"quick set: 0 to 1 over 0.25 s",
       {{set("a", true), "a", 0.0f}, {nullptr, "a", 0.1f}, {nullptr, "a", 0.2f}, {[](auto*) {}, "a", 0.3f}}},
      {"B while A plays: A fades in 0.01 s, deleted that tick, B the next",
       {{set("a", false), "a", 1.0f}, {set("b", false), "", -1.0f}, {nullptr, "b", 1.0f}}},
      {"quick B while A plays: A fades over 0.25 s",
       {{set("a", false), "a", 1.0f}, {set("b", true), "a", 0.9f}, {nullptr, "a", 0.8f}}},
      {"A while A plays changes nothing", {{set("a", false), "a", 1.0f}, {set("a", true), "a", 1.0f}}},
      {"no name fades A over 0.75 s and nothing follows",
       {{set("a", false), "a", 1.0f}, {clear, "a", 1.0f - 1.0f / 30}, {nullptr, "a", 1.0f - 2.0f / 30}}},
      {"B then A while A fades: B follows",
       {{set("a", false), "a", 1.0f}, {set("b", true), "a", 0.9f}, {set("a", false), "a", 0.8f},
        {nullptr, "a", 0.7f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    delete manager;
    manager = new SoundManager();
    int tick = 0;
    for (const Step_& s : c.steps) {
      SCOPED_TRACE(tick++);
      if (s.before) s.before(this);
      Step();
      std::string expected = *s.music ? (std::string(s.music) == "a" ? music_a : music_b) : "";
      EXPECT_EQ(MusicName(), expected);
      EXPECT_NEAR(MusicVolume(), s.volume, 1e-4);
    }
  }
  // The last case's fade runs out: A is deleted in the tick its fade reaches 0,
  // B starts at the next.
  int guard = 0;
  while (MusicName() == music_a && guard++ < 40) Step();
  EXPECT_EQ(MusicName(), "");
  Step();
  EXPECT_EQ(MusicName(), music_b);
  // Cleared music fades out over 0.75 s: 30 ticks, then nothing.
  manager->SetMusic(nullptr, false);
  Step(29);
  EXPECT_EQ(MusicName(), music_b);
  Step(2);
  EXPECT_EQ(MusicName(), "");
  Step(5);
  EXPECT_EQ(MusicName(), "");
}

TEST_F(SoundManagerTest, MusicStreamsGaplessly) {
  const std::vector<int16_t> wav = Pattern(kRate * 13 / 10, 7);  // 1.3 s
  const std::string name = WriteWav("loop13.wav", wav);
  manager->SetMusic(name.c_str(), false);
  Step(200);  // 5 s
  size_t start = 0;
  while (start < mixed.size() && mixed[start] == 0) ++start;
  ASSERT_LT(start, size_t(kRate / 10));
  const size_t frames = (mixed.size() - start) / 2;
  ASSERT_GT(frames, size_t(kRate * 48 / 10));
  size_t mismatches = 0;
  for (size_t i = 0; i < frames * 2; ++i)
    if (mixed[start + i] != wav[i % wav.size()]) ++mismatches;
  EXPECT_EQ(mismatches, 0u);
}

TEST_F(SoundManagerTest, RefillEndsOnAReadOfNothing) {
  static int reads = 0;
  auto* music = new StreamedSound(music_a.c_str());
  ASSERT_NE(music->file, nullptr);
  HostServices* s = sys_services();
  auto saved = s->Read;
  s->Read = [](HostFile, void*, size_t) -> size_t {
    ++reads;
    return 0;
  };
  reads = 0;
  music->Refill();
  s->Read = saved;
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(music->writePosition, 0u);
  // A sample whose data offset is the file's end: the first read gets nothing.
  music->bytesLeft = music->dataSize;
  s->Seek(music->file, 0, 2);
  music->Refill();
  EXPECT_EQ(music->writePosition, 0u);
  delete music;
}

TEST_F(SoundManagerTest, OneCompletionPerEndingSound) {
  // Ends by itself.
  Sound* s = manager->Play(click.c_str());
  ASSERT_NE(s, nullptr);
  s->completionMessageId = 9001;
  Step(8);  // 0.2 s
  ASSERT_EQ(log.seen.size(), 1u);
  EXPECT_EQ(log.seen[0], std::make_pair(9001, reinterpret_cast<intptr_t>(s)));
  EXPECT_TRUE(manager->playingList.empty());
  EXPECT_EQ(manager->Find(click.c_str()), s);  // stays loaded
  // Stopped by name.
  log.seen.clear();
  manager->Play(click.c_str());
  manager->Stop(click.c_str());
  EXPECT_TRUE(log.seen.empty());  // delivered by the frame, not by Stop
  Step(3);
  EXPECT_EQ(log.seen.size(), 1u);
  // StopAll posts nothing.
  log.seen.clear();
  manager->Play(click.c_str());
  manager->StopAll();
  Step(3);
  EXPECT_TRUE(log.seen.empty());
}

TEST_F(SoundManagerTest, PlayOperations) {
  const std::string longer = WriteWav("long.wav", Pattern(kRate, 4));
  const char* n = longer.c_str();
  uint32_t cursor = 0;

  Sound* s = manager->Play(n);
  Step(4);
  manager->FadeSound(n, 0.5f, 0);
  ASSERT_TRUE(sdev_buffer_status(s->buffer, &cursor));
  EXPECT_GT(cursor, 4000u);
  // PlayFromStart on a playing sound: from the beginning at full volume.
  EXPECT_EQ(manager->PlayFromStart(n), s);
  sdev_buffer_status(s->buffer, &cursor);
  EXPECT_EQ(cursor, 0u);
  EXPECT_EQ(s->volume, 1.0f);

  // PlayLooping on a sound that plays once: looping, listed once.
  EXPECT_EQ(manager->PlayLooping(n), s);
  Step();
  EXPECT_EQ(s->looping, 1);
  EXPECT_EQ(manager->playingList.size(), 1u);
  Step(48);  // past its 1 s length: still playing
  EXPECT_TRUE(manager->IsPlaying(n));

  // Pause and resume: the sound keeps its place, the music plays throughout.
  manager->SetMusic(music_a.c_str(), false);
  Step();
  uint32_t before = 0, after = 0, music_before = 0, music_after = 0;
  manager->PauseAll();
  sdev_buffer_status(s->buffer, &before);
  sdev_buffer_status(manager->currentMusic->buffer, &music_before);
  Step(4);
  sdev_buffer_status(s->buffer, &after);
  EXPECT_EQ(after, before);
  EXPECT_TRUE(sdev_buffer_status(manager->currentMusic->buffer, &music_after));
  EXPECT_NE(music_after, music_before);
  manager->ResumeAll();
  Step();
  sdev_buffer_status(s->buffer, &after);
  EXPECT_GT(after, before);

  // UnloadIdle keeps the playing sound and the music.
  Sound* idle = manager->Load(click.c_str());
  manager->UnloadIdle();
  EXPECT_EQ(manager->Find(click.c_str()), nullptr);
  (void)idle;
  EXPECT_EQ(manager->Find(n), s);
  EXPECT_NE(manager->currentMusic, nullptr);

  // A fade to 0 that arrives: not playing any more.
  manager->FadeSound(n, 0.0f, 0.05f);
  EXPECT_TRUE(manager->IsPlaying(n));
  Step(3);
  EXPECT_FALSE(manager->IsPlaying(n));
  EXPECT_FALSE(manager->IsPlaying("not-loaded.wav"));
  // PlayFromStart on a stopped sound starts it, listed once.
  Step();
  EXPECT_TRUE(manager->playingList.empty());
  EXPECT_EQ(manager->PlayFromStart(n), s);
  EXPECT_TRUE(manager->IsPlaying(n));
  EXPECT_EQ(manager->playingList.size(), 1u);
  EXPECT_EQ(manager->Play("not-loaded.wav"), nullptr);
}

TEST_F(SoundManagerTest, NoSleepUnderTheLock) {
  static std::vector<std::pair<uint32_t, bool>> sleeps;  // ms, lock held by someone
  sleeps.clear();
  SoundManager::sleepHook = [](uint32_t ms) {
    bool free = std::async(std::launch::async, [] {
                  bool got = GlobalLock().try_lock();
                  if (got) GlobalLock().unlock();
                  return got;
                }).get();
    sleeps.push_back({ms, !free});
  };
  const char* n = click.c_str();
  manager->Play(n);
  manager->PlayLooping(n);
  manager->Unload(manager->Find(n));
  EXPECT_TRUE(sleeps.empty());
  manager->Play(n);
  manager->Stop(n);
  manager->Load(music_a.c_str());
  manager->UnloadIdle();
  ASSERT_EQ(sleeps.size(), 2u);
  EXPECT_EQ(sleeps[0], std::make_pair(25u, false));
  EXPECT_EQ(sleeps[1], std::make_pair(50u, false));
}

TEST_F(SoundManagerTest, FakeClockRunsMixAlike) {
  auto run = [this] {
    delete manager;
    sdev_shutdown();
    PlatformClockSetFake(1000, kTickMs);
    sdev_startup();
    manager = new SoundManager();
    mixed.clear();
    manager->SetMusic(music_a.c_str(), true);
    Step(10);
    manager->Play(click.c_str());
    Step(10);
    manager->SetMusic(music_b.c_str(), true);
    Step(20);
    return mixed;
  };
  std::vector<int16_t> first = run();
  std::vector<int16_t> second = run();
  EXPECT_GT(first.size(), size_t(kRate));
  EXPECT_EQ(first, second);
}

TEST_F(SoundManagerTest, LengthInMillisecondsAboveFourMegabytes) {
  // 8-bit mono at 8000 Hz: 5,000,000 bytes last 625 s.
  std::vector<int16_t> words(2500000, 0x4040);
  const std::string name = WriteWav("long8.wav", words, 8000, 1, 8);
  Sound* s = manager->Load(name.c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->LengthMs(), 625000u);
}

TEST(SoundManagerThread, TicksOnItsOwnAndJoins) {
  PlatformClockSetFake(0, 0);
  sdev_set_output(MixOutput::Memory);
  ASSERT_TRUE(sdev_startup());
  {
    SoundManager manager;
    EXPECT_TRUE(manager.HasThread());
    int guard = 0;
    while (guard++ < 200) {
      {
        GlobalLockGuard hold;
        if (manager.clock > 0.05f) break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    GlobalLockGuard hold;
    EXPECT_GT(manager.clock, 0.05f);
  }
  EXPECT_EQ(TheSoundManager, nullptr);
  sdev_shutdown();
}

}  // namespace
