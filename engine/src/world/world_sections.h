// The parsers of the sections the world loader registers itself.
#pragma once

struct World;

int world_parse_geometry(World* world, int reload);
int world_parse_header(World* world, int reload);
// The end section: marks the file complete; parsing goes on.
int world_parse_end(World* world, int reload);
