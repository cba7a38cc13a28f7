// The loading screen of a level start: a picture with a localised text, and a
// bar that grows with the engine's load progress.
#pragma once

// Where the loading text and bar stand below the picture.
struct UiRect;
UiRect LoadingTextRect();
UiRect LoadingBarRect();

// Draws the loading screen into both buffers of the display and makes the
// engine report its progress to the bar.
void ShowLoadingScreen();
