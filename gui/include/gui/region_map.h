// Pictures with clickable areas of any shape: an 8-bit mask names the region
// of each pixel (0 none), a normal image and one image per region show the
// current choice. Descriptions are "<name>.rgn" files
// (docs/formats/region-map.md).
#pragma once
#include <cstdint>
#include <vector>

#include "gui/widget.h"
#include "platform/text_string.h"

// What a help click on a region sends: {30001, param, data}.
enum class RegionHelp {
  kNone,       // the Widget's answer
  kTwoRegion,  // 2023 for region 1, else 2024
  kOneTopic,   // 2020
  kCategory,   // 2021, data the region number
  kItem,       // 2003, data the region number
};

class RegionMap : public Widget {
 public:
  bool selectOnPress = false;
  bool latched = false;
  int32_t pressedRegion = 0;
  int32_t currentRegion = 0;
  int32_t regionCount = 0;
  Surface* normalImage = nullptr;
  std::vector<Surface*> regionImages;  // made on the first load; entries may be null
  Surface* maskImage = nullptr;        // unpacked
  TextString normalImageName;          // empty when not given
  std::vector<TextString> regionImageNames;
  TextString maskImageName;
  RegionHelp helpMode = RegionHelp::kNone;

  // Reads "<description>.rgn" and loads the images.
  RegionMap(const char* description, const UiRect& rect);
  ~RegionMap() override;

  // Frees the previous description first. Bad lines are reported with the
  // file and line and skipped.
  void LoadDescription(const char* description);
  void FreeDescription();
  void SelectRegion(int32_t n);
  void ClearRegion();
  // The mask's byte under the point; 0 outside the widget or the mask.
  int32_t RegionAt(int32_t x, int32_t y);

  virtual void EnterRegion(int32_t) {}
  virtual void LeaveRegion(int32_t) {}

  bool OnMouseDown(int16_t x, int16_t y) override;
  bool OnMouseMove(int16_t x, int16_t y) override;
  bool OnMouseUp(int16_t x, int16_t y) override;
  bool OnHelpClick(int16_t x, int16_t y) override;
  void LoadResources() override;
  void ReleaseResources() override;
  void Paint(Canvas* canvas, const UiRect* clip) override;
};

// The workshop's four-region view menu ("view_menu"): regions 1..4 send 2016,
// 2017, 2014 and 2011 on enter and on leave.
class RegionMenu : public RegionMap {
 public:
  explicit RegionMenu(const UiRect& rect);
  static int32_t MenuId(int32_t region);
  void EnterRegion(int32_t n) override;
  void LeaveRegion(int32_t n) override;
  bool OnMouseMove(int16_t x, int16_t y) override;
  bool OnMouseDown(int16_t x, int16_t y) override;
  // {30001, 2014}.
  bool OnHelpClick(int16_t x, int16_t y) override;
  bool HandleMessage(WidgetMessage* message) override;
};

// Part-category filter bits: entering a region sends {2021, its mask}, leaving
// {2022, 0}; a 2022 that passes clears it.
class CategoryFilterMap : public RegionMap {
 public:
  CategoryFilterMap(const char* description, const UiRect& rect);
  static int32_t CategoryMask(int32_t region);
  void EnterRegion(int32_t n) override;
  void LeaveRegion(int32_t n) override;
  bool HandleMessage(WidgetMessage* message) override;
};

// A choice by number ("paint_colours"): entering region n sends {2003, n},
// leaving {2003, 0}; a {2003, 0} that passes clears it.
class ItemSelectMap : public RegionMap {
 public:
  explicit ItemSelectMap(const UiRect& rect);
  void EnterRegion(int32_t n) override;
  void LeaveRegion(int32_t n) override;
  bool HandleMessage(WidgetMessage* message) override;
};
