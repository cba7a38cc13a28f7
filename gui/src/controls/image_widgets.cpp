// The image widget, the image panel and the delayed action.
#include "gui/image_widgets.h"

#include "control_sound.h"
#include "gui/gui_tuning.h"
#include "gui/image_file.h"
#include "gui/text_label.h"

// Provides a plain image, a container whose picture follows the messages it receives, and a
// wrapper that shows and hides its child by elapsed time. Both image owners keep the image's name,
// so Paint can load the image again after ReleaseResources has deleted it. The container maps
// message ids to image names and still passes each message on to its base class. The wrapper
// depends on regular Update calls, as its clock advances only there.
ImageWidget::ImageWidget(const UiRect& r, const char* image_name) : Widget(r) {
  imageName.AssignCStr(image_name);
  ImageWidget::LoadResources();
}

ImageWidget::~ImageWidget() { ImageWidget::ReleaseResources(); }

void ImageWidget::LoadResources() {
  // Loading only when there is no image keeps a repeated call from leaking the one already held.
  if (!image && imageName.length > 0) image = LoadImage(imageName.text);
}

void ImageWidget::ReleaseResources() {
  delete image;
  // The null pointer lets LoadResources load again and makes a second release harmless.
  image = nullptr;
}

void ImageWidget::Paint(Canvas* canvas, const UiRect* clip) {
  LoadResources();
  if (image) image->DrawTo(canvas, rect.left, rect.top, clip);
}

TextList::TextList(const UiRect& r, const char* initial_image, int32_t help_id) : ContainerWidget(r), helpId(help_id) {
  currentImageName.AssignCStr(initial_image);
  TextList::LoadResources();
}

TextList::~TextList() { TextList::ReleaseResources(); }

void TextList::AddItem(const char* image_name, int32_t message_id) {
  // Ids are not checked for duplicates; ShowImageForItem uses the first one added.
  items.push_back(TextListItem{TextString(), message_id});
  items.back().imageName.AssignCStr(image_name);
}

// x and y are relative to the list's corner: with the list's left edge at 100, x 10 and width 50
// give a label from 110 to 160.
void TextList::AddTextChild(const char* text, int32_t x, int32_t y, int32_t width, int32_t height, uint8_t colour,
                            const char* font_name) {
  const UiRect r{int16_t(rect.left + x), int16_t(rect.top + y), int16_t(rect.left + x + width),
                 int16_t(rect.top + y + height)};
  auto* label = new TextLabel(r, 0, font_name, colour, kTextListLabelStyle);
  label->SetText(text);
  children.push_front(label);
}

// An id without an item leaves the picture alone, while an item with an empty name clears it.
void TextList::ShowImageForItem(int32_t message_id) {
  for (TextListItem& item : items) {
    if (item.messageId != message_id) continue;
    delete currentImage;
    currentImage = nullptr;
    Invalidate();
    currentImageName.Assign(item.imageName);
    if (currentImageName.length > 0) currentImage = LoadImage(currentImageName.text);
    Invalidate();
    return;
  }
}

bool TextList::HandleMessage(WidgetMessage* m) {
  ShowImageForItem(m->id);
  return ContainerWidget::HandleMessage(m);
}

bool TextList::OnHelpClick(int16_t, int16_t) {
  PostControlMessage(30001, helpId);
  return true;
}

void TextList::LoadResources() {
  if (!currentImage && currentImageName.length > 0) currentImage = LoadImage(currentImageName.text);
  ContainerWidget::LoadResources();
}

void TextList::ReleaseResources() {
  delete currentImage;
  currentImage = nullptr;
  ContainerWidget::ReleaseResources();
}

void TextList::Paint(Canvas* canvas, const UiRect* clip) {
  if (!enabled) return;
  LoadResources();
  if (currentImage) currentImage->DrawTo(canvas, rect.left, rect.top, clip);
  // The children are painted after the picture, so they appear on top of it.
  ContainerWidget::Paint(canvas, clip);
}

DelayedAction::DelayedAction(Widget* c, float show_delay, float hide_time)
    : WidgetWrapper(c), showDelay(show_delay), hideTime(hide_time) {
  // The child starts out disabled, and Update enables it once the delay has passed.
  if (child && child->enabled) child->Disable();
}

void DelayedAction::Update(float seconds) {
  elapsed += seconds;
  if (!child) return;
  if (elapsed > showDelay && !child->enabled) child->Enable();
  // Both times count from the wrapper's start, not from the child's appearance, and a hide time of
  // 0 means no hiding.
  if (hideTime != 0.0f && elapsed > hideTime && child->enabled) {
    child->Disable();
    Invalidate();
  }
  // The child is updated even while it is disabled.
  child->Update(seconds);
}
