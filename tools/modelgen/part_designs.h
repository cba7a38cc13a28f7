// Part designs: the models of the demo parts catalogue. Every part has one
// mesh set; a part's node 0 is its plug (mesh-less, the only parentless node),
// a root's node 0 carries the hull's mesh or connector code 16; sockets are
// mesh-less leaves whose group bits are their connector code (1 tank, 2 and 4
// the two wheel or leg sides, 3 and 5 the two arm sides, 8 cabin); other
// mesh-less leaves carry code 16. At most four sockets.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "model_builder.h"

std::map<std::string, std::function<BuiltModel()>> PartDesigns();

// The mirror image in x: positions, node placements and pivots mirrored,
// turns about y and z negated, every face's winding reversed, the side
// sockets' codes swapped (2 with 4, 3 with 5); the hierarchy and the names stay.
void MirrorModel(BuiltModel* model);
