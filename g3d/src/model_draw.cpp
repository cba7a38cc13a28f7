/*
 * Walks the node tree of a model instance and turns its faces into polygon records for the current
 * camera. g3d_model_draw tests the model as a whole and fills the shared state; the node, mesh and
 * face steps then run beneath it, narrowing the limits, lights and clipping as they go. As there
 * is a single state object, the steps depend on what the last call stored, and two draws must not
 * overlap. Clipping works in camera space, lighting and the facing test in mesh space.
 */
#include "src/model_draw.h"

#include <algorithm>
#include <cmath>

#include "g3d/anim_player.h"
#include "g3d/batch.h"
#include "g3d/camera.h"
#include "g3d/clip.h"
#include "g3d/library.h"
#include "g3d/light.h"
#include "g3d/matrix.h"
#include "g3d/model.h"
#include "g3d/render_settings.h"
#include "g3d/scene_instance.h"
#include "src/instance_common.h"
#include "src/light_level.h"
#include "src/lighting.h"
#include "src/mesh_set_choice.h"

namespace {

float distance_between(const Vec3& a, const Vec3& b) {
  float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The instance being drawn and the mesh being drawn; rebuilt on every call.
struct ModelDrawState {
  SceneInstance* instance;
  const MeshSet* mesh_set;
  int32_t draw_mode;  // the object's limits
  int32_t shading;
  int32_t texture_mode;
  uint32_t object_light_count;
  Light* object_lights[G3D_MAX_CAMERA_LIGHTS];
  Vec3 object_light_positions[G3D_MAX_CAMERA_LIGHTS];  // world space

  Mesh* mesh;
  int32_t mesh_clip;
  int32_t mesh_draw_mode;
  int32_t mesh_shading;
  int32_t mesh_texture_mode;
  uint32_t mesh_light_count;
  Light* mesh_lights[G3D_MAX_CAMERA_LIGHTS];
  Vec3 mesh_light_positions[G3D_MAX_CAMERA_LIGHTS];  // mesh space
  Vec3 camera_vertices[G3D_MESH_MAX_VERTICES];
  Vec3 eye;  // mesh space
};

ModelDrawState state;

// Scratch of one face: the gathered and clipped corners and their projection.
Vec3 clip_positions[G3D_POLY_MAX_VERTICES];
Vec3 projected[G3D_POLY_MAX_VERTICES];

// Gouraud levels that are all alike become one flat level, or none.
void simplify_gouraud(PolygonRecord* record, bool same) {
  // Levels are compared with the first corner, not with their neighbours, so a slow ramp stays
  // Gouraud: for 0.500, 0.503 and 0.506 the last differs by 0.006, more than 1/256.
  const float first = record->intensity[0];
  for (uint32_t i = 1; i < record->vertex_count; ++i)
    if (std::fabs(record->intensity[i] - first) > G3D_GOURAUD_FLAT_TOLERANCE) return;
  if (std::fabs(first - 1.0f) <= G3D_GOURAUD_FLAT_TOLERANCE) {
    if (same) {
      record->shading = G3D_SHADE_NONE;
    } else {
      record->shading = G3D_SHADE_FLAT;
      record->flat_level = 1.0f;
    }
  } else if (first <= G3D_LEVEL_LOWEST + G3D_GOURAUD_FLAT_TOLERANCE) {
    // Gathered levels are clamped to the lowest level, which stands for 0 here.
    record->shading = G3D_SHADE_BASE;
    record->flat_level = 0.0f;
  } else {
    record->shading = G3D_SHADE_FLAT;
    record->flat_level = first;
  }
}

}  // namespace

int32_t g3d_model_draw(SceneInstance* instance, const Matrix34* placement) {
  Model* model = static_cast<Model*>(instance->resource);
  // An instance whose bind failed has no node arrays to draw from.
  if (!model || !instance->node_matrices || !instance->hidden) return 0;
  state.instance = instance;
  Vec3 centre = g3d_inst_camera_centre(placement);
  if (g3d_inst_clip_state(instance, &centre, model->radius) == G3D_SPHERE_OUTSIDE) return 0;
  // Inside or crossing, every mesh is tested or clipped on its own.
  state.mesh_set = g3d_choose_mesh_set(model, instance->mesh_set);
  if (!state.mesh_set || model->node_count == 0 || !model->nodes) return 0;

  // The walk reads node_matrices, so they must be evaluated before it starts. An instance that
  // already carries this frame's stamp is not evaluated again.
  if (instance->frame_stamp != int32_t(g3d_frame_number)) g3d_anim_evaluate(instance, placement);

  // Limits only ever go down: the mesh and the face each take the minimum again with their own
  // value.
  state.draw_mode = std::min(instance->max_draw_mode, g3d_settings.max_draw_mode);
  state.shading = g3d_full_ambient() ? G3D_SHADE_NONE
                                     : std::min(instance->max_shading, g3d_settings.max_shading);
  state.texture_mode = std::min(instance->max_texture_mode, g3d_settings.max_texture_mode);

  state.object_light_count = 0;
  // Without shading the list stays empty, which spares the distance tests. The camera's light
  // count must fit G3D_MAX_CAMERA_LIGHTS, the size of both arrays.
  if (state.shading >= G3D_SHADE_FLAT) {
    const Camera* cam = g3d_current_camera;
    for (uint32_t i = 0; i < cam->light_count; ++i) {
      // A light counts when its reach overlaps the model's sphere: with a reach of 10 and a radius
      // of 4, a light 13 away is kept and one 14 away is dropped.
      if (distance_between(cam->light_positions[i], placement->translation) <
          cam->lights[i]->model_reach + model->radius) {
        state.object_lights[state.object_light_count] = cam->lights[i];
        state.object_light_positions[state.object_light_count] = cam->light_positions[i];
        ++state.object_light_count;
      }
    }
  }
  g3d_model_draw_node(&model->nodes[0]);
  return 1;
}

// A hidden child is skipped before the descent, so its whole subtree disappears with it. Node 0 is
// called directly, without a look at its own hidden entry.
void g3d_model_draw_node(ModelNode* node) {
  const SceneInstance* instance = state.instance;
  // The parser checks mesh indices against set 0 only. The chosen set may have fewer meshes, and
  // then the node draws nothing itself but its children are still visited.
  if (node->mesh_index >= 0 && uint32_t(node->mesh_index) < state.mesh_set->mesh_count)
    g3d_model_draw_mesh(&state.mesh_set->meshes[node->mesh_index],
                        &instance->node_matrices[node->index]);
  ModelNode* child = node->first_child;
  for (uint32_t i = 0; i < node->child_count && child; ++i, child = child->next_sibling)
    if (!instance->hidden[child->index]) g3d_model_draw_node(child);
}

void g3d_model_draw_mesh(Mesh* mesh, const Matrix34* node_world) {
  if (mesh->max_draw_mode == 0) return;
  const Camera* cam = g3d_current_camera;
  state.mesh = mesh;
  // With mesh culling switched off nothing is known about the position, so crossing is assumed and
  // every face gets clipped.
  state.mesh_clip = G3D_SPHERE_CROSSING;
  if (g3d_settings.cull_flags & G3D_CULL_MESHES) {
    Vec3 origin;
    g3d_matrix_transform_point(&origin, &node_world->translation, &cam->view);
    state.mesh_clip = g3d_clip_test_sphere(cam->frustum, &origin, mesh->radius);
  }
  if (state.mesh_clip == G3D_SPHERE_OUTSIDE) return;

  Matrix34 to_camera;
  g3d_matrix_multiply(&to_camera, &cam->view, node_world);
  // camera_vertices has room for G3D_MESH_MAX_VERTICES entries, so the count is capped to that
  // size.
  uint32_t vertex_count = std::min(mesh->vertex_count, G3D_MESH_MAX_VERTICES);
  g3d_matrix_transform_points(&to_camera, mesh->positions, state.camera_vertices, vertex_count);

  state.mesh_draw_mode = std::min(mesh->max_draw_mode, state.draw_mode);
  state.mesh_shading = std::min(mesh->max_shading, state.shading);
  state.mesh_texture_mode = std::min(mesh->max_texture_mode, state.texture_mode);

  // Lights and eye are brought into mesh space, so that the stored normals and positions can be
  // used as they are. That costs one transform per light instead of one per vertex and normal.
  Matrix34 to_mesh;
  g3d_matrix_invert_rigid(&to_mesh, node_world);
  state.mesh_light_count = 0;
  if (state.mesh_shading >= G3D_SHADE_FLAT) {
    // Narrows the object's lights to those that reach this mesh's own sphere around the node's
    // origin.
    for (uint32_t i = 0; i < state.object_light_count; ++i) {
      Light* light = state.object_lights[i];
      const Vec3& position = state.object_light_positions[i];
      if (distance_between(position, node_world->translation) < light->model_reach + mesh->radius) {
        state.mesh_lights[state.mesh_light_count] = light;
        g3d_matrix_transform_point(&state.mesh_light_positions[state.mesh_light_count], &position,
                                   &to_mesh);
        ++state.mesh_light_count;
      }
    }
    // Only Gouraud needs levels per vertex; flat faces are lit one by one in g3d_model_draw_face.
    // Faces read their corner levels from mesh->vertex_levels, which belongs to the model and is
    // shared by its instances, so it holds good only for the mesh being drawn.
    if (state.mesh_shading == G3D_SHADE_GOURAUD)
      g3d_light_vertices(state.mesh_lights, state.mesh_light_positions, state.mesh_light_count,
                         mesh->normals, mesh->positions, mesh->base_levels, mesh->vertex_levels,
                         vertex_count, cam->model_falloff);
  }
  g3d_matrix_transform_point(&state.eye, &g3d_camera_placement.translation, &to_mesh);

  const bool cull_back = (g3d_get_flags() & G3D_FLAG_CULL_BACK) != 0;
  for (uint32_t f = 0; f < mesh->face_count; ++f) {
    MeshFace* face = &mesh->faces[f];
    // The dot product of the normal with the line from a corner to the eye tells the side. With
    // normal (0, 0, 1) and a corner at z 2, an eye at z 5 gives 3, the front; an eye at z 2 gives
    // 0 and counts as the back.
    const Vec3& p = mesh->positions[face->vertex_indices[0]];
    float facing = face->normal.x * (state.eye.x - p.x) + face->normal.y * (state.eye.y - p.y) +
                   face->normal.z * (state.eye.z - p.z);
    if (facing > 0.0f)
      g3d_model_draw_face(face, 0);
    else if ((face->flags & G3D_FACE_DOUBLE_SIDED) || !cull_back)
      g3d_model_draw_face(face, 1);
  }
}

// The record is filled in place and counts only once it is committed at the end; the early returns
// leave it uncommitted.
int32_t g3d_model_draw_face(MeshFace* face, int32_t reversed) {
  PolygonRecord* record = g3d_batch_alloc_poly();
  if (!record) return 0;
  const Mesh* mesh = state.mesh;
  int32_t draw_mode = std::min(face->draw_mode, state.mesh_draw_mode);
  // A face that keeps no texture coordinates cannot be mapped: it is filled.
  if (draw_mode == G3D_DRAW_TEXTURED && (!face->uv_indices || !mesh->uvs)) draw_mode = G3D_DRAW_SOLID;
  record->draw_mode = draw_mode;
  record->shading = std::min(face->shading, state.mesh_shading);
  record->texture_mode = std::min(face->texture_mode, state.mesh_texture_mode);

  ClipSource source{face->corner_count, face->vertex_indices, face->uv_indices,
                    state.camera_vertices, mesh->uvs, mesh->vertex_levels, nullptr};
  // Texture coordinates and intensities go straight into the record, while positions go to scratch
  // because they still have to be projected.
  ClipTarget target{0, clip_positions, record->uv, record->intensity};
  if (state.mesh_clip != G3D_SPHERE_INSIDE)
    g3d_clip_gather_and_clip(g3d_current_camera->frustum, record->draw_mode, record->shading,
                             record->texture_mode, &source, &target, face->uv_offset);
  else
    g3d_clip_gather(record->draw_mode, record->shading, record->texture_mode, &source, &target,
                    face->uv_offset);
  // Clipping can change the number of corners, so the code below uses the target's count. Fewer
  // than three corners make no polygon.
  const uint32_t count = target.vertex_count;
  if (count < 3) return 0;

  record->flat_level = 0.0f;
  if (record->shading == G3D_SHADE_FLAT) {
    Vec3 normal = face->normal;
    // Seen from behind, the face is lit on the side that shows, so its normal is turned round.
    if (reversed) normal = {-normal.x, -normal.y, -normal.z};
    record->flat_level =
        g3d_light_face(state.mesh_lights, state.mesh_light_positions, state.mesh_light_count, face,
                       &normal, mesh->positions, g3d_current_camera->model_falloff);
  }
  g3d_current_camera->project_points(projected, clip_positions, count);
  for (uint32_t i = 0; i < count; ++i) record->xyz[i] = {projected[i].x, projected[i].y, projected[i].z};
  // Must be set before simplify_gouraud, which loops over the record's vertex count.
  record->vertex_count = count;

  record->ambient = g3d_polygon_ambient();
  record->frame_index = face->frame_index;
  if (record->ambient >= 1.0f) {
    // Full brightness, whatever the face's own shading.
    if (g3d_same_shade_map()) {
      record->shading = G3D_SHADE_NONE;
    } else {
      record->shading = G3D_SHADE_FLAT;
      record->flat_level = 1.0f;
    }
  } else if (record->shading == G3D_SHADE_GOURAUD) {
    simplify_gouraud(record, g3d_same_shade_map());
  } else {
    g3d_simplify_flat(record);
  }
  record->reversed = reversed;
  record->face_flags = face->flags;
  record->base_level = face->base_level;
  record->texture_set = face->texture_set;
  // Chosen after the simplification, so a Gouraud face that became flat does not commit its
  // intensities.
  uint8_t pools = G3D_POOL_XYZ;
  if (record->draw_mode == G3D_DRAW_TEXTURED) pools |= G3D_POOL_UV;
  if (record->shading == G3D_SHADE_GOURAUD) pools |= G3D_POOL_INTENSITY;
  return g3d_batch_commit_poly(0, count, pools);
}
