// Line reads of a text-mode stream over arbitrary bytes and buffer sizes:
// together they must give the file with every CR LF folded to LF.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/file_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  int max = 2 + data[0] % 40;
  std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  static const std::string path = "/tmp/ws_text_stream_fuzz_" + std::to_string(getpid());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);

  std::string expected;
  for (size_t i = 0; i < bytes.size(); ++i)
    if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) expected += bytes[i];

  HostFile h = sys_file_open(path.c_str(), "r");
  if (!h) std::abort();
  std::string got;
  char buffer[64];
  while (sys_file_gets(h, buffer, max)) got += buffer;
  sys_file_close(h);
  std::remove(path.c_str());
  // A NUL in the input ends a line's text early, so only NUL-free inputs compare.
  if (expected.find('\0') == std::string::npos && got != expected) std::abort();
  return 0;
}
