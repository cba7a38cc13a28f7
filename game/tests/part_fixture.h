// Part-type tests: the engine's slot-name tables and the category colours
// started, the catalogue freed after each test, blocks written into the
// scratch folder.
#pragma once
#include <algorithm>

#include "engine/anim_sets.h"
#include "engine/sound_sets.h"
#include "front_fixture.h"
#include "fixture_models.h"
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
  using FixtureNode = ::FixtureNode;
  static std::string ModelText(const std::vector<FixtureNode>& nodes, bool cube = false) {
    return ::FixtureModelText(nodes, cube);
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
