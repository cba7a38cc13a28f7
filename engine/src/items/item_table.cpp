/*
 * Reads a text table of item kinds and hands each well-formed row to a visitor. A line holds the
 * kind number, name, icon name, minimum, maximum, hexadecimal flags and an optional script name. A
 * malformed line is traced with its file and line number and skipped, so one bad row does not lose
 * the rest. The built-in visitor creates the script instance a row names, then registers the kind
 * with attr_define; it does not use the icon.
 */
#include "engine/item_table.h"

#include <cstring>

#include "engine/script_hooks.h"
#include "platform/runtime.h"
#include "platform/text_reader.h"

namespace {

// Marks of an item's script instance.
constexpr int32_t kItemScriptMarks = 0x40;

void report(const TextReader& in, const char* what) {
  sys_trace(sys_services()->ReportMessage, in.FileName(), in.LineNumber(), "item table: %s; line skipped", what);
}

// Copies a token; false when it is empty or too long.
bool take_token(TextReader& in, char* out) {
  const char* token = in.NextToken();
  size_t length = std::strlen(token);
  // The limit leaves room for the terminator, which the copy below includes.
  if (length == 0 || length >= ITEM_NAME_SIZE) return false;
  std::memcpy(out, token, length + 1);
  return true;
}

// Reads a number with the reader; false when the field was not one.
template <typename T>
bool take_number(TextReader& in, void (TextReader::*read)(T*), T* out) {
  // The readers return nothing, so a cursor that has not moved is the only sign that no number was
  // read.
  const char* before = in.cursor;
  (in.*read)(out);
  return in.cursor != before;
}

// One line into `row`; the reason when it is malformed, else null.
const char* parse_line(TextReader& in, ItemTableRow* row) {
  *row = {};
  if (!take_number(in, &TextReader::ReadInt, &row->kind)) return "the kind number is missing";
  // The number later indexes item_kinds, so it is refused here, before any visitor sees it.
  if (row->kind < 0 || row->kind >= ITEM_KIND_COUNT) return "the kind number is outside 0..49";
  if (!take_token(in, row->name)) return "the name is missing or longer than 127 characters";
  if (!take_token(in, row->icon)) return "the icon name is missing or longer than 127 characters";
  if (!take_number(in, &TextReader::ReadFloat, &row->min_count)) return "the minimum is not a real";
  if (!take_number(in, &TextReader::ReadFloat, &row->max_count)) return "the maximum is not a real";
  if (row->min_count > row->max_count) return "the minimum is above the maximum";
  int32_t flags = 0;
  if (!take_number(in, &TextReader::ReadIntForm3, &flags)) return "the flags are not a hexadecimal word";
  row->flags = static_cast<uint32_t>(flags);
  if (*in.cursor) {
    // An empty (quoted) script word names no script.
    const char* token = in.NextToken();
    const size_t length = std::strlen(token);
    if (length >= ITEM_NAME_SIZE) return "the script name is longer than 127 characters";
    std::memcpy(row->script, token, length + 1);
  }
  // Anything left after the script word rejects the whole line.
  if (*in.cursor) return "a word too many";
  return nullptr;
}

void define(const ItemTableRow& row, void*) {
  ScriptInstance* script = row.script[0] ? script_hooks.instance_create(row.script, kItemScriptMarks) : nullptr;
  attr_define(row.kind, script, row.name, row.min_count, row.max_count, row.flags);
}

}  // namespace

// Returns the number of good rows, or -1 when the name is null or the file cannot be opened; 0
// means it opened but held no good row. A null visit just checks and counts.
int32_t item_table_read(const char* name, ItemTableVisit visit, void* user) {
  if (!name) return -1;
  TextReader in;
  in.Open(name);
  if (!in.handle) {
    SYS_REPORT("item table %s cannot be opened", name);
    return -1;
  }
  int32_t rows = 0;
  while (in.NextLine()) {
    ItemTableRow row;
    if (const char* fault = parse_line(in, &row)) {
      report(in, fault);
      continue;
    }
    // The row is a local reused for each line, so a visitor must copy whatever it wants to keep.
    if (visit) visit(row, user);
    ++rows;
  }
  return rows;
}

int32_t item_table_define_kinds(const char* name) { return item_table_read(name, define, nullptr); }
