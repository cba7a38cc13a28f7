/*
 * Turns the text of a world description into the records of a WorldDescription, line by line.
 * ParseDescription cuts the text into numbered lines and hands each to a Parser, which splits it
 * into words and picks a handler by the first word. Whether a sector block is open decides how a
 * line is read: from the sector line to its end line, lines fill in the sector stored last.
 * Handlers report faults through Bad and often drop the faulty record, so the output is only
 * usable when ParseDescription returns true. Finish has to follow the last line, to catch a block
 * left open.
 */
#include "description_parser.h"

#include <cmath>

#include "engine/object_keys.h"
#include "grid_rooms.h"
#include "line_words.h"
#include "platform/tokenizer.h"
#include "tools/tool_files.h"

namespace worldc {

namespace {

// Named values of the material and sector words.
struct NamedValue {
  const char* name;
  int value;
};
constexpr NamedValue kDrawModes[] = {{"none", 0}, {"points", 1}, {"outline", 2}, {"solid", 3}, {"textured", 4}};
constexpr NamedValue kShadings[] = {{"unlit", 0}, {"flat", 1}, {"lit", 2}, {"gouraud", 3}};
constexpr NamedValue kTextureModes[] = {{"affine", 0}, {"perspective", 1}};
constexpr NamedValue kSectorFlags[] = {{"liquid", 0x2}, {"hooked", 0x4}, {"deadly", 0x40}};
// Material words that set face flags (f) or mesh flags (m).
struct FlagWord {
  const char* name;
  uint32_t face, mesh;
};
constexpr FlagWord kMaterialFlags[] = {{"hooked", 0x2, 0},     {"sky", 0x200, 0},        {"skyplane", 0x400, 0},
                                       {"scrolling", 0x800, 0}, {"translucent", 0, 0x2}, {"double", 0, 0x1}};

// A name is tried first, then an integer within lowest..highest, so for kDrawModes both "solid"
// and "3" give 3 while "7" is refused. On failure *out keeps its value, which leaves a default in
// place.
template <size_t N>
bool Named(const NamedValue (&table)[N], const std::string& text, int lowest, int highest, int* out) {
  for (const NamedValue& v : table)
    if (text == v.name) {
      *out = v.value;
      return true;
    }
  int n = 0;
  if (!ParseInt(text, &n) || n < lowest || n > highest) return false;
  *out = n;
  return true;
}

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// Takes the lines of one file in order, then one call of Finish. It holds bare pointers to the
// output and the diagnostics, so both must outlive it.
class Parser {
 public:
  Parser(const std::string& file, WorldDescription* out, Diagnostics* diagnostics)
      : file_(file), out_(out), diagnostics_(diagnostics) {}

  void Line(int number, const std::string& raw) {
    // Set before anything can fail, since Bad and the where fields of the records take their place
    // from it.
    where_ = file_ + ":" + std::to_string(number);
    // An overlong line is dropped whole, so it changes neither the records nor the open sector.
    if (raw.size() > size_t(kTokLineMax)) {
      Bad("line longer than " + std::to_string(kTokLineMax) + " characters");
      return;
    }
    std::vector<Word> w = SplitLine(raw);
    if (w.empty()) return;
    // After this test both handlers may read w[0].value as the keyword without checking that a
    // word exists.
    if (!w[0].plain) {
      Bad("a statement starts with a keyword, not " + Quoted(w[0].text()));
      return;
    }
    // The same keyword can differ between the two: inside a sector "light 0.5" sets its levels, at
    // the top level light places a light source. A forgotten end shows up as unknown sector lines.
    if (in_sector_)
      SectorLine(w);
    else
      TopLine(w);
  }

  // Reported at the opening line of the sector, because the end of the file would not tell which
  // block was left open.
  void Finish() {
    if (in_sector_) diagnostics_->Report(sector_where_, "sector " + Current().name + " has no end line");
  }

 private:
  // Returns false so that a check can report and fail in one expression, as in "return Bad(...)"
  // or "ok = Bad(...)".
  bool Bad(const std::string& text) {
    diagnostics_->Report(where_, text);
    return false;
  }
  // Only used while in_sector_ is set. TopLine, which leads to the sector and grid statements, is
  // not reached before end, so the last sector is then the open one.
  SectorDesc& Current() { return out_->sectors.back(); }

