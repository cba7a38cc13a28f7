// The journal's side of the input translation.
#pragma once
#include "os/input_event.h"

// Writes one event (pointer positions already in display pixels).
void os_journal_record(const OsInputEvent& event, int display_x, int display_y);
// True when a live event must be dropped because a journal plays.
bool os_journal_blocks(const OsInputEvent& event);
// Delivers every line that has fallen due, through os_input_event.
void os_journal_feed();
