// The kinds of textured pixel every back end draws: how the texel is lit, and how
// it meets the frame (translucency, colour key).
#pragma once

enum RastLight { kLightUnlit, kLightFlat, kLightGouraud };
enum RastPixel { kPixOpaque, kPixBlend, kPixKeyed, kPixKeyedBlend };
