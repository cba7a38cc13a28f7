/*
 * Formats one console line in a 256-byte buffer; longer text is cut to 255 characters.
 */
#include "src/system/script_print.h"

#include <cstdarg>
#include <cstdio>

#include "engine/console.h"

void script_printf(const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  con_print(text);
}
