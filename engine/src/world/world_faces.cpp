// The link-and-face block at the end of the geometry section: portal links,
// faces with their corners, and one normal line per face. Every index is
// checked against its array; no link ends up on two faces, and every carried
// link's partner is on a face, so linking never follows a null face.
#include <cmath>
#include <cstdint>

#include "engine/defs_texset.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "engine/world_words.h"
#include "g3d/model.h"
#include "g3d/texture_set.h"
#include "world_lines.h"
#include "world_private.h"

// Counts the valid entries of world_changed_faces, which point into a world's face array.
int world_changed_face_count = 0;
Face* world_changed_faces[WORLD_CHANGED_FACES_MAX] = {};

namespace {

// Words of a face line before its corners.
constexpr int kFaceFixedWords = 10;

// The frame shows a colour-keyed image: the renderer sees through it.
bool frame_see_through(const TextureSet* set, int32_t frame_index) {
  // A negative index means the set's current frame. A frame out of range or missing counts as not
  // see-through.
  int32_t frame = frame_index < 0 ? set->current_frame : frame_index;
  if (frame < 0 || uint32_t(frame) >= set->frame_count || !set->frames[frame]) return false;
  const TextureFrame* f = set->frames[frame];
  return (f->flags & G3D_FRAME_IMAGE) && f->image && (f->image->flags & G3D_IMAGE_KEYED);
}

// All links are allocated before the first line is read, so a line may name a partner further
// down: link 0 can point to link 5 before link 5 has been filled in.
bool read_links(WorldLines* in, World* world) {
  int32_t count;
  if (!wl_count(in, &count, "link count")) return false;
  if (!world_link_alloc(world, count)) return wl_fail(in, "no memory for %d links", count);
  for (int32_t i = 0; i < count; ++i) {
    PortalLink* link = &world->links[i];
    int32_t partner;
    if (!wl_tokens(in, "link line")) return false;
    if (wl_token_count() < 4) return wl_fail(in, "link line: %d words, expected 4", wl_token_count());
    if (!wl_flags(in, 1, &link->link_flags, "link flags") ||
        !wl_index(in, 2, 0, count - 1, &partner, "partner link") ||
        !wl_real(in, 3, &link->attenuation, "attenuation"))
      return false;
    // wl_real lets "inf" and "nan" through, so they are refused here.
    if (!std::isfinite(link->attenuation) || link->attenuation < 0.0f)
      return wl_fail(in, "attenuation %g is not a finite amount of at least 0", link->attenuation);
    link->partner = &world->links[partner];
  }
  return true;
}

// Word 0 is not used. After the ten fixed words come a vertex and uv index pair per corner, then
// one level per corner, then an optional frame. With 4 corners the pairs are words 10 to 17, the
// levels 18 to 21 and the frame word 22.
bool read_face(WorldLines* in, World* world, Face* face) {
  MeshFace* mesh = &face->mesh_face;
  int32_t texset, link_index, corners;
  if (!wl_tokens(in, "face line")) return false;
  if (wl_token_count() < kFaceFixedWords)
    return wl_fail(in, "face line: %d words, expected at least %d", wl_token_count(), kFaceFixedWords);
  // Any negative texture-set number means no texture, hence the open lower bound. Other numbers
  // are lines of the texsets section, counted from 0.
  if (!wl_index(in, 1, INT32_MIN, defs_texset_section_lines() - 1, &texset, "texture-set number") ||
      !wl_flags(in, 2, &face->face_flags, "face flags") || !wl_flags(in, 3, &mesh->flags, "mesh flags") ||
      !wl_int(in, 4, &mesh->draw_mode, "draw mode") || !wl_int(in, 5, &mesh->shading, "shading") ||
      !wl_int(in, 6, &mesh->texture_mode, "texture mode") ||
      !wl_index(in, 7, -1, world->link_count - 1, &link_index, "link index") ||
      !wl_real(in, 8, &mesh->base_level, "base level") ||
      !wl_index(in, 9, WORLD_FACE_MIN_CORNERS, WORLD_FACE_MAX_CORNERS, &corners, "corner count"))
    return false;
  if (wl_token_count() < kFaceFixedWords + 3 * corners)
    return wl_fail(in, "face line: %d words, expected %d for %d corners", wl_token_count(),
                   kFaceFixedWords + 3 * corners, corners);

  TextureSet* set = texset >= 0 ? defs_texset_section_set(texset) : nullptr;
  bool keeps_uvs = set && (set->flags & G3D_TEXSET_UVS);
  mesh->flags &= ~FACE_MESH_CLEARED;
  mesh->texture_set = set;
  // The file's draw mode survives only for a set with G3D_TEXSET_UVS: no set forces 0, a set
  // without that flag forces 3.
  if (!set) {
    mesh->draw_mode = 0;
  } else if (!keeps_uvs) {
    mesh->draw_mode = 3;
    face->face_flags &= ~(FACE_SKY_LAYER | FACE_SKY_PLANE);
  }
  // Tested after the sky flags may have been dropped above, so a face that lost them keeps the
  // shading from the file.
  if (face->face_flags & (FACE_SKY_LAYER | FACE_SKY_PLANE)) mesh->shading = 0;

  mesh->vertex_indices = static_cast<int32_t*>(world_calloc(corners, sizeof(int32_t)));
  face->corner_levels = static_cast<float*>(world_calloc(corners, sizeof(float)));
  if (keeps_uvs) mesh->uv_indices = static_cast<int32_t*>(world_calloc(corners, sizeof(int32_t)));
  // Arrays that were obtained stay on the face, where world_face_free_all releases them.
  if (!mesh->vertex_indices || !face->corner_levels || (keeps_uvs && !mesh->uv_indices))
    return wl_fail(in, "no memory for a face of %d corners", corners);
  mesh->corner_count = uint32_t(corners);
  for (int32_t c = 0; c < corners; ++c) {
    int word = kFaceFixedWords + 2 * c;
    if (!wl_index(in, word, 0, world->vertex_count - 1, &mesh->vertex_indices[c], "vertex index")) return false;
    // The uv word has its place in the line even when the set keeps no uvs; it is then skipped
    // unchecked.
    if (keeps_uvs && !wl_index(in, word + 1, 0, world->texcoord_count - 1, &mesh->uv_indices[c], "uv index"))
      return false;
    if (!wl_real(in, kFaceFixedWords + 2 * corners + c, &face->corner_levels[c], "corner level")) return false;
  }
  // An optional last word: the frame shown (files without it show the set's current frame).
  int frame_word = kFaceFixedWords + 3 * corners;
  // A set of 3 frames allows -1 to 2; without a set only -1 passes.
  int32_t last_frame = set ? int32_t(set->frame_count) - 1 : -1;
  if (wl_token_count() > frame_word && !wl_index(in, frame_word, -1, last_frame, &mesh->frame_index, "frame"))
    return false;

  if (link_index >= 0) {
    PortalLink* link = &world->links[link_index];
    // A link has room for one face. Without this test a second face would take over link->face
    // while the first still pointed at the link.
    if (link->face) return wl_fail(in, "link %d is already on face %d", link_index, link->face->index);
    face->link = link;
    link->face = face;
    // Depends on the final draw mode, mesh flags and frame, so it stays after all of those are
    // read and adjusted. An untextured face never counts as opaque.
    bool opaque_surface = set && mesh->draw_mode != 0 && !(mesh->flags & FACE_MESH_TRANSLUCENT) &&
                          !frame_see_through(set, mesh->frame_index);
    // A link that is not LINK_OPEN is opaque whatever its face looks like; an open one only behind
    // an opaque surface. The bit is only added, so one set in the file remains.
    if (!(link->link_flags & LINK_OPEN) || opaque_surface) link->link_flags |= LINK_OPAQUE;
  }
  return true;
}

// Lines match faces by position: the first of the four numbers must be present but is not used.
// The normal is stored as written, without scaling it to unit length.
bool read_normals(WorldLines* in, World* world) {
  for (int32_t i = 0; i < world->face_count; ++i) {
    float v[4];
    if (!wl_reals(in, v, 4, "face normal line")) return false;
    world->faces[i].mesh_face.normal = Vec3{v[1], v[2], v[3]};
  }
  return true;
}

// Has to wait until every face is read, since a partner's face may come later in the file. Links
// that no face uses are not looked at.
bool partners_on_faces(WorldLines* in, const World* world) {
  for (int32_t i = 0; i < world->face_count; ++i) {
    const PortalLink* link = world->faces[i].link;
    if (link && !link->partner->face)
      return wl_fail(in, "face %d: link %d's partner %d is on no face", i, int(link - world->links),
                     int(link->partner - world->links));
  }
  return true;
}

}  // namespace

