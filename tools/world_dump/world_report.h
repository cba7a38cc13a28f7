// What world_dump prints of a loaded world, and the check of the guarantees that
// compiled geometry gives (docs/formats/world.md).
#pragma once
#include <cstdio>
#include <string>
#include <vector>

struct World;

// A section keyword line of the file whose module is not part of this program.
struct SkippedSection {
  std::string keyword;
  int line;
};

// Section keywords the file holds that no module registered, in file order.
// False when the file cannot be read.
bool find_skipped_sections(const char* file_name, std::vector<SkippedSection>* skipped);

// The file's base name, counts, skipped sections, and each sector's face run
// and links; with `faces`, each face too.
void print_world(std::FILE* out, const char* file_name, const World& world,
                 const std::vector<SkippedSection>& skipped, bool faces);

// An item line of the file's objects block, as written.
struct ObjectLine {
  int index;
  std::string template_name;
  std::string name;
  int line;
};

// The object lines of the file's objects section; false when the file cannot be read.
bool find_object_lines(const char* file_name, std::vector<ObjectLine>* lines);

// Each object line: index, name, template, and the loaded object's class,
// position and sector, or that it was left out (or refused: its index taken).
void print_objects(std::FILE* out, const World& world, const std::vector<ObjectLine>& lines);

// One text per broken guarantee, naming the record; empty when all hold.
std::vector<std::string> check_world(const World& world);
