// A recorded run and its replay from the input journal draw the same frames and
// save the same screenshot, in every build type.
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "game_fixture.h"
#include "gui/display_manager.h"
#include "platform/display.h"
#include "platform/window_messages.h"

namespace {

constexpr uint64_t kUiFontHash = 7240067600035470701ull;
constexpr uint64_t kTitleFontHash = 4868596010193157197ull;
constexpr uint64_t kVoiceLineHash = 8654037718811902507ull;

uint64_t Fnv(const uint8_t* bytes, size_t n, uint64_t h = 1469598103934665603ull) {
  for (size_t i = 0; i < n; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  return h;
}

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The files the goldens' pixels and sounds come from: a FreeType, font or
// espeak-ng update shows here, by name, before the frames differ.
void ExpectSourceHashes() {
  const std::pair<const char*, uint64_t> sources[] = {
      {"/fonts/ui.fnt", kUiFontHash},
      {"/fonts/title.fnt", kTitleFontHash},
      {"/sounds/gallery_hello.wav", kVoiceLineHash},
  };
  for (auto [name, expected] : sources) {
    const std::vector<uint8_t> bytes = ReadAll(std::string(WS_DATA_DIR) + name);
    EXPECT_EQ(Fnv(bytes.data(), bytes.size()), expected)
        << name << " is not the file the goldens were made with (a package update?); its hash is "
        << Fnv(bytes.data(), bytes.size());
  }
}

class JournalGolden : public GameRun {
 protected:
  // The back buffer each frame shows, hashed.
  std::vector<uint64_t> frames;
  void Sample() {
    frames.clear();
    on_tick = [this] {
      uint64_t h = 1469598103934665603ull;
      if (disp_surface_lock(&disp_screen_back)) {
        for (int y = 0; y < disp_screen_back.format.height; ++y)
          h = Fnv(disp_screen_back.pixels + y * disp_screen_back.format.pitch_bytes, disp_screen_back.format.width, h);
        disp_surface_unlock(&disp_screen_back);
      }
      frames.push_back(h);
    };
  }
};

TEST_F(JournalGolden, ReplayDrawsWhatTheRecordedRunDrew) {
  ExpectSourceHashes();
  const std::string journal = GameScratch("golden.jnl");
  HeadlessQueueMouseMove(2, 40, 30);
  HeadlessQueueMouseMove(4, 320, 240);
  HeadlessQueueButton(5, HeadlessButton::kLeft, true, 320, 240);
  HeadlessQueueButton(6, HeadlessButton::kLeft, false, 320, 240);
  HeadlessQueueText(7, "ab");
  HeadlessQueueKey(8, VK_LEFT);
  HeadlessQueueButton(9, HeadlessButton::kLeft, true, 10, 400);
  HeadlessQueueMouseMove(10, 12, 402);
  HeadlessQueueButton(11, HeadlessButton::kLeft, false, 12, 402);
  HeadlessQueueKey(12, VK_F11, 0, 2);
  HeadlessQueueKey(14, VK_F12);
  Sample();
  ASSERT_EQ(Run(20, {"--record", journal}), 0);
  const std::vector<uint64_t> recorded = frames;
  EXPECT_GE(std::set<uint64_t>(recorded.begin(), recorded.end()).size(), 3u);  // the presses toggled a button
  const std::vector<uint8_t> shot = ReadAll(user + "/screenshots/shot000.bmp");
  ASSERT_FALSE(shot.empty());

  const std::vector<uint8_t> bytes = ReadAll(journal);
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find(" b 0 1 320 240 0\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" c 97\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" k 122 "), std::string::npos) << text;

  std::filesystem::remove_all(user);
  std::filesystem::create_directories(user);
  Sample();
  ASSERT_EQ(Run(20, {"--journal", journal}), 0);
  EXPECT_EQ(frames, recorded);
  EXPECT_EQ(ReadAll(user + "/screenshots/shot000.bmp"), shot);

  // The same pixels in every build type: the frames and the shot, checked in.
  uint64_t all = Fnv(shot.data(), shot.size());
  for (uint64_t h : recorded) all = Fnv(reinterpret_cast<const uint8_t*>(&h), sizeof h, all);
  EXPECT_EQ(all, 3988229027499588745ull) << all;
}

// The gallery's workshop journal, hand-written in the data: a tooltip, the
// toggle, the voice line, the message box answered OK, hovers, typed text, the
// introduction's link, a choice in the drop-down list's sub-list. The frame
// hashes are checked in (tests/golden/gallery_frames.txt, one a frame).
TEST_F(JournalGolden, GalleryJournalDrawsTheCheckedInFrames) {
  ExpectSourceHashes();
  Sample();
  ASSERT_EQ(Run(900, {"--journal", std::string(WS_DATA_DIR) + "/screens/gallery.jnl"}), 0);
  ASSERT_EQ(frames.size(), 900u);
  std::string actual;
  for (uint64_t h : frames) actual += std::to_string(h) + "\n";
  const std::vector<uint8_t> golden = ReadAll(std::string(WS_SOURCE_DIR) + "/game/tests/golden/gallery_frames.txt");
  if (std::string(golden.begin(), golden.end()) != actual) {
    const std::string written = std::string(WS_DATA_DIR) + "/../gallery_frames.txt";
    std::ofstream(written) << actual;
    std::istringstream want(std::string(golden.begin(), golden.end()));
    std::string line;
    size_t first = 0;
    for (; first < frames.size() && std::getline(want, line) && line == std::to_string(frames[first]); ++first) {
    }
    ADD_FAILURE() << "the gallery's frames differ from frame " << first << " on; this run's hashes: "
                  << written;
  }
  // The run shows more than a still picture: tooltip, toggles, the box, the answer.
  EXPECT_GE(std::set<uint64_t>(frames.begin(), frames.end()).size(), 8u);
}

}  // namespace
