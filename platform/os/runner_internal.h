// What the back ends and the input translation call into the runner.
#pragma once
#include <cstdint>

// Queues a message for dispatch in the current frame.
void os_post_message(uint32_t message, uint32_t wparam, int32_t lparam);
void os_request_quit();

// Whether the system cursor's display counter is not negative.
bool os_cursor_visible();
