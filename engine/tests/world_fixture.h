// Worlds loaded from text in a scratch folder, with the demo content's texture
// sets and colour maps found by extension, diagnostics and progress recorded,
// and the world loader and texture-set registry started for each test.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/defs_texset.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "engine_fixture.h"
#include "g3d/services.h"

// The two rooms of docs/formats/world.md, one line per entry, so that tests can
// change single lines.
inline std::vector<std::string> TwoRoomLines() {
  return {
      "# two rooms", "texsets", "2", "0 plates.tex 0 0", "1 paints.tex 0 0", "end",
      "geometry", "1", "0 demo.cmp", "12",
      "0 0 0 0", "1 0 0 1", "2 0 1 0", "3 0 1 1", "4 1 0 0", "5 1 0 1",
      "6 1 1 0", "7 1 1 1", "8 2 0 0", "9 2 0 1", "10 2 1 0", "11 2 1 1",
      "4", "0 0 0", "1 64 0", "2 64 64", "3 0 64",
      "2", "0 3 1 1.0", "1 3 0 1.0",
      "12",
      "0 0 4 0 4 1 1 -1 0.8 4 0 0 4 1 6 2 2 3 0.8 0.8 0.8 0.8",
      "1 1 4 0 3 1 0 -1 0.6 4 1 -1 3 -1 7 -1 5 -1 0.6 0.6 0.6 0.6",
      "2 1 4 0 3 1 0 -1 0.7 4 0 -1 2 -1 3 -1 1 -1 0.7 0.7 0.7 0.7",
      "3 1 4 0 3 1 0 -1 0.7 4 0 -1 1 -1 5 -1 4 -1 0.7 0.7 0.7 0.7",
      "4 1 4 0 3 1 0 -1 0.7 4 2 -1 6 -1 7 -1 3 -1 0.7 0.7 0.7 0.7",
      "5 -1 0 0 0 0 0 0 0 4 4 -1 5 -1 7 -1 6 -1 0 0 0 0",
      "6 0 4 0 4 1 1 -1 0.8 4 4 0 8 1 10 2 6 3 0.8 0.8 0.8 0.8",
      "7 1 4 0 3 1 0 -1 0.6 4 5 -1 7 -1 11 -1 9 -1 0.6 0.6 0.6 0.6",
      "8 -1 0 0 0 0 0 1 0 4 6 -1 7 -1 5 -1 4 -1 0 0 0 0",
      "9 1 4 0 3 1 0 -1 0.7 4 8 -1 9 -1 11 -1 10 -1 0.7 0.7 0.7 0.7",
      "10 1 4 0 3 1 0 -1 0.7 4 4 -1 5 -1 9 -1 8 -1 0.7 0.7 0.7 0.7",
      "11 1 4 0 3 1 0 -1 0.7 4 6 -1 10 -1 11 -1 7 -1 0.7 0.7 0.7 0.7",
      "0 0 0 1", "1 0 0 -1", "2 1 0 0", "3 0 1 0", "4 0 -1 0", "5 -1 0 0",
      "6 0 0 1", "7 0 0 -1", "8 1 0 0", "9 -1 0 0", "10 0 1 0", "11 0 -1 0",
      "sectors", "2",
      "0", "0", "0.2", "0.8", "0", "0 0 0", "0 0 0 0 0 0", "0.25 0.25 0.25 0.75 0.75 0.75",
      "0.5 0.5 0.5", "0.866", "8", "0 0", "1 1", "2 2", "3 3", "4 4", "5 5", "6 6", "7 7", "0 6",
      "1", "0", "0.2", "0.8", "0", "0 0 0 0 0 0", "hum.wav 0.5",
      "1.5 0.5 0.5", "0.866", "8", "0 4", "1 5", "2 6", "3 7", "4 8", "5 9", "6 10", "7 11", "6 6",
      "header", "0", "-9.8", "0", "0", "0", "0 0", "0 0", "8 16 32 64", "10 20 40 0", "30", "40",
      "endworld"};
}

// Position of the first line equal to `line` at or after `from`; -1 when none.
inline int LineOf(const std::vector<std::string>& lines, const std::string& line, int from = 0) {
  for (int i = from; i < int(lines.size()); ++i)
    if (lines[i] == line) return i;
  return -1;
}

inline std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

class WorldTest : public EngineTest {
 protected:
  static inline std::vector<std::string> reports;
  static inline std::vector<int> progress;
  static inline std::string hidden;  // a data file name that does not open
  static inline std::string scratch;  // the test's folder
  static inline HostFile (*plain_open)(const char*, const char*) = nullptr;
  std::filesystem::path folder;
  HostServices* saved_g3d = nullptr;

  static int Capture(const char* text) {
    reports.push_back(text);
    return 0;
  }
  static void Progress(int percent) { progress.push_back(percent); }

  // Bare names open from the test's scratch folder when a file of that name is
  // there, else by kind from the generated data folder.
  static HostFile OpenData(const char* name, const char* mode) {
    std::string n = name;
    if (n == hidden) return nullptr;
    if (n.find('/') == std::string::npos) {
      static const std::pair<const char*, const char*> kinds[] = {
          {".tex", "textures"}, {".cmp", "palettes"}, {".mdl", "models"}, {".spr", "sprites"}, {".aip", "ai"},
          {".wav", "sounds"},   {".sns", "sounds"},   {".ans", "anims"},  {".kfa", "anims"},
          {".pcl", "effects"}};
      std::string ext = n.size() > 4 ? n.substr(n.size() - 4) : "";
      if (std::filesystem::exists(scratch + "/" + n)) {
        n = scratch + "/" + n;
      } else {
        for (const auto& [extension, kind_folder] : kinds)
          if (ext == extension) n = std::string(WS_DATA_DIR) + "/" + kind_folder + "/" + n;
      }
    }
    return plain_open(n.c_str(), mode);
  }

  void SetUp() override {
    EngineTest::SetUp();
    plain_open = host.Open;
    host.Open = OpenData;
    host.ReportMessage = Capture;
    saved_g3d = g3d_services;
    g3d_services = &host;
    reports.clear();
    progress.clear();
    hidden.clear();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = std::filesystem::temp_directory_path() /
             ("engine_" + std::string(info->test_suite_name()) + "_" + info->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    scratch = folder.string();
    world_init();
    ASSERT_EQ(defs_texset_init(), 1);
    world_set_progress_callback(nullptr);
  }

  void TearDown() override {
    world_shutdown();
    defs_texset_shutdown();
    world_changed_face_count = 0;
    std::memset(level_label, 0, sizeof(level_label));
    g3d_services = saved_g3d;
    std::filesystem::remove_all(folder);
    EngineTest::TearDown();
  }

  std::string WriteWorld(const std::string& text, const std::string& name = "test.wld") {
    std::string path = (folder / name).string();
    std::ofstream(path) << text;
    return path;
  }

  // A level world loaded from the text and made current; null when it failed.
  World* LoadLevel(const std::string& text) {
    world_current = world_alloc();
    world_load(world_current, WriteWorld(text).c_str());
    return world_current;
  }
  World* LoadLevel(const std::vector<std::string>& lines) { return LoadLevel(Joined(lines)); }

  static bool Reported(const std::string& text) {
    for (const std::string& r : reports)
      if (r.find(text) != std::string::npos) return true;
    return false;
  }
  static std::string AllReports() {
    std::string all;
    for (const std::string& r : reports) all += r + "\n";
    return all;
  }
};