  // Property words of templates and objects: KEY=VALUE with a key of the
  // engine's table, a class name for `class` and a motion word for `motion`.
  bool PropertiesKnown(const std::vector<Word>& w, size_t first) {
    // The loop goes on after a fault so that each bad word gets its own message; ok never returns
    // to true.
    bool ok = true;
    for (size_t i = first; i < w.size(); ++i) {
      const Word& word = w[i];
      // Key number 0 means unknown, whereas the class and motion lookups below signal it with a
      // negative number, so 0 is accepted from those.
      int32_t key = word.plain ? 0 : obj_key_number(word.key.c_str());
      if (word.plain)
        ok = Bad("a property is KEY=VALUE, not " + Quoted(word.value));
      else if (!key)
        ok = Bad("no property key " + Quoted(word.key));
      else if (key == OBJ_KEY_CLASS && obj_class_number(word.value.c_str()) < 0)
        ok = Bad("no class named " + Quoted(word.value));
      else if (key == OBJ_KEY_MOTION && obj_motion_number(word.value.c_str()) < 0)
        ok = Bad("no motion kind named " + Quoted(word.value));
    }
    return ok;
  }

  // Exactly `count` reals from w[first] on (or at least when `or_more`).
  bool Reals(const std::vector<Word>& w, size_t first, size_t count, double* out, const std::string& what) {
    // The numbers must be the last words of the line: "gravity 1 2" is refused, the second number
    // is not ignored.
    if (w.size() != first + count) return Bad(what + " takes " + std::to_string(count) + " numbers");
    // A fault at one word leaves the earlier numbers already written to out, so callers set flags
    // such as has_tint only after a true result.
    for (size_t i = 0; i < count; ++i)
      if (!w[first + i].plain || !ParseReal(w[first + i].value, &out[i]))
        return Bad(what + ": " + Quoted(w[first + i].text()) + " is not a number");
    return true;
  }
  bool Name(const Word& w, const std::string& what, std::string* out) {
    // A leading @ is kept out of names because ObjectLine reads it as the mark of a sector word.
    // An empty name is refused as well, so an empty string in a record can stand for "not given".
    if (!w.plain || w.value.empty() || w.value[0] == '@') return Bad(what + " must be a plain name, not " + Quoted(w.text()));
    *out = w.value;
    return true;
  }
  // Both limits count the keyword itself, so "colormap FILE" is 2 to 2. SIZE_MAX leaves the line
  // open-ended.
  bool Arity(const std::vector<Word>& w, size_t least, size_t most, const std::string& usage) {
    if (w.size() < least || w.size() > most) return Bad("usage: " + usage);
    return true;
  }
  bool RealValue(const Word& w, double* out) {
    if (!ParseReal(w.value, out)) return Bad(w.key + " takes a number, not " + Quoted(w.value));
    return true;
  }
  // "a" or "a,b": one value for both sides or one each.
  bool Pair(const Word& w, std::string out[2]) {
    std::vector<std::string> parts = SplitCommas(w.value);
    if (parts.size() > 2) return Bad(w.key + " takes one value or two separated by a comma");
    out[0] = parts[0];
    out[1] = parts.size() == 2 ? parts[1] : parts[0];
    return true;
  }
  bool RealPair(const Word& w, double out[2], bool both_required) {
    std::vector<std::string> parts = SplitCommas(w.value);
    if (parts.size() > 2 || (both_required && parts.size() != 2))
      return Bad(w.key + (both_required ? " takes two numbers separated by a comma" : " takes one or two numbers"));
    // parts.back() serves both forms: "attenuation=5" fills out with 5 and 5, "attenuation=5,8"
    // with 5 and 8.
    if (!ParseReal(parts[0], &out[0]) || !ParseReal(parts.back(), &out[1]))
      return Bad(w.key + " takes numbers, not " + Quoted(w.value));
    return true;
  }

