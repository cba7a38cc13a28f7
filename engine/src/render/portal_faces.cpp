// The faces pass and the deferred pass: the visible sectors' faces become
// batch polygons clipped to their sector's view volume, see-through portal
// faces wait for the deferred pass, which draws them depth sorted at the end.
#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/portal.h"
#include "engine/sky.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "g3d/batch.h"
#include "g3d/clip.h"
#include "g3d/color_map.h"
#include "g3d/model.h"
#include "g3d/render_settings.h"
#include "src/render/portal_private.h"
#include "src/tuning.h"

// Draws the faces of the visible sectors through the shared g3d batch. For each sector
// portal_draw_sectors sets light and colormap, then each front-facing face has its corners moved
// to camera space, clipped to the sector's view volume, projected, reduced in shading and
// committed. Linked see-through faces go into portal_deferred_faces instead, and
// portal_draw_deferred makes their polygons later, so it must run after portal_draw_sectors in the
// same frame. Camera-space corners stay in the world's work arrays under the frame stamp, so faces
// that share a vertex reuse it. Objects marked for drawing with their sector follow that sector's
// faces.
static_assert(sizeof(WorldVertexWork) == sizeof(Vec3) && sizeof(WorldTexCoord) == sizeof(TexCoord));
// make_polygon casts arrays of these types to Vec3 and TexCoord pointers; with unequal sizes,
// indexing would land on the wrong elements.
static_assert(sizeof(ScreenVertex) == sizeof(Vec3));

