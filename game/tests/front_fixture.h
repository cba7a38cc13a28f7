// The front end's tests: a services table kept by the runtime whose heap can
// fail on demand, diagnostics recorded, and bare file names opened from the
// test's scratch folder when a file of that name is there, else by kind from
// the generated data folder. Helpers write texture sets and colour maps.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "g3d/services.h"
#include "gui/display_manager.h"
#include "gui/font.h"
#include "gui/input_state.h"
#include "gui/message_box.h"
#include "gui/scene.h"
#include "gui/screen_hooks.h"
#include "media/recording_sound_manager.h"
#include "platform/runner.h"
#include "platform/runtime.h"

class FrontTest : public ::testing::Test {
 protected:
  static inline std::vector<std::string> reports;
  static inline std::string scratch;
  static inline HostFile (*plain_open)(const char*, const char*) = nullptr;
  static inline bool scratch_only = false;  // bare names open from the scratch folder alone
  static inline int fail_after = -1;  // allocations left before the heap refuses; -1 never
  static inline void* (*real_allocate)(size_t) = nullptr;
  // Static: the runtime keeps pointing at the table after the test, so it
  // outlives the fixture and is left as the defaults, as a fresh process has them.
  static inline HostServices host{};
  HostServices* saved_g3d = nullptr;

  static int Capture(const char* text) {
    reports.push_back(text);
    return 0;
  }
  static void* Allocate(size_t n) {
    if (fail_after == 0) return nullptr;
    if (fail_after > 0) --fail_after;
    return real_allocate(n);
  }
  static HostFile OpenData(const char* name, const char* mode) {
    std::string n = name;
    if (n.find('/') == std::string::npos) {
      static const std::pair<const char*, const char*> kinds[] = {
          {".tex", "textures"}, {".cmp", "palettes"}, {".mdl", "models"}, {".kfa", "anims"}, {".wav", "sounds"},
          {".prt", "parts"},    {".bmp", "images"},   {".flc", "movies"},   {".fnt", "fonts"}};
      const std::string ext = n.size() > 4 ? n.substr(n.size() - 4) : "";
      if (std::filesystem::exists(scratch + "/" + n) || scratch_only) {
        n = scratch + "/" + n;
      } else {
        for (const auto& [extension, folder] : kinds)
          if (ext == extension) n = std::string(WS_DATA_DIR) + "/" + folder + "/" + n;
      }
    }
    return plain_open(n.c_str(), mode);
  }

  void SetUp() override {
    host = HostServices{};
    sys_services_fill_defaults(&host);
    real_allocate = host.Allocate;
    host.Allocate = Allocate;
    fail_after = -1;
    scratch_only = false;
    plain_open = host.Open;
    host.Open = OpenData;
    host.ReportMessage = Capture;
    ASSERT_EQ(sys_startup(&host), 1);
    saved_g3d = g3d_services;
    g3d_services = &host;
    reports.clear();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    scratch = (std::filesystem::temp_directory_path() /
               ("front_" + std::string(info->test_suite_name()) + "_" + info->name()))
                  .string();
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
  }

  void TearDown() override {
    fail_after = -1;
    g3d_services = saved_g3d;
    std::filesystem::remove_all(scratch);
    sys_shutdown();
    sys_services_fill_defaults(&host);
  }

  // Reports that contain the text.
  static int Reported(const std::string& text) {
    int n = 0;
    for (const std::string& r : reports) n += r.find(text) != std::string::npos;
    return n;
  }

