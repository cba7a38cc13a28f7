// A host services table whose allocations the tests can count and refuse.
#pragma once
#include <cstdlib>

#include "g3d/services.h"

class TestHostServices {
 public:
  TestHostServices() {
    table_.Allocate = &TestHostServices::Allocate;
    table_.Free = &TestHostServices::Free;
    saved_ = g3d_services;
    g3d_services = &table_;
    live_ = 0;
    refuse_ = false;
  }
  ~TestHostServices() { g3d_services = saved_; }
  TestHostServices(const TestHostServices&) = delete;
  TestHostServices& operator=(const TestHostServices&) = delete;

  static int live() { return live_; }
  static void refuse(bool on) { refuse_ = on; }

 private:
  static void* Allocate(size_t size) {
    if (refuse_) return nullptr;
    ++live_;
    return std::malloc(size);
  }
  static void Free(void* block) {
    if (block) --live_;
    std::free(block);
  }

  HostServices table_ = {};
  HostServices* saved_;
  static inline int live_ = 0;
  static inline bool refuse_ = false;
};
