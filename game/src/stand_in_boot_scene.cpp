#include "game/stand_in_boot_scene.h"

#include "game/gallery_screen.h"
#include "gui/font.h"
#include "gui/screen_base.h"
#include "media/sound_manager.h"
#include "platform/key_value_table.h"
#include "platform/runner.h"

namespace {

constexpr const char* kGlobalStrings = "global.str";

}  // namespace

StandInBootScene::~StandInBootScene() {
  if (!started_) return;
  delete sound_;
  if (GlobalStringTable == strings_) GlobalStringTable = nullptr;
  delete strings_;
  FontRegistryDestroy();
}

void StandInBootScene::Enter() {
  if (started_) {
    // The gallery has ended.
    PlatformDestroyWindow(MainWindow());
    return;
  }
  started_ = true;
  FontRegistryCreate();
  sound_ = new SoundManager();
  strings_ = new KeyValueTable();
  strings_->Load(kGlobalStrings);
  GlobalStringTable = strings_;
  SceneGoToAndReturn(new GalleryScreen());
}

void StandInBootScene::Suspend() { PauseClock(); }
void StandInBootScene::Resume() { ResumeClock(); }
