// The compiled-geometry guarantees of docs/formats/world.md, checked on the
// records worldc writes: each failure named, none for a good world.
#pragma once
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "compiled_world.h"

namespace worldc {

// Failures are collected rather than ending the check, and the number in brackets is the index of
// the sector, face or vertex concerned. Vertex, link and partner indexes are used directly, so
// they must be in range, and each face needs at least one vertex.
inline std::vector<std::string> CheckGuarantees(const CompiledWorld& w) {
  std::vector<std::string> bad;
  auto fail = [&](const std::string& what, size_t i) { bad.push_back(what + " (" + std::to_string(i) + ")"); };
  // Faces come in one run per sector, in sector order.
  size_t next = 0;
  for (size_t s = 0; s < w.sectors.size(); ++s) {
    const CompiledSector& sector = w.sectors[s];
    // `next` is where this run has to start. Two sectors of six faces start at 0 and 6 and leave
    // 12, which must equal the face count after the loop.
    if (size_t(sector.first_face) != next) fail("sector run does not follow the previous one", s);
    next = size_t(sector.first_face + sector.face_count);
    std::set<int> used;
    for (int f = sector.first_face; f < sector.first_face + sector.face_count; ++f) {
      if (w.faces[size_t(f)].sector != int(s)) fail("face owned by another sector", size_t(f));
      used.insert(w.faces[size_t(f)].vertices.begin(), w.faces[size_t(f)].vertices.end());
    }
    // The set is sorted and free of duplicates, so the sector's list must be ascending with each
    // vertex once.
    if (std::vector<int>(used.begin(), used.end()) != sector.vertex_list) fail("vertex list differs from the faces'", s);
    for (int v : used)
      if (Length(w.vertices[size_t(v)] - sector.centre) > sector.radius + 1e-9) fail("vertex outside the radius", s);
    // Convex prism: its vertices lie on or in front of every face plane.
    for (int f = sector.first_face; f < sector.first_face + sector.face_count; ++f) {
      const CompiledFace& face = w.faces[size_t(f)];
      Vec3d origin = w.vertices[size_t(face.vertices[0])];
      // Normals point into the sector, so a vertex behind a plane has a negative distance; the
      // slack admits the face's own vertices, which lie on it.
      for (int v : used)
        if (Dot(w.vertices[size_t(v)] - origin, face.normal) < -1e-6) fail("sector not convex or normal outward", size_t(f));
      if (sector.has_box)
        for (int c = 0; c < 8; ++c) {
          // The three bits of c choose the low or high end on x, y and z: c = 5 takes box[3],
          // box[1] and box[5]. The test below is strict, so a box may not even touch a face.
          Vec3d q{sector.box[c & 1 ? 3 : 0], sector.box[c & 2 ? 4 : 1], sector.box[c & 4 ? 5 : 2]};
          if (!(Dot(q - origin, face.normal) > 0)) fail("box corner outside a face plane", s);
        }
    }
  }
  if (next != w.faces.size()) fail("faces outside every run", next);
  for (size_t f = 0; f < w.faces.size(); ++f) {
    const CompiledFace& face = w.faces[f];
    size_t n = face.vertices.size();
    if (n < 3 || n > 24) fail("corner count", f);
    if (std::fabs(Length(face.normal) - 1) > 1e-9) fail("normal not unit", f);
    if (face.texcoords.size() != n || face.levels.size() != n) fail("corner arrays", f);
    Vec3d origin = w.vertices[size_t(face.vertices[0])];
    for (size_t i = 0; i < n; ++i) {
      Vec3d a = w.vertices[size_t(face.vertices[i])], b = w.vertices[size_t(face.vertices[(i + 1) % n])],
            c = w.vertices[size_t(face.vertices[(i + 2) % n])];
      if (std::fabs(Dot(a - origin, face.normal)) > 1e-6) fail("not planar", f);
      // The small positive limit also rejects repeated corners and corners on a straight edge, and
      // the negated comparison makes a NaN fail too.
      if (!(Dot(Cross(b - a, c - b), face.normal) > 1e-12)) fail("not convex counter-clockwise from the normal", f);
      if (face.levels[i] < 0 || face.levels[i] > 1) fail("corner level outside 0..1", f);
      // Two floats make one coordinate pair, so ten floats allow indexes 0 to 4. Faces with
      // another draw value may hold a negative index.
      if (face.draw == 4 && (face.texcoords[i] < 0 || face.texcoords[i] >= int(w.texcoords.size() / 2)))
        fail("textured corner without texture coordinates", f);
    }
    bool collides = face.link >= 0 && (w.links[size_t(face.link)].flags & 0x2);
    if (!(face.face_flags & 0x4) && !collides) fail("boundary face neither solid nor a collision portal", f);
    if (face.link < 0) continue;
    const CompiledLink& link = w.links[size_t(face.link)];
    if (!(link.flags & 0x2) && !(face.face_flags & 0x4)) fail("blocking portal not solid", f);
    const CompiledLink& partner = w.links[size_t(link.partner)];
    if (partner.partner != face.link) fail("link partners are not each other's", f);
    const CompiledFace* other = nullptr;
    for (const CompiledFace& g : w.faces)
      if (g.link == link.partner) other = &g;
    if (!other) {
      fail("partner link on no face", f);
      continue;
    }
    // The lists must match element by element, not just as loops: corners 3 7 8 4 need a partner
    // with 4 8 7 3, and a rotated start fails.
    std::vector<int> reversed(other->vertices.rbegin(), other->vertices.rend());
    if (reversed != face.vertices) fail("portal corners are not the partner's reversed", f);
    if (Length(face.normal + other->normal) > 1e-9) fail("portal normals not opposite", f);
  }
  // Merged vertices: no two closer than the merge distance.
  for (size_t i = 0; i < w.vertices.size(); ++i)
    for (size_t j = i + 1; j < w.vertices.size(); ++j)
      if (Length(w.vertices[i] - w.vertices[j]) < 1e-5) fail("vertices not merged", i);
  return bad;
}

}  // namespace worldc