  void TopLine(const std::vector<Word>& w) {
    const std::string& k = w[0].value;
    HeaderDesc& h = out_->header;
    if (k == "colormap") {
      std::string name;
      if (Arity(w, 2, 2, "colormap FILE") && Name(w[1], "a colour map", &name)) out_->colormaps.push_back(name);
    } else if (k == "gravity") {
      Reals(w, 1, 1, &h.gravity, k);
    } else if (k == "sky") {
      Reals(w, 1, 3, h.sky, k);
    } else if (k == "sky_scroll") {
      Reals(w, 1, 4, h.sky_scroll, k);
    } else if (k == "mip_distances") {
      Reals(w, 1, 4, h.mip_distances, k);
    } else if (k == "detail_distances") {
      // Three numbers are accepted too, and the fourth distance then keeps the value it had. Any
      // other count goes to the second call, whose message asks for 4.
      if (w.size() == 4) Reals(w, 1, 3, h.detail_distances, k);
      else Reals(w, 1, 4, h.detail_distances, k);
    } else if (k == "texture_distance") {
      Reals(w, 1, 1, &h.texture_distance, k);
    } else if (k == "shading_distance") {
      Reals(w, 1, 1, &h.shading_distance, k);
    } else if (k == "material") {
      MaterialLine(w);
    } else if (k == "sector") {
      SectorDesc s;
      if (!Arity(w, 2, 2, "sector NAME, then its lines and end") || !Name(w[1], "a sector name", &s.name)) return;
      if (out_->sectors.size() >= size_t(kMaxSectors)) {
        Bad("more than " + std::to_string(kMaxSectors) + " sectors");
        return;
      }
      // Sector names are folded to lower case here and also where portals, lights and objects
      // refer to them, so they can be matched by plain comparison.
      s.name = tools::LowerCase(s.name);
      s.where = sector_where_ = where_;
      // The sector is stored with just its name and place; SectorLine then fills it in through
      // Current().
      out_->sectors.push_back(s);
      in_sector_ = true;
    } else if (k == "portal") {
      PortalLine(w);
    } else if (k == "light") {
      LightLine(w);
    } else if (k == "grid") {
      GridLine(w);
    } else if (k == "spare") {
      SpareLine(w);
    } else if (k == "template") {
      TemplateDesc t;
      // Arity has to come first in such chains: || stops at the first failure, so w[1] and w[2]
      // are read only when they exist.
      if (!Arity(w, 3, SIZE_MAX, "template NAME PARENT [KEY=VALUE ...]") || !Name(w[1], "a template name", &t.name) ||
          !Name(w[2], "a parent template", &t.parent) || !Room(out_->templates.size()) || !PropertiesKnown(w, 3))
        return;
      t.where = where_;
      for (size_t i = 3; i < w.size(); ++i) t.words.push_back(w[i].text());
      out_->templates.push_back(t);
    } else if (k == "object") {
      ObjectLine(w);
    } else if (k == "end") {
      Bad("end without a sector");
    } else {
      // The remaining lists share one handler and take their keywords from ListItemWord. Templates
      // and objects are skipped because they have statements of their own above, with their own
      // record types.
      for (int kind = 0; kind < kListCount; ++kind)
        if (kind != kListTemplates && kind != kListObjects && k == ListItemWord(ListKind(kind))) {
          ListLine(ListKind(kind), w);
          return;
        }
      Bad("unknown statement " + Quoted(k));
    }
  }

  // Called before adding an item: a list of 4095 takes one more, a list of 4096 does not.
  bool Room(size_t used) {
    if (used >= size_t(kMaxListItems)) return Bad("more than " + std::to_string(kMaxListItems) + " items in one list");
    return true;
  }

  void ListLine(ListKind kind, const std::vector<Word>& w) {
    ListItem item;
    std::string usage = std::string(ListItemWord(kind)) + (kind == kListInstances ? " PROGRAM [TEXT ...]" : " NAME [WORD ...]");
    if (!Arity(w, 2, SIZE_MAX, usage) || !Name(w[1], "a name", &item.name) || !Room(out_->lists[kind].size())) return;
    item.where = where_;
    for (size_t i = 2; i < w.size(); ++i) item.words.push_back(w[i].text());
    if (kind == kListTexsets) {
      double extra[2];
      // A texset has either no further words or exactly two numbers. The parsed values are
      // dropped; the item keeps the words as text.
      if (!item.words.empty() && !Reals(w, 2, 2, extra, "texset NAME [EXTRA0 EXTRA1]")) return;
    }
    out_->lists[kind].push_back(item);
  }

