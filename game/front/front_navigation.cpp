// The scenes the navigation messages of the front end's screens lead to.
#include "game/campaign_flow.h"
#include "game/design_file_screen.h"
#include "game/front_screen_slots.h"
#include "game/game_screen.h"

namespace {

constexpr int32_t kNavigateCampaign = 102;
constexpr int32_t kNavigateTraining = 103;
constexpr int32_t kNavigateDesignFiles = 104;

}  // namespace

Scene* FrontNavigationScene(int32_t id, Surface* backdrop) {
  switch (id) {
    case kNavigateCampaign: return new CampaignFlowScene(backdrop);
    case kNavigateTraining: return TrainingMissionScene();
    case kNavigateDesignFiles: return new DesignFileScreen(backdrop);
    default: return nullptr;
  }
}
