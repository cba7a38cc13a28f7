// Installs the front end's widget builders in the screen definition factory
// and its answers to the controls' hooks (random design on the current
// design, progress bits on ProgressFlags, the HUD hint's voice on the current
// game screen).
#pragma once

void FrontInstallScreenSlots();
