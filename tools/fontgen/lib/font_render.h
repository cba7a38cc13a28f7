// Renders a TrueType font into the bytes of a bitmap font file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "font_description.h"

// Coverage (0..255) to a glyph pixel: weak to full 0, 2, 1, 255.
uint8_t CoveragePixel(uint8_t coverage);

// False with a reason when the TrueType file cannot be read or a glyph does not fit the format.
bool RenderFontFile(const FontDescription& description, const std::string& ttf_path, std::vector<uint8_t>* out,
                    std::string* error);
