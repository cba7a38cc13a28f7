/*
 * Collects changed screen areas in a circular list whose head holds no area, so linking needs no
 * null checks.
 */
#include "gui/display_manager.h"

DirtyRectNode DirtyRectList{&DirtyRectList, &DirtyRectList, {0, 0, 0, 0}};

void AddDirtyRect(const UiRect& rect) {
  for (DirtyRectNode* n = DirtyRectList.next; n != &DirtyRectList; n = n->next) {
    if (n->rect.Overlaps(rect)) {
      // The grown area isn't compared with later nodes, so entries can come to overlap.
      n->rect.Unite(rect);
      return;
    }
  }
  DirtyRectNode* node = new DirtyRectNode{&DirtyRectList, DirtyRectList.prev, rect};
  DirtyRectList.prev->next = node;
  DirtyRectList.prev = node;
}

void DirtyRectsClear() {
  DirtyRectNode* n = DirtyRectList.next;
  while (n != &DirtyRectList) {
    DirtyRectNode* next = n->next;
    delete n;
    n = next;
  }
  DirtyRectList.next = DirtyRectList.prev = &DirtyRectList;
}
