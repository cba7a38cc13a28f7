// A services table of defaults kept by the runtime for one test, with the heap
// slots able to fail on demand. Afterwards the runtime keeps a table of
// defaults again, so no test sees another's patches.
#pragma once
#include <gtest/gtest.h>

#include "platform/runtime.h"

class HostTableTest : public ::testing::Test {
 protected:
  HostServices host{};

  void SetUp() override {
    sys_services_fill_defaults(&host);
    real_allocate = host.Allocate;
    real_reallocate = host.Reallocate;
    ASSERT_EQ(sys_startup(&host), 1);
  }

  void TearDown() override {
    sys_shutdown();
    static HostServices defaults = [] {
      HostServices t;
      sys_services_fill_defaults(&t);
      return t;
    }();
    sys_startup(&defaults);
    sys_shutdown();
  }

  // While set, Allocate and Reallocate answer null.
  void FailHeap(bool fail) {
    host.Allocate = fail ? [](size_t) -> void* { return nullptr; } : real_allocate;
    host.Reallocate = fail ? [](void*, size_t) -> void* { return nullptr; } : real_reallocate;
  }

 private:
  void* (*real_allocate)(size_t) = nullptr;
  void* (*real_reallocate)(void*, size_t) = nullptr;
};
