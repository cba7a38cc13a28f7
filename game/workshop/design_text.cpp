// The design text: writing a part list with its amounts, positions,
// recolourings and joints, and reading it back with every joint checked.
#include <cstring>

#include "game/design_file.h"
#include "game/part.h"
#include "game/part_type.h"
#include "front/keyword_lines.h"
#include "platform/runtime.h"
#include "platform/text_reader.h"
#include "campaign/profile_words.h"

namespace {

// ReadParts stores an amount through a uint16_t, so larger numbers are clamped to this value
// first; 70000 becomes 65535 instead of wrapping to 4464.
constexpr int32_t kAmountMax = 65535;

// Whether `part` lies on the path from `node` up to its root.
bool is_on_path_up(const Part* node, const Part* part, int32_t limit) {
  // The step limit ends the walk even if the links ever formed a ring. Join passes the part count,
  // which no path in a proper tree exceeds.
  for (int32_t steps = 0; node && steps <= limit; ++steps, node = node->plug.attached)
    if (node == part) return true;
  return false;
}

// Reads the sections of one design for ReadDesign, with one keyword of lookahead. A section reader
// that runs into a keyword line too early parks that word in pending_, and NextKeyword hands it
// out before it reads another line. Parts go straight into the caller's list, and they stay there
// when a later section fails.
class DesignReader {
 public:
  DesignReader(TextReader& reader, PartList* list) : reader_(reader), list_(list) {}

  // The first token of the next line; null at the file's end.
  const char* NextKeyword() {
    // The parked word is given out once and then cleared; otherwise ReadDesign would keep getting
    // the same keyword and never advance.
    if (pending_) {
      const char* t = pending_;
      pending_ = nullptr;
      return t;
    }
    return reader_.NextLine() ? reader_.NextToken() : nullptr;
  }

  const char* Pending() const { return pending_; }
  // The sum of the positive counts announced by the parts sections, not the number of parts
  // created. ReadDesign uses it to tell whether a joint section is owed.
  int32_t PartsRead() const { return partLines_; }
  bool JointsRead() const { return jointsRead_; }

  // Moves to section line `i` of `count`, the cursor on its first token;
  // false when the section ends early (the file's end, or a keyword line,
  // which is kept pending).
  bool SectionLine(const char* section, int32_t i, int32_t count) {
    if (reader_.NextLine()) {
      char word[32] = {};
      size_t n = std::strcspn(reader_.cursor, " \t");
      // The word is copied rather than taken as a token, so the cursor stays where the section
      // readers expect it. At most 31 characters are copied, and the zeroed last byte ends the
      // string.
      std::memcpy(word, reader_.cursor, n < sizeof word - 1 ? n : sizeof word - 1);
      if (DesignKeywordIndex(word) < 0) return true;
      // Taking the token leaves the cursor behind the keyword, so ReadDesign can still read what
      // follows on that line, such as a title or a part count.
      pending_ = reader_.NextToken();
    }
    SYS_REPORT("%s(%d): the %s section has %d of its %d lines", reader_.FileName(), reader_.LineNumber(), section, i,
               count);
    return false;
  }

  // An unknown or locked type makes the result false, but reading goes on so that each such line
  // gets its own report. A section that ends early returns at once. A count of zero or less reads
  // no lines and succeeds.
  bool ReadParts() {
    int32_t n = 0;
    reader_.ReadInt(&n);
    if (n > 0) partLines_ += n;
    bool ok = true;
    for (int32_t i = 0; i < n; ++i) {
      if (!SectionLine(kDesignKeywords[kDesignWordParts], i, n)) return false;
      const char* type_name = reader_.NextToken();
      int32_t amount = 0;
      Vec3 position = {0.0f, 0.0f, 0.0f};
      reader_.ReadInt(&amount);
      reader_.ReadFloat(&position.x);
      reader_.ReadFloat(&position.y);
      reader_.ReadFloat(&position.z);
      PartType* type = FindPartType(type_name);
      if (!type || !type->unlocked) {
        SYS_REPORT("%s(%d): part type \"%s\" is %s", reader_.FileName(), reader_.LineNumber(), type_name,
                   type ? "locked" : "not in the catalogue");
        ok = false;
        continue;
      }
      Part* part = type->CreatePart();
      if (!part) continue;  // its model is missing
      part->amount = uint16_t(amount < 0 ? 0 : amount > kAmountMax ? kAmountMax : amount);
      part->transform.translation = position;
      part->instance.frame_stamp = -1;
      list_->Append(part);
    }
    return ok;
  }

