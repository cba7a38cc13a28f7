// The scenes the navigation messages of the front end's screens lead to.
#include "game/campaign_flow.h"
#include "game/design_file_screen.h"
#include "game/front_screen_slots.h"
#include "game/game_screen.h"
#include "game/options_screen.h"
#include "game/startup_sequence.h"

namespace {

// These numbers must match the ids the screens' navigation messages carry.
constexpr int32_t kNavigateStartup = 101;
constexpr int32_t kNavigateCampaign = 102;
constexpr int32_t kNavigateTraining = 103;
constexpr int32_t kNavigateDesignFiles = 104;
constexpr int32_t kNavigateOptions = 106;

}  // namespace

// Null means the id leads to no scene here, so callers must check for it. Only the campaign and
// design file scenes are given the backdrop; the other cases leave it unused, and nothing here
// releases it.
Scene* FrontNavigationScene(int32_t id, Surface* backdrop) {
  switch (id) {
    case kNavigateStartup: return new StartupSequenceScene(StartupSequenceScene::kTitle);
    case kNavigateCampaign: return new CampaignFlowScene(backdrop);
    case kNavigateTraining: return TrainingMissionScene();
    case kNavigateDesignFiles: return new DesignFileScreen(backdrop);
    case kNavigateOptions: return new OptionsFlowScene(kOptionsFromNavigation);
    default: return nullptr;
  }
}
