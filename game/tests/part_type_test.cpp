/*
 * Checks how the text blocks of part files become PartType records in the catalogue, and how a
 * type then loads and colours its model. Most tests load a block, look at the type it made and
 * free the catalogue again, so that the next block starts from nothing. The order of lines within
 * a block matters, since a category or kind line changes other fields as it is read. Later tests
 * load two files into one catalogue, or none at all, to check lookup by name and the reports.
 */
#include <cmath>
#include <functional>

#include "part_fixture.h"
#include "gui/surface.h"
#include "platform/name_hash.h"
#include "g3d/model.h"
#include "g3d/texture_set.h"

namespace {

// One row of the table: a label shown on failure, the text to load, and the check for the type it
// makes. A block must give exactly one part, as the runner asserts a count of 1.
struct BlockCase {
  const char* what;
  const char* block;
  std::function<void(const PartType&)> check;
};

const BlockCase kBlocks[] = {
    {"defaults", "part Plain\nend\n",
     [](const PartType& t) {
       EXPECT_EQ(t.category, 11);
       // Both kind bits are set by default. A hull without a kind narrows this to 1, and the line
       // "kind two" to 2.
       EXPECT_EQ(t.kindMask, 3);
       EXPECT_EQ(t.unlocked, 1);
       EXPECT_EQ(t.lockedAtStart, 0);
       EXPECT_FLOAT_EQ(t.weight, 100.0f);
       EXPECT_EQ(t.factor, 1);
       EXPECT_EQ(t.flags, 0x10u);
       // The title and the file names are built from the part's name when the block gives none.
       EXPECT_STREQ(t.displayName.text, "Plain");
       EXPECT_STREQ(t.modelFile.text, "Plain.mdl");
       EXPECT_STREQ(t.previewFile.text, "Plain.flc");
       EXPECT_EQ(t.mirroredModelFile.length, 0);
       EXPECT_NE(t.icon, nullptr);        // Plain_icn.bmp
       EXPECT_EQ(t.smallImage, nullptr);  // no Plain.bmp
     }},
    {"kind two before the root", "part A\nkind two\ncategory hull\nend",
     [](const PartType& t) {
       EXPECT_EQ(t.kindMask, 2);
       // This is the default 0x10 plus 0x20000000 from the hull. The bits 0xB that a hull of kind
       // 1 also gets are absent, because the kind was already two when the category was read.
       EXPECT_EQ(t.flags, 0x20000010u);
       EXPECT_FLOAT_EQ(t.motionCoefficient, 0.3f);
       EXPECT_FLOAT_EQ(t.drag, 3.0f);
     }},
    {"root without a kind", "part A\ncategory hull\nend",
     [](const PartType& t) {
       EXPECT_EQ(t.kindMask, 1);
       EXPECT_EQ(t.flags, 0x2000001Bu);
     }},
    {"kind after the root", "part A\ncategory hull\nkind two\ndrag 5\nend",
     [](const PartType& t) {
       EXPECT_EQ(t.kindMask, 2);
       // The category line ran first, with kind 1, and set the bits 0xB. The later kind line
       // changes the mask but does not take them back.
       EXPECT_EQ(t.flags, 0x2000001Bu);
       EXPECT_FLOAT_EQ(t.drag, 5.0f);
     }},
    {"power factor before the weight", "part A\npower 50\nweight 200\nend",
     [](const PartType& t) { EXPECT_FLOAT_EQ(t.power, 200.0f * 50.0f * 0.01f); }},
    {"power factor after the weight", "part A\nweight 200\npower 50\nend",
     [](const PartType& t) { EXPECT_FLOAT_EQ(t.power, 200.0f * 50.0f * 0.01f); }},
    {"weight without a power factor", "part A\nweight 200\nend", [](const PartType& t) { EXPECT_EQ(t.power, 0.0f); }},
    {"the capacity word as keyword and as category", "part A\ncapacity 70007\ncategory capacity\nend",
     [](const PartType& t) {
       // The field has 16 bits, so 70007 wraps to 70007 - 65536 = 4471.
       EXPECT_EQ(t.capacity, uint16_t(70007));
       EXPECT_EQ(t.category, 9);
     }},
    {"numbers and a number missing", "part A\nconsumption 25\nfactor 259\ngrade 3\nmotion 1.5\nweight\nend",
     [](const PartType& t) {
       // Consumption is written in hundredths, so 25 becomes 0.25. The factor wraps as a byte
       // does: 259 - 256 = 3.
       EXPECT_FLOAT_EQ(t.consumption, 0.25f);
       EXPECT_EQ(t.factor, 3);
       EXPECT_EQ(t.grade, 3);
       EXPECT_FLOAT_EQ(t.motionCoefficient, 1.5f);
       // A keyword without its number reads as 0 and does not keep the default of 100.
       EXPECT_EQ(t.weight, 0.0f);
     }},
    {"a one-letter voice token", "part A\nvoice M\nend",
     [](const PartType& t) { EXPECT_EQ(t.voice[0], 0); }},
    {"a voice token", "part A\nvoice FEx\nend",
     [](const PartType& t) {
       EXPECT_EQ(t.voice[0], 'F');
       EXPECT_EQ(t.voice[1], 'E');
     }},
    {"a repeated slot, an unknown one, slot 5", "part A\nanimations\nwalk a.kfa\nwobble x.kfa\nwalk b.kfa\nside_left s.kfa\nend_animations\nend",
     [](const PartType& t) {
       // The later line for a slot wins, and the unknown slot name does not end the section.
       EXPECT_STREQ(t.animationFiles[2].text, "b.kfa");
       EXPECT_STREQ(t.animationFiles[5].text, "s.kfa");
       // The default 0x10 plus bit 0x2, which this animations section adds.
       EXPECT_EQ(t.flags, 0x12u);
     }},
    {"sounds", "part A\nsounds\nstep_1 m.wav\nstep_3 n.wav\nnothing z.wav\nend_sounds\nend",
     [](const PartType& t) {
       EXPECT_STREQ(t.soundFiles[6].text, "m.wav");
       EXPECT_STREQ(t.soundFiles[8].text, "n.wav");
     }},
    {"a reward", "part A\nreward\nend",
     [](const PartType& t) {
       EXPECT_EQ(t.lockedAtStart, 1);
       EXPECT_EQ(t.unlocked, 0);
     }},
    {"names and files", "part A b  c\ntitle The  A \ndescription Says  it.\nmodel a.mdl a_mirror.mdl\npreview p q.flc\naliases x y\nend",
     [](const PartType& t) {
       // Runs of blanks inside a name are kept, while the blank at the end of the title is
       // dropped. The model line splits at a blank into two files, but the preview takes the whole
       // rest of its line.
       EXPECT_STREQ(t.name.text, "A b  c");
       EXPECT_STREQ(t.displayName.text, "The  A");
       EXPECT_STREQ(t.description.text, "Says  it.");
       EXPECT_STREQ(t.modelFile.text, "a.mdl");
       EXPECT_STREQ(t.mirroredModelFile.text, "a_mirror.mdl");
       EXPECT_STREQ(t.previewFile.text, "p q.flc");
       EXPECT_EQ(t.furtherNames.Count(), 2);
     }},
    {"a supply has no default images", "part A\ncategory supply\nend",
     [](const PartType& t) {
       EXPECT_EQ(t.category, 10);
       // Without the supply category this would be A.flc, as in the defaults row.
       EXPECT_EQ(t.previewFile.length, 0);
     }},
    {"an unclosed block", "part A\nweight 5\n", [](const PartType& t) { EXPECT_FLOAT_EQ(t.weight, 5.0f); }},
};

TEST_F(PartTest, BlocksReadTheirKeywordsInOrder) {
  // Just the icon is written, so the defaults row finds an icon but no small image.
  WriteImage("Plain_icn.bmp");
  for (const BlockCase& c : kBlocks) {
    SCOPED_TRACE(c.what);
    LoadText(c.block);
    ASSERT_EQ(gPartCatalogue.count, 1);
    c.check(*gPartCatalogue.types[0]);
    // Many rows name their part A. Without this the next block would count as a duplicate and the
    // check would see the old type.
    PartCatalogueFree();
  }
}

TEST_F(PartTest, CategoryWordsAndFlagKeywords) {
  // Each row puts one line in an otherwise empty part, so flags holds the default 0x10 plus what
  // the line changes; noflag_10 removes that default and leaves 0. Category words ignore case, as
  // HULL shows.
  struct Row {
    const char* line;
    int32_t category;
    int32_t kind;
    uint32_t flags;
  } rows[] = {
      {"category tank", 6, 1, 0x10},          {"category cabin", 0, 3, 0x80100010},
      {"category wheel", 3, 1, 0x40001010},   {"category arm", 8, 2, 0x40001010},
      {"category leg", 4, 3, 0x1010},         {"category HULL", 5, 1, 0x2000001B},
      {"category capacity", 9, 3, 0x10},      {"category supply", 10, 3, 0x10},
      {"category nothing", 11, 3, 0x10},      {"flag_4", 11, 3, 0x14},
      {"noflag_10", 11, 3, 0},                {"flag_20000000", 11, 3, 0x20000010},
      {"flag_200000", 11, 3, 0x200010},       {"flag_80000000", 11, 3, 0x80000010},
  };
  for (const Row& r : rows) {
    LoadText(std::string("part A\n") + r.line + "\nend\n");
    const PartType& t = *gPartCatalogue.types[0];
    EXPECT_EQ(t.category, r.category) << r.line;
    EXPECT_EQ(t.kindMask, r.kind) << r.line;
    EXPECT_EQ(t.flags, r.flags) << r.line;
    PartCatalogueFree();
  }
  // Every flag keyword on a root of kind 1 and on a part with 0x1000: set bits stay, cleared ones go.
  const uint32_t sets[] = {0x4, 0x20, 0x40, 0x80, 0x400, 0x100, 0x200, 0x800, 0x1000, 0x2000, 0x4000, 0x8000,
                           0x10000, 0x20000, 0x40000, 0x80000, 0x20000000, 0x40000000, 0x80000000, 0x200000};
  std::string all = "part A\ncategory hull\n";
  for (uint32_t bits : sets) {
    char line[32];
    // The keyword carries the bits in hexadecimal without a prefix, for example flag_20000000.
    std::snprintf(line, sizeof(line), "flag_%x\n", bits);
    all += line;
  }
  LoadText(all + "end\npart B\ncategory cabin\nnoflag_b\nnoflag_10\nnoflag_1000\nflag_1000\nnoflag_100000\nend\n");
  uint32_t expected = 0x2000001B;
  for (uint32_t bits : sets) expected |= bits;
  EXPECT_EQ(gPartCatalogue.types[0]->flags, expected);
  // The cabin starts at 0x80100010. Clearing 0x10 and 0x100000 leaves 0x80000000, and 0x1000 is
  // cleared first and set afterwards, so it stays.
  EXPECT_EQ(gPartCatalogue.types[1]->flags, 0x80001000u);
  EXPECT_EQ(Reported("unknown keyword"), 0);
}

TEST_F(PartTest, CatalogueOrderDuplicatesQuotesAndUnknownKeywords) {
  LoadText("# two files\npart One\nwobble 3\nend\nnot a block\npart Two\nend\n", "a.prt");
  LoadText("part One\nweight 7\nend\npart Say \"hi\"\nend\npart Three\nend\n", "b.prt");
  // One, Two, Say "hi" and Three. The second One is dropped, and the quoted name is reported but
  // still kept.
  ASSERT_EQ(gPartCatalogue.count, 4);
  EXPECT_EQ(FindPartType("One"), gPartCatalogue.types[0]);
  // The first definition holds, so the weight of 7 from b.prt is not taken over.
  EXPECT_FLOAT_EQ(FindPartType("One")->weight, 100.0f);
  EXPECT_EQ(FindPartType("Three"), gPartCatalogue.types[3]);
  EXPECT_EQ(FindPartType(""), nullptr);
  EXPECT_EQ(FindPartType(nullptr), nullptr);
  EXPECT_EQ(Reported("a.prt(3): part One: unknown keyword wobble"), 1);
  EXPECT_EQ(Reported("b.prt(4): part name"), 1);
  EXPECT_EQ(Reported("b.prt(1): part One: named again"), 1);
}

TEST_F(PartTest, AnEmptyCatalogueHasAHashAndNoTypes) {
  EXPECT_EQ(FindPartType("A"), nullptr);  // no hash yet
  EXPECT_EQ(PartCatalogueLoad("*.none"), 0);
  ASSERT_NE(gPartCatalogue.hash, nullptr);
  // Even with no files the load builds a hash with a bucket, so the next lookup searches a real
  // table.
  EXPECT_GE(gPartCatalogue.hash->bucket_count, 1);
  EXPECT_EQ(FindPartType("A"), nullptr);
}

TEST_F(PartTest, ModelsTakeTheirCategorysColour) {
  // Indexed by category number: Cab is 0 and gets 31, None is 11 and gets 15.
  const uint8_t expected[kPartCategories] = {31, 5, 44, 5, 44, 83, 18, 5, 5, 57, 8, 15};
  EXPECT_EQ(std::memcmp(CategoryColours, expected, sizeof(expected)), 0);
  LoadText("part Cab\ncategory cabin\nmodel cabin_box.mdl\nend\npart None\nmodel beacon.mdl\nend\n");
  for (const char* name : {"Cab", "None"}) {
    PartType* type = FindPartType(name);
    Model* model = type->LoadModel(false);
    ASSERT_NE(model, nullptr);
    ASSERT_GT(model->material_count, 0u);
    for (uint32_t m = 0; m < model->material_count; ++m)
      for (uint32_t f = 0; f < model->materials[m]->frame_count; ++f)
        EXPECT_EQ(model->materials[m]->frames[f]->color & 0xFF, CategoryColours[type->category]) << name;
    // LoadModel hands over a model that the caller has to free.
    g3d_model_free(model);
  }
  EXPECT_EQ(FindPartType("None")->LoadModel(true), nullptr);  // no mirrored model named
}

}  // namespace
