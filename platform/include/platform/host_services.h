// The one table of operations through which both halves allocate, read the clock,
// use files and report text. Built at start-up; layers patch single slots in place.
#pragma once
#include <cstddef>
#include <cstdint>

using HostFile = void*;
using HostTextOutput = int (*)(const char* text);

struct HostServices {
  float TicksPerSecond;                      // seconds = tick difference / rate
  HostTextOutput TextOutput1;
  HostTextOutput TextOutput2;
  HostTextOutput TextOutput3;
  HostTextOutput ReportMessage;              // the engine half's diagnostics
  HostTextOutput TextOutput5;
  void* Reserved7;
  void* Reserved8;
  void* (*Allocate)(size_t size);
  void (*Free)(void* block);                 // null is allowed
  void* (*Reallocate)(void* block, size_t size);  // on null the old block stays valid
  uint32_t (*Ticks)();
  HostFile (*Open)(const char* name, const char* mode);
  int (*Close)(HostFile file);
  size_t (*Read)(HostFile file, void* buffer, size_t count);
  char* (*ReadLine)(HostFile file, char* buffer, int max);
  size_t (*Write)(HostFile file, const void* buffer, size_t count);
  int (*AtEnd)(HostFile file);
  long (*Tell)(HostFile file);
  int (*Seek)(HostFile file, long offset, int whence);  // 0 start, 1 current, 2 end
  int (*ReservedStream)(HostFile file, void* a, size_t b);
  int (*PrintF)(HostFile file, const char* format, ...);
  int (*ReservedFile)();
  void* Reserved24;
  void* Reserved25;
  void* Reserved26;
  void* Reserved27;
  void* Reserved28;
};

// Fills every slot with its default: the process heap, the process clock at
// 1000 ticks per second, the default stream operations (file_stream.h) and
// SilentTextOutput for the five text outputs. Reserved slots stay null, except
// the reserved stream slot, which forwards to the default line read.
void sys_services_fill_defaults(HostServices* table);

// Points the five text-output slots at SilentTextOutput; returns the table.
HostServices* InitTextCallbackTable(HostServices* table);

// Hands the text to DebugTrace as "%s" (a '%' in a file name is never a
// format) and returns 0.
int SilentTextOutput(const char* text);
