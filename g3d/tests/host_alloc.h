// A host services table whose allocations the tests can count and refuse, and
// whose diagnostics they can read.
#pragma once
#include <cstdlib>
#include <string>
#include <vector>

#include "g3d/services.h"

// The constructor points the global g3d_services at this object's table and the destructor puts
// the earlier pointer back, so nested objects must end in reverse order. The table holds plain
// function pointers, which carry no object, so the counters are static and shared; the constructor
// resets them for each new object.
class TestHostServices {
 public:
  TestHostServices() {
    table_.Allocate = &TestHostServices::Allocate;
    table_.Free = &TestHostServices::Free;
    table_.ReportMessage = &TestHostServices::Report;
    saved_ = g3d_services;
    g3d_services = &table_;
    live_ = 0;
    refuse_ = false;
    reports_.clear();
  }
  ~TestHostServices() { g3d_services = saved_; }
  TestHostServices(const TestHostServices&) = delete;
  TestHostServices& operator=(const TestHostServices&) = delete;

  static int live() { return live_; }
  static void refuse(bool on) { refuse_ = on; }
  static const std::vector<std::string>& reports() { return reports_; }

 private:
  static void* Allocate(size_t size) {
    if (refuse_) return nullptr;
    ++live_;
    return std::malloc(size);
  }
  static void Free(void* block) {
    // Freeing null must not lower the count, or balanced code would end below zero.
    if (block) --live_;
    std::free(block);
  }

  static int Report(const char* text) {
    reports_.push_back(text);
    return 0;
  }

  HostServices table_ = {};
  HostServices* saved_;
  static inline int live_ = 0;
  static inline bool refuse_ = false;
  static inline std::vector<std::string> reports_;
};
