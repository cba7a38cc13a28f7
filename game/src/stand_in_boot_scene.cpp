#include "game/stand_in_boot_scene.h"

#include "gui/display_manager.h"
#include "gui/image_file.h"
#include "gui/input_state.h"
#include "gui/widget.h"
#include "platform/runner.h"

namespace {

constexpr const char* kBackdrop = "rasterdemo.bmp";
constexpr const char* kMoverImage = "bricks.bmp";
constexpr uint8_t kEscape = 27;

// An image drawn at the widget's top left; the widget owns it.
class PictureWidget : public Widget {
 public:
  PictureWidget(Surface* image, int16_t x, int16_t y)
      : Widget(UiRect{x, y, static_cast<int16_t>(x + (image ? image->width : 0)),
                      static_cast<int16_t>(y + (image ? image->height : 0))}),
        image_(image) {}
  ~PictureWidget() override { delete image_; }
  void Paint(Canvas* canvas, const UiRect* clip) override {
    if (image_) image_->DrawTo(canvas, rect.left, rect.top, clip);
  }

 private:
  Surface* image_;
};

// The boot screen's root: a press moves the second image there; Esc ends the run.
class BootRoot : public ContainerWidget {
 public:
  explicit BootRoot(StandInBootScene* scene) : scene_(scene) {}
  bool OnMouseDown(int16_t x, int16_t y) override {
    if (Widget* m = scene_->mover) {
      m->Invalidate();
      m->MoveBy(x - m->rect.left, y - m->rect.top);
      m->Invalidate();
    }
    return true;
  }
  bool OnKey(uint8_t code, int32_t) override {
    if (code == kEscape) PlatformDestroyWindow(MainWindow());
    return true;
  }

 private:
  StandInBootScene* scene_;
};

}  // namespace

StandInBootScene::~StandInBootScene() { delete root; }

void StandInBootScene::Enter() {
  if (!root) {
    root = new BootRoot(this);
    root->AddChild(new PictureWidget(LoadImage(kBackdrop), 0, 0));
    mover = new PictureWidget(LoadImage(kMoverImage), 288, 208);
    root->AddChild(mover);
  }
  RootWidget = root;
  SetCursorShape(1);
  AddDirtyRect(DisplayArea());
}

void StandInBootScene::Leave() {
  if (RootWidget == root) RootWidget = nullptr;
}

void StandInBootScene::Suspend() { PauseClock(); }

void StandInBootScene::Resume() {
  ResumeClock();
  if (root) RootWidget = root;
  AddDirtyRect(DisplayArea());
}

void StandInBootScene::Update() {
  if (root) root->Update(GetTime());
  Render();
}

void StandInBootScene::Render() {
  if (!BackBufferSurface || !root) return;
  Canvas canvas;
  if (BackBufferSurface->LockCanvas(&canvas)) {
    if (canvas.pixels) {
      if (FullRedrawPending) {
        root->Draw(&canvas, nullptr);
        FullRedrawPending = false;
      } else {
        for (DirtyRectNode* n = DirtyRectList.next; n != &DirtyRectList; n = n->next) root->Draw(&canvas, &n->rect);
      }
    }
    BackBufferSurface->Unlock();
  }
  DisplayPresent();
}
