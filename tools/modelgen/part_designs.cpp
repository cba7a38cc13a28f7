/*
 * Builds small machine parts that join at named sockets, and mirrors finished models. Each design
 * function drives a PartBuilder, which adds a mesh and its node together and returns the node's
 * index as the parent for later ones. A node's group bits do double duty: on a node without a mesh
 * they hold a joint code, on a meshed node a group. MirrorModel depends on that difference to
 * exchange right and left sockets.
 */
#include "part_designs.h"

#include <algorithm>

#include "primitives.h"

namespace {

enum PartMaterial { kHull, kLimb, kTrim };
// In the order of PartMaterial, whose values index this list in the written model.
const char* const kPartMaterials[] = {"part_hull.tex", "part_limb.tex", "part_trim.tex"};

// Lies outside the codes 2 to 5 that MirrorModel exchanges, so plugs, frames and markers keep it
// when mirrored.
constexpr uint32_t kNoJoint = 16;

// These are the highest modes a BuiltMesh allows by default, so the mesh limits need no change.
FaceStyle Textured(int material) {
  FaceStyle s;
  s.material = material;
  s.draw = 4;
  s.shading = 3;
  s.texture = 1;
  return s;
}

// A part under construction: meshes and nodes added in parent-first order.
class PartBuilder {
 public:
  // A non-root part: node 0 is the plug.
  PartBuilder() {
    // Opens the one mesh set that NewMesh fills, but adds no node: the caller must make node 0
    // first, by Plug, Frame or a box with parent -1.
    for (const char* m : kPartMaterials) model_.materials.push_back(m);
    model_.sets.emplace_back();
  }

  // Node 0 of a root: a meshed hull, or (no mesh) a code-16 frame.
  int Plug() { return AddNode("plug", -1, -1, {}, kNoJoint); }
  int Frame() { return AddNode("frame", -1, -1, {}, kNoJoint); }

  // The reference lasts only until the next NewMesh call, which may move the meshes; fill the mesh
  // at once.
  BuiltMesh& NewMesh(const std::string& name) {
    model_.sets[0].emplace_back(name);
    return model_.sets[0].back();
  }
  // The mesh is centred on its own origin and the node carries the place, so children are placed
  // relative to the box's centre. The other shapes do the same.
  int Box(const std::string& name, int parent, V3 at, V3 size, int material, uint32_t group = 1) {
    AddBox(&NewMesh(name), {0, 0, 0}, size, Textured(material));
    return AddNode(name, parent, MeshIndex(), at, group);
  }
  int Wedge(const std::string& name, int parent, V3 at, V3 size, int material) {
    AddWedge(&NewMesh(name), {0, 0, 0}, size, Textured(material));
    return AddNode(name, parent, MeshIndex(), at, 1);
  }
  int Cylinder(const std::string& name, int parent, V3 at, float radius, float length, int axis, int sides,
               int material, uint32_t group = 1) {
    AddCylinder(&NewMesh(name), {0, 0, 0}, radius, length, axis, sides, Textured(material), Textured(kTrim));
    return AddNode(name, parent, MeshIndex(), at, group);
  }
  int Sphere(const std::string& name, int parent, V3 at, float radius, int material) {
    AddSphere(&NewMesh(name), {0, 0, 0}, radius, 4, 8, Textured(material));
    return AddNode(name, parent, MeshIndex(), at, 1);
  }
  void Socket(const std::string& name, int parent, V3 at, uint32_t code) { AddNode(name, parent, -1, at, code); }
  void Marker(const std::string& name, int parent, V3 at) { AddNode(name, parent, -1, at, kNoJoint); }

  BuiltModel Done() { return model_; }

