// modelgen: writes a model text file (docs/formats/model.md) of one of its
// built-in designs, each made of procedural primitives.
//
//   modelgen DESIGN --out FILE.mdl
//
// Designs: default (a box of the stand-in texture set, for a model that does
// not load), crate (a box), ramp (a wedge), drum (a 24-sided cylinder whose caps
// are 24-corner faces), ball (a sphere, three detail levels), rover (a jointed
// machine: body, cabin with double-sided windows of no material, turret and gun,
// wireframe antenna with a point beacon, four wheels of which the right pair
// are mirrored nodes; three detail levels), crawler (a six-legged creature
// with mirrored right legs; two detail levels), skitter (a small four-legged
// creature built the same way), drone (a hovering ball with an eye and three
// fins; two detail levels) and door (a thin leaf standing on its origin).
// Between them they use every
// draw and shading mode, both texture modes, faces of no material (-1: drawn as
// nothing by the library)
// and texture sets with and without texture coordinates.
//
// The part designs of the demo catalogue (part_designs.h) are designs too;
// `--mirror` writes any design's mirror image in x. A mirrored node is
// moved and turned mirror-wise in x; its mesh is drawn as it is, so mirrored
// wheels share the left ones' (symmetric) mesh and mirrored legs have their own.
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "model_builder.h"
#include "part_designs.h"
#include "primitives.h"
#include "tools/arguments.h"

