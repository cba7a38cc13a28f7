/*
 * Shows marked-up text in which some spans are clickable, joining a text label for the words with
 * a container for the link buttons. The constructor gives the label the text without its tags, and
 * Update then grows openingBox from the top left corner while Paint clips everything to it. When
 * the box is full the source is parsed again, and a button is laid over the text of each link.
 * Mouse, keys and messages go to the container side. Switching the label off also disables the
 * buttons.
 */
#include "gui/hypertext_panel.h"

#include <vector>

#include "gui/buttons.h"
#include "gui/display_manager.h"
#include "gui/gui_tuning.h"
#include "gui/markup_tags.h"
#include "opening.h"

HypertextPanel::HypertextPanel(const UiRect& rect, const char* fontName, uint8_t textColour, uint8_t linkColour,
                               uint8_t linkHighlightColour, const char* style, const char* soundName,
                               int32_t helpId, const char* text)
    : ContainerWidget(rect),
      TextLabel(rect, 0, fontName, textColour, style),
      linkColour(linkColour),
      linkHighlightColour(linkHighlightColour),
      linkFont(fontName),
      openingBox{rect.left, rect.top, rect.left, rect.top},
      helpId(helpId) {
  this->fontName.AssignCStr(fontName);
  this->soundName.AssignCStr(soundName);
  sourceText.AssignCStr(text);
  // With an empty source no text is set on the label and workingText is left alone.
  if (sourceText.length == 0) return;
  StripTags();
  SetText(workingText.text);
}

// Gives the same shown text as ParseTags but drops the spans, since the links are not built until
// the opening ends.
void HypertextPanel::StripTags() {
  const std::string shown = StripMarkup(sourceText.text, nullptr);
  workingText.AssignText(shown.c_str(), int32_t(shown.size()));
}

void HypertextPanel::ParseTags() {
  std::vector<MarkupSpan> spans;
  const std::string shown = StripMarkup(sourceText.text, &spans);
  workingText.AssignText(shown.c_str(), int32_t(shown.size()));
  // These point into spans, which must not grow or be reordered while they are in use.
  std::vector<const MarkupSpan*> links;
  std::vector<uint32_t> offsets;
  for (const MarkupSpan& span : spans) {
    // Spans whose tag has no link message stay plain text. links and offsets are filled together,
    // so the same index means the same link in both and in the measured points.
    if (!MarkupLinkMessage(span.tagName.c_str())) continue;
    links.push_back(&span);
    offsets.push_back(uint32_t(span.offset));
  }
  std::vector<Point> at(links.size());
  // One call places all the links. The offsets count characters of the shown text without tags, so
  // exactly that string has to be measured.
  MeasureWrappedTextMany(at.data(), linkFont, &Rect(), shown.c_str(), offsets.data(), int32_t(offsets.size()));
  for (size_t i = 0; i < links.size(); ++i)
    AddLink(links[i]->tagName.c_str(), links[i]->text.c_str(), links[i]->value.c_str(), at[i]);
}

void HypertextPanel::AddLink(const char* tagName, const char* span, const char* value, Point at) {
  const int32_t id = MarkupLinkMessage(tagName);
  if (!id) return;
  const int32_t width = linkFont.Empty() ? 0 : linkFont.TextWidth(span, 0);
  const int32_t height = linkFont.Empty() ? 0 : linkFont.LineHeight();
  // The button is one line high and as wide as the span's text in the link font; without a font it
  // has no area.
  const UiRect r{at.x, at.y, int16_t(at.x + width), int16_t(at.y + height)};
  children.push_front(new LabelledButton(r, span, fontName.text, value, linkColour, nullptr, linkHighlightColour,
                                         nullptr, kLinkHoverSound, id));
}

// Compares sizes and not positions, so a panel that is moved after its opening still counts as
// done.
bool HypertextPanel::OpeningDone() const {
  return openingBox.right - openingBox.left == Rect().Width() && openingBox.bottom - openingBox.top == Rect().Height();
}

