// Names the definition registries share: the word that stands for no resource
// and the fallback each getter falls back to.
#pragma once

// A resource key naming nothing: every getter returns null for it.
constexpr const char* DEFS_NONE = "none";

constexpr const char* DEFS_AIPROF_FALLBACK = "default.aip";
constexpr const char* DEFS_SPRITE_FALLBACK = "default.spr";
constexpr const char* DEFS_MODEL_FALLBACK = "default.mdl";
