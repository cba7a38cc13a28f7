// A loaded world file (docs/formats/world.md): the level's geometry, header,
// assets, objects and scripts. The engine keeps at most two: the current level
// world and the persistent world whose assets and scripts outlive the levels.
// Main thread only.
#pragma once
#include <cstdint>

#include "g3d/vec3.h"

struct AiProfile;
struct AnimSet;
struct Beam;
struct ColorMap;
struct Face;
struct GameObject;
struct KeyframeAnimation;
struct Model;
struct PointCloud;
struct PortalLink;
struct ScriptInstance;
struct ScriptProgram;
struct Sector;
struct SoundSample;
struct SoundSet;
struct SpriteDef;
struct TextureSet;

constexpr uint32_t WORLD_PERSISTENT = 1;  // its handles carry WORLD_PERSISTENT_INDEX
constexpr uint32_t WORLD_LINKED = 2;      // world_link has run
// Index bit of a resource loaded into the persistent world.
constexpr int32_t WORLD_PERSISTENT_INDEX = 0x8000;

// 76 bytes of reals in the quoted layout; a value its line does not give stays 0.
struct WorldHeader {
  float gravity;
  float sky_c;
  float sky_b;
  float sky_a;
  float sky_scroll1[2];
  float sky_scroll2[2];
  float mip_distances[4];
  float lod_distances[3];
  float lod_unread;  // fourth value of the detail line: stored, not read
  float texture_distance;
  float shading_distance;
};

// Camera-space vertex position written by the portal renderer.
struct WorldVertexWork {
  float x, y, z;
};

struct WorldTexCoord {
  float u, v;
};

struct World {
  uint32_t flags;
  char name[32];   // the file name of the load, folded to lower case
  char label[32];  // level_label at load time
  int32_t colormap_count;
  ColorMap* colormaps;  // the first is the world's colour map
  int32_t sector_count;
  Sector* sectors;
  int32_t texset_count, texset_capacity;
  TextureSet* texsets;
  float (*texset_extras)[2];  // one pair per texture-set line, in file order
  int32_t model_count, model_capacity;
  Model* models;
  int32_t sprite_count, sprite_capacity;
  SpriteDef* sprites;
  int32_t cloud_count, cloud_capacity;
  PointCloud* clouds;
  int32_t vertex_count;
  Vec3* vertices;
  WorldVertexWork* vertex_work;
  uint32_t* vertex_stamp;
  float* vertex_aux;  // light levels of the renderer
  uint32_t* vertex_light;
  int32_t texcoord_count;
  WorldTexCoord* texcoords;
  int32_t face_count;
  Face* faces;
  int32_t link_count, link_capacity;
  PortalLink* links;
  int32_t object_capacity, object_highest;  // highest index in use, -1 when none
  GameObject* objects;
  int32_t template_count, template_capacity;
  GameObject* templates;
  WorldHeader header;
  GameObject* camera_target;  // followed by camera slot 0
  GameObject* player;
  int32_t sample_count, sample_capacity;
  SoundSample* samples;
  int32_t soundset_count, soundset_capacity;
  SoundSet* soundsets;
  int32_t program_count, program_capacity;
  ScriptProgram* programs;
  int32_t instance_count, instance_capacity;
  ScriptInstance* instances;
  int32_t aiprofile_count, aiprofile_capacity;
  AiProfile* aiprofiles;
  int32_t clip_count, clip_capacity;
  KeyframeAnimation* clips;
  int32_t animset_count, animset_capacity;
  AnimSet* animsets;
  int32_t beam_capacity;
  Beam* beams;
};

// A parser reads its section after the keyword line; non-zero on success. The
// loader passes reload 0; a parser fails at once on any other value unless it
// says otherwise.
using WorldSectionParser = int (*)(World* world, int reload);

struct WorldSection {
  char keyword[32];
  WorldSectionParser parser;
};

constexpr int WORLD_SECTION_SLOTS = 32;

extern WorldSection world_section_table[WORLD_SECTION_SLOTS];
extern int world_section_count;
extern World* world_current;
extern World* world_persistent;
extern World* world_loading;  // the world whose load is in progress; registries fill it
extern bool world_started;
extern bool world_level_loaded;
extern bool world_end_seen;
extern void (*world_progress_callback)(int percent);
extern char level_label[32];  // a host may fill it before a load

// Empties the section table, registers header, geometry, sectors and endworld
// (other modules register theirs when they start); returns 1.
int world_init();
// Frees the level world and the persistent world, clears the three pointers.
void world_shutdown();
// 1, or 0 when the 32 slots are full. A keyword already present gets the new
// parser in its slot. Keywords keep 31 characters.
int world_register_section(const char* keyword, WorldSectionParser parser);
// Slot of an exact, case-sensitive match, or -1.
int world_find_section(const char* keyword);

// A zeroed record, or null.
World* world_alloc();
// Parses and links. On failure (reported once with the file name) the world has
// been freed and the caller drops it. A null name links an empty world.
int world_load(World* world, const char* file_name);
int world_parse_file(World* world, const char* file_name, int reload);
// Runs the keyword's parser (timed on the console); a keyword not registered
// gives 1 and the line is skipped.
int world_dispatch_section(World* world, const char* keyword, int reload);
int world_link(World* world);
int world_validate(World* world);
// Frees every array through its module and the record; every engine pointer
// that names the world (current, persistent, loading) is cleared, the loading
// world falling back to the persistent one.
void world_free(World* world);
// With a level loaded: frees world_current and clears it and the flag.
void world_unload_level();
// Zeroes the renderer's vertex stamps and lighting stamps and every face and
// sector frame stamp.
void world_reset_runtime(World* world);
// Player slot 0 selected, the rest released; returns 1.
int world_select_first_player(World* world);

void world_set_progress_callback(void (*callback)(int percent));
void world_report_progress(int percent);

// Entries of the memory report, in their fixed order.
enum WorldMemoryEntry {
  kWorldMemTexsets = 0,
  kWorldMemVertices = 1,
  kWorldMemTexcoords = 2,
  kWorldMemFaces = 3,
  kWorldMemLinks = 4,
  kWorldMemSectors = 5,
  kWorldMemSamples = 6,
  kWorldMemInstances = 7,
  kWorldMemPrograms = 8,
  kWorldMemModels = 10,
  kWorldMemClips = 11,
  kWorldMemAnimsets = 12,
  kWorldMemSprites = 13,
  kWorldMemTemplates = 14,
  kWorldMemObjects = 15,
  kWorldMemEntries = 17,
};

struct WorldMemoryStats {
  int32_t entry[kWorldMemEntries];
};

// Bytes and counts per entry, in the quoted record sizes (entries 9 and 16 stay 0).
void world_memory_stats(const World* world, WorldMemoryStats* bytes, WorldMemoryStats* counts);
