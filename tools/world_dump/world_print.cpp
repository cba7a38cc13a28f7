/*
 * Prints a loaded world as plain text in a fixed order, so that two dumps can be compared line by
 * line. The section scan goes over the raw file, because the loaded world does not tell which
 * sections were passed over; its result is handed to the printer, which puts it between the counts
 * and the sectors. Records are named by index throughout, with -1 for a missing one, and addresses
 * are never printed.
 */
#include <cstring>

#include "engine/world.h"
#include "engine/world_geometry.h"
#include "engine/world_words.h"
#include "g3d/texture_set.h"
#include "platform/runtime.h"
#include "platform/tokenizer.h"
#include "world_report.h"

namespace {

// The complete list of section words, whether or not a module handles them; a new section word
// must be added here or the scan will not report it.
bool is_world_keyword(const char* word) {
  const char* const keywords[] = {
      world_words.header,    world_words.geometry,  world_words.sectors, world_words.texsets,
      world_words.models,    world_words.sprites,   world_words.templates, world_words.objects,
      world_words.aiprofiles, world_words.samples,  world_words.soundsets, world_words.clips,
      world_words.animsets,  world_words.programs,  world_words.instances, world_words.end_world};
  for (const char* k : keywords)
    if (std::strcmp(word, k) == 0) return true;
  return false;
}

// Links are numbered by their place in the world's array, so the pointer must lie inside it.
int32_t link_index(const World& world, const PortalLink* link) {
  return link ? int32_t(link - world.links) : -1;
}

int32_t face_index(const Face* face) { return face ? face->index : -1; }

int32_t sector_index(const Sector* sector) { return sector ? sector->index : -1; }

void print_face(std::FILE* out, const World& world, const Face& face) {
  const MeshFace& m = face.mesh_face;
  std::fprintf(out, "  face %d: texset %s, flags 0x%x, mesh 0x%x, draw %d, shading %d, link %d",
               face.index, m.texture_set ? m.texture_set->name : "none", face.face_flags, m.flags,
               m.draw_mode, m.shading, link_index(world, face.link));
  // Printed only when set, where -1 means no frame.
  if (m.frame_index != -1) std::fprintf(out, ", frame %d", m.frame_index);
  std::fprintf(out, ", corners");
  for (uint32_t c = 0; c < m.corner_count; ++c) std::fprintf(out, " %d", m.vertex_indices[c]);
  std::fprintf(out, ", normal %g %g %g\n", double(m.normal.x), double(m.normal.y), double(m.normal.z));
}

}  // namespace

// Adds to `skipped` without clearing it first. A section counts as skipped when its keyword is
// known but world_find_section has no entry for it.
bool find_skipped_sections(const char* file_name, std::vector<SkippedSection>* skipped) {
  HostServices* s = sys_services();
  HostFile file = s->Open(file_name, "r");
  if (!file) return false;
  char line[kTokLineMax + 2];
  int number = 0;
  bool line_start = true;  // a piece of a longer line starts no section
  while (s->ReadLine(file, line, sizeof line)) {
    // Only the first piece of a line raises the number, so it stays the line number in the file
    // even after lines longer than the buffer.
    if (line_start) ++number;
    // Room for the 63 characters that the format below allows, and the terminating null.
    char word[64] = {};
    if (line_start && std::sscanf(line, "%63s", word) == 1 && is_world_keyword(word) &&
        world_find_section(word) < 0)
      skipped->push_back({word, number});
    // A piece without a newline was cut by the buffer, so the next read continues the same line.
    line_start = std::strchr(line, '\n') != nullptr;
  }
  s->Close(file);
  return true;
}

void print_world(std::FILE* out, const char* file_name, const World& w,
                 const std::vector<SkippedSection>& skipped, bool faces) {
  // Only the base name is printed, so the output does not depend on the folder the file lies in;
  // the golden dumps rely on that.
  std::fprintf(out, "world %s\n", sys_path_base_name(file_name));
  std::fprintf(out,
               "counts: colormaps %d, texsets %d, vertices %d, texcoords %d, links %d, faces %d, sectors %d\n",
               w.colormap_count, w.texset_count, w.vertex_count, w.texcoord_count, w.link_count, w.face_count,
               w.sector_count);
  std::fprintf(out,
               "assets: models %d, sprites %d, clouds %d, templates %d, object slots %d, samples %d, soundsets %d, "
               "clips %d, animsets %d, aiprofiles %d, programs %d, instances %d\n",
               w.model_count, w.sprite_count, w.cloud_count, w.template_count, w.object_capacity,
               w.sample_count, w.soundset_count, w.clip_count, w.animset_count, w.aiprofile_count,
               w.program_count, w.instance_count);
  std::fprintf(out, "skipped:");
  // The word none keeps an empty list visible.
  if (skipped.empty()) std::fprintf(out, " none");
  for (const SkippedSection& s : skipped) std::fprintf(out, " %s (line %d)", s.keyword.c_str(), s.line);
  std::fprintf(out, "\n");

  for (int32_t i = 0; i < w.sector_count; ++i) {
    const Sector& s = w.sectors[i];
    // The run is printed with its last face included: first 6 and count 6 give 6..11 (6). A sector
    // without faces has first -1 and prints -1..-2 (0).
    int32_t first = face_index(s.first_face);
    std::fprintf(out, "sector %d: faces %d..%d (%d), flags 0x%x\n", s.index, first, first + s.face_count - 1,
                 s.face_count, s.sector_flags);
    // The check of first_face keeps a sector that has a count but no faces from being indexed
    // through null.
    if (faces)
      for (int32_t f = 0; f < s.face_count && s.first_face; ++f) print_face(out, w, s.first_face[f]);
    // Follows the sector's chain of links, so they appear in chain order, which need not be index
    // order.
    for (const PortalLink* l = s.first_link; l; l = l->next)
      std::fprintf(out, "  link %d: face %d, partner %d (face %d), destination %d, flags 0x%x, attenuation %g\n",
                   link_index(w, l), face_index(l->face), link_index(w, l->partner),
                   l->partner ? face_index(l->partner->face) : -1, sector_index(l->destination), l->link_flags,
                   double(l->attenuation));
  }
}