namespace {

// How one pass makes its polygons.
struct PassRules {
  bool override_on;  // the light override bounds shading and sets ambient
  float tolerance;   // Gouraud corners within this of the first count as equal
};

// The faces pass's flushes after the first go through the depth back end, so
// that a later flush cannot draw over what the span buffer drew nearer.
struct FlushState {
  // While this is true, the three modes below hold the pass's original settings and are owed to
  // restore_after_pass.
  bool switched;
  int32_t depth_mode, raster_path, sort_mode;
};
FlushState flush_state;

void flush_batch() {
  g3d_batch_flush();
  ++portal_counters.flushes;
}

// A record for the next polygon; on the span-buffer path a full batch is
// flushed here and the later flushes of the pass use the depth back end.
PolygonRecord* next_record() {
  if (g3d_batch.count >= G3D_BATCH_RECORDS) {
    flush_batch();
    // Only depth mode 1, the span-buffer choice of portal_draw_sectors, needs the switch. The flag
    // keeps a second full batch from saving the already switched modes over the original ones.
    if (!flush_state.switched && !portal_span_buffer_only && g3d_settings.depth_mode == 1) {
      flush_state = {true, g3d_settings.depth_mode, g3d_settings.raster_path, g3d_settings.sort_mode};
      g3d_set_depth_mode(2);
      g3d_set_raster_path(0);
      g3d_set_sort_mode(0);
    }
  }
  return g3d_batch_alloc_poly();
}

void restore_after_pass() {
  // A pass that never filled a batch changed nothing, so there is nothing to put back.
  if (!flush_state.switched) return;
  g3d_set_depth_mode(flush_state.depth_mode);
  g3d_set_raster_path(flush_state.raster_path);
  g3d_set_sort_mode(flush_state.sort_mode);
  flush_state.switched = false;
}

// The shading reduction of a committed polygon, from its ambient level and,
// for Gouraud, its corner levels.
void reduce_shading(PolygonRecord* r, bool own_map, uint32_t n, float tolerance) {
  // With own_map a fully lit polygon needs no shading at all; a sector with another colormap keeps
  // flat shading at level 1.0.
  auto fully_lit = [&] {
    if (own_map) {
      r->shading = G3D_SHADE_NONE;
    } else {
      r->shading = G3D_SHADE_FLAT;
      r->flat_level = 1.0f;
    }
  };
  // Full ambient wins over the corner levels, which are not looked at in that case.
  if (r->ambient >= 1.0f) {
    fully_lit();
  } else if (r->shading == G3D_SHADE_FLAT) {
    // make_polygon enters with flat_level 0, so a flat polygon below full ambient ends up as
    // G3D_SHADE_BASE.
    if (r->flat_level >= 1.0f && own_map) {
      r->shading = G3D_SHADE_NONE;
    } else if (r->flat_level <= 0.0f) {
      r->shading = G3D_SHADE_BASE;
    }
  } else if (r->shading == G3D_SHADE_GOURAUD) {
    // Corners are compared with the first one, not with each other. At a tolerance of 0.1, levels
    // 0.5, 0.58 and 0.42 count as equal, and the polygon becomes flat at 0.5.
    float i0 = r->intensity[0];
    for (uint32_t i = 1; i < n; ++i)
      if (std::fabs(r->intensity[i] - i0) > tolerance) return;
    if (i0 == 1.0f) {
      fully_lit();
    } else if (i0 <= kPortalUnlitCorner) {
      r->shading = G3D_SHADE_BASE;
      r->flat_level = 0.0f;
    } else {
      r->shading = G3D_SHADE_FLAT;
      r->flat_level = i0;
    }
  }
}

// One polygon of face F of sector S over the given corners (indices into the
// face's lists); false when it was not committed.
bool make_polygon(World* world, const Sector* s, const Face* f, const uint32_t* corners, uint32_t n,
                  const PassRules& rules) {
  const MeshFace& mesh = f->mesh_face;
  PolygonRecord* r = next_record();
  if (!r) return false;
  bool sky = (f->face_flags & (FACE_SKY_LAYER | FACE_SKY_PLANE)) != 0;
  // Sky faces ignore the mesh's own draw mode and are held to 3 even when portal_draw_limit is 4.
  int32_t draw = sky ? std::min(portal_draw_limit, 3) : std::min(mesh.draw_mode, portal_draw_limit);
  // The override's bound of 2 replaces portal_shading_limit instead of adding to it: mesh shading
  // 3 gives 2 under the override, even with a limit of 1.
  int32_t shading = std::min(mesh.shading, rules.override_on ? 2 : portal_shading_limit);
  int32_t texture = std::min(mesh.texture_mode, portal_texture_limit);
  int32_t vidx[G3D_POLY_MAX_VERTICES], uvidx[G3D_POLY_MAX_VERTICES];
  float offsets[G3D_POLY_MAX_VERTICES];
  for (uint32_t i = 0; i < n; ++i) {
    // corners index the face's own lists, while the values read here index the world's arrays,
    // which is what ClipSource expects together with the world pointers.
    vidx[i] = mesh.vertex_indices[corners[i]];
    uvidx[i] = mesh.uv_indices ? mesh.uv_indices[corners[i]] : 0;
    offsets[i] = f->corner_levels ? f->corner_levels[corners[i]] : 0.0f;
  }
  ClipSource src{n, vidx, mesh.uv_indices ? uvidx : nullptr,
                 reinterpret_cast<const Vec3*>(world->vertex_work),
                 reinterpret_cast<const TexCoord*>(world->texcoords), world->vertex_aux, offsets};
  Vec3 pos[G3D_POLY_MAX_VERTICES];
  // The clipper writes texture coordinates and intensities straight into the record, but positions
  // into pos, because they still have to be projected and sky_plane_texcoords needs them in camera
  // space.
  ClipTarget dst{0, pos, r->uv, r->intensity};
  g3d_clip_gather_and_clip(s->view_volume, draw, shading, texture, &src, &dst, mesh.uv_offset);
  // Fewer than three corners left means that nothing of the face lies inside the volume; the
  // record is abandoned without a commit.
  if (dst.vertex_count < 3) return false;
  g3d_current_camera->project_points(reinterpret_cast<Vec3*>(r->xyz), pos, dst.vertex_count);
  r->draw_mode = draw;
  r->shading = shading;
  r->texture_mode = texture;
  r->flat_level = 0.0f;
  if (rules.override_on) {
    r->ambient = portal_light_override.face_level;
  } else {
    // Faces take face_light alone, whereas set_sector_light gives the camera face_light plus
    // object_light.
    r->ambient = std::clamp(s->face_light, 0.0f, 1.0f);
  }
  bool own_map = !world->colormaps || s->colormap == &world->colormaps[0];
  reduce_shading(r, own_map, dst.vertex_count, rules.tolerance);
  if (f->face_flags & FACE_SKY_LAYER) sky_texcoords(r, f, int32_t(dst.vertex_count));
  if (f->face_flags & FACE_SKY_PLANE) sky_plane_texcoords(r, f, pos, int32_t(dst.vertex_count));
  r->frame_index = mesh.frame_index;
  r->face_flags = mesh.flags;
  r->base_level = mesh.base_level;
  r->texture_set = mesh.texture_set;
  r->reversed = 0;
  uint8_t mask = G3D_POOL_XYZ;
  // The mask is built after reduce_shading, so a Gouraud polygon that was reduced to flat no
  // longer asks for intensity pool space.
  if (r->draw_mode >= G3D_DRAW_TEXTURED) mask |= G3D_POOL_UV;
  if (r->shading == G3D_SHADE_GOURAUD) mask |= G3D_POOL_INTENSITY;
  if (!g3d_batch_commit_poly(0, dst.vertex_count, mask)) return false;
  ++portal_counters.polygons;
  return true;
}

}  // namespace

