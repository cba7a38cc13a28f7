// Part-type tests: the engine's slot-name tables and the category colours
// started, the catalogue freed after each test, blocks written into the
// scratch folder.
#pragma once
#include "engine/anim_sets.h"
#include "engine/sound_sets.h"
#include "front_fixture.h"
#include "game/category_colours.h"
#include "game/part_type.h"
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
    PartCatalogueFree();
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
  static void WriteImage(const std::string& name) {
    static const uint8_t pixels[4] = {1, 2, 3, 4};
    uint8_t palette[768] = {};
    WriteBytes(name, bmp_encode_indexed({2, 2, pixels, 2, palette, 256}, false));
  }
};
