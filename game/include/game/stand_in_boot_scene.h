// The first scene until the front end exists: a container over a picture, in
// which a press moves a second image to the pointer; Esc ends the program.
#pragma once
#include "gui/scene.h"

class ContainerWidget;
class Widget;

class StandInBootScene : public Scene {
 public:
  StandInBootScene() = default;
  ~StandInBootScene() override;
  void Enter() override;
  void Leave() override;
  // Suspended scenes keep still: the clock pauses until the resume.
  void Suspend() override;
  void Resume() override;
  void Update() override;

  ContainerWidget* root = nullptr;
  Widget* mover = nullptr;  // owned by root

 private:
  void Render();
};