// Works inward from both ends in turn, which avoids a fan of thin triangles around one corner. For
// n = 5 the result is (0,1,4), (1,2,4), (4,2,3). The caller provides room for n - 2 triples and n
// must be at least 3, since the subtraction is unsigned.
uint32_t portal_split_triangles(uint32_t n, uint32_t out[][3]) {
  uint32_t a = 0, b = 1, c = n - 1;
  for (uint32_t t = 0; t + 2 < n; ++t) {
    out[t][0] = a;
    out[t][1] = b;
    out[t][2] = c;
    if (t % 2 == 0) {
      a = b;
      b = b + 1;
    } else {
      a = c;
      c = c - 1;
    }
  }
  return n - 2;
}

namespace {

void make_sector_polygons(World* world, const Sector* s, const Face* f, const PassRules& rules) {
  const MeshFace& mesh = f->mesh_face;
  uint32_t n = mesh.corner_count;
  // Sky faces stay whole, as do unshaded ones and triangles.
  bool split = (portal_render_flags & PORTAL_SPLIT) && n >= 4 &&
               !(f->face_flags & (FACE_SKY_LAYER | FACE_SKY_PLANE)) && mesh.shading != 0;
  if (split) {
    uint32_t triangles[G3D_POLY_MAX_VERTICES][3];
    uint32_t count = portal_split_triangles(n, triangles);
    for (uint32_t t = 0; t < count; ++t) make_polygon(world, s, f, triangles[t], 3, rules);
    return;
  }
  uint32_t corners[G3D_POLY_MAX_VERTICES];
  for (uint32_t i = 0; i < n; ++i) corners[i] = i;
  make_polygon(world, s, f, corners, n, rules);
}

bool deferred_face(const Face* f) {
  const MeshFace& mesh = f->mesh_face;
  // Without a link or a texture set a face is drawn in the faces pass, even if its mesh is flagged
  // translucent.
  if (!f->link || !mesh.texture_set) return false;
  return (mesh.flags & FACE_MESH_TRANSLUCENT) || portal_shows_keyed_image(mesh);
}

void set_sector_light(const World* world, const Sector* s, bool override_on) {
  float ambient = override_on ? portal_light_override.face_level
                              : std::clamp(s->face_light + s->object_light, 0.0f, 1.0f);
  g3d_camera_set_ambient(g3d_current_camera, ambient);
  g3d_colormap_set_current(s->colormap ? s->colormap : (world->colormaps ? &world->colormaps[0] : nullptr));
}

void draw_sector_objects(const Sector* s, float ambient) {
  // The offset keeps object tags apart from the plain sector index used for faces, as long as
  // indices stay below 0x10000.
  g3d_set_poly_tag(s->index + 0x10000);
  bool first_person = cam_current && !(cam_current->type & CAM_NOT_FIRST_PERSON);
  for (GameObject* o = s->first_object; o; o = o->sector_next) {
    if (!(o->flags & OBJ_DRAWN_WITH_SECTOR) || (o->flags & kPortalWalkLightMask)) continue;
    // In first person the camera's target would be drawn around the eye, so it is left out.
    if (first_person && o == cam_current->target) continue;
    if (o->visual.type != G3D_INST_MODEL || !o->visual.resource) continue;
    const Model* model = static_cast<const Model*>(o->visual.resource);
    Vec3 centre;
    g3d_matrix_transform_point(&centre, &o->position, &g3d_current_camera->view);
    int32_t clip = g3d_clip_test_sphere(s->view_volume, &centre, model->radius);
    o->visual.clip_state = clip;
    if (clip == G3D_SPHERE_OUTSIDE) continue;
    if (ambient >= 1.0f) o->visual.want_shading = 0;
    if (portal_object_refresh(o)) ++portal_counters.objects_with_sector;
  }
}

}  // namespace

