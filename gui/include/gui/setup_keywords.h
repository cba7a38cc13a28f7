// The keywords of setup files (docs/formats/setup-file.md) and the patterns of
// their two kinds, as the drop-down list and the bar chart read them.
#pragma once

inline constexpr const char* kSetupFilePattern = "*.set";
inline constexpr const char* kSubSetupFilePattern = "*.sub";

inline constexpr const char* kSetupNameKeyword = "name";      // the rest of the line
inline constexpr const char* kSetupItemKeyword = "item";      // KEY N
inline constexpr const char* kSetupChartKeyword = "chart";    // N: not 0 puts the file on the chart
inline constexpr const char* kSetupValueAKeyword = "value_a"; // R
inline constexpr const char* kSetupValueBKeyword = "value_b"; // R
