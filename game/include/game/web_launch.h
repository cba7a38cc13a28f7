// The setup screen's web-page launch: after the desktop checks and the
// player's consent, the page named by the global string table opens in the
// desktop's browser while the game's window is minimised. Only an http or
// https URL is ever handed on, and only to the platform's URL opener.
#pragma once
#include <cstdint>

class ScreenBase;

// Keys of the global string table.
inline constexpr const char* kWebSettingNameKey = "web_setting_name";          // settings-file key to check
inline constexpr const char* kWebSettingExpectedKey = "web_setting_expected";  // its expected value
inline constexpr const char* kWebPageUrlKey = "web_page_url";
// Texts handed to the message boxes as keys.
inline constexpr const char* kWebValueText = "web_value_failed";
inline constexpr const char* kWebKeyText = "web_key_failed";
inline constexpr const char* kWebUnreachableText = "web_unreachable";
inline constexpr const char* kWebQuestionText = "web_launch_question";
// The two message-box definitions.
inline constexpr const char* kWebQuestionBox = "setup_question";
inline constexpr const char* kWebInformationBox = "setup_information";
// The settings-file key holding the dotted IPv4 address of the reachability
// probe; none set skips the probe.
inline constexpr const char* kWebProbeAddressSetting = "web_probe_address";
inline constexpr uint16_t kWebProbePort = 80;
inline constexpr int32_t kWebProbeTimeoutMs = 3000;
inline constexpr int32_t kWebUrlMaxBytes = 1024;

// True for an http:// or https:// URL of printable ASCII without blanks or
// quotes, at most kWebUrlMaxBytes long.
bool UrlIsLaunchable(const char* url);

// The whole launch, with `screen` the screen whose music comes back and which
// is redrawn under the failure box. True when the page was handed on.
bool RunWebPageLaunch(ScreenBase* screen);