float portal_face_side(const World* world, const Face* face) {
  const Vec3& corner = world->vertices[face->mesh_face.vertex_indices[0]];
  const Vec3& eye = portal_eye();
  const Vec3& n = face->mesh_face.normal;
  return (eye.x - corner.x) * n.x + (eye.y - corner.y) * n.y + (eye.z - corner.z) * n.z;
}

void portal_face_to_camera(World* world, Face* face) {
  const MeshFace& mesh = face->mesh_face;
  const Matrix34& view = g3d_current_camera->view;
  for (uint32_t i = 0; i < mesh.corner_count; ++i) {
    int32_t v = mesh.vertex_indices[i];
    // A vertex shared by several faces is transformed once. This relies on the stamp changing from
    // frame to frame and on the view staying the same within one.
    if (world->vertex_stamp[v] == eng_frame_stamp) continue;
    Vec3 out;
    g3d_matrix_transform_point(&out, &world->vertices[v], &view);
    world->vertex_work[v] = {out.x, out.y, out.z};
    world->vertex_stamp[v] = eng_frame_stamp;
  }
}

void portal_draw_sectors() {
  World* world = world_current;
  Camera* cam = g3d_current_camera;
  Frustum* own_volume = cam->frustum;
  // Direct drawing uses no depth mode and sorts instead; a non-zero detail level or
  // PORTAL_DEPTH_PATH picks depth mode 2; otherwise the span buffer, mode 1, is used.
  if (portal_direct_faces) {
    g3d_set_depth_mode(0);
    g3d_set_raster_path(0);
    g3d_set_sort_mode(2);
  } else if (g3d_settings.detail_level != 0 || (portal_render_flags & PORTAL_DEPTH_PATH)) {
    g3d_set_depth_mode(2);
    g3d_set_raster_path(0);
    g3d_set_sort_mode(0);
  } else {
    g3d_set_depth_mode(1);
    g3d_set_raster_path(1);
    g3d_set_sort_mode(0);
  }
  const PassRules rules{portal_light_override.on, kPortalGouraudTolerance};
  for (int32_t i = 0; i < portal_visible_count; ++i) {
    Sector* s = portal_visible_sectors[i];
    float ambient = rules.override_on ? portal_light_override.face_level
                                      : std::clamp(s->face_light + s->object_light, 0.0f, 1.0f);
    set_sector_light(world, s, rules.override_on);
    g3d_set_poly_tag(s->index);
    // The camera borrows the sector's volume while its faces and objects are drawn; its own one
    // comes back after the last flush.
    cam->frustum = s->view_volume;
    for (int32_t k = 0; k < s->face_count; ++k) {
      Face* f = &s->first_face[k];
      // The negated comparison drops edge-on faces, whose side value is 0, along with those facing
      // away.
      bool skip = f->mesh_face.draw_mode == 0 || !(portal_face_side(world, f) > 0.0f);
      if (!skip && deferred_face(f)) {
        // Once the list is full, further see-through faces are not drawn this frame.
        if (portal_deferred_count < PORTAL_MAX_DEFERRED) portal_deferred_faces[portal_deferred_count++] = f;
        skip = true;
      }
      if (!skip) {
        portal_face_to_camera(world, f);
        make_sector_polygons(world, s, f, rules);
      }
      f->frame_stamp = eng_frame_stamp;
    }
    draw_sector_objects(s, ambient);
    ++portal_counters.sectors_drawn;
  }
  // The remaining polygons must go out before the modes are restored, or they would be drawn by
  // the span buffer over earlier flushes.
  flush_batch();
  restore_after_pass();
  cam->frustum = own_volume;
}

void portal_draw_deferred() {
  World* world = world_current;
  g3d_set_depth_mode(2);
  g3d_set_raster_path(0);
  g3d_set_sort_mode(2);
  // With tolerance 0, Gouraud is reduced only when the corner levels are exactly equal.
  const PassRules rules{false, 0.0f};
  for (int32_t i = 0; i < portal_deferred_count; ++i) {
    Face* f = portal_deferred_faces[i];
    const Sector* s = f->sector;
    set_sector_light(world, s, portal_light_override.on);
    g3d_set_poly_tag(s->index);
    // The faces pass put these faces aside before transforming them, so vertices not shared with a
    // drawn face still lack camera-space positions.
    portal_face_to_camera(world, f);
    uint32_t corners[G3D_POLY_MAX_VERTICES];
    for (uint32_t k = 0; k < f->mesh_face.corner_count; ++k) corners[k] = k;
    make_polygon(world, s, f, corners, f->mesh_face.corner_count, rules);
  }
  flush_batch();
}
