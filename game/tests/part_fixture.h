// Part-type tests: the engine's slot-name tables and the category colours
// started, the catalogue freed after each test, blocks written into the
// scratch folder.
#pragma once
#include <algorithm>

#include "engine/anim_sets.h"
#include "engine/sound_sets.h"
#include "front_fixture.h"
#include "game/category_colours.h"
#include "game/part.h"
#include "game/part_type.h"
#include "game/texture_cache.h"
#include "g3d/model.h"
#include "platform/bmp.h"

class PartTest : public FrontTest {
 protected:
  void SetUp() override {
    FrontTest::SetUp();
    ASSERT_EQ(aset_init(), 1);
    ASSERT_EQ(sfx_sets_init(), 1);
    InitCategoryColours();
  }
  void TearDown() override {
    list.Clear();
    PartCatalogueFree();
    TextureCacheDestroy();
    sfx_sets_shutdown();
    aset_shutdown();
    FrontTest::TearDown();
  }
  // The catalogue of one file's text.
  static void LoadText(const std::string& text, const std::string& name = "test.prt") {
    WriteFile(name, text);
    PartCatalogueReadFile(name.c_str());
    PartCatalogueHash();
  }
  // The demo catalogue through the texture cache, its files in name order.
  static void LoadDemo() {
    ASSERT_TRUE(TextureCacheCreate());
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(WS_DATA_DIR) + "/parts"))
      if (entry.path().extension() == ".prt") files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    for (const std::string& f : files) PartCatalogueReadFile(f.c_str());
    PartCatalogueHash();
  }
  Part* Make(const char* type_name) {
    PartType* type = FindPartType(type_name);
    EXPECT_NE(type, nullptr) << type_name;
    Part* part = type ? type->CreatePart() : nullptr;
    EXPECT_NE(part, nullptr) << type_name;
    if (part) list.Append(part);
    return part;
  }
  // The first socket of the part whose category is c, or null.
  static PartJoint* SocketFor(Part* part, int32_t c) {
    for (int32_t s = 0; s < part->socketCount; ++s)
      if (part->sockets[s].category == c) return &part->sockets[s];
    return nullptr;
  }
  // A model text of one triangle mesh and the nodes given, for fixture types.
  struct FixtureNode {
    int parent;
    bool meshed;
    uint32_t code;
    float x, y, z;
  };
  // A model text of one mesh (a triangle, or a unit cube about its node) and
  // the nodes given, for fixture types.
  static std::string ModelText(const std::vector<FixtureNode>& nodes, bool cube = false) {
    std::string t = "model\nversion 1\nmaterials\n0\nbounds\n2\n0 0 0\n1\nset 0\n1\nmesh\nm\n1\n3\n0\n0\n";
    if (cube) {
      t += "8\n";
      for (int v = 0; v < 8; ++v)
        t += std::to_string(v) + " " + (v & 1 ? "0.5" : "-0.5") + " " + (v & 2 ? "0.5" : "-0.5") + " " +
             (v & 4 ? "0.5" : "-0.5") + " 0\n";
      t += "0\nnormals\n";
      for (int v = 0; v < 8; ++v) t += std::to_string(v) + " 0 0 1\n";
      const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
      t += "6\n";
      for (int f = 0; f < 6; ++f) {
        t += std::to_string(f) + " -1 0 3 0 0 0 4";
        for (int c : faces[f]) t += " " + std::to_string(c) + "/0";
        t += "\n";
      }
      t += "facenormals\n";
      for (int f = 0; f < 6; ++f) t += std::to_string(f) + " 0 0 1\n";
    } else {
      t += "3\n0 0 0 0 0\n1 1 0 0 0\n2 0 0 1 0\n0\nnormals\n0 0 -1 0\n1 0 -1 0\n2 0 -1 0\n1\n"
           "0 -1 0 3 0 0 0 3 0/0 1/0 2/0\nfacenormals\n0 0 -1 0\n";
    }
    t += "nodes\n" + std::to_string(nodes.size()) + "\n";
    for (size_t i = 0; i < nodes.size(); ++i) {
      int first = -1, next = -1, children = 0;
      for (size_t j = 0; j < nodes.size(); ++j)
        if (nodes[j].parent == int(i)) {
          if (first < 0) first = int(j);
          ++children;
        }
      for (size_t j = i + 1; j < nodes.size() && nodes[i].parent >= 0; ++j)
        if (nodes[j].parent == nodes[i].parent) {
          next = int(j);
          break;
        }
      char line[256];
      std::snprintf(line, sizeof(line), "%zu 0 %u %d %d %d %d %d %g %g %g 0 0 0 0 0 0 n%zu\n", i, nodes[i].code,
                    nodes[i].meshed ? 0 : -1, nodes[i].parent, first, next, children, nodes[i].x, nodes[i].y,
                    nodes[i].z, i);
      t += line;
    }
    return t;
  }
  // A clip of `tracks` tracks, each a bob of its node over `length`.
  static std::string ClipText(uint32_t length, uint32_t tracks, uint32_t events = 0) {
    std::string t = "clip\n0\n1\n" + std::to_string(length) + "\n1\n" + std::to_string(tracks) + "\nevents\n" +
                    std::to_string(events) + "\n";
    for (uint32_t e = 0; e < events; ++e) t += std::to_string(e + 1) + " " + std::to_string(e + 1) + "\n";
    t += "tracks\n" + std::to_string(tracks) + "\n";
    for (uint32_t i = 0; i < tracks; ++i)
      t += std::to_string(i) + "\nt" + std::to_string(i) + "\n2\n0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0\n1 " +
           std::to_string(length / 2) + " 0 0 0 0.5 0 0 10\n0 0 0 0 0 0\n";
    return t;
  }

  PartList list;

  static void WriteImage(const std::string& name) {
    static const uint8_t pixels[4] = {1, 2, 3, 4};
    uint8_t palette[768] = {};
    WriteBytes(name, bmp_encode_indexed({2, 2, pixels, 2, palette, 256}, false));
  }
};
