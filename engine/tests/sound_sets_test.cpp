// Sound sets: set files, the section, variant choices and the plays.
#include <cmath>

#include "engine/sound_sets.h"
#include "platform/random.h"
#include "voice_fixture.h"

namespace {

// Writes set files into the test's folder, reads them and plays them on one object at (1, 0, 0).
// The set pointer refers to a record in the world's own array, so it isn't freed here and is not
// valid once the world is gone.
class SoundSets : public VoiceTest {
 protected:
  SoundSet* set = nullptr;
  GameObject crawler{};

  void SetUp() override {
    VoiceTest::SetUp();
    ASSERT_EQ(sfx_sets_init(), 1);
    ASSERT_EQ(sfx_sets_alloc(world, 4), 1);
    for (const char* name : {"a.wav", "b.wav", "c.wav"}) WriteTone(name, 2205);
    crawler = Object(OBJ_CLASS_PROP, {1, 0, 0});
  }
  void TearDown() override {
    VoiceTest::TearDown();  // frees the world's sets through the entries
    sfx_sets_shutdown();
  }
  // Writes a set file, gets the set and attaches it to the crawler. The temporary stream closes at
  // the end of its statement, so the file is complete before it is read. A name that was read
  // before gives the earlier set, so a second text in one test needs a second name. On failure the
  // crawler is left with no set.
  SoundSet* Read(const std::string& text, const char* name = "t.sns") {
    std::ofstream((folder / name).string()) << text;
    set = sfx_set_get(name);
    crawler.soundset = set;
    return set;
  }
  static int Length(const SoundVariant* v) {
    int n = 0;
    for (; v; v = v->next) ++n;
    return n;
  }
};

// Slot numbers start at 1, which leaves 0 free as the answer for an unknown name.
TEST_F(SoundSets, SlotNamesAreNinetyThreeDistinctNumbers) {
  for (int32_t i = 0; i < SFX_SLOT_COUNT; ++i) EXPECT_EQ(sfx_slot_number(sfx_slot_names[i]), i + 1);
  EXPECT_EQ(sfx_slot_number("step_1"), 6);
  EXPECT_EQ(sfx_slot_number("land_1"), 30);
  EXPECT_EQ(sfx_slot_number("pain_1"), 56);
  EXPECT_EQ(sfx_slot_number("attack_1"), 73);
  EXPECT_EQ(sfx_slot_number("sideways"), 0);
}

TEST_F(SoundSets, FilesKeepGoodLinesAndSkipBadOnes) {
  // A line holds slot, sample, flags, near distance, far distance and volume. Values may be left
  // out from the end, but one that is present and unreadable drops its whole line without stopping
  // the file.
  ASSERT_NE(Read("# comment\n"
                 "step_1 a.wav 0x10040 0.5 6 0.8\n"
                 "step_1 none\n"
                 "step_1 b.wav\n"
                 "step_2\n"                    // one word
                 "sideways a.wav\n"            // unknown slot
                 "step_3 missing.wav\n"        // no such sample
                 "step_4 a.wav 0xZZ\n"         // flags no number
                 "step_4 a.wav 1 near\n"       // near no number
                 "move_loop c.wav 0x4001 1 12\n"),
            nullptr);
  // Slot 6 is step_1. Its three lines form a chain in file order, and the first variant carries
  // the count.
  const SoundVariant* steps = set->slots[6];
  ASSERT_EQ(Length(steps), 3);
  EXPECT_EQ(steps->variant_count, 3u);
  EXPECT_EQ(steps->flags, 0x10040u);
  EXPECT_FLOAT_EQ(steps->far_distance, 6.0f);
  EXPECT_FLOAT_EQ(steps->volume, 0.8f);
  EXPECT_EQ(steps->next->sample, nullptr);  // silent, still counted
  // The line gave a slot and a sample alone, so all four values are defaults.
  const SoundVariant* plain = steps->next->next;
  EXPECT_EQ(plain->flags, 0x40u);
  EXPECT_FLOAT_EQ(plain->near_distance, 0.5f);
  EXPECT_FLOAT_EQ(plain->far_distance, 2.5f);
  EXPECT_FLOAT_EQ(plain->volume, 1.0f);
  // Slots 7 to 9 are step_2 to step_4, whose lines were all bad. Slot 0 is where an unknown name
  // would land if its number were used unchecked.
  for (int slot : {0, 7, 8, 9}) EXPECT_EQ(set->slots[slot], nullptr) << slot;
  const SoundVariant* loop = set->slots[5];
  ASSERT_NE(loop, nullptr);
  EXPECT_TRUE(loop->sample->flags & SFX_SAMPLE_LOADED);  // 0x4000 loads it now
  EXPECT_FALSE(steps->sample->flags & SFX_SAMPLE_LOADED);
}

TEST_F(SoundSets, GettingFindsRefusesAndHashes) {
  ASSERT_NE(Read("step_1 a.wav\n", "one.sns"), nullptr);
  EXPECT_EQ(sfx_set_get("ONE.SNS"), set);
  EXPECT_EQ(sfx_set_get("none"), nullptr);
  EXPECT_EQ(sfx_set_get("missing.sns"), nullptr);
  // Neither the repeated name in capitals nor the two refused names took a place.
  EXPECT_EQ(world->soundset_count, 1);
  EXPECT_EQ(sfx_set_lookup("one.sns"), set);
}

TEST_F(SoundSets, ChoicesByFirstRandomAndFraction) {
  ASSERT_NE(Read("step_1 a.wav 0x40 1 20\nstep_1 b.wav 0x40 1 20\nstep_1 c.wav 0x40 1 20\n"
                 "hit a.wav 0x40 1 20\n"),
            nullptr);
  SoundSample* a = sfx_sample_lookup("a.wav");
  SoundSample* b = sfx_sample_lookup("b.wav");
  SoundSample* c = sfx_sample_lookup("c.wav");
  // The expected variant is the fraction times the count, rounded down and held within the chain:
  // 0.5 of 3 is 1.5 and picks b, 0.9 is 2.7 and picks c, and 1.0 would be 3, one past the end, so
  // it picks c as well. Negative numbers and NaN pick the first.
  struct Row {
    float fraction;
    SoundSample* sample;
  } rows[] = {{0, a}, {0.5f, b}, {0.9f, c}, {1.0f, c}, {-3, a}, {7, c}, {NAN, a}};
  for (const Row& r : rows) {
    Voice* v = sfx_set_play_fraction(&crawler, 6, r.fraction);
    ASSERT_NE(v, nullptr) << r.fraction;
    EXPECT_EQ(v->sample, r.sample) << r.fraction;
    sfx_voice_free(v);
  }
  EXPECT_EQ(sfx_set_play_first(&crawler, 6)->sample, a);
  sfx_stop_all();
  for (float f : {0.0f, 0.5f, 1.0f}) {  // one variant: every choice
    Voice* v = sfx_set_play_fraction(&crawler, 2, f);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->sample, a);
    sfx_voice_free(v);
  }
  // A fixed seed makes the draws repeatable. Sixty plays over three variants average 20 each, so
  // the bound of 5 is loose and still catches a variant that is hardly ever chosen.
  sys_srand(7);
  int seen[3] = {};
  for (int i = 0; i < 60; ++i) {
    Voice* v = sfx_set_play(&crawler, 6);
    ASSERT_NE(v, nullptr);
    seen[v->sample == a ? 0 : v->sample == b ? 1 : 2]++;
    sfx_voice_free(v);
  }
  for (int n : seen) EXPECT_GT(n, 5);
}

