// A type's models, animations and shared instance: loaded on first use, kept
// while parts of the type live, freed with the last one.
#include <cstring>

#include "g3d/anim_player.h"
#include "g3d/camera.h"
#include "g3d/keyframe.h"
#include "g3d/model.h"
#include "g3d/scene_draw.h"
#include "g3d/texture_set.h"
#include "game/category_colours.h"
#include "game/part.h"
#include "game/part_type.h"
#include "game/texture_cache.h"

// Each call loads a separate model that the caller must free. Null means that no file is named or
// that it did not load.
Model* PartType::LoadModel(bool mirrored) {
  const TextString& file = mirrored ? mirroredModelFile : modelFile;
  if (file.length == 0) return nullptr;
  Model* model = g3d_model_load(file.text);
  if (!model) return nullptr;
  // A category outside the table uses the entry of kCategoryNone.
  const uint8_t colour = CategoryColours[category >= 0 && category < kPartCategories ? category : kCategoryNone];
  for (uint32_t m = 0; m < model->material_count; ++m) {
    TextureSet* set = model->materials ? model->materials[m] : nullptr;
    // Replaces only the low byte of each frame's colour: 0x12345678 with colour 0x21 becomes
    // 0x12345621.
    for (uint32_t f = 0; set && f < set->frame_count && f < G3D_TEXSET_MAX_FRAMES; ++f)
      if (set->frames[f]) set->frames[f]->color = (set->frames[f]->color & ~0xFFu) | colour;
  }
  return model;
}

Part* PartType::CreatePart() {
  Model* model = LoadModel(false);
  if (!model) return nullptr;
  // Counted only once the model has loaded, so a failed creation needs no Release. Part::Destroy
  // gives this count back.
  ++refCount;
  return new Part(this, model);
}

// The last part takes the shared models and clips with it, but the file names stay, so the type
// can create parts again. A call at zero is ignored.
void PartType::Release() {
  if (refCount <= 0) return;
  if (--refCount > 0) return;
  FreeModels();
  FreeAnimations();
}

// Loads on first request and then returns the held clip, which the parts of the type share. A
// failed load leaves the pointer null, so the next request tries again.
KeyframeAnimation* PartType::SlotAnimation(KeyframeAnimation** held, int32_t slot) {
  if (!*held && NamesAnimation(slot)) *held = g3d_anim_load(animationFiles[slot].text);
  return *held;
}

KeyframeAnimation* PartType::GetIdleAnimation() { return SlotAnimation(&idleAnimation, 2); }
KeyframeAnimation* PartType::GetActionAnimation() { return SlotAnimation(&actionAnimation, 17); }
KeyframeAnimation* PartType::GetMirroredIdleAnimation() { return SlotAnimation(&mirroredIdleAnimation, 18); }
KeyframeAnimation* PartType::GetMirroredActionAnimation() { return SlotAnimation(&mirroredActionAnimation, 19); }

// No part may still be playing one of these clips. Clearing the pointers lets the getters load
// them again.
void PartType::FreeAnimations() {
  for (KeyframeAnimation** held : {&idleAnimation, &mirroredIdleAnimation, &actionAnimation, &mirroredActionAnimation}) {
    g3d_anim_free(*held);
    *held = nullptr;
  }
}

void PartType::FreeModels() {
  g3d_model_free(normalModel);
  g3d_model_free(mirroredModel);
  normalModel = mirroredModel = nullptr;
  g3d_inst_free(&sharedInstance);
  // The modes are carried over g3d_inst_init, so the fresh instance draws as the old one did.
  const int32_t draw = sharedInstance.max_draw_mode, shading = sharedInstance.max_shading;
  g3d_inst_init(&sharedInstance, this);
  sharedInstance.want_draw_mode = sharedInstance.max_draw_mode = draw;
  sharedInstance.want_shading = sharedInstance.max_shading = shading;
}

// Poses and draws the one shared instance for a part, using that part's player. Returns 0 when the
// model cannot be loaded or bound, or when there is no camera; in the last case the pose is still
// evaluated.
int32_t PartType::UpdateSharedInstance(const Matrix34* placement, AnimPlayer* player, bool mirrored) {
  Model** held = mirrored ? &mirroredModel : &normalModel;
  if (!*held) {
    if (gTextureCache) gTextureCache->SuspendRecolour();
    *held = LoadModel(mirrored);
    // Runs before the null check, so recolouring is resumed even when the load fails.
    if (gTextureCache) gTextureCache->ResumeRecolour();
    if (!*held) return 0;
  }
  // One instance serves both hands, so switching between normal and mirrored parts binds it anew
  // each time.
  if (sharedInstance.resource != *held) {
    g3d_inst_free(&sharedInstance);
    g3d_inst_init(&sharedInstance, this);
    sharedInstance.want_draw_mode = sharedInstance.max_draw_mode = 4;
    sharedInstance.want_shading = sharedInstance.max_shading = 0;
    if (!g3d_inst_bind_model(&sharedInstance, *held)) return 0;
  }
  AnimPlayer* kept = sharedInstance.player;
  SceneInstance* owner = player ? player->owner : nullptr;
  sharedInstance.player = player;
  // The player is lent for this call: its owner must be the shared instance during evaluation.
  // Both links are put back below, so no return may come in between.
  if (player) player->owner = &sharedInstance;
  g3d_anim_evaluate(&sharedInstance, placement);
  const int32_t result = g3d_current_camera ? g3d_inst_draw(&sharedInstance, placement) : 0;
  if (player) player->owner = owner;
  sharedInstance.player = kept;
  return result;
}
