/*
 * Opens a web page from a screen after checking a setting, the system's URL handler and the
 * player's answer. The window is minimised while an optional probe tests the connection. Success
 * leaves it minimised, while failure brings it back, redraws the screen and shows a message.
 */
#include "game/web_launch.h"

#include <cstring>

#include "gui/message_box.h"
#include "gui/screen_base.h"
#include "media/sound_manager.h"
#include "platform/cursor.h"
#include "platform/file_kinds.h"
#include "platform/key_value_table.h"
#include "platform/runner.h"
#include "platform/text_names.h"
#include "platform/web_services.h"
#include "platform/window_messages.h"

namespace {

const char* Global(const char* key) { return LookupText(key, nullptr); }

bool StartsWith(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The settings-file value the string table names matches its expected text,
// ignoring case; a value the file does not hold counts as a match.
bool SettingMatches(const KeyValueTable& settings) {
  const TextString* value = settings.Find(Global(kWebSettingNameKey));
  if (!value) return true;
  return TextCompareNoCase(value->text ? value->text : "", Global(kWebSettingExpectedKey)) == 0;
}

bool ProbeReachable(const KeyValueTable& settings) {
  const TextString* address = settings.Find(kWebProbeAddressSetting);
  // Without an address in the settings there is nothing to probe, and the launch goes on.
  if (!address || !address->text || !address->text[0]) return true;
  return PlatformHostReachable(address->text, kWebProbePort, kWebProbeTimeoutMs);
}

void ShowSystemCursor(bool show) {
  if (show) {
    // The system keeps a display count, and the cursor shows at 0 or above. From -3 this takes
    // three calls; the other branch counts down to -1.
    while (PlatformShowCursor(true) < 0) {
    }
  } else {
    while (PlatformShowCursor(false) >= 0) {
    }
  }
}

}  // namespace

bool UrlIsLaunchable(const char* url) {
  if (!url || !(StartsWith(url, "http://") || StartsWith(url, "https://"))) return false;
  const size_t length = std::strlen(url);
  if (length > static_cast<size_t>(kWebUrlMaxBytes)) return false;
  for (size_t i = 0; i < length; ++i) {
    // Unsigned, so that bytes from 0x80 up compare as large values and are refused, not taken as
    // negative.
    const unsigned char c = static_cast<unsigned char>(url[i]);
    if (c <= ' ' || c >= 0x7F || c == '"' || c == '\'') return false;
  }
  return true;
}

bool RunWebPageLaunch(ScreenBase* screen) {
  KeyValueTable settings;
  const char* settings_path = SettingsFilePath();
  // With no settings loaded, both the setting check and the probe pass.
  if (settings_path && settings_path[0]) settings.Load(settings_path);  // a missing file: empty

  if (!SettingMatches(settings)) {
    ShowMessageBox(kWebInformationBox, kWebValueText);
    return false;
  }
  if (!PlatformUrlHandlerPresent()) {
    ShowMessageBox(kWebInformationBox, kWebKeyText);
    return false;
  }
  if (ShowMessageBox(kWebQuestionBox, kWebQuestionText) != kMessageBoxOk) return false;

  ShowSystemCursor(true);
  PlatformShowWindow(MainWindow(), SW_MINIMIZE);
  if (TheSoundManager) {
    // Sound is silenced for the probe, which can block until its timeout, and is restored whatever
    // the result.
    TheSoundManager->PauseAll();
    TheSoundManager->SetMusic(nullptr, true);
  }
  const bool reachable = ProbeReachable(settings);
  if (TheSoundManager) {
    TheSoundManager->ResumeAll();
    TheSoundManager->SetMusic(screen ? screen->musicName.text : nullptr, true);
  }
  ShowSystemCursor(false);

  const char* failure = kWebUnreachableText;
  if (reachable) {
    const char* url = Global(kWebPageUrlKey);
    // A URL that is refused and one that fails to open end in the same message; only a failed
    // probe reports the page as unreachable.
    if (UrlIsLaunchable(url) && PlatformOpenUrl(url)) return true;
    failure = kWebKeyText;
  }
  PlatformShowWindow(MainWindow(), SW_SHOWNORMAL);
  if (screen) {
    screen->Invalidate();
    // Drawn at once so the restored window shows the screen behind the message box.
    screen->Render();
  }
  ShowMessageBox(kWebInformationBox, failure);
  if (screen) screen->Invalidate();
  return false;
}
