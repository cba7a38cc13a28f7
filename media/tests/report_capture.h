// Collects the diagnostics reported while it lives, then puts the services
// table's report slot back.
#pragma once
#include <string>
#include <vector>

#include "platform/runtime.h"

struct Reports {
  static inline std::vector<std::string> seen;
  HostTextOutput saved = sys_services()->ReportMessage;
  Reports() {
    seen.clear();
    sys_services()->ReportMessage = [](const char* t) {
      seen.push_back(t);
      return 0;
    };
  }
  ~Reports() { sys_services()->ReportMessage = saved; }
};
