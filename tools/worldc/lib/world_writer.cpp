/*
 * Builds the whole world file as one string. WriteWorld passes a single Out through the section
 * writers, so the order of its calls is the order of the file. Records are written in the order
 * they are stored, with their position as index where a line carries one, because other records
 * refer to them by that number. Whether a list is written depends on its count, which includes
 * spare entries, and not on the records it holds.
 */
#include "world_writer.h"

#include "engine/world_words.h"
#include "line_words.h"

namespace worldc {

namespace {

// Collects text through chained `<<` calls. With only int, uint32_t and double for numbers, a
// 64-bit size_t would be ambiguous, hence the int(...) casts around sizes and indices below.
class Out {
 public:
  std::string text;

  Out& operator<<(const std::string& s) {
    text += s;
    return *this;
  }
  Out& operator<<(const char* s) {
    text += s;
    return *this;
  }
  Out& operator<<(int v) {
    text += std::to_string(v);
    return *this;
  }
  Out& operator<<(uint32_t v) {
    text += std::to_string(v);
    return *this;
  }
  Out& operator<<(double v) {
    text += RealText(v);
    return *this;
  }
  Out& Reals(const double* v, int n) {
    for (int i = 0; i < n; ++i) *this << (i ? " " : "") << v[i];
    return *this << "\n";
  }
  // Each word brings its own leading space, so this can follow a name directly; with no words it
  // just ends the line.
  Out& Words(const std::vector<std::string>& words) {
    for (const std::string& w : words) text += " " + w;
    return *this << "\n";
  }
};

void Header(const HeaderDesc& h, Out& o) {
  // The sky values are written in reverse: c, b, a.
  o << world_words.header << "\n0\n" << h.gravity << "\n" << h.sky[2] << "\n" << h.sky[1] << "\n" << h.sky[0] << "\n";
  o.Reals(h.sky_scroll, 2).Reals(h.sky_scroll + 2, 2).Reals(h.mip_distances, 4).Reals(h.detail_distances, 4);
  o << h.texture_distance << "\n" << h.shading_distance << "\n";
}

void Lists(const CompiledWorld& w, Out& o) {
  // Unlike the lists below, texsets have their count on a line of its own and no block_begin line.
  if (w.count[kListTexsets] > 0) {
    o << world_words.texsets << "\n" << w.count[kListTexsets] << "\n";
    int i = 0;
    for (const CompiledItem& item : w.lists[kListTexsets]) {
      o << i++ << " " << item.name;
      o.Words(item.words);
    }
    o << world_words.block_end << "\n";
  }
  for (int kind = kListModels; kind <= kListPrograms; ++kind) {
    // A list with 4 spare entries and no items still gets its block, with a count of 4 and no item
    // lines.
    if (w.count[kind] == 0) continue;
    o << ListSectionWord(ListKind(kind)) << "\n";
    o << world_words.block_begin << " " << ListSectionWord(ListKind(kind)) << " " << w.count[kind] << "\n";
    int i = 0;
    for (const CompiledItem& item : w.lists[kind]) {
      if (kind == kListSamples) {
        o << item.name;  // sample lines are `<name> [load]`
      } else {
        o << i++ << " " << item.name;
      }
      o.Words(item.words);
    }
    o << world_words.block_end << "\n";
  }
}

void Geometry(const CompiledWorld& w, Out& o) {
  o << world_words.geometry << "\n" << int(w.colormaps.size()) << "\n";
  for (size_t i = 0; i < w.colormaps.size(); ++i) o << int(i) << " " << w.colormaps[i] << "\n";
  o << int(w.vertices.size()) << "\n";
  for (size_t i = 0; i < w.vertices.size(); ++i) {
    const Vec3d& v = w.vertices[i];
    o << int(i) << " " << v.x << " " << v.y << " " << v.z << "\n";
  }
  // `texcoords` is flat, two values to an entry: 10 values make 5 lines, and entry 3 is values 6
  // and 7.
  o << int(w.texcoords.size() / 2) << "\n";
  for (size_t i = 0; i < w.texcoords.size() / 2; ++i)
    o << int(i) << " " << double(w.texcoords[2 * i]) << " " << double(w.texcoords[2 * i + 1]) << "\n";
  o << int(w.links.size()) << "\n";
  for (size_t i = 0; i < w.links.size(); ++i) {
    const CompiledLink& l = w.links[i];
    o << int(i) << " " << l.flags << " " << l.partner << " " << l.attenuation << "\n";
  }
  o << int(w.faces.size()) << "\n";
  for (size_t i = 0; i < w.faces.size(); ++i) {
    const CompiledFace& f = w.faces[i];
    o << int(i) << " " << f.texset << " " << f.face_flags << " " << f.mesh_flags << " " << f.draw << " " << f.shading
      << " " << f.texture_mode << " " << f.link << " " << f.base_level << " " << int(f.vertices.size());
    // Each corner is a vertex index followed by a texture coordinate index, so `texcoords` needs
    // an entry for every vertex of the face.
    for (size_t c = 0; c < f.vertices.size(); ++c) o << " " << f.vertices[c] << " " << f.texcoords[c];
    for (double level : f.levels) o << " " << level;
    // The frame can be left out only because it ends the line; -1 stands for the set's current
    // frame.
    if (f.frame != -1) o << " " << f.frame;
    o << "\n";
  }
  // Normals follow in a second pass, after all the face lines and under the same face numbers.
  for (size_t i = 0; i < w.faces.size(); ++i) {
    const Vec3d& n = w.faces[i].normal;
    o << int(i) << " " << n.x << " " << n.y << " " << n.z << "\n";
  }
}

void Sectors(const CompiledWorld& w, Out& o) {
  o << world_words.sectors << "\n" << int(w.sectors.size()) << "\n";
  for (size_t i = 0; i < w.sectors.size(); ++i) {
    const CompiledSector& s = w.sectors[i];
    o << int(i) << "\n" << s.flags << "\n" << s.object_light << "\n" << s.face_light << "\n" << s.colormap << "\n";
    // Tint, box and ambient sample lines are left out when unset instead of being filled with
    // defaults, so sectors differ in their number of lines.
    if (s.has_tint) o.Reals(s.tint, 3);
    o << "0 0 0 0 0 0\n";
    if (s.has_box) o.Reals(s.box, 6);
    if (!s.ambient_sample.empty()) o << s.ambient_sample << " " << s.ambient_volume << "\n";
    o << s.centre.x << " " << s.centre.y << " " << s.centre.z << "\n" << s.radius << "\n";
    o << int(s.vertex_list.size()) << "\n";
    for (size_t v = 0; v < s.vertex_list.size(); ++v) o << int(v) << " " << s.vertex_list[v] << "\n";
    // A sector's faces are one unbroken run in the face list, given by its start and length.
    // Reordering faces would break this.
    o << s.first_face << " " << s.face_count << "\n";
  }
}

void Scripts(const CompiledWorld& w, Out& o) {
  // Instances before templates: a template's script key makes its instance in
  // the instances array, which the instances section allocates.
  if (w.count[kListInstances] > 0) {
    o << world_words.instances << "\n";
    o << world_words.block_begin << " " << world_words.instances << " " << w.count[kListInstances] << "\n";
    int i = 0;
    for (const CompiledItem& item : w.lists[kListInstances]) {
      o << i++ << " " << item.name;
      o.Words(item.words);
    }
    o << world_words.block_end << "\n";
  }
  if (w.count[kListTemplates] > 0) {
    o << world_words.templates << "\n";
    o << world_words.block_begin << " " << world_words.templates << " " << w.count[kListTemplates] << "\n";
    // Template lines carry no index; they start with the template's name and its parent.
    for (const TemplateDesc& t : w.templates) {
      o << t.name << " " << t.parent;
      o.Words(t.words);
    }
    o << world_words.block_end << "\n";
  }
  if (w.count[kListObjects] > 0) {
    o << world_words.objects << "\n";
    o << world_words.block_begin << " " << world_words.objects << " " << w.count[kListObjects] << "\n";
    for (size_t i = 0; i < w.objects.size(); ++i) {
      const CompiledObject& b = w.objects[i];
      // This index is the number that `@name` references to the object were replaced by, so
      // objects must be written in record order.
      o << int(i) << " " << b.template_name << " " << b.name;
      for (double v : b.position) o << " " << v;
      for (double v : b.angles) o << " " << v;
      o << " " << b.sector;
      o.Words(b.words);
    }
    o << world_words.block_end << "\n";
  }
}

}  // namespace

std::string WriteWorld(const CompiledWorld& w) {
  Out o;
  o << "# compiled by worldc\n";
  Header(w.header, o);
  Lists(w, o);
  // Geometry and sectors go together: with no sectors both are left out, even if colormaps were
  // given.
  if (!w.sectors.empty()) {
    Geometry(w, o);
    Sectors(w, o);
  }
  Scripts(w, o);
  o << world_words.end_world << "\n";
  return o.text;
}

}  // namespace worldc
