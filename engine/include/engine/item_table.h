// The item table (items.itm): one line per item kind, read with the text reader.
// The format is in docs/formats/item-table.md. The host's loader adds the icons.
#pragma once
#include <cstdint>

#include "engine/items.h"

// The icon name of a kind without an icon (compared ignoring case).
constexpr const char* ITEM_TABLE_NO_ICON = "none";

struct ItemTableRow {
  int32_t kind;  // 0..49
  char name[ITEM_NAME_SIZE];
  char icon[ITEM_NAME_SIZE];
  float min_count;
  float max_count;
  uint32_t flags;
  char script[ITEM_NAME_SIZE];  // empty when the line names none
};

using ItemTableVisit = void (*)(const ItemTableRow& row, void* user);

// Calls `visit` for every well-formed line, in file order. A bad line (a
// missing or malformed field, a kind outside 0..49, a minimum above the
// maximum, a word too many) is reported with its file and line and skipped.
// Answers the number of rows visited, or -1 when the file cannot be opened.
int32_t item_table_read(const char* name, ItemTableVisit visit, void* user);

// Defines the kinds of the table (attr_define): a named script becomes a new
// instance marked 0x40 (script_hooks.instance_create). Answers as item_table_read.
int32_t item_table_define_kinds(const char* name);
