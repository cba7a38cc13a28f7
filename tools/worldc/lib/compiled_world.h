// A world as the world file holds it (docs/formats/world.md): indices resolved,
// faces in sector runs, ready to be written line by line.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "vec3d.h"
#include "world_description.h"

namespace worldc {

struct CompiledLink {
  uint32_t flags = 0;
  int partner = -1;
  double attenuation = 0;
};

struct CompiledFace {
  int texset = -1;  // line of the texsets section, or -1
  uint32_t face_flags = 0, mesh_flags = 0;
  int draw = 0, shading = 0, texture_mode = 0;
  int link = -1;
  double base_level = 0;
  int frame = -1;  // the texture set's frame shown, -1 its current one
  std::vector<int> vertices;
  std::vector<int> texcoords;  // per corner, -1 when the face keeps none
  std::vector<double> levels;  // per corner, baked light 0..1
  Vec3d normal;                // unit, into the sector
  int sector = -1;
};

struct CompiledSector {
  uint32_t flags = 0;
  double object_light = 0, face_light = 0;
  int colormap = 0;
  bool has_tint = false;
  double tint[3] = {0, 0, 0};
  bool has_box = false;
  double box[6] = {0, 0, 0, 0, 0, 0};
  std::string ambient_sample;
  double ambient_volume = 0;
  Vec3d centre;
  double radius = 0;
  std::vector<int> vertex_list;
  int first_face = 0, face_count = 0;
};

struct CompiledItem {
  std::string name;
  std::vector<std::string> words;
};

struct CompiledObject {
  std::string template_name, name;
  double position[3] = {0, 0, 0};
  double angles[3] = {0, 0, 0};
  int sector = 0;
  std::vector<std::string> words;
};

struct CompiledWorld {
  HeaderDesc header;
  std::vector<std::string> colormaps;
  std::vector<Vec3d> vertices;
  std::vector<float> texcoords;  // u, v per entry, in texels
  std::vector<CompiledLink> links;
  std::vector<CompiledFace> faces;
  std::vector<CompiledSector> sectors;
  // Lists in ListKind order (texsets carry their two extra reals as words);
  // count[kind] is the section's count: the items plus the spare slots.
  std::vector<CompiledItem> lists[kListCount];
  int count[kListCount] = {};
  std::vector<TemplateDesc> templates;
  std::vector<CompiledObject> objects;
};

}  // namespace worldc
