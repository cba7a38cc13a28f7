/*
 * Draws frames into the SDL main window. Present converts a frame into a texture of the same size,
 * and Repaint scales that texture into the letterbox; Repaint can also run alone to show the last
 * frame again. The object owns the renderer and texture but not the window, so it has to be
 * destroyed before the window is.
 */
#include <SDL.h>

#include <vector>

#include "os/display_convert.h"
#include "os/display_output.h"
#include "os/letterbox.h"
#include "os/sdl/sdl_window.h"

namespace {

// Shows frames in the main window through a streaming texture, letterboxed as
// the pointer mapping expects, sampled nearest so pixels stay sharp.
class SdlDisplayOutput : public DisplayOutput {
 public:
  SdlDisplayOutput(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}
  ~SdlDisplayOutput() override {
    // The texture goes first, because destroying the renderer would free it as well.
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
  }

  bool IsWindow() const override { return true; }

  void Present(const OsFrame& frame) override {
    if (!Texture(frame.width, frame.height)) return;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
    // SDL gives the pitch in bytes and the converter takes pixels of 4 bytes: a pitch of 2560 is a
    // stride of 640.
    os_convert_frame_xrgb(frame, static_cast<uint32_t*>(pixels), pitch / 4);
    SDL_UnlockTexture(texture_);
    Repaint();
  }

  void Repaint() override {
    if (!texture_) return;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
    OsRect box = os_letterbox(w, h, width_, height_);
    SDL_Rect to{box.x, box.y, box.width, box.height};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Clearing the whole output keeps the bars around the picture black.
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &to);
    SDL_RenderPresent(renderer_);
  }

  void SetFullscreen(bool fullscreen) override {
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  }

 private:
  bool Texture(int width, int height) {
    // The texture is rebuilt only when the frame size changes. If creation fails, the null
    // texture_ makes the next call try again.
    if (texture_ && width == width_ && height == height_) return true;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 width, height);
    if (!texture_) return false;
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    width_ = width;
    height_ = height;
    return true;
  }

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace

std::unique_ptr<DisplayOutput> display_output_open_window() {
  SDL_Window* window = sdl_main_window();
  if (!window) return nullptr;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) return nullptr;
  return std::make_unique<SdlDisplayOutput>(window, renderer);
}
