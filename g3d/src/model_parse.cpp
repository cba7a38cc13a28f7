/*
 * Reads a model's text file into a Model that g3d_model_init has cleared. Materials come first,
 * then mesh sets, then nodes, because faces point to materials and nodes are checked against the
 * mesh count. The first failure makes every helper return false and ends the parse. Arrays hang on
 * the model as soon as they are allocated, and counts are stored only after the allocation
 * succeeded, so g3d_model_load can free a model that was read in part. Last, the node links are
 * checked, since the recursive walks rely on them.
 */
#include <cstring>

#include "diagnostics.h"
#include "g3d/model.h"
#include "g3d/services.h"
#include "g3d/text_formats.h"
#include "g3d/texture_set.h"
#include "platform/tokenizer.h"
#include "resource_name.h"
#include "text_fields.h"

namespace {

// Null means either a count of 0 or a failed allocation, so callers whose count may be 0 test
// both. The zeroing matters for cleanup: records not yet read hold null pointers and zero counts.
template <typename T>
T* alloc_zeroed(uint32_t count) {
  if (count == 0) return nullptr;
  size_t bytes = sizeof(T) * count;
  void* p = g3d_services->Allocate(bytes);
  if (p) std::memset(p, 0, bytes);
  return static_cast<T*>(p);
}

// The least each record of a count takes in the file: its lines' fields.
constexpr uint32_t kMaterialBytes = text_line_bytes(2);
constexpr uint32_t kVertexBytes = text_line_bytes(5) + text_line_bytes(4);  // with its normal
constexpr uint32_t kUvBytes = text_line_bytes(3);
// Eight fields stand before the corners, so nine fields make a face with one corner, the fewest
// read_face accepts.
constexpr uint32_t kFaceBytes = text_line_bytes(9) + text_line_bytes(4);  // with its normal
// Keyword, name, radius, three limits, three counts and two keywords.
constexpr uint32_t kMeshBytes = 11 * text_line_bytes(1);
constexpr uint32_t kMeshSetBytes = 2 * text_line_bytes(1);
constexpr uint32_t kNodeBytes = text_line_bytes(18);

bool read_real_line(TextFields* in, float* value, const char* what) {
  return text_next_line(in, 1, what) && text_real(in, 0, value, what);
}

bool read_int_line(TextFields* in, int32_t* value, const char* what) {
  return text_next_line(in, 1, what) && text_int(in, 0, value, what);
}

bool read_vec(TextFields* in, int first, Vec3* v, const char* what) {
  return text_real(in, first, &v->x, what) && text_real(in, first + 1, &v->y, what) &&
         text_real(in, first + 2, &v->z, what);
}

// Copying at most size - 1 characters over zeroed memory keeps the name terminated; longer names
// are cut.
void copy_name(char* dst, size_t size, const char* src) {
  std::memset(dst, 0, size);
  std::strncpy(dst, src, size - 1);
}

bool alloc_failed(TextFields* in, const char* what) { return text_fail(in, "out of memory for the %s", what); }

bool read_materials(TextFields* in, Model* model) {
  uint32_t count = 0;
  // The limit keeps the array's byte size within 31 bits: with 8-byte pointers it is 268435455
  // entries.
  if (!text_next_line(in, 1, "materials keyword") ||
      !text_count(in, 0x7FFFFFFF / sizeof(TextureSet*), kMaterialBytes, &count, "material count"))
    return false;
  model->materials = alloc_zeroed<TextureSet*>(count);
  if (count && !model->materials) return alloc_failed(in, "materials");
  // Stored before the sets are loaded, so that a failure halfway still lets the cleanup reach
  // those already loaded. The remaining entries are null.
  model->material_count = count;
  for (uint32_t i = 0; i < count; ++i) {
    if (!text_next_line(in, 2, "material line")) return false;
    model->materials[i] = g3d_texset_load(text_word(1), 0, 0);
    if (!model->materials[i]) return text_fail(in, "texture set %s does not load", text_word(1));
  }
  return true;
}

// One face line: index, material, flags, draw mode, shading, texture mode, base
// level, corner count, then one vertex/uv pair per corner.
bool read_face(TextFields* in, const Model* model, const Mesh* mesh, MeshFace* face) {
  if (!text_next_line(in, 8, "face line")) return false;
  int32_t material = 0, flags = 0, corners = 0;
  if (!text_int(in, 1, &material, "material index") || !text_int(in, 2, &flags, "face flags") ||
      !text_int(in, 3, &face->draw_mode, "draw mode") || !text_int(in, 4, &face->shading, "shading") ||
      !text_int(in, 5, &face->texture_mode, "texture mode") || !text_real(in, 6, &face->base_level, "base level") ||
      !text_int(in, 7, &corners, "corner count"))
    return false;
  face->flags = static_cast<uint32_t>(flags);
  // The sign is tested before the cast, because -1 as unsigned would exceed every count. With
  // three materials, -1 to 2 are valid, and -1 means no texture set.
  if (material < -1 || (material >= 0 && static_cast<uint32_t>(material) >= model->material_count))
    return text_fail(in, "material index %d outside -1..%d", material, int32_t(model->material_count) - 1);
  if (corners < 1 || corners > int32_t(G3D_FACE_MAX_CORNERS))
    return text_fail(in, "corner count %d outside 1..24", corners);
  // Four corners need at least 12 fields on the line; extra fields are ignored.
  if (tok_count() < 8 + corners) return text_fail(in, "%d corners given, %d announced", tok_count() - 8, corners);
  face->texture_set = material >= 0 ? model->materials[material] : nullptr;
  // Indices for texture coordinates are stored only when the face's texture set has the
  // G3D_TEXSET_UVS flag. Otherwise uv_indices stays null, which g3d_model_draw_face tests for.
  bool keeps_uvs = face->texture_set && (face->texture_set->flags & G3D_TEXSET_UVS);
  face->vertex_indices = static_cast<int32_t*>(g3d_services->Allocate(sizeof(int32_t) * corners));
  if (!face->vertex_indices) return alloc_failed(in, "face corners");
  if (keeps_uvs) {
    face->uv_indices = static_cast<int32_t*>(g3d_services->Allocate(sizeof(int32_t) * corners));
    if (!face->uv_indices) return alloc_failed(in, "face corners");
  }
  face->corner_count = static_cast<uint32_t>(corners);
  for (int32_t c = 0; c < corners; ++c) {
    int32_t v = 0, uv = 0;
    // Both numbers of a pair must parse even where the second is then dropped. Its range is
    // checked only when it is kept.
    if (!text_int_pair(in, 8 + c, g3d_model_words.corner_separator, &v, &uv, "corner")) return false;
    if (v < 0 || static_cast<uint32_t>(v) >= mesh->vertex_count)
      return text_fail(in, "vertex index %d outside 0..%d", v, int32_t(mesh->vertex_count) - 1);
    face->vertex_indices[c] = v;
    if (!keeps_uvs) continue;  // read and dropped
    if (uv < 0 || static_cast<uint32_t>(uv) >= mesh->uv_count)
      return text_fail(in, "uv index %d outside 0..%d", uv, int32_t(mesh->uv_count) - 1);
    face->uv_indices[c] = uv;
  }
  // Without texture coordinates a textured face would read through null.
  if (!keeps_uvs && face->draw_mode > 3) {
    G3D_REPORT("%s(%d): textured face without texture coordinates drawn solid", in->file_name,
               tok_line_number());
    face->draw_mode = 3;
  }
  return true;
}

// Reads one mesh in the order of the file: name and limits, vertices, texture coordinates, vertex
// normals, faces, face normals. Vertices and texture coordinates must come before the faces, whose
// indices are checked against both counts.
bool read_mesh(TextFields* in, const Model* model, Mesh* mesh, int32_t index) {
  mesh->index = index;
  if (!text_next_line(in, 1, "mesh keyword") || !text_next_line(in, 1, "mesh name")) return false;
  copy_name(mesh->name, sizeof(mesh->name), text_word(0));
  uint32_t vertices = 0, uvs = 0, faces = 0;
  if (!read_real_line(in, &mesh->radius, "mesh radius") ||
      !read_int_line(in, &mesh->max_draw_mode, "mesh draw mode limit") ||
      !read_int_line(in, &mesh->max_shading, "mesh shading limit") ||
      !read_int_line(in, &mesh->max_texture_mode, "mesh texture mode limit") ||
      !text_count(in, G3D_MESH_MAX_VERTICES, kVertexBytes, &vertices, "vertex count"))
    return false;
  mesh->positions = alloc_zeroed<Vec3>(vertices);
  mesh->base_levels = alloc_zeroed<float>(vertices);
  mesh->vertex_levels = alloc_zeroed<float>(vertices);
  mesh->normals = alloc_zeroed<Vec3>(vertices);
  // The four arrays run in parallel, one entry per vertex. If one allocation fails, the others are
  // already attached to the mesh and are freed with it.
  if (vertices && (!mesh->positions || !mesh->base_levels || !mesh->vertex_levels || !mesh->normals))
    return alloc_failed(in, "vertices");
  mesh->vertex_count = vertices;
  for (uint32_t v = 0; v < vertices; ++v)
    if (!text_next_line(in, 5, "vertex line") || !read_vec(in, 1, &mesh->positions[v], "vertex") ||
        !text_real(in, 4, &mesh->base_levels[v], "vertex level"))
      return false;
  if (!text_count(in, G3D_MESH_MAX_UVS, kUvBytes, &uvs, "texture-coordinate count")) return false;
  mesh->uvs = alloc_zeroed<TexCoord>(uvs);
  if (uvs && !mesh->uvs) return alloc_failed(in, "texture coordinates");
  mesh->uv_count = uvs;
  for (uint32_t t = 0; t < uvs; ++t)
    if (!text_next_line(in, 3, "texture-coordinate line") || !text_real(in, 1, &mesh->uvs[t].u, "u") ||
        !text_real(in, 2, &mesh->uvs[t].v, "v"))
      return false;
  if (!text_next_line(in, 0, "normals keyword")) return false;
  // The normals have no count of their own: there is one line per vertex, in vertex order.
  for (uint32_t v = 0; v < vertices; ++v)
    if (!text_next_line(in, 4, "normal line") || !read_vec(in, 1, &mesh->normals[v], "normal")) return false;
  if (!text_count(in, G3D_MESH_MAX_FACES, kFaceBytes, &faces, "face count")) return false;
  mesh->faces = alloc_zeroed<MeshFace>(faces);
  if (faces && !mesh->faces) return alloc_failed(in, "faces");
  mesh->face_count = faces;
  for (uint32_t f = 0; f < faces; ++f) {
    // Zeroed memory is not enough here, since frame_index starts at -1.
    g3d_model_face_init(&mesh->faces[f]);
    mesh->faces[f].index = static_cast<int32_t>(f);
    if (!read_face(in, model, mesh, &mesh->faces[f])) return false;
  }
  if (!text_next_line(in, 0, "face normals keyword")) return false;
  // Face normals follow as a block after the last face, one per face in the same order.
  for (uint32_t f = 0; f < faces; ++f)
    if (!text_next_line(in, 4, "face normal line") || !read_vec(in, 1, &mesh->faces[f].normal, "face normal"))
      return false;
  return true;
}

bool read_mesh_sets(TextFields* in, Model* model) {
  uint32_t sets = 0;
  // mesh_sets is indexed directly, so the count must not exceed G3D_MODEL_MAX_MESH_SETS.
  if (!text_count(in, G3D_MODEL_MAX_MESH_SETS, kMeshSetBytes, &sets, "mesh set count")) return false;
  for (uint32_t s = 0; s < sets; ++s) {
    MeshSet* set = &model->mesh_sets[s];
    uint32_t meshes = 0;
    if (!text_next_line(in, 1, "mesh set line") || !text_count(in, 0xFFFF, kMeshBytes, &meshes, "mesh count")) return false;
    set->meshes = alloc_zeroed<Mesh>(meshes);
    if (meshes && !set->meshes) return alloc_failed(in, "meshes");
    set->mesh_count = meshes;
    // Raised before the set's meshes are read, so a failure inside the third set leaves a count of
    // 3 and the cleanup covers that set too.
    model->mesh_set_count = s + 1;
    for (uint32_t m = 0; m < meshes; ++m)
      if (!read_mesh(in, model, &set->meshes[m], static_cast<int32_t>(m))) return false;
  }
  return true;
}

// A link may point to a node that has not been read yet. That works because the whole array is
// allocated up front, and it must not move afterwards.
ModelNode* node_link(const Model* model, int32_t index) { return index < 0 ? nullptr : &model->nodes[index]; }

bool read_nodes(TextFields* in, Model* model) {
  uint32_t count = 0;
  if (!text_next_line(in, 1, "nodes keyword") || !text_count(in, 0xFFFF, kNodeBytes, &count, "node count")) return false;
  // Both check_tree and the drawing walk start at node 0, so it has to exist.
  if (count == 0) return text_fail(in, "a model needs at least one node");
  model->nodes = alloc_zeroed<ModelNode>(count);
  if (!model->nodes) return alloc_failed(in, "nodes");
  model->node_count = count;
  // Only set 0 decides which mesh indices are valid; a later set may have fewer meshes, which
  // drawing checks for itself.
  uint32_t meshes = model->mesh_set_count ? model->mesh_sets[0].mesh_count : 0;
  for (uint32_t i = 0; i < count; ++i) {
    ModelNode* node = &model->nodes[i];
    node->index = static_cast<int32_t>(i);
    int32_t flags = 0, group = 0, links[3] = {}, children = 0;
    // Field 0 is not read, as a node's index is its position in the file. Fields 8 to 16 hold
    // three vectors and field 17 the name, hence the 18 fields.
    if (!text_next_line(in, 18, "node line") || !text_int(in, 1, &flags, "node flags") ||
        !text_int(in, 2, &group, "group bits") || !text_int(in, 3, &node->mesh_index, "mesh index") ||
        !text_int(in, 4, &links[0], "parent index") || !text_int(in, 5, &links[1], "first child index") ||
        !text_int(in, 6, &links[2], "next sibling index") || !text_int(in, 7, &children, "child count") ||
        !read_vec(in, 8, &node->position, "position") || !read_vec(in, 11, &node->angles, "angles") ||
        !read_vec(in, 14, &node->pivot, "pivot"))
      return false;
    if (node->mesh_index < -1 || (node->mesh_index >= 0 && static_cast<uint32_t>(node->mesh_index) >= meshes))
      return text_fail(in, "mesh index %d outside -1..%d", node->mesh_index, int32_t(meshes) - 1);
    // All three links are checked before node_link turns them into pointers; -1 stands for no
    // node.
    for (int32_t link : links)
      if (link < -1 || (link >= 0 && static_cast<uint32_t>(link) >= count))
        return text_fail(in, "node index %d outside -1..%d", link, int32_t(count) - 1);
    if (children < 0) return text_fail(in, "child count %d is negative", children);
    node->flags = static_cast<uint32_t>(flags);
    node->group_bits = static_cast<uint32_t>(group);
    node->parent = node_link(model, links[0]);
    node->first_child = node_link(model, links[1]);
    node->next_sibling = node_link(model, links[2]);
    // Whether this count agrees with the sibling chain is only checked later, in check_tree.
    node->child_count = static_cast<uint32_t>(children);
    copy_name(node->name, sizeof(node->name), text_word(17));  // 63 characters kept
  }
  return true;
}

// Every walk goes from node 0 through child_count children along the
// first-child / next-sibling chain: each step must exist and no node may be
// reached twice (a cycle, or a node shared by two parents).
bool check_tree(TextFields* in, const Model* model) {
  bool* seen = alloc_zeroed<bool>(model->node_count);
  // node_count entries are enough for the stack, because seen lets each node be pushed once at
  // most.
  ModelNode** stack = alloc_zeroed<ModelNode*>(model->node_count);
  bool ok = seen && stack;
  if (!ok) alloc_failed(in, "the node check");
  uint32_t depth = 0;
  if (ok) {
    stack[depth++] = &model->nodes[0];
    seen[0] = true;
  }
  while (ok && depth > 0) {
    ModelNode* node = stack[--depth];
    ModelNode* child = node->first_child;
    // If node 0 has two children, first_child is node 1 and node 1's sibling is node 2, then 1 and
    // 2 are pushed and 2 is visited first. Should node 2 name node 0 as its child, seen[0] stops
    // the parse. Siblings beyond child_count are not followed, and nodes that node 0 does not lead
    // to are not refused.
    for (uint32_t c = 0; ok && c < node->child_count; ++c) {
      if (!child) {
        G3D_REPORT("%s: node %s has %u children but its chain ends after %u", in->file_name, node->name,
                   node->child_count, c);
        ok = false;
      } else if (seen[child->index]) {
        G3D_REPORT("%s: node %s is reached twice from node 0 (a cycle in the node tree)", in->file_name,
                   child->name);
        ok = false;
      } else {
        seen[child->index] = true;
        stack[depth++] = child;
        child = child->next_sibling;
      }
    }
  }
  g3d_services->Free(seen);
  g3d_services->Free(stack);
  return ok;
}

}  // namespace

