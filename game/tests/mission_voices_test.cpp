// Every machine answer the mission worlds' scripts (the demo levels and the
// small worlds) ask for has a recording in each voice set of the catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "game/design_model.h"
#include "game/script_commands.h"

namespace {

// A file that cannot be opened gives an empty string rather than an error, so the test guards
// against finding nothing.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(MissionVoices, EveryVoiceSetHasTheMissionWorldsAnswers) {
  std::set<std::string> sets;
  // The word must start a line; the second group takes the two characters that name the voice set.
  const std::regex voice_line(R"re((^|\n)voice\s+(\S\S))re");
  for (const auto& entry : std::filesystem::directory_iterator(std::string(WS_SOURCE_DIR) + "/data/parts")) {
    const std::string text = ReadAll(entry.path().string());
    for (std::sregex_iterator m(text.begin(), text.end(), voice_line), end; m != end; ++m) sets.insert((*m)[2]);
  }
  ASSERT_GE(sets.size(), 5u);
  // Group 2 is the file name and group 3 the number after it: choice_add(1, "yes", "ask.wav", 2)
  // gives ask.wav and 2.
  const std::regex call(R"re((play_voice\(|choice_add\(\d+,\s*"\w+",\s*)"(\w*\.wav)",\s*(\d+)\))re");
  int asked = 0;
  for (const char* world : {"level1", "level2", "level3", "crystal_run", "gate_pass", "final_run", "training",
                             "lead_in"}) {
    const std::string script = ReadAll(std::string(WS_SOURCE_DIR) + "/data/scripts/" + world + ".scp");
    for (std::sregex_iterator m(script.begin(), script.end(), call), end; m != end; ++m) {
      for (const std::string& letters : sets) {
        DesignStats stats;
        stats.voice[0] = uint8_t(letters[0]);
        stats.voice[1] = uint8_t(letters[1]);
        std::string name = BuildVoiceFileName((*m)[2].str().c_str(), std::stoi((*m)[3].str()), &stats);
        // The built name is lowered before the lookup, so letter case cannot decide the result on
        // a case-sensitive file system.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        EXPECT_TRUE(std::filesystem::exists(std::string(WS_DATA_DIR) + "/sounds/" + name))
            << world << ": " << (*m)[0] << " for " << letters << " -> " << name;
        ++asked;
      }
    }
  }
  // Without this, a pattern that matched no script would pass. It covers the total, not each
  // world.
  EXPECT_GT(asked, 0);
}

}  // namespace
