// A services table whose timer a test sets by hand and whose heap can fail on
// demand, kept by the runtime for one test; the engine's entries, script hooks
// and console start from their defaults and are left that way.
#pragma once
#include <gtest/gtest.h>

#include "engine/console.h"
#include "engine/entries.h"
#include "engine/script_hooks.h"
#include "platform/runtime.h"

class EngineTest : public ::testing::Test {
 protected:
  static inline uint32_t now_ms = 0;
  HostServices host{};

  void SetUp() override {
    sys_services_fill_defaults(&host);
    host.Ticks = [] { return now_ms; };
    real_allocate = host.Allocate;
    now_ms = 0;
    ASSERT_EQ(sys_startup(&host), 1);
    Clean();
  }

  void TearDown() override {
    Clean();
    sys_shutdown();
    static HostServices defaults = [] {
      HostServices t;
      sys_services_fill_defaults(&t);
      return t;
    }();
    sys_startup(&defaults);
    sys_shutdown();
  }

  // While set, Allocate answers null.
  void FailHeap(bool fail) {
    host.Allocate = fail ? [](size_t) -> void* { return nullptr; } : real_allocate;
  }

 private:
  static void Clean() {
    con_shutdown();
    con_ring_disable();
    con_ring = ConsoleRing{};
    con_set_hooks(nullptr, nullptr);
    eng_entries_reset();
    script_hooks_reset();
  }

  void* (*real_allocate)(size_t) = nullptr;
};
