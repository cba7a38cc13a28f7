// An input script of arbitrary bytes: every line is queued or reported, and the
// queue delivers into the device state without fault.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/headless_input.h"
#include "platform/input_devices.h"
#include "platform/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The process id keeps parallel fuzzing processes from overwriting each other's script.
  static const std::string path = "/tmp/ws_input_script_fuzz_" + std::to_string(getpid());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  input_dev_open();
  int32_t events = InputScriptQueue(path.c_str());
  if (events < 0) std::abort();
  for (uint32_t frame = 1; frame <= 4; ++frame) {
    HeadlessDeliverInput(frame);
    input_dev_poll();
    for (int32_t control = 0; control < kInputControlCount; ++control) {
      float v = input_dev_control_value(control);
      // Written as a negated range so that a NaN fails too; controls from kInputMouseX on may
      // exceed it.
      if (!(v >= -1.0f && v <= 1.0f) && control < kInputMouseX) std::abort();
    }
  }
  char line[128];
  while (InputScriptTakeConsoleLine(4, line, sizeof line))
    if (std::strlen(line) > 127) std::abort();
  // The queues outlive this call and the process runs many inputs, so leftovers would make one
  // input's result depend on the one before.
  InputScriptClearConsoleLines();
  HeadlessClearQueue();
  input_dev_clear();
  std::remove(path.c_str());
  return 0;
}
