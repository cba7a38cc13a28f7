// Which back end serves this run. Chosen once by PlatformRun; headless until then,
// so that code running without the runner (tests, tools) never touches a display
// or a device.
#pragma once

enum class OsBackend { kHeadless, kSdl };

OsBackend os_backend();
