// The selection panel's modes, its transitions and the random design.
#include "gui/switchable_view.h"

#include "control_sound.h"
#include "gui/control_hooks.h"
#include "gui/gui_tuning.h"
#include "gui/message_box.h"
#include "gui/region_map.h"
#include "media/flic_animation.h"

RandomDesignHookTable RandomDesignHooks;
void (*SetProgressBitsHook)(uint32_t) = nullptr;
HintVoiceHookTable HintVoiceHooks;

SwitchableView::SwitchableView(const UiRect& r) : WidgetWrapper(new CategoryFilterMap(kCategoryDescriptions[0], r)) {}

// Mode 0 shows the categories and mode 1 the paints; modes 2 and 3 play the animation leading to 1
// and 0. The animation is given 2025 or 2026, and HandleMessage posts that id when it stops, which
// brings in the final mode.
void SwitchableView::SetMode(int32_t m) {
  mode = m;
  // A positive count means that one of the child's own methods is still running further up the
  // call stack, so deleting it now would pull the object from under that call.
  if (childCalls > 0)
    DeferWidgetDeletion(child);
  else
    delete child;
  child = nullptr;
  switch (m) {
    case 0: child = new CategoryFilterMap(kCategoryDescriptions[designKind == 1 ? 0 : 1], rect); break;
    case 1: child = new ItemSelectMap(rect); break;
    case 2:
    case 3: {
      FlicAnimation* a = CreateFlicAnimation(rect, m == 2 ? kToPaintAnimation : kToCategoriesAnimation,
                                             m == 2 ? 2025 : 2026, false);
      if (a) {
        a->Start(true);
        PlayControlSound(kViewTransitionSound);
      }
      child = a;
      break;
    }
    default: break;
  }
  Invalidate();
}

void SwitchableView::Update(float seconds) {
  // A counter is used instead of a flag because calls can nest, and an inner one returning must
  // not mark the outer one as finished.
  ++childCalls;
  WidgetWrapper::Update(seconds);
  --childCalls;
}

void SwitchableView::RandomDesign() {
  if (!RandomDesignHooks.designIsEmpty || !RandomDesignHooks.makeRandomDesign) return;
  if (!randomConfirmed) {
    // The question is skipped when the design is empty. Once given, the consent is kept for later
    // requests until message 2013 withdraws it.
    randomConfirmed = RandomDesignHooks.designIsEmpty() ||
                      ShowMessageBox(kRandomDesignBox, kRandomDesignQuestion) == kMessageBoxOk;
  }
  if (!randomConfirmed) return;
  if (TheSoundManager) TheSoundManager->PlayLooping(kRandomWorkingSound);
  RandomDesignHooks.makeRandomDesign(designKind);
  StopControlSound(kRandomWorkingSound);
  PlayControlSound(kRandomDoneSound);
}

bool SwitchableView::HandleMessage(WidgetMessage* m) {
  switch (m->id) {
    case 2013: randomConfirmed = false; break;
    case 2020:
      if (m->param != designKind) {
        // Changing the kind also posts 2022, to which the category filter responds by dropping its
        // selection.
        PostControlMessage(2022, 0);
        PlayControlSound(kKindChangeSound);
        designKind = int32_t(m->param);
      }
      break;
    case 2023:
      if (mode != 1) SetMode(2);
      break;
    case 2024:
      if (mode != 0) SetMode(3);
      break;
    case 2025: SetMode(1); break;
    case 2026: SetMode(0); break;
    case 2027: RandomDesign(); break;
    case kPlayableStoppedMessage:
      // Other animations report their end with the same message, so only the two transition ids
      // are passed on.
      if (m->param == 2025 || m->param == 2026) PostControlMessage(int32_t(m->param), 0);
      break;
    default: break;
  }
  // The message is forwarded after the switch, so when the mode has just changed it is the new
  // child that receives it.
  ++childCalls;
  const bool handled = WidgetWrapper::HandleMessage(m);
  --childCalls;
  return handled;
}
