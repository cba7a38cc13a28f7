// Reading a part-type block: lines until the end keyword or the end of the
// file, each acted on by its first keyword; then the defaults.
#include "game/part_type.h"

#include <cstring>
#include <strings.h>

#include "gui/image_file.h"
#include "workshop/part_type_words.h"
#include "front/keyword_lines.h"
#include "platform/runtime.h"
#include "platform/text_reader.h"

namespace {

// The index doubles as a PartKeyword value, so the word table and the enum must keep the same
// order.
int32_t keyword_index(const char* token) {
  for (int32_t k = 0; k < kPartKeywordCount; ++k)
    if (strcasecmp(token, kPartKeywords[k]) == 0) return k;
  return -1;
}

void name_plus(TextString* out, const TextString& name, const char* suffix) {
  out->Assign(name);
  out->Append(suffix, 0);
}

// The caller owns the surface.
Surface* load_named(const TextString& name, const char* suffix) {
  TextString file;
  name_plus(&file, name, suffix);
  return LoadImage(file.text);
}

}  // namespace

// The opening keyword has already been consumed, so the rest of that line is the name. Defaults
// wait until the block ends because they depend on which lines were present.
PartType::PartType(TextReader& reader) {
  g3d_inst_init(&sharedInstance, this);
  sharedInstance.want_draw_mode = sharedInstance.max_draw_mode = 4;
  sharedInstance.want_shading = sharedInstance.max_shading = 0;
  ReadRestOfLine(reader, &name);
  bool ended = false;
  while (!ended && reader.NextLine()) {
    const char* keyword = reader.NextToken();
    ReadLine(reader, keyword, &ended);
  }
  ApplyDefaults();
}

// Acts on one line, and a later line overrides an earlier one. Numbers are narrowed by plain
// casts: a factor of 300 is stored as 44, and a capacity of 65537 as 1.
void PartType::ReadLine(TextReader& reader, const char* keyword, bool* ended) {
  const int32_t k = keyword_index(keyword);
  int32_t n = 0;
  float r = 0.0f;
  switch (k) {
    case kWordEnd:
      *ended = true;
      return;
    case kWordAnimations:
      ReadAnimationBlock(reader);
      // Sets the bit at this point in the block, so a later flag line that clears 0xB removes it
      // again.
      if (NamesAnimation(ASET_SIDEWAYS_LEFT)) flags |= 0x2;
      return;
    case kWordCapacity:
      reader.ReadInt(&n);
      capacity = uint16_t(n);
      return;
    case kWordDrag:
      reader.ReadFloat(&drag);
      return;
    case kWordConsumption:
      reader.ReadInt(&n);
      // A given 250 becomes 2.5.
      consumption = float(n) * kConsumptionScale;
      return;
    case kWordFactor:
      reader.ReadInt(&n);
      factor = uint8_t(n);
      return;
    case kWordMotion:
      reader.ReadFloat(&motionCoefficient);
      return;
    case kWordIcon:
    case kWordImage: {
      Surface*& image = k == kWordIcon ? icon : smallImage;
      // Frees the surface of an earlier line. If the new file does not load, the pointer is null
      // and ApplyDefaults tries the name-based file.
      delete image;
      image = LoadImage(reader.NextToken());
      return;
    }
    case kWordGrade:
      reader.ReadInt(&n);
      grade = uint8_t(n);
      return;
    case kWordModel: {
      modelFile.AssignCStr(reader.NextToken());
      const char* mirrored = reader.NextToken();
      // The second file is optional. Without it LoadModel(true) gives null, and a part of this
      // type cannot be mirrored.
      if (*mirrored) mirroredModelFile.AssignCStr(mirrored);
      return;
    }
    case kWordTitle:
      ReadRestOfLine(reader, &displayName);
      return;
    case kWordDescription:
      ReadRestOfLine(reader, &description);
      return;
    case kWordAliases:
      for (const char* t = reader.NextToken(); *t; t = reader.NextToken()) furtherNames.Append(t);
      return;
    case kWordWeight:
      reader.ReadFloat(&weight);
      // Power is worked out here and at the power keyword, so the two lines may come in either
      // order: weight 200 and power 50 give a factor of 0.5 and a power of 100.
      power = weight * powerFactor_;
      return;
    case kWordKind: {
      const char* word = reader.NextToken();
      if (strcasecmp(word, kKind2Word) == 0)
        kindMask = 2;
      else if (strcasecmp(word, kKind1Word) == 0)
        kindMask = 1;
      // Any other word leaves the mask as it was.
      return;
    }
    case kWordSounds:
      ReadSoundBlock(reader);
      return;
    case kWordReward:
      lockedAtStart = 1;
      unlocked = 0;
      return;
    case kWordPreview:
      ReadRestOfLine(reader, &previewFile);
      return;
    case kWordPower:
      reader.ReadFloat(&r);
      powerFactor_ = r * kPowerScale;
      power = weight * powerFactor_;
      return;
    case kWordCategory:
      ApplyCategory(reader.NextToken());
      return;
    case kWordVoice: {
      const char* token = reader.NextToken();
      // Needs two characters to fill both bytes; a shorter token changes nothing.
      if (std::strlen(token) >= 2) {
        voice[0] = uint8_t(token[0]);
        voice[1] = uint8_t(token[1]);
      }
      return;
    }
    default:
      break;
  }
  // Flag keywords follow the others, so subtracting the first flag's index gives the effect's row:
  // flag_20 is keyword 25, less 22 is row 3, which sets 0x20.
  if (k >= kWordFirstFlag) {
    const FlagKeywordEffect& effect = kFlagKeywordEffects[k - kWordFirstFlag];
    flags = effect.set ? flags | effect.bits : flags & ~effect.bits;
    return;
  }
  // A blank line gives an empty keyword and passes without a report.
  if (*keyword)
    SYS_REPORT("%s(%d): part %s: unknown keyword %s", reader.FileName(), reader.LineNumber(), name.text, keyword);
}

