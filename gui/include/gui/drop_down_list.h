// A button that opens a list of choices read from setup files
// (docs/formats/setup-file.md), with cascading sub-lists. Every file of the
// first kind that declares an item of the list's key adds an entry named by the
// file's name line; an entry may own a sub-list of the files of the second kind
// that declare the entry's name as their key. Choosing an entry posts the
// list's message id with the file name of the entry as param (a pointer to the
// entry's text, alive while the list lives). One class serves the root list
// and its sub-lists. Main thread only.
#pragma once
#include <cstdint>
#include <vector>

#include "gui/font.h"
#include "gui/widget.h"
#include "platform/text_string.h"

class DropDownList;

struct DropDownItem {
  TextString fileName;
  TextString name;
  TextString key;
  int32_t messageId;
  DropDownList* subList;  // owned, or null
};

class DropDownList : public Widget {
 public:
  bool isSubList;
  DropDownList* root;    // this list for a root
  DropDownList* parent;  // null for a root
  int32_t depth;         // 1 for a root
  UiRect buttonRect;
  UiRect listRect;
  Surface* closedImage = nullptr;  // owned, root only
  Surface* openImage = nullptr;
  TextString closedImageName;
  TextString openImageName;
  TextString listFontName;
  Font listFont;
  Font captionFont;
  uint8_t itemColour;
  uint8_t captionColour;
  int32_t messageId;
  TextString key;  // for a sub-list the name of the entry that owns it
  TextString hoverSound;
  TextString openSound;
  TextString selectSound;
  TextString subSelectSound;
  std::vector<DropDownItem*> entries;  // owned, sorted by name ignoring case
  int32_t count = 0;
  // In int: a 16-bit height would overflow with a few thousand entries.
  int32_t listHeight = 0;  // one line per entry
  int32_t listWidth = 0;   // the widest name + 4
  int32_t selected = 0;    // the entry under the pointer
  bool open = false;
  bool shown = false;
  bool hover = false;
  bool highlightShown = false;

  // A root loads its images and its entries; a sub-list (made by
  // CreateSubList, `parent` the list of the entry that owns it) loads its
  // entries and starts open and shown. Names may be null.
  DropDownList(const UiRect& buttonRect, const char* listFontName, uint8_t itemColour, int32_t messageId,
               const char* closedImage, const char* openImage, const char* selectSound, const char* subSelectSound,
               const char* openSound, const char* hoverSound, const char* key, uint8_t captionColour,
               const char* captionFontName, bool isSubList, DropDownList* parent = nullptr);
  ~DropDownList() override;

  // Reads the files of its kind. An entry that would own a sub-list is skipped
  // (with a diagnostic) when its name is already a key on the path from the
  // root, and gets no sub-list (with a diagnostic) in a list kDropDownMaxDepth
  // deep.
  void LoadItems();
  void AddItem(const char* fileName, const char* name, const char* key, int32_t messageId, DropDownList* subList);
  DropDownList* CreateSubList(const char* entryName);

  bool OnMouseMove(int16_t x, int16_t y) override;
  bool OnMouseDown(int16_t x, int16_t y) override;
  // A root's rectangle is its open lists; its button is drawn too.
  void ClipToRect(UiRect* r) override;
  void LoadResources() override;
  void ReleaseResources() override;
  void Paint(Canvas* canvas, const UiRect* clip) override;

  int32_t LineHeight() const { return listFont.LineHeight(); }
  // Rows exist only with entries and a font.
  bool HasRows() const { return count > 0 && LineHeight() > 0; }

 private:
  void ReadFile(const char* fileName);
  bool PathHolds(const char* name) const;
  void OpenRoot();
  // Closes the list and every open sub-list below it.
  void Close();
  // A root: its rectangle covers every open list below it, or the button when closed.
  void Regrow();
  UiRect Extent() const;
  // The row under y, the last row below the last; -1 without rows.
  int32_t RowAt(int16_t y) const;
  // The selected entry's sub-list while it is showing, else null.
  DropDownList* ShownSubList() const;
  void SelectRow(int16_t x, int16_t y);
  void PlaceBeside(const DropDownList& list, int32_t row);
  void Choose(const DropDownItem& entry);
  void PaintList(Canvas* canvas, const UiRect* clip);
};