  void SpareLine(const std::vector<Word>& w) {
    if (!Arity(w, 3, 3, "spare LIST COUNT")) return;
    int n = 0;
    if (!ParseInt(w[2].value, &n) || !w[2].plain || n < 0 || n > kMaxSpare) {
      Bad("a spare count is 0.." + std::to_string(kMaxSpare));
      return;
    }
    // The list is given by its section word, such as texsets, not by the item word that ListLine
    // goes by. A later line for the same list replaces the count.
    for (int kind = 0; kind < kListCount; ++kind)
      if (w[1].value == ListSectionWord(ListKind(kind))) {
        out_->spare[kind] = n;
        return;
      }
    Bad("spare names a list (texsets, models, sprites, aiprofiles, samples, soundsets, clips, animsets, programs, "
        "templates, instances or objects), not " + Quoted(w[1].text()));
  }

  void MaterialLine(const std::vector<Word>& w) {
    Material m;
    if (!Arity(w, 3, SIZE_MAX, "material NAME TEXSET [OPTION ...]") || !Name(w[1], "a material name", &m.name) ||
        !Name(w[2], "a texture set", &m.texset))
      return;
    m.where = where_;
    m.name = tools::LowerCase(m.name);
    // A refused option is reported but the material is still stored, so a second definition of the
    // same name is noticed in the same run.
    for (size_t i = 3; i < w.size(); ++i) {
      const Word& o = w[i];
      if (o.plain) {
        bool known = false;
        for (const FlagWord& f : kMaterialFlags)
          if (o.value == f.name) {
            m.face_flags |= f.face;
            m.mesh_flags |= f.mesh;
            known = true;
          }
        if (o.value == "keyed") m.keyed = known = true;
        if (!known) Bad("unknown material word " + Quoted(o.value));
        continue;
      }
      int n = 0;
      uint32_t bits = 0;
      if (o.key == "texels") {
        // The negated comparison also refuses a NaN, which "texels_per_unit <= 0" would let
        // through. It is skipped when the value did not parse, to avoid a second message.
        if (RealValue(o, &m.texels_per_unit) && !(m.texels_per_unit > 0)) Bad("texels must be above 0");
      } else if (o.key == "frame") {
        if (!ParseInt(o.value, &m.frame) || m.frame < -1 || m.frame > 15) Bad("frame is -1 (the current one) or 0..15");
      } else if (o.key == "draw") {
        if (!Named(kDrawModes, o.value, 0, 4, &m.draw)) Bad("draw is none, points, outline, solid, textured or 0..4");
      } else if (o.key == "shading") {
        if (!Named(kShadings, o.value, 0, 3, &m.shading)) Bad("shading is unlit, flat, lit, gouraud or 0..3");
      } else if (o.key == "texture") {
        if (!Named(kTextureModes, o.value, 0, 1, &m.texture_mode)) Bad("texture is affine, perspective, 0 or 1");
      } else if (o.key == "level") {
        RealValue(o, &m.base_level);
      } else if (o.key == "flags") {
        // Bits are added to those of the material words, so the order does not matter: sky with a
        // flag word of 0x2 adds 0x202 either way.
        if (ParseFlags(o.value, &bits)) m.face_flags |= bits;
        else Bad("flags takes a flag word");
      } else if (o.key == "mesh") {
        if (ParseFlags(o.value, &bits)) m.mesh_flags |= bits;
        else Bad("mesh takes a flag word");
      } else if (o.key == "surface") {
        // Each surface number has its own bit: 1 sets 0x10000, 3 sets 0x40000. Two surface options
        // on one line set both bits, as nothing is cleared.
        if (ParseInt(o.value, &n) && n >= 1 && n <= 4) m.face_flags |= 0x10000u << (n - 1);
        else Bad("surface is 1..4");
      } else {
        Bad("unknown material option " + Quoted(o.key));
      }
    }
    // Names are already in lower case, so "Brick" and "brick" clash. The earlier definition stays
    // and the new one is dropped.
    for (const Material& other : out_->materials)
      if (other.name == m.name) {
        Bad("material " + m.name + " is already defined at " + other.where);
        return;
      }
    out_->materials.push_back(m);
  }

