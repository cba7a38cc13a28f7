// The guarantees of compiled geometry, tested on the loaded records. Distances
// are in world units; a point lies on a plane within kPlaneTolerance.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <set>

#include "engine/world.h"
#include "engine/world_geometry.h"
#include "world_report.h"

namespace {

constexpr double kPlaneTolerance = 1e-3;
// Used for the length of normals and for the cosines between directions, so it has no unit of
// distance.
constexpr double kUnitTolerance = 1e-3;
constexpr double kSameTolerance = 1e-4;  // two vertices closer than this are one

// Coordinates are widened to double before any arithmetic, so rounding in the checks stays far
// below the tolerances.
struct V3 {
  double x, y, z;
};
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator*(V3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double length(V3 a) { return std::sqrt(dot(a, a)); }
V3 v3(const Vec3& v) { return {double(v.x), double(v.y), double(v.z)}; }

// Collects failures over one pass through the world. Vertex indices and link pointers are followed
// as they stand, so the world must have loaded successfully first.
class Checker {
 public:
  explicit Checker(const World& world) : w_(world) {}

  // The order of these calls is the order of the report: vertices, face runs, faces with their
  // portals, then sectors.
  std::vector<std::string> Run() {
    CheckVertices();
    CheckRuns();
    for (int32_t f = 0; f < w_.face_count; ++f) CheckFace(w_.faces[f]);
    for (int32_t s = 0; s < w_.sector_count; ++s) CheckSector(w_.sectors[s]);
    return failures_;
  }

 private:
  // The attribute lets the compiler check the arguments; it counts from 2 because `this` is
  // argument 1. Text beyond 255 characters is cut.
  void Fail(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    failures_.push_back(text);
  }

  V3 Corner(const Face& f, uint32_t c) const { return v3(w_.vertices[f.mesh_face.vertex_indices[c]]); }

  // Signed distance of p in front of the face's plane (the side its normal points to).
  double Above(const Face& f, V3 p) const { return dot(v3(f.mesh_face.normal), p - Corner(f, 0)); }

  // Runs do not overlap and cover every face.
  void CheckRuns() {
    // For each face the sector that claimed it last, or -1 while none has.
    std::vector<int32_t> owner(size_t(w_.face_count), -1);
    for (int32_t s = 0; s < w_.sector_count; ++s) {
      const Sector& sector = w_.sectors[s];
      int32_t first = sector.first_face ? sector.first_face->index : 0;
      // The second bound keeps a run that goes past the last face from indexing outside `owner`.
      for (int32_t f = first; f < first + sector.face_count && f < w_.face_count; ++f) {
        if (owner[size_t(f)] >= 0) Fail("face %d: in the face runs of sectors %d and %d", f, owner[size_t(f)], s);
        owner[size_t(f)] = s;
      }
    }
    for (int32_t f = 0; f < w_.face_count; ++f)
      if (owner[size_t(f)] < 0) Fail("face %d: in no sector's face run", f);
  }

  void CheckVertices() {
    std::vector<int32_t> order(size_t(w_.vertex_count));
    for (int32_t i = 0; i < w_.vertex_count; ++i) order[size_t(i)] = i;
    auto x = [this](int32_t i) { return double(w_.vertices[i].x); };
    // Vertices closer than the tolerance also differ by less than that in x, so after sorting by x
    // each vertex is compared only with those following it until the gap in x reaches the
    // tolerance. No pair is missed, and most worlds need far fewer than all comparisons. The
    // report puts the higher index first, whatever the sort order.
    std::sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return x(a) < x(b); });
    for (size_t i = 0; i < order.size(); ++i)
      for (size_t j = i + 1; j < order.size() && x(order[j]) - x(order[i]) < kSameTolerance; ++j)
        if (length(v3(w_.vertices[order[i]]) - v3(w_.vertices[order[j]])) < kSameTolerance)
          Fail("vertex %d: same place as vertex %d (not merged)", std::max(order[i], order[j]),
               std::min(order[i], order[j]));
  }