// Both base classes take part in these calls, so each override names the side that handles it: the
// container, which passes input on to the links.
bool HypertextPanel::OnMouseMove(int16_t x, int16_t y) { return ContainerWidget::OnMouseMove(x, y); }
bool HypertextPanel::OnMouseDown(int16_t x, int16_t y) { return ContainerWidget::OnMouseDown(x, y); }
bool HypertextPanel::OnMouseUp(int16_t x, int16_t y) { return ContainerWidget::OnMouseUp(x, y); }
bool HypertextPanel::OnKey(uint8_t code, int32_t repeat) { return ContainerWidget::OnKey(code, repeat); }

void HypertextPanel::Update(float seconds) {
  if (TextLabel::enabled) {
    openingTimer += seconds;
    if (!OpeningDone()) {
      const int32_t w = OpeningExtent(openingTimer, Rect().Width());
      const int32_t h = OpeningExtent(openingTimer, Rect().Height());
      openingBox = UiRect{Rect().left, Rect().top, int16_t(Rect().left + w), int16_t(Rect().top + h)};
      const bool full = OpeningDone();
      StepOpeningSound(soundName, full);
      // The growing branch is not entered again once the box is full, so the links are built a
      // single time. Another run would add a second set of buttons.
      if (full) ParseTags();
      Invalidate();
    }
    // Also after the text part was switched off and on again.
    if (OpeningDone()) {
      for (Widget* link : children)
        if (!link->enabled) link->Enable();
    }
  } else {
    // Repaints only when a link really changed state, not on each update while the label is off.
    bool changed = false;
    for (Widget* link : children) {
      if (!link->enabled) continue;
      link->Disable();
      changed = true;
    }
    if (changed) Invalidate();
  }
  TextLabel::Update(seconds);
  ContainerWidget::Update(seconds);
}

bool HypertextPanel::OnHelpClick(int16_t x, int16_t y) {
  const Point p{x, y};
  for (Widget* link : children)
    if (link->ContainsPoint(&p)) return link->OnHelpClick(x, y);
  // A click beside the links sends the panel's help id when there is one; an id of 0 sends
  // nothing, yet the click still counts as handled.
  if (helpId) {
    WidgetMessage message{30001, helpId, nullptr, nullptr};
    message.Send();
  }
  return true;
}

bool HypertextPanel::HandleMessage(WidgetMessage* message) { return ContainerWidget::HandleMessage(message); }

void HypertextPanel::MoveBy(int32_t dx, int32_t dy) {
  ContainerWidget::MoveBy(dx, dy);
  TextLabel::MoveBy(dx, dy);
  // Both boxes are held in the same coordinates as the panel's rect. If openingBox stayed behind,
  // Paint would clip the moved panel to its old place.
  for (UiRect* r : {&layoutRect, &openingBox}) {
    r->left = int16_t(r->left + dx);
    r->right = int16_t(r->right + dx);
    r->top = int16_t(r->top + dy);
    r->bottom = int16_t(r->bottom + dy);
  }
}

void HypertextPanel::Invalidate() { AddDirtyRect(Rect()); }
Widget* HypertextPanel::FindWidgetAt(const Point* point) { return ContainerWidget::FindWidgetAt(point); }
void HypertextPanel::LoadResources() { ContainerWidget::LoadResources(); }
void HypertextPanel::ReleaseResources() { ContainerWidget::ReleaseResources(); }

void HypertextPanel::Paint(Canvas* canvas, const UiRect* clip) {
  UiRect shown = openingBox;
  if (clip) shown.Intersect(*clip);
  if (shown.Width() <= 0 || shown.Height() <= 0) return;
  // The text goes first so that the link buttons are painted over the words they cover.
  TextLabel::Paint(canvas, &shown);
  ContainerWidget::Paint(canvas, &shown);
}
