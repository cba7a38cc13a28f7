/*
 * Turns description text into ArtItem records, stopping at the first fault. ParseArtDescription
 * splits each line into words and gives them to ParseLine through a LineReader, which holds the
 * position in the line and the "path:line" prefix of messages. ParseLine takes kind, name, width
 * and height in that order, then options in any order. Rules that join several options are checked
 * once the line is used up.
 */
#include "art_description.h"

#include <cstdlib>
#include <sstream>

namespace {

constexpr int kMaxSide = 4096;

bool ReadNumber(const std::string& word, int low, int high, int* out) {
  // strtol reads an empty word as 0 with nothing left over, so a missing number would pass
  // wherever 0 is allowed.
  if (word.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(word.c_str(), &end, 10);
  // Leftover characters refuse words such as "10x"; on failure *out keeps its old value.
  if (*end || v < low || v > high) return false;
  *out = int(v);
  return true;
}

class LineReader {
 public:
  LineReader(const std::vector<std::string>& words, std::string where) : words_(words), where_(std::move(where)) {}
  bool Fail(const std::string& message, std::string* error) const {
    *error = where_ + ": " + message;
    return false;
  }
  bool More() const { return next_ < words_.size(); }
  // Words are split at whitespace and so are never empty; an empty result means the line has run
  // out.
  std::string Word() { return More() ? words_[next_++] : std::string(); }
  bool Number(const char* what, int low, int high, int* out, std::string* error) {
    std::string w = Word();
    if (!ReadNumber(w, low, high, out))
      return Fail(std::string(what) + " must be " + std::to_string(low) + ".." + std::to_string(high) +
                      (w.empty() ? "" : ", not '" + w + "'"),
                  error);
    return true;
  }
  bool Colour(const std::string& key, ArtColour* c, std::string* error) {
    // && stops at the first bad channel, so *error names that one: "face 1 1 300" gives "face blue
    // must be 0..255, not '300'".
    return Number((key + " red").c_str(), 0, 255, &c->r, error) &&
           Number((key + " green").c_str(), 0, 255, &c->g, error) &&
           Number((key + " blue").c_str(), 0, 255, &c->b, error);
  }

 private:
  // Only a reference: the caller's word list must outlive the reader.
  const std::vector<std::string>& words_;
  std::string where_;
  size_t next_ = 0;
};

bool ParseLine(LineReader& in, ArtItem* item, std::string* error) {
  const std::string kind = in.Word();
  if (kind == "panel") item->kind = ArtItem::kPanel;
  else if (kind == "button") item->kind = ArtItem::kButton;
  else if (kind == "background") item->kind = ArtItem::kBackground;
  else if (kind == "map") item->kind = ArtItem::kMap;
  else return in.Fail("unknown keyword '" + kind + "'", error);
  item->name = in.Word();
  if (item->name.empty()) return in.Fail("'" + kind + "' needs a name", error);
  if (!in.Number("width", 1, kMaxSide, &item->width, error) ||
      !in.Number("height", 1, kMaxSide, &item->height, error))
    return false;
  // ArtItem has no flag for the first colour, and its default black looks the same as a given "0 0
  // 0".
  bool has_first = false;
  // A repeated option overwrites the earlier value, except swatch, which adds an entry.
  while (in.More()) {
    const std::string key = in.Word();
    const bool first_key = (item->kind == ArtItem::kMap && key == "face") ||
                           (item->kind == ArtItem::kPanel && key == "fill") ||
                           (item->kind == ArtItem::kButton && key == "face") ||
                           (item->kind == ArtItem::kBackground && key == "top");
    const bool second_key = (item->kind == ArtItem::kMap && key == "lit") ||
                            (item->kind == ArtItem::kPanel && key == "border") ||
                            (item->kind == ArtItem::kButton && key == "blink") ||
                            (item->kind == ArtItem::kBackground && key == "bottom");
    if (first_key) {
      if (!in.Colour(key, &item->first, error)) return false;
      has_first = true;
    } else if (second_key) {
      if (!in.Colour(key, &item->second, error)) return false;
      item->has_second = true;
    } else if (key == "thickness" && item->kind == ArtItem::kPanel) {
      if (!in.Number("thickness", 0, 64, &item->thickness, error)) return false;
    } else if (key == "canvas" && item->kind == ArtItem::kPanel) {
      // The box size is the lower limit, so the centring offset (canvas - box) / 2 cannot become
      // negative when the panel is drawn.
      if (!in.Number("canvas width", item->width, kMaxSide, &item->canvas_width, error) ||
          !in.Number("canvas height", item->height, kMaxSide, &item->canvas_height, error))
        return false;
    } else if (key == "bevel" && item->kind == ArtItem::kButton) {
      if (!in.Number("bevel", 1, 64, &item->thickness, error)) return false;
    } else if (key == "grid" && item->kind == ArtItem::kBackground) {
      // A spacing of 1 would turn every pixel into a grid line, as x % 1 is 0.
      if (!in.Number("grid", 2, kMaxSide, &item->grid, error) || !in.Colour("grid", &item->grid_colour, error))
        return false;
    } else if (key == "stars" && item->kind == ArtItem::kBackground) {
      if (!in.Number("stars", 1, 100000, &item->stars, error) ||
          !in.Number("star seed", 0, 2147483647, &item->star_seed, error))
        return false;
    } else if (key == "twinkle" && item->kind == ArtItem::kBackground) {
      if (!in.Number("twinkle", 0, 7, &item->twinkle, error)) return false;
    } else if (key == "cells" && item->kind == ArtItem::kMap) {
      if (!in.Number("columns", 1, 16, &item->columns, error) || !in.Number("rows", 1, 16, &item->rows, error))
        return false;
    } else if (key == "swatch" && item->kind == ArtItem::kMap) {
      std::pair<int, ArtColour> swatch;
      // Only the general limit is checked here, because "cells" may still follow on the line.
      if (!in.Number("swatch cell", 1, 255, &swatch.first, error) || !in.Colour("swatch", &swatch.second, error))
        return false;
      item->swatches.push_back(swatch);
    } else if (key == "rle") {
      item->rle8 = true;
    } else {
      return in.Fail("'" + kind + "' takes no '" + key + "'", error);
    }
  }
  if (!has_first) {
    const char* wanted = item->kind == ArtItem::kPanel                                   ? "fill"
                         : item->kind == ArtItem::kButton || item->kind == ArtItem::kMap ? "face"
                                                                                         : "top";
    return in.Fail("'" + kind + "' needs '" + wanted + "'", error);
  }
  // Panels, buttons and maps derive a missing second colour from the first; a gradient needs both
  // ends given.
  if (item->kind == ArtItem::kBackground && !item->has_second)
    return in.Fail("'background' needs 'bottom'", error);
  // Checked after the loop since "twinkle" may come before "stars"; -1 and 0 are the values of
  // options not given.
  if (item->twinkle >= 0 && item->stars == 0) return in.Fail("'twinkle' needs 'stars'", error);
  if (item->kind == ArtItem::kMap) {
    if (item->columns == 0) return in.Fail("'map' needs 'cells'", error);
    // The mask stores a cell's number in one byte and keeps 0 for the gaps: 16 x 15 = 240 fits, 16
    // x 16 = 256 does not.
    if (item->columns * item->rows > 255) return in.Fail("a map has at most 255 cells", error);
    for (const auto& [cell, colour] : item->swatches)
      if (cell > item->columns * item->rows)
        return in.Fail("swatch cell " + std::to_string(cell) + " is past the map's cells", error);
  }
  return true;
}

}  // namespace

// Appends to *items; after a fault the items of earlier lines stay in it.
bool ParseArtDescription(const std::string& path, const std::string& text, std::vector<ArtItem>* items,
                         std::string* error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    // Counted before blank and comment lines are skipped, so messages give the line's real place
    // in the file.
    ++number;
    std::istringstream words_in(line);
    std::vector<std::string> words;
    // >> treats '\r' as whitespace too, so CRLF text read in binary mode parses the same.
    for (std::string w; words_in >> w;) words.push_back(w);
    if (words.empty() || words[0][0] == '#' || words[0][0] == ';') continue;
    LineReader in(words, path + ":" + std::to_string(number));
    ArtItem item;
    if (!ParseLine(in, &item, error)) return false;
    items->push_back(item);
  }
  return true;
}
