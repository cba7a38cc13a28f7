// Random designs: a random unlocked root of the kind, then depth-first every
// socket of every new part filled with a random unlocked type that fits, until
// no socket is left or no type fits.
#pragma once
#include <cstdint>

class Part;
class PartList;
class PartType;

// Growth stops at this depth below the root and at this many parts, so a
// catalogue whose socket categories form a cycle ends too.
constexpr int32_t kRandomDesignMaxDepth = 16;
constexpr int32_t kRandomDesignMaxParts = 256;

// Message ids sent (param 0, no receiver) after a design is replaced.
constexpr int32_t kMessageDesignReplaced = 2006;
constexpr int32_t kMessageDesignChanged = 2012;
constexpr int32_t kMessageSelectionChanged = 2011;

// Replaces the list's parts by a random design of kind 1 or 2; the result of
// the last message sent.
bool RandomDesign(int32_t kind, PartList* list);
void RandomDesignFillSockets(Part* part, int32_t kind, PartList* list, int32_t depth = 1);
// A uniformly chosen unlocked type of the category's group whose kind mask
// has the kind's bit, or null.
PartType* RandomPartType(int32_t category, int32_t kind);
