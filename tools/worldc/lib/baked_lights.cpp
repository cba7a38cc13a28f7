/*
 * Adds the light of each described lamp to the corner levels of the compiled faces. A light first
 * reaches the sector it stands in, then the sectors directly behind that sector's open portals,
 * where a corner counts only if the straight line to it passes through the portal face. Light is
 * not carried on through a second portal. Levels add up over all lights and are clamped once at
 * the end.
 */
#include "baked_lights.h"

#include <algorithm>

#include "geometry_builder.h"

namespace worldc {

namespace {

constexpr uint32_t kLinkOpen = 0x1;

// Falls off linearly: intensity 1 and radius 4 give 0.75 at distance 1. A light behind or on the
// face's plane gives nothing, and a radius of 0 returns 0 before the division.
double Reach(const LightDesc& l, Vec3d light, Vec3d corner, Vec3d normal) {
  if (Dot(light - corner, normal) <= 0) return 0;
  double d = Length(light - corner);
  return d < l.radius ? l.intensity * (1 - d / l.radius) : 0;
}

// Whether the segment from `a` (in front of the face) to `b` (behind it) passes through the face.
bool ThroughFace(const CompiledWorld& w, const CompiledFace& f, Vec3d a, Vec3d b) {
  Vec3d origin = w.vertices[size_t(f.vertices[0])];
  double sa = Dot(a - origin, f.normal), sb = Dot(b - origin, f.normal);
  // A corner on the portal's own plane has distance 0 and is not counted as behind it.
  if (!(sa > 0) || !(sb < 0)) return false;
  // With sa = 1 and sb = -3 the crossing lies a quarter of the way from a to b.
  Vec3d x = a + (b - a) * (sa / (sa - sb));
  size_t n = f.vertices.size();
  for (size_t i = 0; i < n; ++i) {
    Vec3d p = w.vertices[size_t(f.vertices[i])], q = w.vertices[size_t(f.vertices[(i + 1) % n])];
    // The crossing is inside when it lies on the inner side of each edge; the small margin accepts
    // points on an edge.
    if (Dot(Cross(q - p, x - p), f.normal) < -1e-9) return false;
  }
  return true;
}

// A null `through` means the light's own sector, where no portal has to be passed.
void LightSector(const LightDesc& l, Vec3d light, int sector, const CompiledFace* through, CompiledWorld* w) {
  const CompiledSector& s = w->sectors[size_t(sector)];
  for (int i = s.first_face; i < s.first_face + s.face_count; ++i) {
    CompiledFace& f = w->faces[size_t(i)];
    for (size_t c = 0; c < f.vertices.size(); ++c) {
      Vec3d corner = w->vertices[size_t(f.vertices[c])];
      if (through && !ThroughFace(*w, *through, light, corner)) continue;
      f.levels[c] += Reach(l, light, corner, f.normal);
    }
  }
}

}  // namespace

bool BakeLights(const WorldDescription& d, CompiledWorld* w, Diagnostics* diagnostics) {
  bool ok = true;
  // Maps each link to the face that carries it; the partner of an open link must have such a face.
  std::vector<int> face_of_link(w->links.size(), -1);
  for (size_t i = 0; i < w->faces.size(); ++i)
    if (w->faces[i].link >= 0) face_of_link[size_t(w->faces[i].link)] = int(i);
  for (const LightDesc& l : d.lights) {
    int sector = -1;
    if (!l.sector.empty()) {
      for (size_t i = 0; i < d.sectors.size(); ++i)
        if (d.sectors[i].name == l.sector) sector = int(i);
      if (sector < 0) {
        diagnostics->Report(l.where, "no sector named " + l.sector);
        ok = false;
        // Goes on with the next light, so one run reports all the bad ones.
        continue;
      }
    } else if ((sector = SectorHolding(d, l.position)) < 0) {
      diagnostics->Report(l.where, "the light lies in no sector; name one");
      ok = false;
      continue;
    }
    Vec3d light{l.position[0], l.position[1], l.position[2]};
    LightSector(l, light, sector, nullptr, w);
    const CompiledSector& s = w->sectors[size_t(sector)];
    for (int i = s.first_face; i < s.first_face + s.face_count; ++i) {
      const CompiledFace& portal = w->faces[size_t(i)];
      if (portal.link < 0 || !(w->links[size_t(portal.link)].flags & kLinkOpen)) continue;
      // The partner link's face lies in the sector behind the portal.
      int other = face_of_link[size_t(w->links[size_t(portal.link)].partner)];
      LightSector(l, light, w->faces[size_t(other)].sector, &portal, w);
    }
  }
  // Clamped after the last light: 0.7 and 0.6 on one corner add to 1.3 and are stored as 1.
  for (CompiledFace& f : w->faces)
    for (double& level : f.levels) level = std::clamp(level, 0.0, 1.0);
  return ok;
}

}  // namespace worldc
