/*
 * Pins the exact numbers sys_rand gives for known seeds, its range, and the seeding through
 * command-line settings.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/command_line.h"

namespace {

std::vector<int32_t> Draw(int n) {
  std::vector<int32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(sys_rand());
  return out;
}

TEST(Random, KnownSequences) {
  struct Case {
    uint32_t seed;
    std::vector<int32_t> values;
  } cases[] = {
      {1, {16838, 5758, 10113, 17515, 31051, 5627, 23010, 7419, 16212, 4086}},
      {12345, {21468, 9988, 22117, 3498, 16927}},
  };
  for (const Case& c : cases) {
    sys_srand(c.seed);
    EXPECT_EQ(Draw(static_cast<int>(c.values.size())), c.values) << c.seed;
  }
}

TEST(Random, StaysInFifteenBitsAndReseedRepeats) {
  sys_srand(0xFFFFFFFFu);
  std::vector<int32_t> first = Draw(1000);
  for (int32_t v : first) ASSERT_TRUE(v >= 0 && v <= 32767) << v;
  sys_srand(0xFFFFFFFFu);
  // The generator is process-wide state, so setting the same seed must restart it fully, whatever
  // was drawn in between.
  EXPECT_EQ(Draw(1000), first);
}

TEST(Random, TheCommandLineSeedsIt) {
  PlatformSettings s;
  s.has_seed = true;
  s.seed = 1;
  cmdline_apply(s);
  // This is the first value listed for seed 1 in KnownSequences.
  EXPECT_EQ(sys_rand(), 16838);
  cmdline_apply(PlatformSettings{});
}

}  // namespace
