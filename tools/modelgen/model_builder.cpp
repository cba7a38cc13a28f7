/*
 * Collects a mesh's vertices, texture coordinates and faces, and writes the finished model as
 * text. Vertex and Uv return the indices that a face's corners refer to, so they are called before
 * Face. Text works out what the model itself does not hold: the bounding radius, the face and
 * vertex normals, and the child and sibling links of the node tree.
 */
#include "model_builder.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "g3d/text_formats.h"

namespace {

float Length(V3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
// A zero vector becomes +z instead of dividing by zero; Text relies on this for vertices that no
// face uses and for face normals that cancel out.
V3 Normalised(V3 v) {
  float l = Length(v);
  return l > 0 ? V3{v.x / l, v.y / l, v.z / l} : V3{0, 0, 1};
}

// Newell's normal of a planar polygon.
V3 FaceNormal(const BuiltMesh& m, const BuiltFace& f) {
  V3 n;
  // The modulo closes the polygon from the last corner to the first. The unit square (0,0) (1,0)
  // (1,1) (0,1) at z 0 sums to z = 2, so corners running counter-clockwise give a normal toward
  // the viewer.
  for (size_t i = 0; i < f.corners.size(); ++i) {
    V3 a = m.positions[size_t(f.corners[i].first)];
    V3 b = m.positions[size_t(f.corners[(i + 1) % f.corners.size()].first)];
    n.x += (a.y - b.y) * (a.z + b.z);
    n.y += (a.z - b.z) * (a.x + b.x);
    n.z += (a.x - b.x) * (a.y + b.y);
  }
  return Normalised(n);
}

std::string Num(float v) {
  char buffer[32];
  // Negative zero compares equal to 0.0 and so prints as 0, not -0. Four significant digits are
  // kept: 1.23456 becomes 1.235.
  std::snprintf(buffer, sizeof(buffer), "%.4g", double(v) == 0.0 ? 0.0 : double(v));
  return buffer;
}

std::string Vec(V3 v) { return Num(v.x) + " " + Num(v.y) + " " + Num(v.z); }

}  // namespace

int BuiltMesh::Vertex(V3 p, float level) {
  positions.push_back(p);
  levels.push_back(level);
  return int(positions.size()) - 1;
}

int BuiltMesh::Uv(float u, float v) {
  uvs.push_back({u, v});
  return int(uvs.size()) - 1;
}

void BuiltMesh::Face(const FaceStyle& style, const std::vector<std::pair<int, int>>& corners) {
  faces.push_back(BuiltFace{style, corners});
}

// Measured from the mesh's own origin, not its centre, so an off-centre mesh gets a larger radius;
// a mesh without vertices gives 0.
float BuiltMesh::Radius() const {
  float r = 0;
  for (const V3& p : positions) r = std::fmax(r, Length(p));
  return r * 1.05f;
}

std::string BuiltModel::Text() const {
  const ModelFileWords& w = g3d_model_words;
  std::ostringstream o;
  o << w.header << "\nversion 1\n" << w.materials << "\n" << materials.size() << "\n";
  for (size_t i = 0; i < materials.size(); ++i) o << i << " " << materials[i] << "\n";
  // A bound from the node chain: each node's distance from its parent plus its
  // mesh's radius, summed up the chain (the triangle inequality).
  std::vector<float> reach(nodes.size(), 0.0f);
  float radius = 0;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const BuiltNode& n = nodes[i];
    // Reads the parent's finished sum, which is why parents must stand before their children in
    // the node list.
    float base = n.parent >= 0 ? reach[size_t(n.parent)] : 0.0f;
    reach[i] = base + Length(n.position) + Length(n.pivot);
    // Only set 0 is measured, so it must exist once a node has a mesh, and its meshes should be
    // the largest.
    float mesh = n.mesh >= 0 ? sets[0][size_t(n.mesh)].Radius() : 0.0f;
    radius = std::fmax(radius, reach[i] + mesh);
  }
  // This margin comes on top of the one in Radius: a lone mesh at the origin reaching 2 units
  // gives 2.1, then 2.205.
  o << w.bounds << "\n" << Num(radius * 1.05f) << "\n0 0 0\n" << sets.size() << "\n";
  for (size_t s = 0; s < sets.size(); ++s) {
    o << w.mesh_set << " " << s << "\n" << sets[s].size() << "\n";
    for (const BuiltMesh& m : sets[s]) {
      o << w.mesh << "\n" << m.name << "\n" << Num(m.Radius()) << "\n" << m.max_draw << "\n" << m.max_shading << "\n"
        << m.max_texture << "\n" << m.positions.size() << "\n";
      for (size_t v = 0; v < m.positions.size(); ++v) o << v << " " << Vec(m.positions[v]) << " " << Num(m.levels[v]) << "\n";
      o << m.uvs.size() << "\n";
      for (size_t t = 0; t < m.uvs.size(); ++t) o << t << " " << Num(m.uvs[t][0]) << " " << Num(m.uvs[t][1]) << "\n";
      std::vector<V3> normals(m.positions.size());
      std::vector<V3> face_normals;
      for (const BuiltFace& f : m.faces) {
        V3 n = FaceNormal(m, f);
        face_normals.push_back(n);
        for (auto [v, uv] : f.corners) {
          // Face normals are added at unit length, so a small face turns the shared vertex's
          // normal as much as a large one.
          V3& s = normals[size_t(v)];
          s = {s.x + n.x, s.y + n.y, s.z + n.z};
        }
      }
      o << w.normals << "\n";
      for (size_t v = 0; v < normals.size(); ++v) o << v << " " << Vec(Normalised(normals[v])) << "\n";
      o << m.faces.size() << "\n";
      for (size_t f = 0; f < m.faces.size(); ++f) {
        const BuiltFace& face = m.faces[f];
        const FaceStyle& st = face.style;
        o << f << " " << st.material << " " << st.flags << " " << st.draw << " " << st.shading << " " << st.texture
          << " 0 " << face.corners.size();
        for (auto [v, uv] : face.corners) o << " " << v << w.corner_separator << uv;
        o << "\n";
      }
      o << w.face_normals << "\n";
      for (size_t f = 0; f < face_normals.size(); ++f) o << f << " " << Vec(face_normals[f]) << "\n";
    }
  }
  o << w.nodes << "\n" << nodes.size() << "\n";
  for (size_t i = 0; i < nodes.size(); ++i) {
    const BuiltNode& n = nodes[i];
    int first_child = -1, next_sibling = -1, children = 0;
    // Links follow index order. In the rover, node 0 has children 1, 7, 8, 9 and 10: its first
    // child is 1, the next sibling of 1 is 7, and 10 ends the chain with -1. Roots get no sibling.
    for (size_t j = 0; j < nodes.size(); ++j) {
      if (nodes[j].parent != int(i)) continue;
      if (first_child < 0) first_child = int(j);
      ++children;
    }
    for (size_t j = i + 1; j < nodes.size(); ++j)
      if (nodes[j].parent == n.parent && n.parent >= 0) {
        next_sibling = int(j);
        break;
      }
    o << i << " " << n.flags << " " << n.group_bits << " " << n.mesh << " " << n.parent << " " << first_child << " "
      << next_sibling << " " << children << " " << Vec(n.position) << " " << Vec(n.angles) << " " << Vec(n.pivot)
      << " " << n.name << "\n";
  }
  return o.str();
}