  // The section has no count of its own: one line is expected for each part now in the list, so
  // the parts must have been read before.
  bool ReadColours() {
    const int32_t n = list_->Count();
    for (int32_t i = 0; i < n; ++i) {
      if (!SectionLine(kDesignKeywords[kDesignWordColours], i, n)) return false;
      Part* part = list_->parts[size_t(i)];
      for (int32_t pair = 0; pair < kPartRecolourings; ++pair) {
        int32_t from = 0, to = 0;
        reader_.ReadInt(&from);
        reader_.ReadInt(&to);
        // An equal pair, such as "0 0", recolours nothing and is skipped before the range check.
        if (from == to) continue;
        // A pair outside 0 to 255 is reported and dropped before the casts to uint8_t could wrap
        // it; the design as a whole still loads.
        if (from < 0 || from > 255 || to < 0 || to > 255) {
          SYS_REPORT("%s(%d): colours %d %d are no palette indices", reader_.FileName(), reader_.LineNumber(), from, to);
          continue;
        }
        part->Recolour(uint8_t(from), uint8_t(to));
      }
    }
    return true;
  }

  // The parts must be in the list already, since a joint may name a parent that stands later in
  // it. If the third line reads "1 2", the plug of part 3 goes into the second socket of part 1; a
  // first number of 0 leaves the part unattached.
  bool ReadJoints() {
    // Set before any line is read: a section cut short fails through its own return value, and
    // ReadDesign need not report it as absent too.
    jointsRead_ = true;
    const int32_t n = list_->Count();
    for (int32_t i = 0; i < n; ++i) {
      if (!SectionLine(kDesignKeywords[kDesignWordJoints], i, n)) return false;
      int32_t p = 0, s = 0;
      reader_.ReadInt(&p);
      reader_.ReadInt(&s);
      if (p != 0) Join(list_->parts[size_t(i)], p, s, n);
    }
    return true;
  }

 private:
  // Reports a joint that cannot be made. The part simply stays unattached and the design still
  // loads.
  void Ignore(const char* why, int32_t p, int32_t s) {
    SYS_REPORT("%s(%d): joint %d %d ignored: %s", reader_.FileName(), reader_.LineNumber(), p, s, why);
  }

  // Attaches the part to socket s - 1 of part p - 1 when that makes a tree
  // and the socket takes the plug.
  void Join(Part* part, int32_t p, int32_t s, int32_t n) {
    // The range check comes first because the tests below dereference the parent. Both numbers
    // count from 1, as FormatDesign writes them.
    if (p < 1 || p > n) return Ignore("no such parent", p, s);
    Part* parent = PartAtIndex(*list_, p - 1);
    // If part 1 already hangs on part 2, a line that hangs part 2 on part 1 is refused here: the
    // path up from part 1 meets part 2. Such a ring would have no root, and the views draw
    // starting from parts whose plug is free.
    if (is_on_path_up(parent, part, n)) return Ignore("the parent is the part or lies below it", p, s);
    if (part->plug.category == kCategoryNone || part->plug.attached) return Ignore("the part has no free plug", p, s);
    if (s < 1 || s > parent->socketCount) return Ignore("no such socket", p, s);
    PartJoint* socket = &parent->sockets[s - 1];
    if (socket->attached) return Ignore("the socket is taken", p, s);
    // A socket of the mirrored category is accepted as well; Attach has the last word and may
    // still refuse the part.
    if (socket->category != part->plug.category && socket->category != MirrorCategory(part->plug.category))
      return Ignore("the plug does not fit the socket", p, s);
    if (!part->Attach(parent, socket)) Ignore("the part cannot be mirrored", p, s);
  }

  TextReader& reader_;
  PartList* list_;
  const char* pending_ = nullptr;
  int32_t partLines_ = 0;
  bool jointsRead_ = false;
};

}  // namespace

// Returns the list's count, not -1, for a part that is not in the list. FormatDesign then writes a
// parent number one past the end: with 3 parts it writes 4, which Join refuses as no such parent.
int32_t IndexOfPart(const PartList& list, const Part* part) {
  for (int32_t i = 0; i < list.Count(); ++i)
    if (list.parts[size_t(i)] == part) return i;
  return list.Count();
}

Part* PartAtIndex(const PartList& list, int32_t position) {
  return position >= 0 && position < list.Count() ? list.parts[size_t(position)] : nullptr;
}

