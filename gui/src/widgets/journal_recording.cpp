/*
 * Writes timed input events as text lines to one journal file, whose handle is shared by the
 * functions here. A null handle means that nothing is being recorded, and writes are then ignored.
 */
#include <string>

#include "gui/input_state.h"
#include "platform/file_kinds.h"
#include "platform/runtime.h"

namespace {

HostFile journal = nullptr;
bool first_event_pending = false;
uint32_t base_ticks = 0;
std::string journal_name;

}  // namespace

// The pointer is valid only until the next call, which rebuilds the shared string.
const char* JournalFileName() {
  journal_name = std::string(SecondPath.text ? SecondPath.text : "") + "journal.jnl";
  return journal_name.c_str();
}

bool JournalRecording() { return journal != nullptr; }

void JournalStartRecording(const char* file_name) {
  if (journal) return;
  journal = sys_services()->Open(file_name, "w");
  // A failed open leaves recording off, so a later call can try again.
  first_event_pending = journal != nullptr;
}

void JournalStopRecording() {
  if (!journal) return;
  sys_services()->Close(journal);
  journal = nullptr;
}

void JournalWriteEvent(char letter, int32_t a, int32_t b) {
  if (!journal) return;
  HostServices* host = sys_services();
  const uint32_t t = host->Ticks();
  if (first_event_pending) {
    // Times count from the first event. The unsigned subtraction survives a tick wrap: base
    // 0xFFFFFFF0 and t 0x10 give 32.
    base_ticks = t;
    first_event_pending = false;
  }
  // %.9g reads back as the same float.
  const float seconds = static_cast<float>(t - base_ticks) / host->TicksPerSecond;
  host->PrintF(journal, "%.9g %c %d %d\n", static_cast<double>(seconds), letter, a, b);
}
