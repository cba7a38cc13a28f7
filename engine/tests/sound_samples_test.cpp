// The sample registry and cache: registration, lengths, refused files, loads,
// eviction and the samples section.
#include <filesystem>

#include "engine/world.h"
#include "sound_fixture.h"

namespace {

using SoundSamples = SoundTest;

// The byte count is divided by the rate in whole thousands, with the remainder dropped, and the
// result is halved for 16 bits and again for stereo. For mono16.wav, 22050 becomes 22, 4410 / 22
// is 200, and half of that is 100. The stereo file lasts exactly 1000 ms by its true rate, so the
// 1002 expected here pins the rounding; a more exact formula would fail.
TEST_F(SoundSamples, LengthsUseIntegerDivisions) {
  struct Row {
    const char* name;
    int rate, bits, channels;
    uint32_t bytes, ms;
  } rows[] = {
      {"stereo16.wav", 22050, 16, 2, 88200, 1002},  // 88200 / 22 = 4009, halved twice
      {"mono8.wav", 11025, 8, 1, 11025, 1002},      // 11025 / 11
      {"mono16.wav", 22050, 16, 1, 4410, 100},
  };
  SampleWorld(8);
  for (const Row& r : rows) {
    WriteWave(r.name, r.rate, r.bits, r.channels, r.bytes);
    SoundSample* s = sfx_sample_get(r.name, 0);
    ASSERT_NE(s, nullptr) << r.name;
    EXPECT_EQ(s->length_ms, r.ms) << r.name;
    EXPECT_EQ(s->data_bytes, r.bytes);
    // The header WaveBytes writes is 12 bytes of RIFF and WAVE, 24 of format and 8 of data tag and
    // size, so samples begin at 44.
    EXPECT_EQ(s->data_offset, 44u);
    EXPECT_EQ(s->flags, 0u);  // not loaded on registration
    EXPECT_EQ(s->recently_used, 1u);
  }
}

TEST_F(SoundSamples, RegistrationFindsRefusesAndCounts) {
  // Room for two samples is enough because refused files must not use up a place: after three
  // refusals the count is still 1 and b.wav fits.
  World* w = SampleWorld(2);
  WriteWave("a.wav", 22050, 16, 1, 400);
  WriteWave("b.wav", 22050, 16, 1, 400);
  WriteWave("c.wav", 22050, 16, 1, 400);
  WriteWave("slow.wav", 800, 8, 1, 400);
  SoundSample* a = sfx_sample_get("a.wav", 0);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(sfx_sample_get("A.WAV", 1), a);  // the same name is the first record, loaded now
  EXPECT_EQ(a->flags & SFX_SAMPLE_LOADED, SFX_SAMPLE_LOADED);
  EXPECT_EQ(sfx_sample_get("none", 0), nullptr);
  EXPECT_EQ(sfx_sample_get("missing.wav", 0), nullptr);
  EXPECT_EQ(sfx_sample_get("slow.wav", 0), nullptr);  // below 1000 Hz
  EXPECT_EQ(w->sample_count, 1);
  ASSERT_NE(sfx_sample_get("b.wav", 0), nullptr);
  // The file itself is good, as a.wav and b.wav have the same format, so the refusal comes from
  // the lack of room. The lookup after it shows that the name was not left in the hash either.
  EXPECT_EQ(sfx_sample_get("c.wav", 0), nullptr);  // the array is full
  EXPECT_EQ(sfx_sample_lookup("c.wav"), nullptr);
  EXPECT_EQ(w->samples[1].index, 1u);
}

// The good file goes first. It proves that the generator's output can be registered at all, so the
// refusals in the loop come from the damage and not from the format.
TEST_F(SoundSamples, SfxgenBrokenFilesAreRefused) {
  SampleWorld(8);
  WriteSfxgen("good.wav", "");
  EXPECT_NE(sfx_sample_get("good.wav", 0), nullptr);
  for (const char* kind : {"truncated", "rate800", "lying-size", "not-pcm"}) {
    std::string name = std::string(kind) + ".wav";
    WriteSfxgen(name, kind);
    EXPECT_EQ(sfx_sample_get(name.c_str(), 0), nullptr) << kind;
  }
}

TEST_F(SoundSamples, PersistentWorldIndicesCarryTheBit) {
  SampleWorld(4, true);
  WriteWave("p.wav", 11025, 8, 1, 100);
  SoundSample* p = sfx_sample_get("p.wav", 0);
  ASSERT_NE(p, nullptr);
  // The first record has position 0, and a persistent world's sample adds the bit 0x8000. In a
  // level world the index is the bare position, as the registration test shows with 1.
  EXPECT_EQ(p->index, 0x8000u);
}

// Load and unload return 1 when they change something and 0 when the sample is already in that
// state, so a repeated call can't count the bytes twice. The total counts the 1000 data bytes
// without the header. The buffer handed out by sfx_sample_buffer is the caller's to release.
TEST_F(SoundSamples, LoadAndUnloadMoveTheTotal) {
  SampleWorld(4);
  WriteWave("a.wav", 22050, 16, 1, 1000);
  SoundSample* a = sfx_sample_get("a.wav", 0);
  ASSERT_EQ(sfx_sample_load(a), 1);
  EXPECT_EQ(sfx_sample_load(a), 0);  // already loaded
  EXPECT_EQ(sfx_cache_total, 1000u);
  SoundBuffer* copy = sfx_sample_buffer(a);
  EXPECT_NE(copy, nullptr);
  sfx_buffer_release(copy);
  EXPECT_EQ(sfx_sample_unload(a), 1);
  EXPECT_EQ(sfx_sample_unload(a), 0);
  EXPECT_EQ(sfx_cache_total, 0u);
  EXPECT_EQ(a->buffer, nullptr);
}

TEST_F(SoundSamples, FileTruncatedAfterRegistrationFailsToLoad) {
  SampleWorld(4);
  WriteWave("cut.wav", 22050, 16, 1, 4000);
  SoundSample* s = sfx_sample_get("cut.wav", 0);
  ASSERT_NE(s, nullptr);
  // The header still promises 4000 bytes but 1000 are left. Registration has already accepted the
  // file, so the load has to notice the shortage, report the name and leave flags, buffer and
  // total as they were.
  std::filesystem::resize_file(folder / "cut.wav", 44 + 1000);
  EXPECT_EQ(sfx_sample_load(s), 0);
  EXPECT_EQ(s->flags & SFX_SAMPLE_LOADED, 0u);
  EXPECT_EQ(s->buffer, nullptr);
  EXPECT_EQ(sfx_cache_total, 0u);
  EXPECT_EQ(sfx_sample_buffer(s), nullptr);
  EXPECT_TRUE(Reported("cut.wav")) << AllReports();
}

// Starts with six loaded samples of 1000 bytes each, 6000 in total, so an eviction of n thousand
// bytes means n samples. They are registered in order, which makes w->samples[i] the file named s
// followed by i.
class SoundCache : public SoundTest {
 protected:
  World* w = nullptr;
  void SetUp() override {
    SoundTest::SetUp();
    w = SampleWorld(6);
    for (int i = 0; i < 6; ++i) {
      std::string name = "s" + std::to_string(i) + ".wav";
      WriteWave(name, 11025, 8, 1, 1000);
      ASSERT_NE(sfx_sample_get(name.c_str(), 0), nullptr);
      ASSERT_EQ(sfx_sample_load(&w->samples[i]), 1);
    }
  }
  bool Loaded(int i) const { return (w->samples[i].flags & SFX_SAMPLE_LOADED) != 0; }
};

TEST_F(SoundCache, RecentlyUsedNeedsTwoVisitsAndInUseIsNeverEvicted) {
  // Two different things protect a sample: number 0 has a use count, number 1 has a playing
  // buffer. Both must survive even when the cache is asked for more than it holds.
  w->samples[0].use_count = 1;
  SoundBuffer* playing = sfx_sample_buffer(&w->samples[1]);
  ASSERT_TRUE(sdev_buffer_play(w->samples[1].buffer, true));
  // First pass clears the marks; the second unloads 2 and 3.
  EXPECT_EQ(sfx_cache_evict(2000), 2000u);
  EXPECT_TRUE(Loaded(0));
  EXPECT_TRUE(Loaded(1));
  EXPECT_FALSE(Loaded(2));
  EXPECT_FALSE(Loaded(3));
  EXPECT_TRUE(Loaded(4));
  // The search stopped just after unloading 3, so the next one begins at 4.
  EXPECT_EQ(sfx_cache_position.index, 4);
  // More than can be freed: three passes, what was freed stays freed.
  EXPECT_EQ(sfx_cache_evict(100000), 0u);
  EXPECT_TRUE(Loaded(0));
  EXPECT_TRUE(Loaded(1));
  EXPECT_FALSE(Loaded(4));
  EXPECT_FALSE(Loaded(5));
  EXPECT_EQ(sfx_cache_total, 2000u);
  sdev_buffer_stop(w->samples[1].buffer);
  sfx_buffer_release(playing);
}

TEST_F(SoundCache, EvictionResumesWhereItStopped) {
  // With the marks cleared by hand, a sample can go on the first visit, so each call below frees
  // exactly one.
  for (int i = 0; i < 6; ++i) w->samples[i].recently_used = 0;
  EXPECT_EQ(sfx_cache_evict(1000), 1000u);
  EXPECT_FALSE(Loaded(0));
  ASSERT_EQ(sfx_sample_load(&w->samples[0]), 1);
  // The mark is cleared again after the reload. Otherwise sample 0 could survive because of its
  // mark, and the test would prove nothing about the search position.
  w->samples[0].recently_used = 0;
  EXPECT_EQ(sfx_cache_evict(1000), 1000u);
  EXPECT_TRUE(Loaded(0));  // the search went on at 1
  EXPECT_FALSE(Loaded(1));
}

TEST_F(SoundCache, LoadOverBudgetEvictsWithSlack) {
  for (int i = 0; i < 6; ++i) w->samples[i].recently_used = 0;
  // Unloading one leaves 5000 bytes, exactly the budget set next. The load then asks for 103400
  // bytes, more than the five others hold, so all of them go and the total ends at the 1000 just
  // loaded.
  sfx_sample_unload(&w->samples[5]);
  sfx_cache_budget = 5000;  // full: the next load needs 1000 + 102400 freed
  ASSERT_EQ(sfx_sample_load(&w->samples[5]), 1);
  EXPECT_EQ(sfx_cache_total, 1000u);  // everything else went, the load went on anyway
}

// The count after begin samples sets the capacity, 3. A missing file costs neither the load nor a
// record, so the count is 2 and tick.wav follows hum.wav directly. Words after the name, such as
// load, are not part of it.
TEST_F(SoundSamples, SamplesSectionRegistersByFirstWord) {
  WriteWave("hum.wav", 22050, 16, 1, 2000);
  WriteWave("tick.wav", 11025, 8, 1, 500);
  std::vector<std::string> lines = TwoRoomLines();
  lines.insert(lines.begin() + 1, {"samples", "begin samples 3", "hum.wav load", "tick.wav", "missing.wav", "end"});
  World* w = LoadLevel(lines);
  ASSERT_NE(w, nullptr) << AllReports();
  EXPECT_EQ(w->sample_capacity, 3);
  EXPECT_EQ(w->sample_count, 2);
  EXPECT_STREQ(w->samples[0].name, "hum.wav");
  EXPECT_EQ(w->sectors[1].ambient_sample, &w->samples[0]);  // the sector line's ambient loop
  EXPECT_EQ(sfx_sample_lookup("tick.wav"), &w->samples[1]);
}

TEST_F(SoundSamples, RepeatedOrMalformedSectionsFailTheLoad) {
  WriteWave("hum.wav", 22050, 16, 1, 2000);
  struct Row {
    std::vector<std::string> section;
    const char* report;
  } rows[] = {
      {{"samples", "begin samples 1", "hum.wav", "end", "samples", "begin samples 1", "hum.wav", "end"}, "samples"},
      {{"samples", "begin sample 1", "hum.wav", "end"}, "test.wld"},
      {{"samples", "begin samples x", "end"}, "test.wld"},
  };
  for (const Row& r : rows) {
    // Cleared for each row, so that a report from an earlier row can't satisfy the check.
    reports.clear();
    std::vector<std::string> lines = TwoRoomLines();
    lines.insert(lines.begin() + 1, r.section.begin(), r.section.end());
    EXPECT_EQ(LoadLevel(lines), nullptr) << r.section[1];
    EXPECT_TRUE(Reported(r.report)) << AllReports();
    EXPECT_EQ(sfx_sample_lookup("hum.wav"), nullptr);  // nothing left hashed into a freed array
    world_current = nullptr;
  }
}

}  // namespace
