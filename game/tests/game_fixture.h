// Runs the workshop in this process, headless under a fake clock, with a
// scratch user folder; the frame hook samples the state each tick. A fresh
// folder boots into the setup flow, which AnswerSetupFlow passes through.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/app.h"
#include "game/progress_flags.h"
#include "game/setup_screen.h"
#include "gui/message_box.h"
#include "gui/scene.h"
#include "media/movie_scene.h"
#include "media/sound_manager.h"
#include "platform/clock.h"
#include "platform/headless_input.h"
#include "platform/runner.h"
#include "platform/window_messages.h"

// The file's bytes; empty when it cannot be read.
inline std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// FNV-1a of the bytes: the goldens' hash of a screenshot.
inline uint64_t BytesHash(const std::string& bytes) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Every file under the folder with its size and time of last change.
inline std::map<std::string, std::pair<uintmax_t, std::filesystem::file_time_type>> FolderSnapshot(
    const std::string& folder) {
  std::map<std::string, std::pair<uintmax_t, std::filesystem::file_time_type>> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
    if (e.is_regular_file()) files[e.path().string()] = {e.file_size(), e.last_write_time()};
  return files;
}

inline std::string GameScratch(const std::string& name) {
  const char* dir = std::getenv("TEST_TMPDIR");
  return std::string(dir ? dir : "/tmp/") + name;
}

class GameRun : public ::testing::Test {
 protected:
  std::string user;
  bool gallery = true;  // the widget gallery after start-up, else the workshop
  static inline std::function<void()> on_tick;
  static inline uint32_t ticks = 0;  // frames run, counted as the headless input counts them
  // The application's own frame hook first, then the sampler.
  static void Tick() {
    ++ticks;
    SoundManagerFrameHook();
    if (on_tick) on_tick();
  }

  // From the tick sampler: a player in a hurry through a fresh folder's setup
  // flow. Esc ends each film, Cancel answers the question and "done" leaves
  // the setup screen, each in the next frame.
  static void AnswerSetupFlow() {
    static Scene* answered = nullptr;
    Scene* now = SceneOverlay() ? SceneOverlay() : SceneCurrent();
    if (!now || now == answered) return;
    if (dynamic_cast<MovieScene*>(now)) {
      HeadlessQueueKey(ticks + 1, VK_ESCAPE);
    } else if (dynamic_cast<MessageBoxScreen*>(now)) {
      Click(392, 290);
    } else if (dynamic_cast<SetupScreen*>(now)) {
      Click(584, 458);
    } else {
      answered = nullptr;
      return;
    }
    answered = now;
  }
  static void Click(int x, int y) {
    HeadlessQueueMouseMove(ticks + 1, x, y);
    HeadlessQueueButton(ticks + 1, HeadlessButton::kLeft, true, x, y);
    HeadlessQueueButton(ticks + 2, HeadlessButton::kLeft, false, x, y);
  }

  void SetUp() override {
    user = GameScratch("user-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(user);
    std::filesystem::create_directories(user);
    HeadlessClearQueue();
    HeadlessSetWindowSize(640, 480);
    ProgressFlags = 0;  // as a new process has it: an earlier run's setup flow set its bits
  }
  void TearDown() override { on_tick = nullptr; }

  // Runs `frames` frames; the tick sampler is installed once start-up is done.
  int Run(int frames, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--headless", "--frames", std::to_string(frames), "--fake-clock", "16",
                                     "--seed",     "1",        "--user",               user};
    args.insert(args.end(), extra.begin(), extra.end());
    ticks = 0;
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    AppShowGallery(gallery);
    static const PlatformApp app{
        [] {
          const int ok = AppInit();
          SceneManagerSetFrameHook(Tick);
          return ok;
        },
        AppFrame,
        [] {
          SceneManagerSetFrameHook(nullptr);
          AppShutdown();
        }};
    return PlatformRun(nullptr, nullptr, {static_cast<int>(argv.size()), argv.data()}, 1, "workshop", app);
  }
};