// Appends to `out` in the order the reader depends on: parts first, because the lengths of the
// colour and joint sections follow from the list. No end keyword is written; ReadDesign also
// accepts the end of the file.
void FormatDesign(TextString* out, const char* name, const PartList& list) {
  AppendFormat(out, "%s\n\n%s %s\n\n%s %d\n", kDesignKeywords[kDesignWordHeader], kDesignKeywords[kDesignWordTitle],
               name && *name ? name : kDefaultDesignName, kDesignKeywords[kDesignWordParts], list.Count());
  for (const Part* part : list.parts) {
    const Vec3& at = part->transform.translation;
    // Nine significant digits are enough to read each float back with exactly the same value.
    AppendFormat(out, "\"%s\" %u %.9g %.9g %.9g\n", part->type->name.text, unsigned(part->amount), double(at.x),
                 double(at.y), double(at.z));
  }
  AppendFormat(out, "\n%s\n", kDesignKeywords[kDesignWordColours]);
  for (const Part* part : list.parts) {
    for (int32_t i = 0; i < kPartRecolourings; ++i)
      AppendFormat(out, i ? " %u %u" : "%u %u", unsigned(part->recolourings[i].from),
                   unsigned(part->recolourings[i].to));
    AppendFormat(out, "\n");
  }
  AppendFormat(out, "\n%s\n", kDesignKeywords[kDesignWordJoints]);
  for (const Part* part : list.parts) {
    int32_t p = 0, s = 0;
    if (part->plug.category != kCategoryNone && part->plug.attached) {
      Part* parent = part->plug.attached;
      p = IndexOfPart(list, parent) + 1;
      // Starting from socketCount means that a counterpart not found among the sockets gives a
      // number one too high, which the reader refuses. A plug in the second socket of the third
      // part is written as "3 2", an unattached part as "0 0".
      s = parent->socketCount;
      for (int32_t k = 0; k < parent->socketCount; ++k)
        if (&parent->sockets[k] == part->plug.counterpart) s = k;
      ++s;
    }
    AppendFormat(out, "%d %d\n", p, s);
  }
  AppendFormat(out, "\n");
}

bool WriteDesign(HostFile file, const char* name, const PartList& list) {
  TextString text;
  FormatDesign(&text, name, list);
  HostServices* host = sys_services();
  // An incomplete write counts as a failure. The file stays open for the caller to close.
  return text.length > 0 && host->Write(file, text.text, size_t(text.length)) == size_t(text.length);
}

// Runs the sections in whatever order their keywords appear, until one fails, the end keyword
// comes or the file ends. Lines with other words are skipped. Both `name` and `ended` may be null;
// `ended` tells a caller whether the block's end line has already been consumed.
bool ReadDesign(TextReader& reader, TextString* name, PartList* list, bool* ended) {
  DesignReader design(reader, list);
  bool result = true;
  bool met_end = false;
  while (result && !met_end) {
    const char* keyword = design.NextKeyword();
    if (!keyword) break;
    switch (DesignKeywordIndex(keyword)) {
      case kDesignWordEnd: met_end = true; break;
      case kDesignWordTitle:
        if (name) ReadRestOfLine(reader, name);
        break;
      case kDesignWordParts: result = design.ReadParts(); break;
      case kDesignWordColours: result = design.ReadColours(); break;
      case kDesignWordJoints: result = design.ReadJoints(); break;
      default: break;
    }
  }
  // Parts without their joint section are a design cut off.
  if (result && design.PartsRead() > 0 && !design.JointsRead()) {
    SYS_REPORT("%s(%d): the design ends before its joints", reader.FileName(), reader.LineNumber());
    result = false;
  }
  // A section cut short by the end line still ends the block.
  if (ended) *ended = met_end || (design.Pending() && DesignKeywordIndex(design.Pending()) == kDesignWordEnd);
  return result;
}

bool SaveDesignFile(const char* file_name, const char* name, const PartList& list) {
  HostServices* host = sys_services();
  HostFile file = host->Open(file_name, "ws");
  if (!file) return false;
  const bool written = WriteDesign(file, name, list);
  // Close stands on the left so that it runs even when the write failed; a failing close also
  // makes the save fail.
  return host->Close(file) == 0 && written;
}

bool ReadDesignFile(const char* file_name, TextString* name, PartList* list) {
  TextReader reader;
  reader.Open(file_name);
  if (!reader.handle) {
    SYS_REPORT("design %s: the file does not open", file_name ? file_name : "");
    return false;
  }
  const bool result = ReadDesign(reader, name, list);
  reader.Close();
  return result;
}

// DesignView loads previews through this pointer, so a different loader with the same signature
// can be put in its place.
LoadDesignFileFn LoadDesignFile = ReadDesignFile;
