// Music descriptions: pitches, notes as layers at the tempo, and located errors.
#include <gtest/gtest.h>

#include <string>

#include "music_description.h"

namespace {

// C#4 and Db4 must agree, A0 is 440 / 16, and notes below A4 exercise the downward rounding of the
// octave.
TEST(MusicDescription, PitchesFollowEqualTemperamentFromA4) {
  struct Case {
    const char* word;
    double hz;
  } cases[] = {{"A4", 440.0}, {"A5", 880.0}, {"A0", 27.5}, {"C4", 261.6256}, {"C#4", 277.1826},
               {"Db4", 277.1826}, {"B8", 7902.133}, {"Ab3", 207.6523}, {"E2", 82.40689}};
  for (const Case& c : cases) {
    double hz = 0;
    ASSERT_TRUE(sfxgen::PitchFrequency(c.word, &hz)) << c.word;
    // The tolerance is relative, one part in a million, so low and high notes are held to the same
    // precision.
    EXPECT_NEAR(hz, c.hz, c.hz * 1e-6) << c.word;
  }
  double hz;
  // H4 is past G, A9 past octave 8, "A" and "A#" lack the octave, a4 is lower case, and "C##4" and
  // "x" have the wrong length.
  for (const char* bad : {"H4", "A9", "A", "a4", "A#", "C##4", "x"}) EXPECT_FALSE(sfxgen::PitchFrequency(bad, &hz)) << bad;
}

TEST(MusicDescription, NotesBecomeLayersAtTheTempoWithTheirVoicesSound) {
  sfxgen::SoundDescription d;
  std::string error;
  ASSERT_TRUE(sfxgen::ParseMusicDescription("# two voices\n"
                                            "tempo 120\n"
                                            "voice lead wave square level 0.2 decay 0.05 legato 0.5\n"
                                            "voice hat noise 6000 level 0.1\n"
                                            "notes lead C5 1 - 1 A4 2\n"
                                            "notes lead A5 0.5\n"
                                            "notes hat x 1 x 1\n",
                                            "t.mus", &d, &error))
      << error;
  // C5, A4, A5 and two hits; the rest adds no layer. It is an ASSERT because the lines below index
  // into the layers.
  ASSERT_EQ(d.layers.size(), 5u);
  const sfxgen::Layer& a4 = d.layers[1];
  EXPECT_EQ(a4.wave, sfxgen::Wave::Square);
  EXPECT_DOUBLE_EQ(a4.from_hz, 440.0);
  EXPECT_DOUBLE_EQ(a4.at, 1.0);      // after a beat of C5 and a beat's rest, at half a second a beat
  EXPECT_DOUBLE_EQ(a4.length, 0.5);  // two beats at legato 0.5
  EXPECT_DOUBLE_EQ(a4.level, 0.2);
  // The first lead line takes 1 + 1 + 2 beats, which is 2 s at half a second a beat.
  EXPECT_DOUBLE_EQ(d.layers[2].at, 2.0);  // the second line goes on where the first ended
  EXPECT_TRUE(d.layers[4].noise);
  // The hat has its own clock from 0, so its second hit comes after one beat, wherever the lead
  // has got to.
  EXPECT_DOUBLE_EQ(d.layers[4].at, 0.5);
  // The lead's 4.5 beats make 2.25 s; the length counts the last note in full, although legato
  // halves its sound.
  EXPECT_DOUBLE_EQ(d.length, 2.25);  // the longest line
}

// Whole messages are compared, so a change of wording in the parser has to be made here too. The
// piece without notes has no line number, since that fault is found after the last line.
TEST(MusicDescription, MistakesAreRefusedWithTheirLine) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"voice a wave sine\nnotes a C4 1\n", "t.mus:2: notes before the tempo"},
      {"tempo 10\n", "t.mus:1: tempo 10 is outside 20..400"},
      {"tempo 60\nnotes a C4 1\n", "t.mus:2: no voice 'a'"},
      {"tempo 60\nvoice a wave sine\nnotes a C4\n", "t.mus:3: notes come in pairs of a pitch (or -) and beats"},
      {"tempo 60\nvoice a wave sine\nnotes a H4 1\n", "t.mus:3: not a pitch: 'H4'"},
      {"tempo 60\nvoice a wave sine\nnotes a x 1\n", "t.mus:3: not a pitch: 'x'"},
      {"tempo 60\nvoice a wave sine\nnotes a C4 20 C4 11\n", "t.mus:3: voice 'a' runs past 30 seconds"},
      {"tempo 60\nvoice a wave sine\nvoice a wave saw\n", "t.mus:3: voice 'a' is given twice"},
      {"tempo 60\nvoice a wave organ\n", "t.mus:2: unknown wave 'organ'"},
      {"tempo 60\nvoice a wave sine\n", "t.mus: no notes"},
      {"tempo 60\nchord C E G\n", "t.mus:2: unknown statement 'chord'"},
  };
  for (const Case& c : cases) {
    sfxgen::SoundDescription d;
    std::string error;
    EXPECT_FALSE(sfxgen::ParseMusicDescription(c.text, "t.mus", &d, &error)) << c.text;
    EXPECT_EQ(error, c.message) << c.text;
  }
}

}  // namespace
