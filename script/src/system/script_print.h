// Console lines of the script system: trace lines and the print natives.
#pragma once

void script_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
