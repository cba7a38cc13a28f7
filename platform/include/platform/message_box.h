// The system message box of fatal errors and disc prompts.
#pragma once

// Shows `text` under `caption` and waits until the user closes it. Without a
// display (headless, or when no box can be shown) the text goes to standard
// error as "caption: text" and nothing waits.
void ShowPlatformMessageBox(const char* caption, const char* text);
