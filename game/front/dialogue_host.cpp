/*
 * Keeps the outcome of a dialogue choice apart from the list that offered it, and reaches the host
 * through one global pointer.
 */
#include "game/dialogue_host.h"

#include "game/dialogue_boxes.h"
#include "gui/screen_base.h"

DialogueHost* TheDialogueHost = nullptr;

DialogueHost::~DialogueHost() {
  // Another host may have taken the global pointer by now, so only its own entry is cleared.
  if (TheDialogueHost == this) TheDialogueHost = nullptr;
}

// The values are copied out, so they do not depend on the list entry.
void DialogueHost::KeepChoice(const DialogueChoice& choice) {
  choiceMade = 1;
  choiceChosen = 1;
  chosenValue = choice.value;
  chosenVoice.Assign(choice.voiceName);
  chosenInstance = choice.instance;
}

void DialogueHost::ClearChoices() {
  if (choiceList) choiceList->Clear();
  choiceMade = 0;
  choiceChosen = 0;
  chosenValue = 0;
  chosenVoice.AssignText(nullptr, 0);
  chosenInstance = nullptr;
}

const char* DialogueHost::Text(const char* key) const { return LookupText(key ? key : "", strings); }

// Clears the instance pointers in the host, subtitle and choices; the boxes may be absent.
void ForgetScriptInstances() {
  if (!TheDialogueHost) return;
  TheDialogueHost->chosenInstance = nullptr;
  if (TheDialogueHost->subtitleBox) TheDialogueHost->subtitleBox->ForgetScriptInstance();
  if (TheDialogueHost->choiceList) TheDialogueHost->choiceList->ForgetScriptInstances();
}
