// Installs the front end's widget builders in the screen definition factory
// and its answers to the controls' and screens' hooks (random design on the
// current design, progress bits on ProgressFlags, the HUD hint's voice on the
// current game screen, the typed commands, navigation).
#pragma once
#include <cstdint>

class Scene;
class Surface;

void FrontInstallScreenSlots();
// One of the eight typed commands (TypedCommand) on the campaign, the
// catalogue and the current design.
void RunTypedCommand(int32_t command);
// The scene a navigation message (101..108) leads to, over the screen's
// darkened backdrop; null for none.
Scene* FrontNavigationScene(int32_t id, Surface* backdrop);
