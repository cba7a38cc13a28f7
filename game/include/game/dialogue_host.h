// What the game script commands use of the running game screen: its dialogue
// boxes and the state around them. The game screen derives from it and sets
// TheDialogueHost while a level runs; commands find no host outside levels and
// then do nothing (and answer 0).
#pragma once
#include <cstdint>

#include "platform/text_string.h"

class DesignStats;
class DialogueChoiceList;
class FlashingButton;
class KeyValueTable;
class SubtitleBox;
struct DialogueChoice;
struct ScriptInstance;

class DialogueHost {
 public:
  SubtitleBox* subtitleBox = nullptr;       // null when the HUD has none
  DialogueChoiceList* choiceList = nullptr;  // null when the HUD has none
  // The picked answer: a copy, so that it outlives the list's choices. The
  // choice-made byte says that the pick is still to be told to the offering
  // instance (event 47); the answer stays chosen until the choices are cleared.
  uint8_t choiceMade = 0;
  uint8_t choiceChosen = 0;
  int32_t chosenValue = 0;
  TextString chosenVoice;
  ScriptInstance* chosenInstance = nullptr;  // the offering instance; null once forgotten
  uint8_t skipAllowed = 0;    // the dialogue may be cut with Esc
  uint8_t finished = 0;       // the level ends at the end of the frame
  const DesignStats* stats = nullptr;  // the machine's, null without one
  TextString voiceLineName;   // the voice line playing; empty when none
  int32_t lastLineNumber = 0;
  FlashingButton* flashingButton = nullptr;
  KeyValueTable* strings = nullptr;  // the level's string table

  virtual ~DialogueHost();

  // Keeps a pick (message 8000's choice).
  void KeepChoice(const DialogueChoice& choice);
  // Empties the choice list and forgets the picked answer.
  virtual void ClearChoices();
  // The game screen's voice lines.
  virtual void StopVoice() {}
  virtual void SpeakLine(int32_t /*number*/, const char* /*voice*/, int32_t /*priority*/, bool /*forced*/) {}
  virtual void ShowLine(int32_t /*number*/) {}
  virtual void SetSetupName(const char* /*name*/) {}
  // The key looked up in the level's strings, then the global strings.
  const char* Text(const char* key) const;
};

extern DialogueHost* TheDialogueHost;

// The level's instances are about to be freed: the boxes and the picked
// answer forget them.
void ForgetScriptInstances();
