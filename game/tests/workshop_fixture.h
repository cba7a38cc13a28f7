// The workshop's screens over the screens' fixture (the file layer over the
// build's data, the display, fonts, the scene manager, a recording sound
// manager, the hand-moved clock) with what the boot scene starts for them: the
// slot tables, the texture cache, the global strings, the category colours and
// the demo catalogue. Message boxes answer `answer` at once.
#pragma once
#include "../../gui/tests/screen_fixture.h"
#include "engine/anim_sets.h"
#include "engine/sound_sets.h"
#include "game/category_colours.h"
#include "game/part.h"
#include "game/part_type.h"
#include "game/progress_flags.h"
#include "game/texture_cache.h"
#include "gui/message_box.h"
#include "platform/key_value_table.h"

class WorkshopTest : public ScreenTest {
 protected:
  static inline int32_t answer = kMessageBoxOk;
  static inline int boxes = 0;
  KeyValueTable* strings = nullptr;

  static void AnswerBox() {
    ++boxes;
    WidgetMessage m{answer, 0, nullptr, nullptr};
    static_cast<MessageBoxScreen*>(SceneOverlay())->HandleMessage(&m);
  }

  void SetUp() override {
    ScreenTest::SetUp();
    ASSERT_EQ(aset_init(), 1);
    ASSERT_EQ(sfx_sets_init(), 1);
    ASSERT_TRUE(TextureCacheCreate());
    strings = new KeyValueTable();
    strings->Load("global.str");
    GlobalStringTable = strings;
    InitCategoryColours();
    ASSERT_GT(PartCatalogueLoad(nullptr), 0);
    MessageBoxRunFrame = AnswerBox;
    answer = kMessageBoxOk;
    boxes = 0;
    ProgressFlags = 0;
  }
  void TearDown() override {
    SceneManagerShutdown();  // the screens first: their views hold parts
    JournalClearPlayback();  // a help overlay's demonstration would hold the next test's pointer
    gDesign.list.Clear();
    PartCatalogueFree();
    MessageBoxRunFrame = RunPlatformFrame;
    GlobalStringTable = nullptr;
    delete strings;
    TextureCacheDestroy();
    sfx_sets_shutdown();
    aset_shutdown();
    ScreenTest::TearDown();
  }

  // Enters the screen through the scene manager, as the boot scene does.
  void Show(Scene* screen) {
    SceneGoTo(screen);
    SceneManagerTick();
  }
  // A part of the named type, appended to the design.
  static Part* AddPart(const char* type_name) {
    PartType* type = FindPartType(type_name);
    if (!type) return nullptr;
    Part* part = type->CreatePart();
    if (part) gDesign.list.Append(part);
    return part;
  }
};
