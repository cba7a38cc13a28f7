// The body's scanner: cuts the text after the body line into tokens. The input
// is read in pieces of at most 8192 bytes; a token may be at most 16384 bytes.
#pragma once
#include <cstdint>

#include "platform/host_services.h"

struct ScanToken {
  int32_t code;   // a ScpToken or the character's code
  int32_t value;  // identifier and string: symbol id; integer; real: float bits
  float vec[3];
  int32_t line;   // file line where the token starts
  char text[24];  // its first characters, for diagnostics
};

inline constexpr int32_t kScanTokenMax = 16384;

void scan_start(HostFile file);
// The next token; false after a lexical error (reported). The end keyword and
// the end of the input give code 0.
bool scan_next(ScanToken* token);
