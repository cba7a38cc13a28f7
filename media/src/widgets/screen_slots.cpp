/*
 * Fills the GUI's animation slot with CreateFlicAnimation; it must run before a screen uses that
 * slot.
 */
#include "media/screen_slots.h"

#include "gui/screen_hooks.h"
#include "media/flic_animation.h"

void MediaInstallScreenSlots() { CreateFlicAnimationSlot = CreateFlicAnimation; }
