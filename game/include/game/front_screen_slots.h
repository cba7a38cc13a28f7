// Installs the front end's widget builders in the screen definition factory
// and its answers to the controls' hooks (random design on the current
// design, progress bits on ProgressFlags).
#pragma once

void FrontInstallScreenSlots();