// Returns 1 on success and 0 on failure. After a failure the model keeps what was read so far, and
// freeing it is up to the caller.
int32_t g3d_model_parse(const char* file_name, Model* model) {
  if (!tok_open(file_name)) {
    tok_close();
    return 0;
  }
  g3d_set_resource_name(model->name, file_name);
  TextFields in;
  text_fields_start(&in, file_name);
  bool ok = text_next_line(&in, 1, "header keyword");
  // The second line holds two fields that are read and ignored: it need not have them.
  if (ok && !tok_next()) ok = text_fail(&in, "file ends before the second line");
  // The order of this chain is the order of the file. Each && stops at the first failure, so
  // check_tree runs only on nodes whose links have passed the range check.
  ok = ok && read_materials(&in, model) && text_next_line(&in, 1, "bounds keyword") &&
       read_real_line(&in, &model->radius, "model radius") && text_next_line(&in, 3, "extra line") &&
       text_real(&in, 0, &model->extra[0], "extra value") && text_real(&in, 1, &model->extra[1], "extra value") &&
       text_real(&in, 2, &model->extra[2], "extra value") && read_mesh_sets(&in, model) &&
       read_nodes(&in, model) && check_tree(&in, model);
  // Reached on success and failure alike, so the tokenizer does not stay open.
  tok_close();
  return ok ? 1 : 0;
}
