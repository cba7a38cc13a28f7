// A container whose controls come from a small description file
// (docs/formats/description-panel.md) instead of the screen's definition:
// radio groups with their buttons, push buttons, frame boxes and click areas.
// Numbers and image names of groups and buttons may be keys of the panel's
// string table. The control of the file's last line comes first among the
// children: it is painted under the others and offered input first.
#pragma once
#include <cstdint>

#include "gui/widget.h"
#include "platform/text_string.h"

class KeyValueTable;
class TextReader;

// The words of description-panel files, compared ignoring case.
enum DescriptionKeyword : int32_t {
  kDescriptionRadioGroup,
  kDescriptionPushButton,
  kDescriptionFrameBox,
  kDescriptionClickArea,
  kDescriptionKeywordCount
};
inline constexpr const char* kDescriptionKeywordWords[kDescriptionKeywordCount] = {
    "radio_group", "push_button", "frame_box", "click_area"};

class DescriptionPanel : public ContainerWidget {
 public:
  TextString fileName;
  KeyValueTable* strings;  // the screen's, or null; never freed here
  int32_t helpId;

  // Reads the file at once; a missing file gives an empty panel.
  DescriptionPanel(const UiRect& rect, int32_t helpId, const char* fileName, KeyValueTable* strings);

  // Null does nothing. Lines of other keywords are skipped without a message.
  void LoadFile(const char* name);
  // The control of one line (a radio group also reads its button lines).
  Widget* BuildControl(const char* keyword, TextReader* reader);

  // The first child under the point answers, enabled or not; elsewhere
  // {30001, help id}, handled.
  bool OnHelpClick(int16_t x, int16_t y) override;
};
