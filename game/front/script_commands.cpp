// The game's script commands, registered with the names of the script
// system's command table.
#include "game/script_commands.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/items.h"
#include "engine/player.h"
#include "engine/probe.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "game/design_model.h"
#include "game/dialogue_boxes.h"
#include "game/dialogue_host.h"
#include "game/missions.h"
#include "game/part.h"
#include "game/part_type.h"
#include "game/profile.h"
#include "gui/buttons.h"
#include "gui/scene.h"
#include "media/movie_scene.h"
#include "media/sound_manager.h"
#include "platform/file_kinds.h"
#include "platform/rounding.h"
#include "script/host_commands.h"
#include "script/symtab.h"
#include "script/vm.h"

namespace {

constexpr int32_t kItemsChangedMessage = 8011;
constexpr int32_t kChoiceOfferedMessage = 8009;

// A text argument that is not a string variable counts as empty.
const char* PopText(ScriptInstance* in) {
  const char* text = vm_pop_string(in);
  return text ? text : "";
}

void Post(int32_t id) {
  WidgetMessage message{id, 0, nullptr, nullptr};
  message.Send();
}

// Plays the sound; its length in ms, or -1 when it did not start.
// A voice the data has no recording for (a machine without a voice set keeps
// the base name's placeholder letters) stays silent instead of asking for the
// missing file.
int32_t PlayForLength(const char* name) {
  // An empty name, a missing sound manager or a file that cannot be opened all end in -1 without
  // Play being called.
  Sound* sound = TheSoundManager && *name && FileCanBeOpened(name) ? TheSoundManager->Play(name) : nullptr;
  return sound ? int32_t(sound->LengthMs()) : -1;
}

// Returns the current object only if it is of the player class and has a player slot, since item
// attributes are set on the result; otherwise null.
GameObject* PlayerWithItems() {
  GameObject* player = player_current_object;
  return player && player->klass == OBJ_CLASS_PLAYER && player->player_slot ? player : nullptr;
}

void AllowSkip(ScriptInstance*) {
  if (TheDialogueHost) TheDialogueHost->skipAllowed = 1;
}

void ForbidSkip(ScriptInstance*) {
  if (TheDialogueHost) TheDialogueHost->skipAllowed = 0;
}

void ClearSubtitles(ScriptInstance*) {
  DialogueHost* host = TheDialogueHost;
  if (!host) return;
  host->ClearChoices();
  if (!host->subtitleBox) return;
  host->subtitleBox->Clear();
  host->subtitleBox->ClearText();
}

// Arguments come off the stack last one first, so the script passes the key and then the voice.
// They are popped before the host is tested, which keeps the script's stack balanced when no
// dialogue is running.
void SayLine(ScriptInstance* in) {
  const char* voice = PopText(in);
  const char* key = PopText(in);
  DialogueHost* host = TheDialogueHost;
  if (!host) return;
  host->ClearChoices();
  // The default wait is a reading time that grows with the key's length, less a fixed lead. It can
  // come out very small or negative; the threshold test at the end then skips the sleep.
  int32_t wait = rnd_trunc(double(std::strlen(key)) * kReadingSecondsPerCharacter * kReadingMsPerSecond -
                           kReadingLeadMs);
  if (*voice) {
    host->StopVoice();
    const int32_t length = PlayForLength(voice);
    // A voice that starts replaces the estimate with its real length; one that does not start
    // leaves the reading time in force.
    if (length >= 0) wait = length;
  }
  // Only the display depends on the subtitle setting; the wait below applies either way, so the
  // script keeps its pace.
  if (host->subtitleBox && SubtitlesSetting) host->subtitleBox->AddLine(host->Text(key), in, voice);
  if (wait > kSleepThresholdMs) script_instance_sleep(in, wait);
}

void PlayVoice(ScriptInstance* in) {
  const int32_t number = vm_pop_int(in);
  const char* base = PopText(in);
  DialogueHost* host = TheDialogueHost;
  // A voice line name already held by the host suppresses this one, and the script goes on without
  // sleeping.
  if (!host || host->voiceLineName.length > 0) return;
  const std::string name = BuildVoiceFileName(base, number, host->stats);
  const int32_t length = PlayForLength(name.c_str());
  if (length >= 0) script_instance_sleep(in, length);
}

void AddChoice(ScriptInstance* in) {
  // Popped in reverse, so the script's order is value, text key, voice base name, voice number.
  const int32_t number = vm_pop_int(in);
  const char* base = PopText(in);
  const char* key = PopText(in);
  const int32_t value = vm_pop_int(in);
  DialogueHost* host = TheDialogueHost;
  if (!host || !host->choiceList) return;
  const std::string voice = BuildVoiceFileName(base, number, host->stats);
  // The list gets the script instance along with the value, the looked-up text and the finished
  // voice name; the message is posted only after the choice is in the list.
  host->choiceList->AddChoice(in, value, host->Text(key), voice.c_str());
  Post(kChoiceOfferedMessage);
}

void GetChoiceValue(ScriptInstance* in) {
  const DialogueHost* host = TheDialogueHost;
  // Exactly one value is pushed on every path. A script cannot tell a chosen value of 0 from no
  // choice made.
  vm_push_int(in, host && host->choiceChosen ? host->chosenValue : 0);
}

void WaitChoiceVoice(ScriptInstance* in) {
  const DialogueHost* host = TheDialogueHost;
  if (!host || !host->choiceChosen || host->chosenVoice.length == 0) return;
  const int32_t length = PlayForLength(host->chosenVoice.text);
  // Sleeps for the voice and a short pause after it. Without a playable voice there is no pause
  // either.
  if (length >= 0) script_instance_sleep(in, length + kChoiceVoicePauseMs);
}

void SpeakLine(ScriptInstance* in) {
  const int32_t priority = vm_pop_int(in);
  // The real argument is not used, but it must be popped to reach the voice name beneath it.
  vm_pop_real(in);
  const char* voice = PopText(in);
  const int32_t number = vm_pop_int(in);
  if (TheDialogueHost) TheDialogueHost->SpeakLine(number, voice, priority, false);
}

void ShowLine(ScriptInstance* in) {
  const int32_t number = vm_pop_int(in);
  if (TheDialogueHost) TheDialogueHost->ShowLine(number);
}

void GetLineNumber(ScriptInstance* in) { vm_push_int(in, TheDialogueHost ? TheDialogueHost->lastLineNumber : 0); }

void EndLevel(ScriptInstance*) {
  // Only raises a flag on the host; the script itself runs on after this command.
  if (TheDialogueHost) TheDialogueHost->finished = 1;
}

void GetCameraPosition(ScriptInstance* in) {
  vm_push_vector(in, cam_current ? cam_current->position : Vec3{0.0f, 0.0f, 0.0f});
}

void GetCameraSector(ScriptInstance* in) {
  const Sector* sector = cam_current ? cam_current->sector : nullptr;
  const World* world = world_current;
  int32_t index = 0;
  // The index is the sector's distance from the start of the world's array, so the pointer is
  // first checked to lie inside it. The result 0 means the first sector and also no usable sector.
  if (sector && world && world->sectors && sector >= world->sectors && sector < world->sectors + world->sector_count)
    index = int32_t(sector - world->sectors);
  vm_push_int(in, index);
}

const DesignStats* Stats() { return TheDialogueHost ? TheDialogueHost->stats : nullptr; }

void GetVoiceLetter(ScriptInstance* in) {
  const DesignStats* stats = Stats();
  // Pushes a character code: for the voice letters 'B', 'M' it is 'M', for 'M', 'E' it is also
  // 'M', and without statistics it is 0.
  vm_push_int(in, stats ? (stats->voice[0] == 'B' ? stats->voice[1] : stats->voice[0]) : 0);
}

void DesignHasPart(ScriptInstance* in) {
  const char* name = PopText(in);
  int32_t found = 0;
  // Names compare without regard to case, and empty slots or unnamed types are passed over.
  // Several matching parts still give 1.
  for (const Part* part : gDesign.list.parts)
    if (part && part->type && part->type->name.text && strcasecmp(part->type->name.text, name) == 0) found = 1;
  vm_push_int(in, found);
}

void TestDesignFlags(ScriptInstance* in) {
  const uint32_t mask = uint32_t(vm_pop_int(in));
  const DesignStats* stats = Stats();
  // The result is the masked bits, not a plain 1: flags 6 tested with mask 4 push 4. With several
  // bits in the mask, a nonzero result means at least one is set.
  vm_push_int(in, stats ? int32_t(stats->flags & mask) : 0);
}

void GetDesignGrade(ScriptInstance* in) {
  const DesignStats* stats = Stats();
  // The better of the two grades counts, so a design may score by either its normal or its
  // mirrored evaluation.
  vm_push_int(in, stats ? std::max(stats->normalGrade, stats->mirroredGrade) : 0);
}

void FreezePlayer(ScriptInstance*) { probe_busy_begin(); }
void ReleasePlayer(ScriptInstance*) { probe_busy_end(); }

void SetPlayerFlag(ScriptInstance*) {
  if (player_current_object) player_current_object->class_flags |= PLAYER_CLASS_NO_WALK;
}

void ClearPlayerFlag(ScriptInstance*) {
  if (player_current_object) player_current_object->class_flags &= ~PLAYER_CLASS_NO_WALK;
}

void SetPartTypeUnlocked(ScriptInstance* in, uint8_t unlocked) {
  // The name is popped whether or not a type is found; an unknown name changes nothing.
  if (PartType* type = FindPartType(PopText(in))) type->unlocked = unlocked;
}
void UnlockPartType(ScriptInstance* in) { SetPartTypeUnlocked(in, 1); }
void LockPartType(ScriptInstance* in) { SetPartTypeUnlocked(in, 0); }

void SetMissionListed(ScriptInstance* in, uint8_t listed) {
  // An unknown mission name is ignored, as with part types.
  if (MissionRecord* mission = gMissionList.Find(PopText(in))) mission->listed = listed;
}
void ShowMission(ScriptInstance* in) { SetMissionListed(in, 1); }
void HideMission(ScriptInstance* in) { SetMissionListed(in, 0); }

void SetItem(ScriptInstance* in) {
  // The native takes its own arguments from the stack, so nothing may be popped before it. The
  // message follows so that listeners see the new value.
  nat_attr_set(in);
  Post(kItemsChangedMessage);
}

void AddItem(ScriptInstance* in) {
  nat_attr_add(in);
  Post(kItemsChangedMessage);
}

void EnableItem(ScriptInstance* in) {
  nat_attr_set_flag(in);
  Post(kItemsChangedMessage);
}

void GrantBonusItems(ScriptInstance*) {
  if (GameObject* player = PlayerWithItems()) {
    // Won bonus missions fill item kinds without gaps, because kind moves on only after a win.
    // With levels 2, 0 and 1, the first turns on the first kind, the second writes the next kind
    // as off, and the third turns that same kind on.
    int32_t kind = kBonusItemFirstKind;
    for (const MissionRecord* mission : gMissionList.missions) {
      // Stops writing once the kinds run out, so further bonus missions have no effect.
      if (mission->state != kMissionBonus || kind >= ITEM_KIND_COUNT) continue;
      const bool won = mission->level > 0;
      attr_set(player, kind, won ? 1.0f : 0.0f);
      attr_set_enabled(player, kind, won);
      if (won) ++kind;
    }
  }
  Post(kItemsChangedMessage);
}

void FlashButton(ScriptInstance*) {
  if (TheDialogueHost && TheDialogueHost->flashingButton) TheDialogueHost->flashingButton->StartBlink();
}

void SetSetupName(ScriptInstance* in) {
  const char* name = PopText(in);
  if (TheDialogueHost) TheDialogueHost->SetSetupName(name);
}

void PlayMovie(ScriptInstance* in) {
  const char* name = PopText(in);
  // An empty name, including an argument that is not a string variable, leaves the current scene
  // in place.
  if (!*name) return;
  if (Scene* movie = CreateMovieScene(name, nullptr)) SceneGoToAndReturn(movie);
}

// In the order of the command table; the level end has two names.
const ScriptNative kHandlers[kHostCommandCount] = {
    AllowSkip,       ForbidSkip,      ClearSubtitles,    SayLine,        PlayVoice,      AddChoice,
    GetChoiceValue,  WaitChoiceVoice, SpeakLine,         ShowLine,       GetLineNumber,  EndLevel,
    EndLevel,        GetCameraPosition, GetCameraSector, GetVoiceLetter, DesignHasPart,  TestDesignFlags,
    GetDesignGrade,  FreezePlayer,    ReleasePlayer,     SetPlayerFlag,  ClearPlayerFlag, UnlockPartType,
    LockPartType,    ShowMission,     HideMission,       nat_probe_value, SetItem,       AddItem,
    EnableItem,      GrantBonusItems, FlashButton,       SetSetupName,   PlayMovie,
};

// One row is chosen by a pair of voice letters and holds the replacements for the numbers 10, 20,
// 500 to 502, 510, 511 and 512.
struct VoiceRemap {
  char first, second;
  int32_t ten, twenty, fiveHundreds, fiveTen, fiveEleven, fiveTwelve;
};

constexpr VoiceRemap kVoiceRemaps[] = {
    {'M', 'M', 1, 222, 10, 9, 15, 16},  {'F', 'E', 1, 222, 7, 13, 14, 15}, {'T', 'G', 1, 222, 10, 15, 16, 17},
    {'E', 'M', 1, 222, 10, 16, 17, 18}, {'C', 'M', 1, 222, 11, 12, 15, 16},
};

// For the pair 'F', 'E' the number 501 becomes 7 and 511 becomes 14. A number or a pair of letters
// not in the table comes back unchanged.
int32_t RemapVoiceNumber(char first, char second, int32_t number) {
  for (const VoiceRemap& r : kVoiceRemaps) {
    if (r.first != first || r.second != second) continue;
    if (number == 10) return r.ten;
    if (number == 20) return r.twenty;
    if (number >= 500 && number <= 502) return r.fiveHundreds;
    if (number == 510) return r.fiveTen;
    if (number == 511) return r.fiveEleven;
    if (number == 512) return r.fiveTwelve;
  }
  return number;
}

}  // namespace