// Applies the category's side effects to the values read so far, so the position of the category
// line in the block matters. An unknown word changes nothing.
void PartType::ApplyCategory(const char* word) {
  for (const CategoryWord& entry : kCategoryWords) {
    if (strcasecmp(word, entry.word) != 0) continue;
    category = entry.category;
    switch (category) {
      case 6:
        // Narrows a mask that allows both kinds: 3 becomes 1, while 2 stays 2.
        if (kindMask & 1) kindMask = 1;
        break;
      case 0:
        flags |= 0x80100000;
        break;
      case 3:
        flags |= 0x40001000;
        if (kindMask & 1) kindMask = 1;
        break;
      case 8:
        flags |= 0x40001000;
        // The other way round: here 3 becomes 2.
        if (kindMask & 2) kindMask = 2;
        break;
      case 4:
        flags |= 0x1000;
        break;
      case 5:
        // Overwrites any motion or drag line that came before; one that follows still wins.
        motionCoefficient = 0.3f;
        drag = 3.0f;
        if (kindMask & 1) {
          kindMask = 1;
          flags |= 0x2000000B;
        } else {
          flags |= 0x20000000;
        }
        break;
      default:
        break;
    }
    return;
  }
}

// Sub-block lines name a slot and its file; an unknown slot name is skipped.
void PartType::ReadAnimationBlock(TextReader& reader) {
  // Consumes lines up to the end word, or to the end of the file if that is missing, so later
  // keywords would be swallowed with them.
  while (reader.NextLine()) {
    const char* token = reader.NextToken();
    if (strcasecmp(token, kAnimationsEndWord) == 0) return;
    const int32_t slot = aset_slot_number(token);
    // Slot 0 is refused as well, so its entry stays unset.
    if (slot > 0 && slot < ASET_SLOTS) animationFiles[slot].AssignCStr(reader.NextToken());
  }
}

void PartType::ReadSoundBlock(TextReader& reader) {
  while (reader.NextLine()) {
    const char* token = reader.NextToken();
    if (strcasecmp(token, kSoundsEndWord) == 0) return;
    const int32_t slot = sfx_slot_number(token);
    if (slot > 0 && slot < kSoundSlots) soundFiles[slot].AssignCStr(reader.NextToken());
  }
}

// For a part named claw the defaults are claw.mdl, claw.flc, claw_icn.bmp and claw.bmp, each used
// only where the block gave nothing.
void PartType::ApplyDefaults() {
  if (displayName.length == 0) displayName.Assign(name);
  if (modelFile.length == 0) name_plus(&modelFile, name, kModelExtension);
  // Category 10 gets a title and a model file but no default preview or pictures. The test must
  // stay below those two lines.
  if (category == 10) return;
  if (previewFile.length == 0) name_plus(&previewFile, name, kPreviewExtension);
  if (!icon) icon = load_named(name, kIconSuffix);
  if (!smallImage) smallImage = load_named(name, kImageExtension);
}

void PartType::Destroy() {
  // Makes a second call do nothing, so the images are not deleted twice.
  if (destroyed_) return;
  destroyed_ = true;
  FreeModels();
  FreeAnimations();
  delete smallImage;
  delete icon;
  smallImage = icon = nullptr;
  name.Release();
  displayName.Release();
  description.Release();
  previewFile.Release();
  modelFile.Release();
  mirroredModelFile.Release();
  furtherNames.Clear();
  for (TextString& file : animationFiles) file.Release();
  for (TextString& file : soundFiles) file.Release();
}
