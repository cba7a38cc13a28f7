/*
 * Wraps the host's allocation and file-open entries so that a failure is shown to the player
 * before the program ends. Installing keeps the previous entries, and the wrappers call them
 * first. A failed allocation shows one message and exits; a failed open for reading is retried
 * after a prompt. The texts come from a message file, with built-in ones for keys it lacks.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "src/app_state.h"
#include "game/app.h"
#include "gui/display_manager.h"
#include "platform/debug_trace.h"
#include "platform/display.h"
#include "platform/key_value_table.h"
#include "platform/message_box.h"
#include "platform/text_string.h"

namespace {

constexpr const char* kMessageFile = "messages.str";
constexpr const char* kBuiltInCaption = "Workshop";
constexpr const char* kBuiltInOutOfMemory = "Out of memory.";
constexpr const char* kBuiltInMissingFile = "The file %s cannot be read.";

KeyValueTable* FileMessageTable = nullptr;
void* (*previous_allocate)(size_t) = nullptr;
HostFile (*previous_open)(const char*, const char*) = nullptr;

const char* Message(const char* key, const char* built_in) {
  const TextString* value = FileMessageTable ? FileMessageTable->Find(key) : nullptr;
  return value && value->text ? value->text : built_in;
}

}  // namespace

void FormatDiscPrompt(const char* format, const char* name, char out[512]) {
  size_t n = 0;
  bool substituted = false;
  auto put = [&](char c) {
    if (n < 511) out[n++] = c;
  };
  for (const char* p = format; *p; ++p) {
    // Only the first %s is replaced, by hand, so any other percent sign in the message file's text
    // is copied as it stands. Output stops at 511 characters, leaving room for the terminator.
    if (!substituted && p[0] == '%' && p[1] == 's') {
      for (const char* q = name ? name : ""; *q; ++q) put(*q);
      substituted = true;
      ++p;
    } else {
      put(*p);
    }
  }
  out[n] = '\0';
}

void ShowSystemMessage(const char* text) {
  disp_suspend_for_dialog();
  ShowPlatformMessageBox(Message("caption", kBuiltInCaption), text);
  disp_resume_after_dialog();
}

void ExitAfterFatalError() {
  AppState& s = app_state;
  // Off the main thread nothing is shut down: the layers belong to the main thread.
  if (!s.fatalExitRan && std::this_thread::get_id() == s.mainThread) {
    // Set before the shutdown, so that a fatal error raised during it does not start it again.
    s.fatalExitRan = true;
    DebugTrace("fatal error: shutting down");
    AppShutdown();
  }
  std::fflush(stdout);
  std::fflush(stderr);
  // _Exit runs no static destructors or exit handlers and need not flush streams, hence the two
  // flushes above.
  std::_Exit(kFatalExitCode);
}

void* AllocateOrExit(size_t size) {
  void* block = previous_allocate ? previous_allocate(size) : nullptr;
  if (block) return block;
  ShowSystemMessage(Message("out_of_memory", kBuiltInOutOfMemory));
  ExitAfterFatalError();
}

HostFile OpenWithDiscPrompt(const char* name, const char* mode) {
  HostFile file = previous_open ? previous_open(name, mode) : nullptr;
  // Only read modes prompt; a failed open for writing goes straight back to the caller as null.
  if (file || !mode || (mode[0] != 'r' && mode[0] != 'R')) return file;
  char text[512];
  FormatDiscPrompt(Message("missing_file", kBuiltInMissingFile), name, text);
  // With the attempt above, a file is tried at most three times, with one message before each
  // retry.
  for (int round = 0; round < 2 && !file; ++round) {
    ShowSystemMessage(text);
    file = previous_open(name, mode);
  }
  AddDirtyRect(DisplayArea());
  FullRedrawPending = true;
  if (!file) ExitAfterFatalError();
  return file;
}

bool InstallFileHooks(HostServices* table) {
  delete FileMessageTable;
  FileMessageTable = new KeyValueTable();
  FileMessageTable->Load(kMessageFile);
  previous_allocate = table->Allocate;
  previous_open = table->Open;
  table->Allocate = AllocateOrExit;
  table->Open = OpenWithDiscPrompt;
  return true;
}

// The wrappers stay in the host table; from here on their messages use the built-in texts.
void RemoveFileHooks() {
  delete FileMessageTable;
  FileMessageTable = nullptr;
}