  void SectorLine(const std::vector<Word>& w) {
    SectorDesc& s = Current();
    const std::string& k = w[0].value;
    std::string name;
    if (k == "end") {
      // Only a bare end closes the block; with extra words it is reported and the sector stays
      // open.
      if (Arity(w, 1, 1, "end")) in_sector_ = false;
    } else if (k == "corners") {
      // Seven words are the keyword and 3 pairs; the limit of 24 corners makes 49. The limit is
      // tested before v is sized from the line.
      if (w.size() < 7 || (w.size() - 1) % 2 != 0 || (w.size() - 1) / 2 > size_t(kMaxSectorCorners)) {
        Bad("corners takes 3 to " + std::to_string(kMaxSectorCorners) + " pairs of x y");
        return;
      }
      std::vector<double> v(w.size() - 1);
      if (!Reals(w, 1, v.size(), v.data(), k)) return;
      // A second corners line replaces the outline instead of extending it.
      s.corners.clear();
      for (size_t i = 0; i < v.size(); i += 2) s.corners.push_back({v[i], v[i + 1]});
    } else if (k == "heights") {
      double v[2];
      if (Reals(w, 1, 2, v, k)) {
        s.floor = v[0];
        s.ceiling = v[1];
        s.heights_given = true;
      }
    } else if (k == "light") {
      double v[2] = {0, 0};
      // With one number the object level becomes 0: "light 0.5" gives face level 0.5 and object
      // level 0.
      if (w.size() == 2 ? Reals(w, 1, 1, v, k) : Reals(w, 1, 2, v, "light (face level, object level)")) {
        s.face_light = v[0];
        s.object_light = v[1];
      }
    } else if (k == "colormap") {
      if (Arity(w, 2, 2, "colormap FILE")) Name(w[1], "a colour map", &s.colormap);
    } else if (k == "tint") {
      if (Reals(w, 1, 3, s.tint, k)) s.has_tint = true;
    } else if (k == "flags") {
      for (size_t i = 1; i < w.size(); ++i) {
        int v = 0;
        uint32_t bits = 0;
        // The range 0..0 lets Named take the names and a plain 0; other numbers fall through to
        // ParseFlags. Bits add up over words and lines, so "liquid deadly" adds 0x42.
        if (w[i].plain && Named(kSectorFlags, w[i].value, 0, 0, &v)) s.flags |= uint32_t(v);
        else if (w[i].plain && ParseFlags(w[i].value, &bits)) s.flags |= bits;
        else Bad("sector flags are liquid, hooked, deadly or flag words, not " + Quoted(w[i].text()));
      }
    } else if (k == "ambient") {
      if (Arity(w, 3, 3, "ambient SAMPLE VOLUME") && Name(w[1], "a sample", &name)) {
        double v = 0;
        // Refusing a number here catches swapped arguments, as in "ambient 0.5 wind". The sample
        // is set only once the volume has parsed.
        if (ParseReal(w[1].value, &v)) Bad("an ambient sample is a name, not a number");
        else if (Reals(w, 2, 1, &s.ambient_volume, "ambient volume")) s.ambient_sample = name;
      }
    } else if (k == "box") {
      if (w.size() == 2 && w[1].value == "auto") s.box = SectorDesc::Box::kAuto;
      else if (w.size() == 2 && w[1].value == "none") s.box = SectorDesc::Box::kNone;
      else if (Reals(w, 1, 6, s.box_given, "box (auto, none or min x y z max x y z)")) s.box = SectorDesc::Box::kGiven;
    } else if (k == "floor" || k == "ceiling" || k == "walls") {
      if (!Arity(w, 2, 2, k + " MATERIAL") || !Name(w[1], "a material", &name)) return;
      (k == "floor" ? s.floor_material : k == "ceiling" ? s.ceiling_material : s.wall_material) = tools::LowerCase(name);
    } else if (k == "wall") {
      int i = 0;
      if (!Arity(w, 3, 3, "wall INDEX MATERIAL") || !WallIndex(w[1], &i) || !Name(w[2], "a material", &name)) return;
      // Walls may come in any order and with gaps: "wall 3 brick" as the first one grows the list
      // to 4 with entries 0 to 2 empty. The list can stay shorter than the outline, so its size
      // must be checked before indexing.
      if (s.wall_materials.size() <= size_t(i)) s.wall_materials.resize(size_t(i) + 1);
      s.wall_materials[size_t(i)] = tools::LowerCase(name);
    } else if (k == "tag") {
      TagLine(w, s);
    } else {
      Bad("unknown sector line " + Quoted(k) + " (or a missing end)");
    }
  }

