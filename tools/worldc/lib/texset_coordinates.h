// Whether the faces of a texture set carry texture coordinates, as the set
// files of a folder say (bit 1 of their header's set flags).
#pragma once
#include <functional>
#include <string>

namespace worldc {

// 1 when faces that use the named set carry texture coordinates, 0 when they
// carry none, -1 when the set is not known.
using TexsetCoordinates = std::function<int(const std::string& texset)>;

// Reads the header of FOLDER/<the name in lower case>; a set whose file is
// missing or is no texture set is not known.
TexsetCoordinates TexsetCoordinatesIn(const std::string& folder);

}  // namespace worldc