// Starts from the base name, cut to kVoiceNameMax characters, and adapts it to the design's voice
// letters. Without statistics or a first letter the base is returned as it is.
std::string BuildVoiceFileName(const char* base, int32_t number, const DesignStats* stats) {
  char buffer[kVoiceNameMax + 1] = {};
  std::snprintf(buffer, sizeof buffer, "%s", base ? base : "");
  const char first = stats ? char(stats->voice[0]) : 0;
  if (first == 0) return buffer;
  const char second = char(stats->voice[1]);
  // For a first letter 'B' the name is built from the number even when a base was given; numbers
  // from kVoiceBLimit up share the fallback. For other letters the number matters only when the
  // base is empty.
  if (first == 'B') {
    std::snprintf(buffer, sizeof buffer, kVoicePatternB, number < kVoiceBLimit ? number : kVoiceBFallback);
  } else if (buffer[0] == 0) {
    std::snprintf(buffer, sizeof buffer, kVoicePattern, RemapVoiceNumber(first, second, number));
  }
  // The third and fourth characters carry the voice letters: "abXXcd" with 'M', 'E' becomes
  // "abMEcd". The length test keeps both writes inside the text, so a shorter name stays
  // unchanged.
  if (std::strlen(buffer) >= 4) {
    buffer[2] = first;
    buffer[3] = second;
  }
  return buffer;
}

// Handlers are matched by position, so kHandlers must keep the order of the command table; a
// swapped pair would run the wrong command under a valid name.
void RegisterGameScriptCommands() { script_register_host_commands(script_globals(), kHandlers); }
