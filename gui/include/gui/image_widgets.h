// Small picture widgets: one image at its top-left; an image panel whose
// picture is switched by passing messages, with captions over it; and the
// delayed action, which keeps a widget hidden and deaf until a delay has
// passed and optionally hides it again after a second time.
#pragma once
#include <cstdint>
#include <list>

#include "gui/widget.h"
#include "gui/widget_wrapper.h"
#include "platform/text_string.h"

class ImageWidget : public Widget {
 public:
  TextString imageName;
  Surface* image = nullptr;  // owned

  // Loads the image at once; an empty name draws nothing.
  ImageWidget(const UiRect& rect, const char* image_name);
  ~ImageWidget() override;
  void LoadResources() override;
  void ReleaseResources() override;
  void Paint(Canvas* canvas, const UiRect* clip) override;
};

struct TextListItem {
  TextString imageName;
  int32_t messageId;
};

class TextList : public ContainerWidget {
 public:
  std::list<TextListItem> items;
  TextString currentImageName;
  Surface* currentImage = nullptr;  // owned
  int32_t helpId;

  TextList(const UiRect& rect, const char* initial_image, int32_t help_id);
  ~TextList() override;

  void AddItem(const char* image_name, int32_t message_id);
  // A label over (x, y, width, height) from the panel's top-left, put in
  // front of the other children.
  void AddTextChild(const char* text, int32_t x, int32_t y, int32_t width, int32_t height, uint8_t colour,
                    const char* font_name);
  // The first item with the id shows its image; none: nothing happens.
  void ShowImageForItem(int32_t message_id);

  // Switches the picture and never consumes the message.
  bool HandleMessage(WidgetMessage* message) override;
  bool OnHelpClick(int16_t x, int16_t y) override;
  void LoadResources() override;
  void ReleaseResources() override;
  void Paint(Canvas* canvas, const UiRect* clip) override;
};

class DelayedAction : public WidgetWrapper {
 public:
  float showDelay;
  float hideTime;  // 0: never hidden again
  float elapsed = 0.0f;

  // Disables an enabled child at once.
  DelayedAction(Widget* child, float show_delay, float hide_time);
  // Shown once more than the delay has passed, hidden once more than the hide
  // time; counts only the updates it receives.
  void Update(float seconds) override;
};