  // Checks against the general limit, 0 to 23, and not the corners of the sector meant, whose
  // lines may still follow.
  bool WallIndex(const Word& w, int* out) {
    if (!w.plain || !ParseInt(w.value, out) || *out < 0 || *out >= kMaxSectorCorners)
      return Bad("a wall index is 0.." + std::to_string(kMaxSectorCorners - 1));
    return true;
  }

  void TagLine(const std::vector<Word>& w, SectorDesc& s) {
    std::string name;
    if (w.size() == 3 && (w[1].value == "floor" || w[1].value == "ceiling")) {
      if (Name(w[2], "a tag", &name)) (w[1].value == "floor" ? s.floor_tag : s.ceiling_tag) = tools::LowerCase(name);
    } else if (w.size() == 4 && w[1].value == "wall") {
      int i = 0;
      if (!WallIndex(w[2], &i) || !Name(w[3], "a tag", &name)) return;
      // Grows like wall_materials: a wall without a tag has an empty entry or lies beyond the end
      // of the list.
      if (s.wall_tags.size() <= size_t(i)) s.wall_tags.resize(size_t(i) + 1);
      s.wall_tags[size_t(i)] = tools::LowerCase(name);
    } else {
      Bad("usage: tag floor NAME, tag ceiling NAME or tag wall INDEX NAME");
    }
  }

  void PortalLine(const std::vector<Word>& w) {
    PortalDesc p;
    p.where = where_;
    if (!Arity(w, 5, SIZE_MAX, "portal SECTOR WALL SECTOR WALL [OPTION ...]") ||
        !Name(w[1], "a sector", &p.sector[0]) || !WallIndex(w[2], &p.wall[0]) ||
        !Name(w[3], "a sector", &p.sector[1]) || !WallIndex(w[4], &p.wall[1]))
      return;
    // A flags option overrides the words closed, blocking and playerwall wherever it stands on the
    // line, so the words are only collected in the loop and applied after it.
    bool flags_given = false;
    uint32_t extra = 0, cleared = 0;
    bool ok = true;
    for (size_t i = 5; i < w.size(); ++i) {
      const Word& o = w[i];
      if (o.plain) {
        if (o.value == "closed") cleared |= 0x1;
        else if (o.value == "blocking") cleared |= 0x2;
        else if (o.value == "playerwall") extra |= 0x10;
        else ok = Bad("unknown portal word " + Quoted(o.value));
      } else if (o.key == "along") {
        // The call stands left of && so that it runs, and reports, even when an earlier option has
        // failed.
        ok = RealPair(o, p.along, true) && ok;
        p.has_along = true;
      } else if (o.key == "span") {
        ok = RealPair(o, p.span, true) && ok;
        p.has_span = true;
      } else if (o.key == "flags") {
        if (ParseFlags(o.value, &p.link_flags)) flags_given = true;
        else ok = Bad("flags takes a flag word");
      } else if (o.key == "attenuation") {
        ok = RealPair(o, p.attenuation, false) && ok;
        if (!(p.attenuation[0] >= 0) || !(p.attenuation[1] >= 0)) ok = Bad("attenuation must not be negative");
      } else if (o.key == "material") {
        ok = Pair(o, p.material) && ok;
      } else if (o.key == "tag") {
        ok = Pair(o, p.tag) && ok;
      } else {
        ok = Bad("unknown portal option " + Quoted(o.key));
      }
    }
    if (!ok) return;
    p.sector[0] = tools::LowerCase(p.sector[0]);
    p.sector[1] = tools::LowerCase(p.sector[1]);
    // Bits 0x3 are set unless a word clears them: no words give 0x3, "closed" gives 0x2, "closed
    // blocking" gives 0 and "playerwall" gives 0x13.
    if (!flags_given) p.link_flags = (0x3u & ~cleared) | extra;
    for (int side = 0; side < 2; ++side) {
      // A dash leaves one side unset: "material=-,brick" clears side 0 and gives brick to side 1.
      if (p.material[side] == "-") p.material[side].clear();
      if (p.tag[side] == "-") p.tag[side].clear();
      p.material[side] = tools::LowerCase(p.material[side]);
      p.tag[side] = tools::LowerCase(p.tag[side]);
    }
    // A single value goes to both sides, so "tag=a" is refused while "tag=a,-" tags one side. The
    // test follows the folding, so "A,a" counts as equal too.
    if (p.tag[0] == p.tag[1] && !p.tag[0].empty()) {
      Bad("the two sides of a portal need different tags");
      return;
    }
    // Sector names are stored without a lookup, so a portal may stand above the sectors it joins.
    out_->portals.push_back(p);
  }

