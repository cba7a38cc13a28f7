// What a world description (docs/formats/world-description.md) says, as parsed:
// names still unresolved, `grid` statements already expanded into sectors and
// portals. Positions are world units with Z up.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace worldc {

struct Point2 {
  double x = 0, y = 0;
};

// The lists a world file carries besides geometry, in the order worldc writes
// them; each has a description keyword for one item and a spare count.
enum ListKind {
  kListTexsets,
  kListModels,
  kListSprites,
  kListAiprofiles,
  kListSamples,
  kListSoundsets,
  kListClips,
  kListAnimsets,
  kListPrograms,
  kListTemplates,
  kListInstances,
  kListObjects,
  kListCount
};

// Section keyword of each list in the compiled file.
const char* ListSectionWord(ListKind kind);
// The description keyword of one item ("model", "sample", ...).
const char* ListItemWord(ListKind kind);

// The draw mode whose faces carry texture coordinates.
constexpr int kDrawTextured = 4;

struct Material {
  std::string name;
  std::string texset;
  std::string where;  // "file:line" of its statement, for messages
  double texels_per_unit = 32;
  int frame = -1;          // -1: the set's current frame
  int draw = 4;            // 0 none .. 4 textured
  int shading = 3;         // 0 unlit .. 3 Gouraud
  int texture_mode = 1;    // 0 affine, 1 perspective
  uint32_t face_flags = 0;
  uint32_t mesh_flags = 0;  // 0x1 double-sided, 0x2 translucent
  bool keyed = false;       // its frame shows a colour-keyed image
  double base_level = 0;
};

struct SectorDesc {
  std::string name;
  std::string where;
  std::vector<Point2> corners;  // convex, counter-clockwise seen from above
  double floor = 0, ceiling = 0;
  bool heights_given = false;
  double face_light = 0.5, object_light = 0;
  std::string colormap;  // empty: the world's own (the first)
  bool has_tint = false;
  double tint[3] = {0, 0, 0};
  uint32_t flags = 0;
  std::string ambient_sample;  // empty: none
  double ambient_volume = 0;
  enum class Box { kAuto, kNone, kGiven } box = Box::kAuto;
  double box_given[6] = {0, 0, 0, 0, 0, 0};
  std::string floor_material, ceiling_material, wall_material;
  std::vector<std::string> wall_materials;  // per wall; empty entries take wall_material
  std::string floor_tag, ceiling_tag;
  std::vector<std::string> wall_tags;  // per wall
};

struct PortalDesc {
  std::string where;
  std::string sector[2];
  int wall[2] = {0, 0};
  bool has_along = false;  // opening along side 0's wall, from its start corner
  double along[2] = {0, 0};
  bool has_span = false;  // opening's bottom and top heights
  double span[2] = {0, 0};
  uint32_t link_flags = 0x3;
  double attenuation[2] = {0, 0};
  std::string material[2];  // empty: no material (an open doorway)
  std::string tag[2];
};

struct LightDesc {
  std::string where;
  double position[3] = {0, 0, 0};
  double intensity = 0, radius = 0;
  std::string sector;  // empty: the sector holding it
};

// One item line of a list: its name and the words that follow it, passed through.
struct ListItem {
  std::string where;
  std::string name;
  std::vector<std::string> words;
};

struct TemplateDesc {
  std::string where;
  std::string name, parent;
  std::vector<std::string> words;
};

struct ObjectDesc {
  std::string where;
  std::string template_name, name;
  double position[3] = {0, 0, 0};
  double angles[3] = {0, 0, 0};
  std::string sector;  // empty: the sector holding the position
  std::vector<std::string> words;
};

struct HeaderDesc {
  double gravity = 0;
  double sky[3] = {0, 0, 0};  // sky a, b, c
  double sky_scroll[4] = {0, 0, 0, 0};
  double mip_distances[4] = {0, 0, 0, 0};
  double detail_distances[4] = {0, 0, 0, 0};
  double texture_distance = 0, shading_distance = 0;
};

struct WorldDescription {
  std::string file;  // the description's name, for messages
  std::vector<std::string> colormaps;
  HeaderDesc header;
  std::vector<Material> materials;
  std::vector<SectorDesc> sectors;
  std::vector<PortalDesc> portals;
  std::vector<LightDesc> lights;
  // Asset lists and script instances (name: the program, words: its texts);
  // templates and objects have their own records.
  std::vector<ListItem> lists[kListCount];
  int spare[kListCount] = {};
  std::vector<TemplateDesc> templates;
  std::vector<ObjectDesc> objects;
};

}  // namespace worldc