  void CheckFace(const Face& f) {
    const MeshFace& m = f.mesh_face;
    const uint32_t n = m.corner_count;
    V3 normal = v3(m.normal);
    if (std::fabs(length(normal) - 1.0) > kUnitTolerance) Fail("face %d: normal of length %g, not unit", f.index, length(normal));

    V3 newell{0, 0, 0};  // twice the area along the winding's normal
    // For a unit square wound counter-clockwise from the origin the four products add up to length
    // 2, along the normal that the winding gives.
    for (uint32_t c = 0; c < n; ++c) newell = newell + cross(Corner(f, c), Corner(f, (c + 1) % n));
    if (dot(newell, normal) < 0.0) {
      Fail("face %d: wound against its normal", f.index);
    } else {
      // Convexity is tested only when the winding agrees; on a reversed face each proper turn
      // would count as wrong and hide the real cause.
      for (uint32_t c = 0; c < n; ++c) {
        // The cross product of the edges into and out of corner c + 1. It points along the normal
        // at a convex corner and is zero where the edges run straight on, which is allowed.
        V3 turn = cross(Corner(f, (c + 1) % n) - Corner(f, c), Corner(f, (c + 2) % n) - Corner(f, (c + 1) % n));
        if (dot(turn, normal) < -kPlaneTolerance) {
          Fail("face %d: not convex at corner %u", f.index, (c + 1) % n);
          break;
        }
      }
    }
    // Starts at 1 because Above measures from corner 0, whose own distance is zero.
    for (uint32_t c = 1; c < n; ++c)
      if (std::fabs(Above(f, Corner(f, c))) > kPlaneTolerance) {
        Fail("face %d: corner %u off the face's plane by %g", f.index, c, Above(f, Corner(f, c)));
        break;
      }
    // A face without corner levels skips the loop. The condition is written as a negation so that
    // a NaN level fails as well.
    for (uint32_t c = 0; c < n && f.corner_levels; ++c)
      if (!(f.corner_levels[c] >= 0.0f && f.corner_levels[c] <= 1.0f)) {
        Fail("face %d: corner level %g outside 0..1", f.index, double(f.corner_levels[c]));
        break;
      }

    const PortalLink* link = f.link;
    // A face without a link is a wall, and has to stop movement.
    if (!link && !(f.face_flags & FACE_SOLID)) Fail("face %d: a wall that is not solid (0x4)", f.index);
    if (link) CheckPortal(f, *link);
  }

  void CheckPortal(const Face& f, const PortalLink& link) {
    // The link's position in the world's array, so the reference must be to an element of it, not
    // to a copy.
    int32_t index = int32_t(&link - w_.links);
    if (!(link.link_flags & LINK_COLLISION) && !(f.face_flags & FACE_SOLID))
      Fail("face %d: a blocking portal (link %d without 0x2) that is not solid (0x4)", f.index, index);
    if ((link.link_flags & LINK_OPEN) && (link.link_flags & LINK_OPAQUE))
      Fail("face %d: an open portal that cannot be seen through (link %d has 0x80)", f.index, index);
    // All later tests read the partner's face, hence the early return.
    const PortalLink* partner = link.partner;
    if (!partner || !partner->face) {
      Fail("face %d: link %d has no partner on a face", f.index, index);
      return;
    }
    int32_t p = int32_t(partner - w_.links);
    // The partner must name this link in return. With link 1 naming itself, link 0 is reported
    // here; link 1 passes this test and is caught by the same-sector test below.
    if (partner->partner != &link) {
      Fail("link %d: one-sided: its partner %d names link %d", index, p,
           partner->partner ? int32_t(partner->partner - w_.links) : -1);
      return;
    }
    const Face& other = *partner->face;
    if (other.sector == f.sector) Fail("face %d: portal partner face %d lies in the same sector", f.index, other.index);
    if (link.destination != other.sector) Fail("link %d: destination is not the partner face's sector", index);
    // The remaining tests are symmetric, so they run only from the face with the lower index.
    if (f.index > other.index) return;  // each pair once from here
    const MeshFace& a = f.mesh_face;
    const MeshFace& b = other.mesh_face;
    bool reversed = a.corner_count == b.corner_count;
    if (reversed) {
      // Finds where the partner face holds this face's corner 0; `start` ends as n if it does not.
      uint32_t n = a.corner_count, start = 0;
      while (start < n && b.vertex_indices[start] != a.vertex_indices[0]) ++start;
      reversed = start < n;
      // Walks the partner's corners backwards from `start`. With n = 4 and start = 1 it reads
      // corners 1, 0, 3, 2; adding n keeps the unsigned difference from going below zero.
      for (uint32_t c = 0; reversed && c < n; ++c)
        reversed = a.vertex_indices[c] == b.vertex_indices[(start + n - c) % n];
    }
    if (!reversed) Fail("face %d: corners are not those of its partner face %d reversed", f.index, other.index);
    // Opposite unit normals have the product -1; up to -0.999 is accepted.
    if (dot(v3(a.normal), v3(b.normal)) > -1.0 + kUnitTolerance)
      Fail("face %d: normal not opposite to its partner face %d's", f.index, other.index);
  }