  void LightLine(const std::vector<Word>& w) {
    LightDesc l;
    l.where = where_;
    if (!Arity(w, 6, 7, "light X Y Z INTENSITY RADIUS [SECTOR]")) return;
    double v[5];
    for (size_t i = 0; i < 5; ++i)
      if (!w[1 + i].plain || !ParseReal(w[1 + i].value, &v[i])) {
        Bad("light: " + Quoted(w[1 + i].text()) + " is not a number");
        return;
      }
    if (w.size() == 7 && !Name(w[6], "a sector", &l.sector)) return;
    // Light levels fall off by distance / radius, so a radius of 0 must not get through to that
    // division.
    if (!(v[4] > 0)) {
      Bad("a light's radius must be above 0");
      return;
    }
    if (out_->lights.size() >= size_t(kMaxLights)) {
      Bad("more than " + std::to_string(kMaxLights) + " lights");
      return;
    }
    for (int i = 0; i < 3; ++i) l.position[i] = v[i];
    l.intensity = v[3];
    l.radius = v[4];
    l.sector = tools::LowerCase(l.sector);
    out_->lights.push_back(l);
  }

  void GridLine(const std::vector<Word>& w) {
    GridDesc g;
    g.where = where_;
    if (!Arity(w, 2, SIZE_MAX, "grid NAME rows=R columns=C [OPTION ...]") || !Name(w[1], "a grid name", &g.name)) return;
    bool ok = true;
    for (size_t i = 2; i < w.size(); ++i) {
      const Word& o = w[i];
      double origin[2];
      if (o.plain) ok = Bad("grid options are KEY=VALUE, not " + Quoted(o.value));
      else if (o.key == "rows" || o.key == "columns") {
        int n = 0;
        // The number is stored even when refused; the test of ok after the loop returns before g
        // is used.
        if (!ParseInt(o.value, &n) || n < 1 || n > kMaxGridSide) ok = Bad(o.key + " is 1.." + std::to_string(kMaxGridSide));
        (o.key == "rows" ? g.rows : g.columns) = n;
      } else if (o.key == "size") ok = RealValue(o, &g.size) && ok;
      else if (o.key == "door") ok = RealValue(o, &g.door_width) && ok;
      else if (o.key == "height") ok = RealValue(o, &g.height) && ok;
      else if (o.key == "doorheight") ok = RealValue(o, &g.door_height) && ok;
      else if (o.key == "floor") ok = RealValue(o, &g.floor) && ok;
      else if (o.key == "light") ok = RealValue(o, &g.face_light) && ok;
      else if (o.key == "objlight") ok = RealValue(o, &g.object_light) && ok;
      else if (o.key == "attenuation") ok = RealValue(o, &g.attenuation) && ok;
      else if (o.key == "origin") {
        // The assignment inside the condition keeps an earlier fault in ok, and origin is read
        // only after RealPair has filled it.
        if ((ok = RealPair(o, origin, true) && ok)) g.origin = {origin[0], origin[1]};
      } else if (o.key == "colormap") g.colormap = o.value;
      else if (o.key == "floormat") g.floor_material = tools::LowerCase(o.value);
      else if (o.key == "ceilmat") g.ceiling_material = tools::LowerCase(o.value);
      else if (o.key == "wallmat") g.wall_material = tools::LowerCase(o.value);
      else ok = Bad("unknown grid option " + Quoted(o.key));
    }
    if (!ok) return;
    // These limits wait until all options are read, because door= may come before the size= it is
    // measured against.
    if (!(g.size > 0) || !(g.height > 0)) ok = Bad("a grid's size and height must be above 0");
    if (g.door_width < 0 || g.door_width > g.size) ok = Bad("a grid's door width lies in 0..size");
    if (g.door_height < 0 || g.door_height > g.height) ok = Bad("a grid's door height lies in 0..height");
    if (!(g.attenuation >= 0)) ok = Bad("attenuation must not be negative");
    // Tested before the rooms are added: 128 rows by 64 columns make 8192, which just fits when
    // there are no sectors yet, and a 65th column is refused.
    if (out_->sectors.size() + size_t(g.rows) * size_t(g.columns) > size_t(kMaxSectors))
      ok = Bad("more than " + std::to_string(kMaxSectors) + " sectors");
    if (ok) AddGridRooms(g, out_);
  }

