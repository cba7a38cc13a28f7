// Panels, bevelled buttons and backgrounds drawn from their descriptions in
// palette indices (1..254; 0 is transparent).
#pragma once
#include <vector>

#include "art_description.h"
#include "cursor_art.h"
#include "tools/palette.h"

// One image per panel and background; three per button: <name>_up.bmp,
// <name>_down.bmp and <name>_blink.bmp (the name given without ".bmp"); per
// map <name>.bmp, <name>_mask.bmp and <name>_<n>.bmp for each cell n.
std::vector<ArtImage> MakeDescribedArt(const std::vector<ArtItem>& items, const Palette& palette);
