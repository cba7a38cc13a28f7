// Shared by the loader tests: a services table whose ReportMessage records the
// diagnostics, and scratch files in a per-test folder.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "g3d/services.h"
#include "platform/host_services.h"

// The table lives in the fixture, so TearDown puts the earlier g3d_services back before the
// fixture is destroyed. A derived class that overrides SetUp must still call this one.
class LoaderTest : public ::testing::Test {
 protected:
  // Static because Capture is a plain function pointer without an object. It outlives a test, so
  // SetUp empties it.
  static inline std::vector<std::string> reports;
  HostServices services{};
  HostServices* saved = nullptr;
  std::filesystem::path folder;

  static int Capture(const char* text) {
    reports.push_back(text);
    return 0;
  }

  void SetUp() override {
    // Fill first, then replace: the other way round the defaults would overwrite Capture.
    sys_services_fill_defaults(&services);
    services.ReportMessage = Capture;
    saved = g3d_services;
    g3d_services = &services;
    reports.clear();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite and test names keep tests running side by side apart; the removal below clears what an
    // interrupted run left behind.
    folder = std::filesystem::temp_directory_path() /
             ("g3d_" + std::string(info->test_suite_name()) + "_" + info->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    g3d_services = saved;
    std::filesystem::remove_all(folder);
  }

  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path = (folder / name).string();
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before a loader opens the path.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  std::string WriteText(const std::string& name, const std::string& text) {
    std::string path = (folder / name).string();
    std::ofstream(path) << text;
    return path;
  }
  // True when some diagnostic contains every one of the texts.
  static bool Reported(std::initializer_list<const char*> texts) {
    for (const std::string& r : reports) {
      bool all = true;
      // The texts must all occur in one report; matches spread over several do not count.
      for (const char* t : texts) all = all && r.find(t) != std::string::npos;
      if (all) return true;
    }
    return false;
  }
};

// Little-endian bytes, field by field.
struct Bytes {
  std::vector<uint8_t> data;
  Bytes& u32(uint32_t v) {
    // Lowest byte first whatever the host's order: 0x01020304 becomes 04 03 02 01.
    for (int i = 0; i < 4; ++i) data.push_back(uint8_t(v >> (8 * i)));
    return *this;
  }
  Bytes& f32(float f) {
    uint32_t v;
    // Copies the bit pattern; a conversion to uint32_t would drop the fraction.
    std::memcpy(&v, &f, 4);
    return u32(v);
  }
  Bytes& raw(const void* p, size_t n) {
    data.insert(data.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
    return *this;
  }
  Bytes& fill(size_t n, uint8_t v) {
    data.insert(data.end(), n, v);
    return *this;
  }
};
