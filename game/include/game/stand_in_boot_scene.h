// The first scene until the front end's own boot scene exists: it starts the
// engine's slot tables, the texture cache, the font registry, the sound manager,
// the global string table, the category colours and the part catalogue as the
// boot scene will, then shows the workshop (or the widget gallery); when that
// screen ends, the program ends.
#pragma once
#include "gui/scene.h"

class KeyValueTable;
class SoundManager;

// Which screen the stand-in shows after start-up.
enum class FirstScreen { kWorkshop, kGallery };

class StandInBootScene : public Scene {
 public:
  explicit StandInBootScene(FirstScreen first) : first_(first) {}
  // Frees what Enter made, in reverse: the design's parts, the catalogue, the
  // string table, the sound manager, the fonts, the texture cache, the slot tables.
  ~StandInBootScene() override;
  void Enter() override;
  void Suspend() override;
  void Resume() override;

 private:
  void StartFrontData();
  void StopFrontData();
  FirstScreen first_;
  bool started_ = false;
  SoundManager* sound_ = nullptr;
  KeyValueTable* strings_ = nullptr;
};