  static void WriteFile(const std::string& name, const std::string& text) {
    std::ofstream(scratch + "/" + name, std::ios::binary) << text;
  }
  static void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(scratch + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
};

struct TexImage {
  uint32_t width, height;
  std::vector<std::vector<uint8_t>> levels;  // level k: (width >> k) x (height >> k), rows packed
};

inline void PutWord(std::vector<uint8_t>* v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v->push_back(uint8_t(x >> (8 * i)));
}

// A texture-set file: one image frame per image (colour 9).
inline std::vector<uint8_t> TextureSetBytes(const std::vector<TexImage>& images) {
  std::vector<uint8_t> v = {'W', 'T', 'E', 'X'};
  PutWord(&v, 50);
  PutWord(&v, 2);
  PutWord(&v, uint32_t(images.size()));
  PutWord(&v, uint32_t(images.size()));
  PutWord(&v, 0);
  PutWord(&v, 8);
  for (int i = 0; i < 12; ++i) PutWord(&v, 0);
  for (size_t f = 0; f < images.size(); ++f) {
    PutWord(&v, 8);
    PutWord(&v, 9);
    for (int i = 0; i < 4; ++i) PutWord(&v, 0);
    for (int i = 0; i < 3; ++i) PutWord(&v, 0);
    PutWord(&v, uint32_t(f));
  }
  for (const TexImage& image : images) {
    PutWord(&v, image.width);
    PutWord(&v, image.height);
    PutWord(&v, 0);
    PutWord(&v, 0);
    PutWord(&v, 0);
    PutWord(&v, uint32_t(image.levels.size()));
    for (const auto& level : image.levels) v.insert(v.end(), level.begin(), level.end());
  }
  return v;
}

// A colour map whose palette entry i has green i and whose shade table maps
// (level L, colour c) to (c % 4) x 64 + L, so a texel shows both.
inline std::vector<uint8_t> ShadeMapBytes() {
  std::vector<uint8_t> v = {'W', 'C', 'M', 'P'};
  PutWord(&v, 1);
  PutWord(&v, 0);
  for (int i = 0; i < 3; ++i) PutWord(&v, 0x3f800000);
  v.resize(v.size() + 40, 0);
  for (int i = 0; i < 256; ++i) {
    v.push_back(uint8_t(i));
    v.push_back(uint8_t(i));
    v.push_back(uint8_t(i));
  }
  for (int level = 0; level < 64; ++level)
    for (int c = 0; c < 256; ++c) v.push_back(uint8_t((c % 4) * 64 + level));
  return v;
}

// Screens over `Base` (a FrontTest): the headless display, the font registry
// and the scene manager started; the clock steps 16 ms a frame; sounds are
// recorded; a message box is answered with `answer` by a scripted frame that
// keeps the box's text in `asked`.
template <class Base>
class FrontScreenTest : public Base {
 protected:
  static inline uint32_t ticks = 0;
  static inline int32_t answer = kMessageBoxOk;
  static inline std::vector<std::string> asked;
  RecordingSoundManager* sound = nullptr;

  static uint32_t Ticks() { return ticks; }
  static void AnswerBox() {
    auto* box = dynamic_cast<MessageBoxScreen*>(SceneOverlay());
    asked.push_back(box && box->text.text ? box->text.text : "");
    WidgetMessage m = {answer, 0, nullptr, nullptr};
    m.Send(box);
  }

  void SetUp() override {
    Base::SetUp();
    Base::host.Ticks = Ticks;
    ticks = 1000;
    answer = kMessageBoxOk;
    asked.clear();
    ASSERT_TRUE(DisplayInit(DisplaySettings{}));
    ASSERT_TRUE(FontRegistryCreate());
    ASSERT_TRUE(SceneManagerStart());
    sound = new RecordingSoundManager();
    MessageBoxRunFrame = AnswerBox;
  }
  void TearDown() override {
    SceneManagerShutdown();
    NavigationSceneHook = nullptr;
    TypedCommandHook = nullptr;
    MessageBoxRunFrame = RunPlatformFrame;
    RootWidget = nullptr;
    FocusWidget = nullptr;
    delete sound;
    FontRegistryDestroy();
    DisplayPresent();
    DisplayShutdown();
    Base::TearDown();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      ticks += 16;
      SceneManagerTick();
    }
  }
};
