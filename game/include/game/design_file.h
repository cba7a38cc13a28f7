// Reading a design file into a part list. Until design files exist the reader
// reads nothing and answers false; a test may put its own in the slot.
#pragma once

class PartList;

using LoadDesignFileFn = bool (*)(const char* file_name, PartList* list);
extern LoadDesignFileFn LoadDesignFile;
