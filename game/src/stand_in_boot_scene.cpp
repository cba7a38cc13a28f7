#include "game/stand_in_boot_scene.h"

#include "engine/anim_sets.h"
#include "engine/sound_sets.h"
#include "game/category_colours.h"
#include "game/gallery_screen.h"
#include "game/part.h"
#include "game/part_type.h"
#include "game/texture_cache.h"
#include "game/workshop_screen.h"
#include "gui/font.h"
#include "gui/screen_base.h"
#include "media/sound_manager.h"
#include "platform/debug_trace.h"
#include "platform/key_value_table.h"
#include "platform/runner.h"

namespace {

constexpr const char* kGlobalStrings = "global.str";

}  // namespace

// What the boot scene starts for the front end, in its order: the engine's slot
// tables (the part types name animation and sound slots), the texture cache,
// the fonts, the sound manager, the global strings, the category colours and
// the part catalogue.
void StandInBootScene::StartFrontData() {
  aset_init();
  sfx_sets_init();
  if (!TextureCacheCreate()) DebugTrace("boot: no texture cache");
  FontRegistryCreate();
  sound_ = new SoundManager();
  strings_ = new KeyValueTable();
  strings_->Load(kGlobalStrings);
  GlobalStringTable = strings_;
  InitCategoryColours();
  PartCatalogueLoad(nullptr);
}

// The reverse; the design's parts go before the types they use.
void StandInBootScene::StopFrontData() {
  gDesign.list.Clear();
  PartCatalogueFree();
  delete sound_;
  sound_ = nullptr;
  if (GlobalStringTable == strings_) GlobalStringTable = nullptr;
  delete strings_;
  strings_ = nullptr;
  FontRegistryDestroy();
  TextureCacheDestroy();
  sfx_sets_shutdown();
  aset_shutdown();
  gDesign.name.Release();
}

StandInBootScene::~StandInBootScene() {
  if (started_) StopFrontData();
}

void StandInBootScene::Enter() {
  if (started_) {
    // The first screen has ended.
    PlatformDestroyWindow(MainWindow());
    return;
  }
  started_ = true;
  StartFrontData();
  if (first_ == FirstScreen::kGallery)
    SceneGoToAndReturn(new GalleryScreen());
  else
    SceneGoToAndReturn(WorkshopScreen::Instance());
}

void StandInBootScene::Suspend() { PauseClock(); }
void StandInBootScene::Resume() { ResumeClock(); }