  void ObjectLine(const std::vector<Word>& w) {
    ObjectDesc o;
    o.where = where_;
    const char* usage = "object TEMPLATE NAME X Y Z [PITCH HEADING ROLL] [SECTOR] [KEY=VALUE ...]";
    if (!Arity(w, 6, SIZE_MAX, usage) || !Name(w[1], "a template", &o.template_name) || !Name(w[2], "an object name", &o.name))
      return;
    size_t i = 3;
    double v[6];
    // Counts the leading numbers, six at most: 3 are a position, 6 a position and angles. With 4
    // or 5 it is unclear what was meant, so the line is refused.
    size_t numbers = 0;
    while (i < w.size() && numbers < 6 && w[i].plain && ParseReal(w[i].value, &v[numbers])) ++i, ++numbers;
    if (numbers != 3 && numbers != 6) {
      Bad(std::string("usage: ") + usage);
      return;
    }
    for (int k = 0; k < 3; ++k) o.position[k] = v[k];
    if (numbers == 6)
      for (int k = 0; k < 3; ++k) o.angles[k] = v[3 + k];
    if (i < w.size() && w[i].plain) {
      // The @ is needed when a sector's name reads as a number: "0 0 0 12" counts as four numbers
      // and is refused, while "0 0 0 @12" stops after three and names sector 12.
      o.sector = w[i].value[0] == '@' ? w[i].value.substr(1) : w[i].value;
      ++i;
    }
    o.sector = tools::LowerCase(o.sector);
    o.name = tools::LowerCase(o.name);
    // Past the optional sector only properties may follow, so a second plain word is reported
    // here.
    if (!PropertiesKnown(w, i)) return;
    for (; i < w.size(); ++i) o.words.push_back(w[i].text());
    if (out_->objects.size() >= size_t(kMaxObjects)) {
      Bad("more than " + std::to_string(kMaxObjects) + " objects");
      return;
    }
    out_->objects.push_back(o);
  }

  std::string file_;
  WorldDescription* out_;
  Diagnostics* diagnostics_;
  std::string where_;
  // Set by an accepted sector line and cleared by its end line.
  bool in_sector_ = false;
  // Place of the last accepted sector line, kept because where_ has moved on by the time Finish
  // needs it.
  std::string sector_where_;
};

}  // namespace

bool ParseDescription(const std::string& text, const std::string& file, WorldDescription* out,
                      Diagnostics* diagnostics) {
  // The diagnostics may already hold earlier reports, so success means that the count has not
  // grown. Count also includes reports past kKept, which the size of Messages would miss.
  size_t before = diagnostics->Count();
  out->file = file;
  Parser parser(file, out, diagnostics);
  size_t start = 0;
  // A final newline starts no extra line: for "a" and a newline, start becomes 2, the size of the
  // text, and the loop ends.
  for (int number = 1; start < text.size(); ++number) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // Drops the carriage return of CRLF line ends, so that it neither counts toward the line
    // length nor reaches SplitLine.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    parser.Line(number, line);
    start = end + 1;
  }
  parser.Finish();
  return diagnostics->Count() == before;
}

}  // namespace worldc
