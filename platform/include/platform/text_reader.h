// The host half's reader of keyword files: lines of up to 1023 bytes, blank lines
// and lines whose first non-blank character is '#' or ';' skipped, cut into
// blank-separated or quoted tokens and numbers (docs/formats/keyword-text.md).
#pragma once
#include <cstdint>

#include "platform/host_services.h"

class TextString;

class TextReader {
 public:
  static constexpr int kLineSize = 1024;

  HostFile handle = nullptr;   // null when the open failed
  int32_t start_position = 0;  // Tell right after the open
  char* cursor = line;         // always inside `line`
  char line[kLineSize] = {};
  uint8_t at_end = 1;

  TextReader() = default;
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;
  ~TextReader() { Close(); }

  // Opens in text mode, so no line keeps a CR. A missing file leaves the reader
  // at its end: a loop reading to the end reads nothing.
  void Open(const char* file_name);
  void Close();

  // The next line with content, its newline removed, the cursor on its first
  // non-blank character; false at the end. A longer line arrives in pieces of
  // 1023 bytes, each taken as a line.
  bool NextLine();
  // Cuts the token at the cursor (a token starting with '"' is read quoted) and
  // moves the cursor to the next token; the empty text at the end of the line.
  // Tokens point into `line` and live until the next NextLine.
  char* NextToken();
  // A token delimited by the character at the cursor; without a closing one it
  // runs to the end of the line.
  char* NextQuoted();
  void NextTokenInto(TextString& out);
  void NextQuotedInto(TextString& out);

  // One number from the token at the cursor, which must be a number as a whole.
  // On success the value is stored and the cursor moves to the next token; on
  // failure 0 is stored and the cursor stays. Forms: ReadInt signed decimal;
  // ReadIntForm2 signed decimal or 0x hexadecimal (hexadecimal up to 32 bits,
  // stored as their bit pattern); ReadIntForm3 a flag word of hexadecimal
  // digits, 0x optional; ReadFloat a finite decimal real.
  void ReadInt(int32_t* out);
  void ReadIntForm2(int32_t* out);
  void ReadIntForm3(int32_t* out);
  void ReadFloat(float* out);
  // Four (two) signed decimal 16-bit numbers; stored, and the cursor moved past
  // them, only when all of them read; otherwise nothing changes.
  void ReadRect(int16_t* left, int16_t* top, int16_t* right, int16_t* bottom);
  void ReadPoint(int16_t* x, int16_t* y);

  // For diagnostics: the name given to Open and the physical line (from 1) of
  // the current line.
  const char* FileName() const { return name_; }
  int32_t LineNumber() const { return line_number_; }

 private:
  bool ReadNumbers(int count, int form, int64_t* values);
  void Report(const char* expected) const;

  char name_[96] = {};
  int32_t line_number_ = 0;
  bool piece_ended_line_ = true;
};
