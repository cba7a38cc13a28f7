/*
 * Replaces a part list with a randomly built design for one kind. It picks an unlocked root type,
 * then fills sockets depth first until the depth or part limit is reached or nothing fits, and
 * finally sends messages about the change. The list owns the parts, while the joints only link
 * them.
 */
#include "game/random_design.h"

#include "game/part.h"
#include "game/part_type.h"
#include "gui/widget.h"
#include "platform/random.h"

namespace {

// Accepts the mirror as well, since Attach can turn the part over: a type of category 3 suits a
// socket of category 1.
bool in_group(int32_t socket, int32_t type) { return type == socket || type == MirrorCategory(socket); }

bool fits(const PartType* type, int32_t category, int32_t kind) {
  return type->unlocked && (type->kindMask & kind) && in_group(category, type->category);
}

Part* new_part(PartType* type, PartList* list) {
  Part* part = type->CreatePart();
  if (!part) return nullptr;
  part->amount = uint16_t(part->amount + type->capacity);
  list->Append(part);
  return part;
}

bool send(int32_t id) {
  WidgetMessage message{id, 0, nullptr, nullptr};
  return message.Send();
}

}  // namespace

PartType* RandomPartType(int32_t category, int32_t kind) {
  int32_t n = 0;
  for (int32_t i = 0; i < gPartCatalogue.count; ++i)
    if (fits(gPartCatalogue.types[i], category, kind)) ++n;
  if (n == 0) return nullptr;
  // Counts down over the matches only, as the second test runs just for a type that fits: with
  // pick 1 the second match is returned.
  int32_t pick = sys_rand() % n;
  for (int32_t i = 0; i < gPartCatalogue.count; ++i)
    if (fits(gPartCatalogue.types[i], category, kind) && pick-- == 0) return gPartCatalogue.types[i];
  return nullptr;
}

// Finishes one socket's whole branch before the next, so the part limit can leave later sockets
// empty.
void RandomDesignFillSockets(Part* part, int32_t kind, PartList* list, int32_t depth) {
  if (depth > kRandomDesignMaxDepth) return;
  for (int32_t s = 0; s < part->socketCount; ++s) {
    if (list->Count() >= kRandomDesignMaxParts) return;
    PartType* type = RandomPartType(part->sockets[s].category, kind);
    if (!type) continue;
    Part* child = new_part(type, list);
    if (!child) continue;
    if (!child->Attach(part, &part->sockets[s])) {  // no fit after all: the socket stays empty
      // The child was appended last and Attach does not touch the list, so this removes exactly
      // that part.
      list->parts.pop_back();
      child->Destroy();
      delete child;
      continue;
    }
    RandomDesignFillSockets(child, kind, list, depth + 1);
  }
}

bool RandomDesign(int32_t kind, PartList* list) {
  list->Clear();
  // With no root type available the list stays empty, yet the messages still go out. The result is
  // that of the last message, not of the build.
  if (PartType* root_type = RandomPartType(kCategoryRoot, kind))
    if (Part* root = new_part(root_type, list)) RandomDesignFillSockets(root, kind, list);
  send(kMessageDesignReplaced);
  send(kMessageDesignChanged);
  return send(kMessageSelectionChanged);
}
