// Composite widgets showing a choice with a picture, text labels and FLIC
// animations (the setup screen builds them):
// - AnimationSelector: a message with an entry's id makes that entry current
//   (its picture shown, its animation prepared); 7010 plays, 7011 stops.
// - TriStateAnimation: messages 7112 and 7113 step two channels through the
//   states 7, 8, 9, each with a highlighted label; the pair selects one of the
//   keys 7114..7122, whose entry 7010 plays.
// - SlotSpriteWidget: a picture with three text slots, filled by key with
//   labels that show after their delay.
//
// The first two are playable widgets carrying a container for their labels:
// one widget with two widget bases. Every operation below serves both; each
// base keeps its own enabled flag, the playable's being the widget's.
// Containers, RootWidget and FocusWidget hold them as their PlayableWidget base.
#pragma once
#include <cstdint>
#include <vector>

#include "gui/image_widgets.h"
#include "gui/text_label.h"
#include "gui/widget.h"
#include "media/flic_animation.h"
#include "media/playable_widget.h"
#include "platform/text_string.h"

struct SelectorEntry {
  TextString animationFile;  // a FLIC file
  int32_t messageId;
  int32_t value;             // kept for the screen
  TextString imageName;      // empty: the picture stays
  TextString extraText;      // kept for the screen
};

// A label's place from the selector's top-left.
struct SelectorLabelBox {
  int32_t x, y, width, height;
};

// What both selectors share: the entries, the picture, the current animation
// (owned) and the labels.
class AnimatedSelector : public PlayableWidget, public ContainerWidget {
 public:
  std::vector<SelectorEntry> entries;  // in order of adding
  Surface* image = nullptr;            // owned
  TextString imageName;
  int32_t helpId;
  FlicAnimation* animation = nullptr;  // owned, or null

  ~AnimatedSelector() override;

  void AddEntry(const char* animationFile, int32_t messageId, int32_t value, const char* imageName,
                const char* extraText);
  // A label with the selector label style over `box`, appended to the labels.
  virtual TextLabel* AddTextChild(const char* text, SelectorLabelBox box, uint8_t colour, const char* fontName);

  // When enabled, the animation, then the labels.
  void Update(float seconds) final;
  // {30001, help id}; handled.
  bool OnHelpClick(int16_t x, int16_t y) final;
  void MoveBy(int32_t dx, int32_t dy) final;
  void Invalidate() final;
  void LoadResources() final;
  void ReleaseResources() final;

  // The widget as its container holds it.
  Widget* AsWidget() { return static_cast<PlayableWidget*>(this); }
  bool Enabled() const { return PlayableWidget::enabled != 0; }
  const UiRect& Rect() const { return PlayableWidget::rect; }

 protected:
  AnimatedSelector(const UiRect& rect, const char* imageName, int32_t helpId);
  // An entry with an image name shows that image.
  void ShowEntryPicture(const SelectorEntry& entry);
  // The current animation stopped when it plays, then deleted.
  void DropAnimation();
  // A new animation of the entry over the widget (its id the entry's); the
  // old one deleted.
  void ReplaceAnimation(const SelectorEntry& entry);
  void StartAnimation();
  void StopAnimation();
  void PaintPictureAndAnimation(Canvas* canvas, const UiRect* clip);
};

class AnimationSelector final : public AnimatedSelector {
 public:
  bool entryChosen = false;

  // The picture is loaded at once; the playable's id is 0, looping.
  AnimationSelector(const UiRect& rect, const char* imageName, int32_t helpId);

  // The first entry's picture; with exactly one entry its animation is made
  // (not started).
  void ShowCurrentEntry();

  // Never handled: the playable's own id toggles it afterwards.
  bool HandleMessage(WidgetMessage* message) final;
  void Paint(Canvas* canvas, const UiRect* clip) final;
};

inline constexpr int32_t kTriStateChannelA = 7112;
inline constexpr int32_t kTriStateChannelB = 7113;
// The key a pair of states selects: 7114..7122.
int32_t TriStateKey(int32_t stateA, int32_t stateB);

class TriStateAnimation final : public AnimatedSelector {
 public:
  int32_t channelAId = kTriStateChannelA;
  int32_t channelBId = kTriStateChannelB;
  int32_t stateA = 7;  // 7, 8 or 9
  int32_t stateB = 7;
  TextLabel* highlightedA = nullptr;  // among the labels
  TextLabel* highlightedB = nullptr;

  TriStateAnimation(const UiRect& rect, const char* imageName, int32_t helpId);

  // Hidden until its state highlights it.
  TextLabel* AddTextChild(const char* text, SelectorLabelBox box, uint8_t colour, const char* fontName) override;
  // The first entry's picture; the state-7 labels of both channels.
  void ShowCurrentEntry();
  // The label at the channel's row (the widget's top + 5 for A, + 160 for B)
  // whose text is the state's text is shown, the channel's former one hidden.
  void Highlight(int32_t state, bool channelA);

  bool HandleMessage(WidgetMessage* message) final;
  // The picture and animation while enabled; the two highlighted labels
  // while they are enabled.
  void Paint(Canvas* canvas, const UiRect* clip) final;
};

struct SlotEntry {
  UiRect rect;  // absolute
  TextString text;
  TextString fontName;
  int32_t colour;
  int32_t key;
  int32_t kind;  // slot 1, 2, or 3 for any other value
  TextString styleWord;
  float showDelay;
  float hideTime;
};

class SlotSpriteWidget : public Widget {
 public:
  DelayedAction* slots[3] = {};  // owned, each wrapping its label
  TextLabel* labels[3] = {};
  std::vector<SlotEntry> entries;
  Surface* background = nullptr;  // owned
  TextString backgroundName;
  int32_t helpId;  // kept; this widget sends no help message

  SlotSpriteWidget(const UiRect& rect, const char* backgroundName, int32_t helpId);
  ~SlotSpriteWidget() override;

  void AddEntry(const UiRect& rect, const char* text, const char* fontName, int32_t colour, int32_t key,
                int32_t kind, const char* styleWord, float showDelay, float hideTime);
  // Each entry of the key fills its slot in order; the first one of slot 3
  // ends the search.
  void SelectKey(int32_t key);

  // Every entry whose key is the message's id fills its slot; never handled.
  bool HandleMessage(WidgetMessage* message) override;
  void Update(float seconds) override;
  // The background; the labels once all three slots are filled, each while it
  // is enabled (shown by its delay).
  void Paint(Canvas* canvas, const UiRect* clip) override;
  void LoadResources() override;
  void ReleaseResources() override;

 private:
  void Fill(const SlotEntry& entry);
};
