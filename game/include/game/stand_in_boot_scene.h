// The first scene until the front end exists: it makes the font registry, the
// sound manager and the global string table as the boot scene will, then shows
// the widget gallery; when the gallery ends, the program ends.
#pragma once
#include "gui/scene.h"

class KeyValueTable;
class SoundManager;

class StandInBootScene : public Scene {
 public:
  StandInBootScene() = default;
  // Frees what Enter made: the string table, the sound manager, the fonts.
  ~StandInBootScene() override;
  void Enter() override;
  void Suspend() override;
  void Resume() override;

 private:
  bool started_ = false;
  SoundManager* sound_ = nullptr;
  KeyValueTable* strings_ = nullptr;
};