namespace {

// Materials, by the demo texture sets' names.
enum Material { kPlates, kHazard, kPaints, kGrille, kFloor, kMaterialCount };
const char* kMaterialNames[kMaterialCount] = {"plates.tex", "hazard.tex", "paints.tex", "grille.tex", "floorgrid.tex"};

FaceStyle Style(int material, int draw, int shading, int texture, uint32_t flags = 0) {
  FaceStyle s;
  s.material = material;
  s.draw = draw;
  s.shading = shading;
  s.texture = texture;
  s.flags = flags;
  return s;
}

BuiltNode Node(const std::string& name, int parent, int mesh, V3 position, uint32_t group = 1, uint32_t flags = 0) {
  BuiltNode n;
  n.name = name;
  n.parent = parent;
  n.mesh = mesh;
  n.position = position;
  n.group_bits = group;
  n.flags = flags;
  return n;
}

void UseAllMaterials(BuiltModel* m) {
  for (const char* name : kMaterialNames) m->materials.push_back(name);
}

BuiltModel Default() {
  BuiltModel m;
  m.materials = {"default.tex"};
  BuiltMesh mesh{"default"};
  AddBox(&mesh, {0, 0, 0.5f}, {1, 1, 1}, Style(0, 4, 2, 0));
  m.sets = {{mesh}};
  m.nodes = {Node("default", -1, 0, {})};
  return m;
}

BuiltModel Crate() {
  BuiltModel m;
  UseAllMaterials(&m);
  BuiltMesh mesh{"crate"};
  AddBox(&mesh, {0, 0, 0.5f}, {1, 1, 1}, Style(kPlates, 4, 3, 1));
  m.sets = {{mesh}};
  m.nodes = {Node("crate", -1, 0, {})};
  return m;
}

// A door leaf standing on its origin: 1.2 wide, 0.1 thick, 2 high.
BuiltModel Door() {
  BuiltModel m;
  UseAllMaterials(&m);
  BuiltMesh mesh{"door"};
  AddBox(&mesh, {0, 0, 1.0f}, {1.2f, 0.1f, 2.0f}, Style(kPlates, 4, 3, 1));
  m.sets = {{mesh}};
  m.nodes = {Node("door", -1, 0, {})};
  return m;
}

BuiltModel Ramp() {
  BuiltModel m;
  UseAllMaterials(&m);
  BuiltMesh mesh{"ramp"};
  AddWedge(&mesh, {0, 0, 0.4f}, {2, 3, 0.8f}, Style(kHazard, 4, 2, 0));
  m.sets = {{mesh}};
  m.nodes = {Node("ramp", -1, 0, {})};
  return m;
}

BuiltModel Drum() {
  BuiltModel m;
  UseAllMaterials(&m);
  BuiltMesh mesh{"drum"};
  AddCylinder(&mesh, {0, 0, 0.6f}, 0.5f, 1.2f, 2, 24, Style(kHazard, 4, 3, 1), Style(kPaints, 3, 2, 0));
  m.sets = {{mesh}};
  m.nodes = {Node("drum", -1, 0, {})};
  return m;
}

BuiltModel Ball() {
  BuiltModel m;
  UseAllMaterials(&m);
  const int detail[3][2] = {{8, 16}, {6, 10}, {4, 6}};
  for (auto [rings, segments] : detail) {
    BuiltMesh mesh{"ball"};
    AddSphere(&mesh, {0, 0, 0.5f}, 0.5f, rings, segments, Style(kGrille, 4, 3, 1));
    m.sets.push_back({mesh});
  }
  m.nodes = {Node("ball", -1, 0, {})};
  return m;
}

// Meshes in set order: body, cabin, turret, gun, antenna, beacon, wheel.
std::vector<BuiltMesh> RoverMeshes(int lod) {
  int wheel_sides = lod == 0 ? 16 : lod == 1 ? 10 : 6;
  int turret_sides = lod == 0 ? 12 : lod == 1 ? 8 : 5;
  BuiltMesh body{"body"}, cabin{"cabin"}, turret{"turret"}, gun{"gun"}, antenna{"antenna"}, beacon{"beacon"},
      wheel{"wheel"};
  AddBox(&body, {0, 0, 0}, {1.8f, 3.2f, 0.6f}, Style(kPlates, 4, 3, 1));
  AddWedge(&cabin, {0, 0.6f, 0.35f}, {1.4f, 1.0f, 0.7f}, Style(-1, 3, 2, 0, 3));  // no material: open windows
  AddBox(&cabin, {0, -0.3f, 0.35f}, {1.4f, 0.8f, 0.7f}, Style(kPlates, 4, 2, 0));
  AddCylinder(&turret, {0, 0, 0.15f}, 0.45f, 0.3f, 2, turret_sides, Style(kPlates, 4, 1, 0), Style(kPaints, 3, 1, 0));
  AddBox(&gun, {0, 0.7f, 0}, {0.15f, 1.4f, 0.15f}, Style(kPaints, 3, 0, 0));
  AddBox(&antenna, {0, 0, 0.6f}, {0.04f, 0.04f, 1.2f}, Style(kPaints, 2, 0, 0));
  AddBox(&beacon, {0, 0, 0}, {0.1f, 0.1f, 0.1f}, Style(kPaints, 1, 0, 0));
  AddCylinder(&wheel, {0, 0, 0}, 0.45f, 0.35f, 0, wheel_sides, Style(kFloor, 4, 2, 0), Style(kPaints, 3, 3, 0));
  for (BuiltMesh* mesh : {&cabin, &gun}) mesh->max_texture = 0;
  return {body, cabin, turret, gun, antenna, beacon, wheel};
}

BuiltModel Rover() {
  BuiltModel m;
  UseAllMaterials(&m);
  for (int lod = 0; lod < 3; ++lod) m.sets.push_back(RoverMeshes(lod));
  // Group bits: 1 hull, 2 wheels, 4 weapon.
  m.nodes = {Node("rover", -1, -1, {}),
             Node("body", 0, 0, {0, 0, 0.75f}),
             Node("cabin", 1, 1, {0, 0.3f, 0.3f}),
             Node("turret", 1, 2, {0, -0.8f, 0.3f}, 4),
             Node("gun", 3, 3, {0, 0, 0.15f}, 4),
             Node("antenna", 1, 4, {-0.7f, -1.4f, 0.3f}),
             Node("beacon", 5, 5, {0, 0, 1.25f}),
             Node("wheel_fl", 0, 6, {-1.1f, 1.1f, 0.45f}, 2),
             Node("wheel_rl", 0, 6, {-1.1f, -1.1f, 0.45f}, 2),
             Node("wheel_fr", 0, 6, {-1.1f, 1.1f, 0.45f}, 2, 2),
             Node("wheel_rr", 0, 6, {-1.1f, -1.1f, 0.45f}, 2, 2)};
  return m;
}

// A legged creature: a body and a head on pairs of legs, each an upper and a
// lower segment. The right legs are mirrored nodes placed as the left ones:
// mirroring moves and turns a node mirror-wise (so a clip's swings mirror too)
// but keeps its mesh as it is, hence the right legs' own meshes. The foot is
// mirrored as well, its parent having placed it unmirrored.
struct LeggedShape {
  std::string name;
  float body_radius;
  int body_rings[2], body_segments[2];
  FaceStyle body_style;
  V3 head_centre;
  float head_radius;
  int head_rings[2], head_segments[2];
  float upper_length, upper_width;  // reaching out along x from the hip
  V3 lower_centre, lower_size;      // for the left side; x mirrored for the right
  V3 body_at, head_at;
  std::vector<float> legs_along;    // each pair's place along y
  float hip_x, knee_x;
};

// Meshes: body, head, then upper and lower leg for the left side (reaching
// toward -x) and for the right (toward +x).
std::vector<BuiltMesh> LeggedMeshes(const LeggedShape& c, int lod) {
  BuiltMesh body{"body"}, head{"head"};
  AddSphere(&body, {0, 0, 0}, c.body_radius, c.body_rings[lod], c.body_segments[lod], c.body_style);
  AddSphere(&head, c.head_centre, c.head_radius, c.head_rings[lod], c.head_segments[lod], Style(kHazard, 4, 3, 0));
  std::vector<BuiltMesh> meshes = {body, head};
  for (float side : {-1.0f, 1.0f}) {
    BuiltMesh upper{side < 0 ? "upper_l" : "upper_r"}, lower{side < 0 ? "lower_l" : "lower_r"};
    AddBox(&upper, {c.upper_length * 0.5f * side, 0, 0}, {c.upper_length, c.upper_width, c.upper_width},
           Style(kPlates, 4, 2, 0));
    AddBox(&lower, {c.lower_centre.x * side, c.lower_centre.y, c.lower_centre.z}, c.lower_size, Style(kPlates, 4, 2, 0));
    meshes.push_back(upper);
    meshes.push_back(lower);
  }
  return meshes;
}

BuiltModel Legged(const LeggedShape& c) {
  BuiltModel m;
  UseAllMaterials(&m);
  m.sets = {LeggedMeshes(c, 0), LeggedMeshes(c, 1)};
  m.nodes = {Node(c.name, -1, -1, {}), Node("body", 0, 0, c.body_at), Node("head", 1, 1, c.head_at, 4)};
  for (int side = 0; side < 2; ++side)
    for (size_t i = 0; i < c.legs_along.size(); ++i) {
      std::string name = std::string(side ? "leg_r" : "leg_l") + char('1' + i);
      uint32_t mirrored = side ? 2u : 0u;
      int upper = int(m.nodes.size());
      m.nodes.push_back(Node(name, 1, side ? 4 : 2, {c.hip_x, c.legs_along[i], 0}, 2, mirrored));
      m.nodes.push_back(Node(name + "_foot", upper, side ? 5 : 3, {c.knee_x, 0, 0}, 2, mirrored));
    }
  return m;
}

// The crawler: six legs under a large body.
BuiltModel Crawler() {
  return Legged({"crawler", 0.6f, {6, 4}, {12, 8}, Style(kPlates, 4, 3, 1), {0, 0.25f, 0}, 0.3f, {5, 3}, {10, 6},
                 0.7f, 0.12f, {0.05f, 0, -0.35f}, {0.1f, 0.1f, 0.7f}, {0, 0, 0.8f}, {0, 0.65f, 0.1f},
                 {0.4f, 0.0f, -0.4f}, -0.45f, -0.7f});
}

// The skitter: small and quick, on four legs.
BuiltModel Skitter() {
  return Legged({"skitter", 0.2f, {5, 3}, {10, 6}, Style(kPlates, 4, 3, 1), {0, 0.08f, 0}, 0.1f, {4, 3}, {8, 5},
                 0.24f, 0.05f, {0.02f, 0, -0.13f}, {0.04f, 0.04f, 0.26f}, {0, 0, 0.3f}, {0, 0.2f, 0.05f},
                 {0.1f, -0.1f}, -0.15f, -0.24f});
}

// The drone: a hovering ball with an eye in front and three fins, left,
// right and on top, that its clips swing.
std::vector<BuiltMesh> DroneMeshes(int lod) {
  BuiltMesh body{"body"}, eye{"eye"}, fin_l{"fin_l"}, fin_r{"fin_r"}, fin_top{"fin_top"};
  AddSphere(&body, {0, 0, 0}, 0.3f, lod ? 4 : 6, lod ? 8 : 12, Style(kPlates, 4, 3, 1));
  AddBox(&eye, {0, 0.04f, 0}, {0.12f, 0.08f, 0.08f}, Style(kHazard, 4, 1, 0));
  AddBox(&fin_l, {-0.15f, 0, 0}, {0.3f, 0.03f, 0.18f}, Style(kPlates, 4, 2, 0));
  AddBox(&fin_r, {0.15f, 0, 0}, {0.3f, 0.03f, 0.18f}, Style(kPlates, 4, 2, 0));
  AddBox(&fin_top, {0, -0.05f, 0.1f}, {0.03f, 0.25f, 0.2f}, Style(kPlates, 4, 2, 0));
  return {body, eye, fin_l, fin_r, fin_top};
}

BuiltModel Drone() {
  BuiltModel m;
  UseAllMaterials(&m);
  m.sets = {DroneMeshes(0), DroneMeshes(1)};
  m.nodes = {Node("drone", -1, -1, {}),          Node("body", 0, 0, {}),
             Node("eye", 1, 1, {0, 0.27f, 0.05f}, 4), Node("fin_l", 1, 2, {-0.27f, 0, 0}, 2),
             Node("fin_r", 1, 3, {0.27f, 0, 0}, 2),   Node("fin_top", 1, 4, {0, 0, 0.27f}, 2)};
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::function<BuiltModel()>> designs = {
      {"default", Default}, {"crate", Crate}, {"ramp", Ramp},      {"drum", Drum},
      {"ball", Ball},       {"rover", Rover}, {"crawler", Crawler}, {"door", Door},
      {"skitter", Skitter}, {"drone", Drone}};
  designs.merge(PartDesigns());
  SplitCommandLine args;
  bool parsed = tools::SplitArguments("modelgen", argc, argv, {{"--out", 1}, {"--mirror", 0}}, &args);
  std::string path;
  bool mirror = false;
  for (const auto& option : args.options) {
    if (option.name == "--out") path = option.values[0];
    if (option.name == "--mirror") mirror = true;
  }
  if (!parsed || args.files.size() != 1 || path.empty() || !designs.count(args.files[0])) {
    std::fprintf(stderr, "usage: modelgen DESIGN [--mirror] --out FILE.mdl\ndesigns:");
    for (const auto& entry : designs) std::fprintf(stderr, " %s", entry.first.c_str());
    std::fprintf(stderr, "\n");
    return 2;
  }
  BuiltModel model = designs.at(args.files[0])();
  if (mirror) MirrorModel(&model);
  std::ofstream out(path);
  out << model.Text();
  out.close();
  if (!out) {
    std::fprintf(stderr, "modelgen: %s: cannot write\n", path.c_str());
    return 1;
  }
  return 0;
}
