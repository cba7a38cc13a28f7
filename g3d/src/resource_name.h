// Resource names: the base file name of a path, cut to 31 characters.
#pragma once

void g3d_set_resource_name(char (&name)[32], const char* path);