TEST_F(SoundSets, SlotsOutsideTheRangeAreRefusedByAllFive) {
  ASSERT_NE(Read("create a.wav 0x40 1 20\nslot_93 a.wav 0x40 1 20\n"), nullptr);
  // The values lie on both sides of the valid range 1 to 93, with 0 and 94 just outside it.
  // Stopping returns nothing to check, so for it the test is that the call comes back.
  for (int32_t slot : {-1, 0, 94, 1000}) {
    EXPECT_EQ(sfx_set_play_first(&crawler, slot), nullptr) << slot;
    EXPECT_EQ(sfx_set_play_scaled(&crawler, slot, 1), nullptr) << slot;
    EXPECT_EQ(sfx_set_play(&crawler, slot), nullptr) << slot;
    EXPECT_EQ(sfx_set_play_fraction(&crawler, slot, 0.5f), nullptr) << slot;
    sfx_set_stop(&crawler, slot);
  }
  EXPECT_NE(sfx_set_play_first(&crawler, 93), nullptr);
  EXPECT_NE(sfx_set_play_first(&crawler, 1), nullptr);
  EXPECT_EQ(sfx_set_play_first(&crawler, 2), nullptr);  // empty slot
  crawler.soundset = nullptr;
  EXPECT_EQ(sfx_set_play_first(&crawler, 1), nullptr);
}