// Links come first because face lines refer to them by index. Each step runs only if the one
// before it succeeded, so the first failure is the one reported.
int world_geometry_parse_faces(World* world) {
  WorldLines in;
  wl_start(&in);
  int32_t count = 0;
  bool ok = read_links(&in, world) && wl_count(&in, &count, "face count");
  if (ok && !world_face_alloc(world, count)) ok = wl_fail(&in, "no memory for %d faces", count);
  for (int32_t i = 0; ok && i < count; ++i) ok = read_face(&in, world, &world->faces[i]);
  ok = ok && read_normals(&in, world) && partners_on_faces(&in, world);
  // The list is needed until the last face has been read and is dropped on failure too.
  defs_texset_section_forget();
  return ok ? 1 : 0;
}

// The counts are set only once the array exists. With a count of 0 a null array is fine.
int world_link_alloc(World* world, int32_t count) {
  world->links = static_cast<PortalLink*>(world_calloc(count, sizeof(PortalLink)));
  if (count && !world->links) return 0;
  world->link_count = world->link_capacity = count;
  return 1;
}

int world_face_alloc(World* world, int32_t count) {
  world->faces = static_cast<Face*>(world_calloc(count, sizeof(Face)));
  if (count && !world->faces) return 0;
  world->face_count = count;
  // Both index fields are written after g3d_model_face_init, so nothing it does to the mesh face
  // can undo them.
  for (int32_t i = 0; i < count; ++i) {
    g3d_model_face_init(&world->faces[i].mesh_face);
    world->faces[i].index = i;
    world->faces[i].mesh_face.index = i;
  }
  return 1;
}

// The per-corner arrays go first, as their pointers are stored in the face array released after
// them.
void world_face_free_all(World* world) {
  for (int32_t i = 0; i < world->face_count; ++i) {
    Face* face = &world->faces[i];
    world_release(face->mesh_face.vertex_indices);
    world_release(face->mesh_face.uv_indices);
    world_release(face->corner_levels);
  }
  world_release(world->faces);
  world_release(world->links);
  world->faces = nullptr;
  world->links = nullptr;
  world->face_count = world->link_count = world->link_capacity = 0;
  // The list of changed faces points into the array just released, so it is emptied by its count;
  // the old pointers remain but lie beyond it.
  world_changed_face_count = 0;
}
