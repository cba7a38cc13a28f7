// The registries as the 3D library's load hooks: texture sets and models that
// any library call loads (a model's materials, a sprite's texture set) come
// from the registries and fill the world being loaded. Engine start installs
// them; tools and tests that load worlds call this after the registries start.
#pragma once

void defs_install_load_hooks();