 private:
  // The mesh added last, so a node must be added right after its mesh and before another one.
  int MeshIndex() const { return int(model_.sets[0].size()) - 1; }
  int AddNode(const std::string& name, int parent, int mesh, V3 at, uint32_t group) {
    BuiltNode n;
    n.name = name;
    n.parent = parent;
    n.mesh = mesh;
    n.position = at;
    n.group_bits = group;
    model_.nodes.push_back(n);
    return int(model_.nodes.size()) - 1;
  }
  BuiltModel model_;
};

// Hulls carry wheels or arms on both sides, a cabin and (kind 1) a tank.
BuiltModel Hull(V3 size, bool arms, bool frame) {
  PartBuilder b;
  int body;
  if (frame) {
    b.Frame();
    body = b.Box("body", 0, {0, 0, size.z}, size, kHull);
  } else {
    body = b.Box("body", -1, {0, 0, size.z}, size, kHull);
  }
  // Sockets sit 0.1 outside the body's side: for hull_scout, 1.6 wide, at x = 0.9 and -0.9. The
  // codes are right and left pairs, 2 with 4 for wheels and 3 with 5 for arms, the same pairs
  // MirrorModel exchanges.
  const float side = size.x * 0.5f + 0.1f;
  b.Socket(arms ? "arm_r" : "wheel_r", body, {side, size.y * 0.25f, 0}, arms ? 3 : 2);
  b.Socket(arms ? "arm_l" : "wheel_l", body, {-side, size.y * 0.25f, 0}, arms ? 5 : 4);
  b.Socket("cabin", body, {0, size.y * 0.2f, size.z * 0.5f}, 8);
  if (!arms)
    b.Socket("tank", body, {0, -size.y * 0.3f, size.z * 0.5f}, 1);
  else
    b.Marker("light", body, {0, size.y * 0.5f, 0});
  return b.Done();
}

BuiltModel Cabin(V3 size, bool dome) {
  PartBuilder b;
  b.Plug();
  // Raised by half its height to rest on the plug's plane. The dome takes its radius from size.x
  // alone, so x and z must be equal for it to touch the plane.
  int body = dome ? b.Sphere("cabin", 0, {0, 0, size.z * 0.5f}, size.x * 0.5f, kHull)
                  : b.Wedge("cabin", 0, {0, 0, size.z * 0.5f}, size, kHull);
  b.Marker("seat", body, {0, 0, 0});
  return b.Done();
}

BuiltModel Tank(float radius, float length, int count) {
  PartBuilder b;
  b.Plug();
  for (int i = 0; i < count; ++i) {
    // Made for one or two drums: each drum after the first goes to the same right-hand place. For
    // tank_twin, radius 0.25, the centres are at -0.275 and 0.275, leaving a gap of 0.05.
    const float x = count == 1 ? 0.0f : (i ? 1.0f : -1.0f) * radius * 1.1f;
    b.Cylinder("drum" + std::to_string(i), 0, {x, 0, radius}, radius, length, 1, 10, kTrim);
  }
  return b.Done();
}

// A wheel on the right side (+x) of its hull; the left side is its mirror.
BuiltModel Wheel(float radius, float width, bool outrigger) {
  PartBuilder b;
  b.Plug();
  // The axle runs from the plug out to x = width, and the tyre is centred on its outer end. With
  // width 0.3 the tyre's centre is at 0.15 + 0.15 = 0.3.
  int hub = b.Box("axle", 0, {width * 0.5f, 0, 0}, {width, 0.2f, 0.2f}, kTrim, 2);
  b.Cylinder("tyre", hub, {width * 0.5f, 0, 0}, radius, width, 0, 12, kLimb, 2);
  if (outrigger) {
    int beam = b.Box("beam", hub, {width, 0, 0}, {width, 0.2f, 0.2f}, kTrim, 2);
    // Ends up at the beam's outer end on its underside: with width 0.35, x = 0.175 + 0.35 + 0.175
    // = 0.7.
    b.Socket("foot", beam, {width * 0.5f, 0, -0.1f}, 2);
  }
  return b.Done();
}

// An arm reaching right (+x) and down; the left one is its mirror.
BuiltModel Arm(float length, bool leg_mount, bool claw) {
  PartBuilder b;
  b.Plug();
  int upper = b.Box("upper", 0, {length * 0.5f, 0, 0}, {length, 0.25f, 0.25f}, kLimb, 2);
  // Hangs from the outer end of the upper arm: at length 1 its centre is at x 1, z -0.3, and it
  // reaches down to z -0.6, where the claw, knee or tip goes.
  int lower = b.Box("lower", upper, {length * 0.5f, 0, -length * 0.3f}, {0.2f, 0.2f, length * 0.6f}, kLimb, 2);
  if (claw) b.Wedge("claw", lower, {0, 0.15f, -length * 0.3f}, {0.3f, 0.3f, 0.2f}, kTrim);
  if (leg_mount)
    b.Socket("knee", lower, {0.1f, 0, -length * 0.3f}, 2);
  else
    b.Marker("tip", lower, {0, 0, -length * 0.3f});
  return b.Done();
}

BuiltModel Leg(float length, float foot) {
  PartBuilder b;
  b.Plug();
  int shin = b.Box("shin", 0, {0, 0, -length * 0.5f}, {0.2f, 0.2f, length}, kLimb, 2);
  // Shifted forward so that the foot sticks out further in +y than behind: with foot 0.4 it spans
  // y from -0.2 to 0.4.
  b.Box("foot", shin, {0, foot * 0.25f, -length * 0.5f}, {foot, foot * 1.5f, 0.1f}, kTrim, 2);
  return b.Done();
}

BuiltModel Crate(V3 size, int material) {
  PartBuilder b;
  b.Plug();
  b.Box("crate", 0, {0, 0, size.z * 0.5f}, size, material);
  return b.Done();
}

BuiltModel Beacon() {
  PartBuilder b;
  b.Plug();
  int mast = b.Cylinder("mast", 0, {0, 0, 0.4f}, 0.05f, 0.8f, 2, 6, kTrim);
  // The mast's top is 0.4 above its centre, so the lamp, centred at 0.45 with radius 0.12,
  // overlaps it by 0.07 and leaves no gap.
  b.Sphere("lamp", mast, {0, 0, 0.45f}, 0.12f, kHull);
  return b.Done();
}

}  // namespace