  void CheckSector(const Sector& s) {
    if (!s.first_face || s.face_count < 1) {
      Fail("sector %d: no faces", s.index);
      return;
    }
    // A set, because neighbouring faces share vertices and each should weigh once in the mean.
    std::set<int32_t> used;
    for (int32_t i = 0; i < s.face_count; ++i) {
      const Face& f = s.first_face[i];
      for (uint32_t c = 0; c < f.mesh_face.corner_count; ++c) used.insert(f.mesh_face.vertex_indices[c]);
    }
    // The mean of the vertices lies strictly inside a convex solid, so it must be in front of each
    // face whose normal points inward.
    V3 mean{0, 0, 0};
    for (int32_t v : used) mean = mean + v3(w_.vertices[v]);
    mean = mean * (1.0 / double(used.size()));

    int floors = 0, ceilings = 0;
    for (int32_t i = 0; i < s.face_count; ++i) {
      const Face& f = s.first_face[i];
      double nz = double(f.mesh_face.normal.z);
      // Normals point into the sector, so a floor's normal points up and a ceiling's down;
      // anything between must be upright.
      if (nz > 1.0 - kUnitTolerance) ++floors;
      else if (nz < -1.0 + kUnitTolerance) ++ceilings;
      else if (std::fabs(nz) > kUnitTolerance) Fail("sector %d: face %d is neither level nor upright", s.index, f.index);
      if (Above(f, mean) <= kPlaneTolerance) Fail("face %d: normal points out of sector %d", f.index, s.index);
      // In a convex sector no vertex lies behind any face. One report per face is enough.
      for (int32_t v : used)
        if (Above(f, v3(w_.vertices[v])) < -kPlaneTolerance) {
          Fail("sector %d: not convex: vertex %d lies behind face %d", s.index, v, f.index);
          break;
        }
      // Unlike the vertices, the centre gets no tolerance: a point on the plane fails, and so does
      // NaN.
      if (!(Above(f, v3(s.centre)) > 0.0)) Fail("sector %d: centre not inside face %d", s.index, f.index);
      if (s.sector_flags & SECTOR_HAS_BOX)
        for (int corner = 0; corner < 8; ++corner) {
          // The bits of `corner` choose minimum or maximum in x, y and z: corner 2 is the box's
          // minimum x, maximum y and minimum z.
          V3 p{s.box[corner & 1 ? 3 : 0], s.box[corner & 2 ? 4 : 1], s.box[corner & 4 ? 5 : 2]};
          if (Above(f, p) < -kPlaneTolerance) {
            Fail("sector %d: inner box corner %d outside face %d", s.index, corner, f.index);
            break;
          }
        }
    }
    if (floors != 1 || ceilings != 1)
      Fail("sector %d: %d floors and %d ceilings, not a prism", s.index, floors, ceilings);

    for (int32_t v : used)
      if (length(v3(w_.vertices[v]) - v3(s.centre)) > double(s.radius) + kPlaneTolerance) {
        Fail("sector %d: vertex %d lies beyond its radius %g", s.index, v, double(s.radius));
        break;
      }
    std::set<int32_t> listed;
    // insert reports false in `second` when the vertex was already listed.
    for (int32_t i = 0; i < s.vertex_list_count; ++i)
      if (!listed.insert(s.vertex_list[i]).second) Fail("sector %d: vertex list names %d twice", s.index, s.vertex_list[i]);
    // Compared as sets, so the order of the list does not matter.
    if (listed != used) Fail("sector %d: vertex list is not the vertices of its faces", s.index);
  }

  // Held by reference: the world must outlive the Checker.
  const World& w_;
  std::vector<std::string> failures_;
};

}  // namespace

std::vector<std::string> check_world(const World& world) { return Checker(world).Run(); }