// The two lines differ in the bit 0x40 alone. With it the voice stays at the point where it
// started; without it the voice is tied to the object, and the next frame copies the new position.
TEST_F(SoundSets, AtPointStaysAndWithoutItFollows) {
  ASSERT_NE(Read("step_1 a.wav 0x1 1 20\nstep_2 a.wav 0x41 1 20\n"), nullptr);
  Voice* follows = sfx_set_play_first(&crawler, 6);
  Voice* stays = sfx_set_play_first(&crawler, 7);
  ASSERT_NE(follows, nullptr);
  ASSERT_NE(stays, nullptr);
  EXPECT_TRUE(follows->flags & SFX_ON_OBJECT);
  EXPECT_TRUE(stays->flags & SFX_AT_POINT);
  crawler.position = {5, 0, 0};
  Frame();
  EXPECT_FLOAT_EQ(follows->point.x, 5.0f);
  EXPECT_FLOAT_EQ(stays->point.x, 1.0f);
}

TEST_F(SoundSets, OncePerWorldAndOncePerObject) {
  ASSERT_NE(Read("notice_1 a.wav 0x441 1 20\nhit b.wav 0x881 1 20\n"), nullptr);
  // The copy is made after Read, so it shares the set. Its own address is what makes it a
  // different object for the per-object limit.
  GameObject other = crawler;
  ASSERT_NE(sfx_set_play_first(&crawler, 76), nullptr);
  EXPECT_EQ(sfx_set_play_first(&other, 76), nullptr);  // anywhere in the world
  ASSERT_NE(sfx_set_play_first(&crawler, 2), nullptr);
  EXPECT_EQ(sfx_set_play_first(&crawler, 2), nullptr);  // on this object
  EXPECT_NE(sfx_set_play_first(&other, 2), nullptr);
  sfx_set_stop(&crawler, 2);
  EXPECT_EQ(sfx_find_voice(&crawler, sfx_sample_lookup("b.wav")), -1);
  // Stopping ended the voice, so the object may play the sound again: the limit applies to what is
  // playing and not to the object's whole life.
  EXPECT_NE(sfx_set_play_first(&crawler, 2), nullptr);
}

TEST_F(SoundSets, SectionReadsSetsByTheSecondWord) {
  std::ofstream((folder / "crawler.sns").string()) << "step_1 a.wav\n";
  world_free(world);  // the level the section loads takes its place
  std::vector<std::string> lines = TwoRoomLines();
  // The number in front of each set name is skipped. The samples section gives the new world room
  // for the a.wav that the set file names.
  lines.insert(lines.begin() + 1, {"samples", "begin samples 4", "end", "soundsets", "begin soundsets 2",
                                   "0 crawler.sns", "1 missing.sns", "end"});
  World* w = LoadLevel(lines);
  ASSERT_NE(w, nullptr) << AllReports();
  // The missing set takes no record and doesn't fail the level, unlike the repeated section
  // further down.
  EXPECT_EQ(w->soundset_count, 1);
  EXPECT_EQ(sfx_set_lookup("crawler.sns"), &w->soundsets[0]);
  lines.insert(lines.begin() + 1, {"soundsets", "begin soundsets 1", "0 crawler.sns", "end"});
  world_free(w);
  EXPECT_EQ(LoadLevel(lines), nullptr);  // a repeated section
  EXPECT_TRUE(Reported("soundsets")) << AllReports();
}

}  // namespace
