// A panel comparing the setup files marked for the chart: one vertical bar per
// file beside a reference bar, names in three staggered rows under the bars and
// a picture above each. Messages 7010 and 7011 show the first or the second
// value; the panel opens with a one-second reveal from its bottom-left corner.
// Laid out for one 640 x 480 page: several coordinates are absolute.
#pragma once
#include <cstdint>
#include <vector>

#include "gui/widget.h"
#include "platform/string_list.h"
#include "platform/text_string.h"

struct ChartEntry {
  TextString name;
  float valueA;
  float valueB;
};

// How far a bar's top is lowered in a bar area `height` pixels high for value v
// (a larger value gives a taller bar). Mode 0 shows the first values, mode 1 the
// second; the reference bar of mode 1 has no case of its own for 1.0. A value
// whose whole part is 0 counts as 1.0 (the reference bar: as a whole part of 1).
int32_t BarChartReduction(float value, int32_t height, int32_t mode, bool referenceBar);

class BarChartPanel : public ContainerWidget {
 public:
  std::vector<ChartEntry> entries;  // in file order
  int32_t count = 0;
  StringList setupFiles;     // the first kind
  StringList subSetupFiles;  // the second kind
  float referenceA;
  float referenceB;
  int32_t mode = 0;
  UiRect revealBox;
  float revealTimer = 0;
  TextString soundName;

  BarChartPanel(const UiRect& rect, float referenceA, float referenceB, const char* soundName);

  void AddEntry(const char* name, float valueA, float valueB);
  void LoadEntries();
  // Every file of the list, in order: each non-zero chart line reads the file
  // again as an entry.
  void LoadList(const StringList& files);
  void ReadEntry(const char* fileName);

  bool HandleMessage(WidgetMessage* message) override;
  void Update(float seconds) override;
  void Paint(Canvas* canvas, const UiRect* clip) override;

 private:
  void CreateNameLabels();
  void CreateDecorations();
};
