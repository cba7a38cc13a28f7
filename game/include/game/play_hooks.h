// Installs the game screen's hooks in the lower layers: the mission panel
// keyword, the engine's voice lines and the game
// clock of clock widgets.
#pragma once

void PlayInstallHooks();