// Nothing is built until an entry is called. The caller merges this map into its own, and a merge
// keeps the entry already there, so a name used by both would never reach the design here.
std::map<std::string, std::function<BuiltModel()>> PartDesigns() {
  return {
      {"hull_scout", [] { return Hull({1.6f, 2.6f, 0.6f}, false, false); }},
      {"hull_hauler", [] { return Hull({2.2f, 3.6f, 0.9f}, false, false); }},
      {"hull_armoured", [] { return Hull({2.0f, 3.0f, 1.0f}, false, true); }},
      {"hull_crawler", [] { return Hull({1.4f, 2.0f, 0.7f}, true, false); }},
      {"hull_strider", [] { return Hull({1.2f, 1.6f, 0.8f}, true, true); }},
      {"cabin_box", [] { return Cabin({1.0f, 1.0f, 0.7f}, false); }},
      {"cabin_dome", [] { return Cabin({1.0f, 1.0f, 1.0f}, true); }},
      {"cabin_glass", [] { return Cabin({1.2f, 0.8f, 0.6f}, false); }},
      {"tank_small", [] { return Tank(0.3f, 0.8f, 1); }},
      {"tank_twin", [] { return Tank(0.25f, 1.0f, 2); }},
      {"wheel_small", [] { return Wheel(0.35f, 0.3f, false); }},
      {"wheel_big", [] { return Wheel(0.55f, 0.4f, false); }},
      {"wheel_outrigger", [] { return Wheel(0.4f, 0.35f, true); }},
      {"arm_claw", [] { return Arm(1.0f, false, true); }},
      {"arm_long", [] { return Arm(1.4f, true, false); }},
      {"leg_short", [] { return Leg(0.6f, 0.4f); }},
      {"leg_long", [] { return Leg(1.0f, 0.5f); }},
      {"crate_pod", [] { return Crate({0.6f, 0.6f, 0.6f}, kTrim); }},
      {"crate_can", [] { return Crate({0.3f, 0.3f, 0.4f}, kHull); }},
      {"beacon", Beacon},
  };
}

// Applying it twice restores the model.
void MirrorModel(BuiltModel* model) {
  for (auto& set : model->sets)
    for (BuiltMesh& mesh : set) {
      for (V3& p : mesh.positions) p.x = -p.x;
      // Negating x turns each face's winding round; reversing the corners makes it
      // counter-clockwise from outside again, and so keeps the normals Text computes pointing
      // outward.
      for (BuiltFace& face : mesh.faces) std::reverse(face.corners.begin(), face.corners.end());
    }
  // Meshed nodes are passed over in the exchange because their 2 is a group, not a socket. Even
  // codes swap by 6 - code (2 and 4), odd ones by 8 - code (3 and 5).
  for (BuiltNode& node : model->nodes) {
    // The mirror of a socket on one side is a socket on the other.
    if (node.mesh < 0 && node.group_bits >= 2 && node.group_bits <= 5)
      node.group_bits = node.group_bits % 2 == 0 ? 6 - node.group_bits : 8 - node.group_bits;
    node.position.x = -node.position.x;
    node.pivot.x = -node.pivot.x;
    // A reflection in x reverses turns about y and z but leaves a turn about x as it is, so
    // angles.x stays.
    node.angles.y = -node.angles.y;
    node.angles.z = -node.angles.z;
  }
}
