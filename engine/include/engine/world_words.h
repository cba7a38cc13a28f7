// The words and limits of compiled world files (docs/formats/world.md), defined
// once for the world loader and for worldc, which writes them.
#pragma once

struct WorldFileWords {
  // Section keywords: a line holding only the keyword starts the section.
  const char* header;
  const char* geometry;
  const char* sectors;
  const char* texsets;
  const char* models;
  const char* sprites;
  const char* templates;
  const char* objects;
  const char* aiprofiles;
  const char* samples;
  const char* soundsets;
  const char* clips;
  const char* animsets;
  const char* programs;
  const char* instances;
  const char* end_world;    // the end section: a world file without it does not load
  // Tokenised blocks: `begin <keyword> <count>`, items, `end` (texsets: a count
  // line in place of the opening line).
  const char* block_begin;
  const char* block_end;
};

inline constexpr WorldFileWords world_words = {
    "header",  "geometry", "sectors",  "texsets",   "models",   "sprites",
    "templates", "objects", "aiprofiles", "samples", "soundsets", "clips",
    "animsets", "programs", "instances", "endworld", "begin",    "end"};

// Every count of a world file lies in 0..WORLD_COUNT_MAX.
constexpr int WORLD_COUNT_MAX = 1 << 18;
// Corners of a face.
constexpr int WORLD_FACE_MIN_CORNERS = 3;
constexpr int WORLD_FACE_MAX_CORNERS = 24;
// Raw lines of the header section after its keyword line.
constexpr int WORLD_HEADER_LINES = 11;
