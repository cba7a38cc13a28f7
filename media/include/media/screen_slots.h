// The media library's makers in the screens' builder slots: the FLIC animation
// behind the two animation keywords and the help overlay's animation.
#pragma once

void MediaInstallScreenSlots();
