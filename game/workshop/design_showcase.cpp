/*
 * Fills a set of designs with random parts and shows a randomly chosen one for kShowcaseSeconds at
 * a time, turning and animated. The shown parts stay with their design and are only listed in
 * ownParts, so DropOwnParts must empty that list before the next Show and on destruction.
 */
#include "front/front_tuning.h"
#include "game/design_views.h"
#include "game/random_design.h"
#include "platform/random.h"

DesignShowcase::DesignShowcase(const UiRect& r) : DesignView(r) {
  for (PartList& list : designs) {
    const float fraction = float(sys_rand()) / 32768.0f;
    RandomDesign(fraction >= kShowcaseKindThreshold ? 2 : 1, &list);
  }
  Show(sys_rand() % kShowcaseDesigns);
}

DesignShowcase::~DesignShowcase() { DropOwnParts(); }

// The own list only lends the shown design's parts.
void DesignShowcase::DropOwnParts() {
  for (Part* part : ownParts.parts) part->StopAnimation();
  ownParts.parts.clear();
}

void DesignShowcase::Show(int32_t index) {
  shownIndex = index;
  for (Part* part : designs[index].parts) {
    ownParts.Append(part);
    part->PlayActionAnimation();
  }
  shownTimeLeft = kShowcaseSeconds;
  FitCamera();
}

void DesignShowcase::Update(float seconds) {
  Turn(seconds);
  for (Part* part : ownParts.parts) part->AdvanceAnimation(seconds);
  float step = seconds;
  if (shownTimeLeft < step) {
    // Time left over counts towards the next design: with 0.1 s remaining, a step of 0.25 s starts
    // it with 0.15 s already used.
    step -= shownTimeLeft;
    DropOwnParts();
    Show(sys_rand() % kShowcaseDesigns);
  }
  shownTimeLeft -= step;
}
