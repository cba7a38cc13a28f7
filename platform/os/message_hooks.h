// The runner's hook list.
#pragma once
#include <cstdint>

#include "platform/runner.h"

// Calls every hook for one message, in the order they were added.
void os_dispatch_message(PlatformWindow window, uint32_t message, uint32_t wparam, int32_t lparam);
