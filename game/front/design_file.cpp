/*
 * Holds a replaceable design file loader whose default always answers false.
 */
#include "game/design_file.h"

namespace {
bool ReadNothing(const char*, PartList*) { return false; }
}  // namespace

LoadDesignFileFn LoadDesignFile = ReadNothing;
