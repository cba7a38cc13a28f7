// Installs the front end's widget builders in the screen definition factory.
#pragma once

void FrontInstallScreenSlots();
