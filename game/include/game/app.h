// The application's lifecycle: start-up of every layer in a fixed order, one
// frame, shutdown, the application's window-message hook, and the fatal paths
// of a failed allocation or a missing data file.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/host_services.h"
#include "platform/runner.h"

// 1 on success, 0 when a required layer failed (nothing is rolled back).
int AppInit();
// The next AppInit shows the widget gallery instead of the workshop.
void AppShowGallery(bool gallery);
void AppFrame();
void AppShutdown();
// Activation, F11 (brightness) and F12 (screenshot); always 0, result untouched.
int32_t AppMessageHook(PlatformWindow window, uint32_t message, uint32_t wparam, int32_t lparam, int32_t* result);

// The one services table of the process.
HostServices* AppServices();
// The brightness step 0..9 and the next screenshot number.
int32_t AppBrightnessStep();
int32_t AppScreenshotCounter();

// The exit code of the fatal path.
inline constexpr int kFatalExitCode = 3;
// Runs AppShutdown the first time (on the main thread only) and ends the
// process with kFatalExitCode; never returns.
[[noreturn]] void ExitAfterFatalError();
// Loads the message table, then hooks the table's Allocate and Open.
bool InstallFileHooks(HostServices* table);
void RemoveFileHooks();
// Never answers null: a failure shows the out-of-memory text and exits.
void* AllocateOrExit(size_t size);
// A missing file opened for reading: up to two prompts naming it, then the
// fatal exit; the display is marked for a full repaint after a prompt.
HostFile OpenWithDiscPrompt(const char* name, const char* mode);
void ShowSystemMessage(const char* text);
// The insert-disc text with its one %s replaced by the name, everything else
// kept literally, cut at 511 bytes.
void FormatDiscPrompt(const char* format, const char* name, char out[512]);
