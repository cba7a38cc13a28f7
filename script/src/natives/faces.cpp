// The face natives: geometry, texture set and frame, polygon modes and flags,
// base level and portal link flags of the current level world's faces, and
// the two sky layers' scroll offsets.
#include <initializer_list>

#include "engine/animators.h"
#include "engine/world.h"
#include "engine/world_geometry.h"
#include "g3d/texture_set.h"
#include "script/native_table.h"
#include "script/vm.h"
#include "src/natives/native_constants.h"
#include "src/natives/native_support.h"

namespace {

// Lets scripts read and change single faces, the links between them and the two sky layers. A
// native pops its arguments last one first, tests the face for null, then reads or writes the Face
// directly or starts an animator and pushes its handle. The integer readers mostly answer -1 when
// the face is invalid, while the setters without a result do nothing. The natives keep no state of
// their own here: what they change lives in the faces, links and world header. The table at the
// end binds script names to the functions.
int32_t animator_handle(const Animator* a) { return a ? static_cast<int32_t>(a->handle) : -1; }

// The index of a texture set in its world's array (0x8000 in the persistent world), or -1.
int32_t texset_index(const TextureSet* set) {
  // The set is found by address: it belongs to a world when its pointer lies inside that world's
  // texsets array, and the distance from the array start is its index. The fourth set gives 3 in
  // an ordinary world and 0x8003 in the persistent one. The world's own flag decides about the
  // marker, not which of the two pointers led to it.
  for (World* w : {world_current, world_persistent}) {
    if (w && set && set >= w->texsets && set < w->texsets + w->texset_count) {
      int32_t index = static_cast<int32_t>(set - w->texsets);
      return (w->flags & WORLD_PERSISTENT) ? index | WORLD_PERSISTENT_INDEX : index;
    }
  }
  return -1;
}

// f must not be null. On failure out is left untouched, so a caller can preset the value it wants
// for a bad corner, as nat_face_corner does.
bool corner(const Face* f, int32_t n, Vec3* out) {
  const World* w = world_current;
  // The sign is tested first because the cast would turn a negative n into a large number. With
  // four corners, 0 to 3 pass and 4 is refused.
  if (n < 0 || static_cast<uint32_t>(n) >= f->mesh_face.corner_count || !f->mesh_face.vertex_indices) return false;
  int32_t v = f->mesh_face.vertex_indices[n];
  // The face stores indices into the world's vertex array, so the index itself has to be checked
  // before it is used to read a vertex.
  if (v < 0 || v >= w->vertex_count) return false;
  *out = w->vertices[v];
  return true;
}

void nat_face_portal_partner(ScriptInstance* in) {
  Face* f = vm_pop_face(in);
  const PortalLink* l = f ? f->link : nullptr;
  // The partner is reached in three steps, and a gap at any of them gives -1: no link, a link
  // without a partner, or a partner without a face.
  vm_push_int(in, l && l->partner && l->partner->face ? l->partner->face->index : -1);
}

void nat_face_sector(ScriptInstance* in) {
  Face* f = vm_pop_face(in);
  vm_push_int(in, f && f->sector ? f->sector->index : -1);
}

void nat_face_corner_count(ScriptInstance* in) {
  Face* f = vm_pop_face(in);
  vm_push_int(in, f ? static_cast<int32_t>(f->mesh_face.corner_count) : -1);
}

void nat_face_corner(ScriptInstance* in) {
  int32_t n = vm_pop_int(in);
  Face* f = vm_pop_face(in);
  // Preset because the result of corner is ignored: an invalid face or corner number leaves this
  // default to be pushed.
  Vec3 v = kNatDefaultVector;
  if (f) corner(f, n, &v);
  vm_push_vector(in, v);
}

// Points into the header of the current world, so writing through the result moves the layer at
// once. Any layer other than 1 selects the second one; the result is null without a world.
float* sky_scroll(int layer) {
  if (!world_current) return nullptr;
  return layer == 1 ? world_current->header.sky_scroll1 : world_current->header.sky_scroll2;
}

void set_sky(ScriptInstance* in, int layer) {
  Vec3 v;
  // The vector is popped before the world is looked at, so the argument leaves the stack even when
  // there is no world to change.
  vm_pop_vector(in, &v);
  if (float* uv = sky_scroll(layer)) {
    uv[0] = v.x;
    uv[1] = v.y;
  }
}

void get_sky(ScriptInstance* in, int layer) {
  const float* uv = sky_scroll(layer);
  // Only two offsets are stored, so z is pushed as 0 and the z given to set_sky is lost.
  vm_push_vector(in, uv ? Vec3{uv[0], uv[1], 0.0f} : kNatDefaultVector);
}

void nat_sky_set_scroll1(ScriptInstance* in) { set_sky(in, 1); }
void nat_sky_get_scroll1(ScriptInstance* in) { get_sky(in, 1); }
void nat_sky_set_scroll2(ScriptInstance* in) { set_sky(in, 2); }
void nat_sky_get_scroll2(ScriptInstance* in) { get_sky(in, 2); }

// The layer is an ANIM_SKY constant meant for the animator, not the 1 or 2 that sky_scroll takes.
// The v rate lies on top of the stack and is popped first.
void sky_scroll_animate(ScriptInstance* in, int32_t layer) {
  float rate_v = vm_pop_real(in);
  float rate_u = vm_pop_real(in);
  vm_push_int(in, world_current ? animator_handle(animator_sky_scroll(layer, rate_u, rate_v)) : -1);
}

void nat_sky_scroll1(ScriptInstance* in) { sky_scroll_animate(in, ANIM_SKY_LAYER1); }
void nat_sky_scroll2(ScriptInstance* in) { sky_scroll_animate(in, ANIM_SKY_LAYER2); }

void nat_world_face_count(ScriptInstance* in) { vm_push_int(in, world_current ? world_current->face_count : -1); }

void nat_face_scroll(ScriptInstance* in) {
  float speed = vm_pop_real(in);
  Vec3 d;
  vm_pop_vector(in, &d);
  Face* f = vm_pop_face(in);
  if (!f || !f->mesh_face.texture_set) {
    vm_push_int(in, -1);
    return;
  }
  // The direction is not normalised here, so its length counts as speed too: a vector of length 2
  // at speed 3 scrolls like one of length 1 at speed 6.
  float k = speed * kNatScrollFactor;
  Vec3 v{d.x * k, d.y * k, d.z * k};
  vm_push_int(in, animator_handle(animator_face_scroll(f, &v)));
}

void nat_face_get_frame(ScriptInstance* in) {
  Face* f = vm_pop_face(in);
  // A result of -1 has two meanings: there is no face or texture set, or the stored frame is -1
  // because nat_face_set_frame put it there.
  vm_push_int(in, f && f->mesh_face.texture_set ? f->mesh_face.frame_index : -1);
}

// -1 is accepted: the face then shows the set's current frame.
void nat_face_set_frame(ScriptInstance* in) {
  int32_t frame = vm_pop_int(in);
  Face* f = vm_pop_face(in);
  const TextureSet* set = f ? f->mesh_face.texture_set : nullptr;
  // For a set of 4 frames, -1 to 3 are accepted. The count is cast to signed because an unsigned
  // comparison would turn -1 into a huge number and refuse it.
  if (!set || frame < -1 || frame >= static_cast<int32_t>(set->frame_count)) {
    vm_push_int(in, -1);
    return;
  }
  // Kept before the write so that the script can restore it later. The old frame may itself be -1,
  // which looks the same as a refusal.
  int32_t old = f->mesh_face.frame_index;
  f->mesh_face.frame_index = frame;
  vm_push_int(in, old);
}

void nat_face_get_texset(ScriptInstance* in) {
  Face* f = vm_pop_face(in);
  vm_push_int(in, f ? texset_index(f->mesh_face.texture_set) : -1);
}

void nat_face_set_texset(ScriptInstance* in) {
  // The set may come back null, which is stored as it is and leaves the face without a texture
  // set. After that nat_face_set_frame refuses every frame and nat_face_scroll starts nothing.
  TextureSet* set = vm_pop_texset(in);
  Face* f = vm_pop_face(in);
  if (!f) {
    vm_push_int(in, -1);
    return;
  }
  // The old index has to be worked out before the pointer is overwritten. It is -1 when the face
  // had no set or one that belongs to neither world.
  int32_t old = texset_index(f->mesh_face.texture_set);
  f->mesh_face.texture_set = set;
  vm_push_int(in, old);
}

void nat_face_get_flags(ScriptInstance* in) {
  Face* f = vm_pop_face(in);
  vm_push_int(in, f ? static_cast<int32_t>(f->face_flags) : -1);
}

void nat_face_set_flags(ScriptInstance* in) {
  uint32_t bits = nat_pop_bits(in);
  // Bits are only added: flags 0x1 with bits 0x4 become 0x5. Removing them takes
  // nat_face_clear_flags. These face flags are a different word from the link flags and the
  // polygon flags further down.
  if (Face* f = vm_pop_face(in)) f->face_flags |= bits;
}

void nat_face_clear_flags(ScriptInstance* in) {
  uint32_t bits = nat_pop_bits(in);
  if (Face* f = vm_pop_face(in)) f->face_flags &= ~bits;
}

// Nothing is pushed for a face without a link.
void nat_face_get_link_flags(ScriptInstance* in) {
  Face* f = vm_pop_face(in);
  if (!f) {
    // Here -1 means an invalid face only. A script has to know that the face has a link before it
    // uses the result.
    vm_push_int(in, -1);
  } else if (f->link) {
    vm_push_int(in, static_cast<int32_t>(f->link->link_flags));
  }
}

void nat_face_set_link_flags(ScriptInstance* in) {
  uint32_t bits = nat_pop_bits(in);
  Face* f = vm_pop_face(in);
  // Only the link of this face is written. The partner that nat_face_portal_partner reaches is not
  // followed, so changing both sides takes a call for each face.
  if (f && f->link && bits) f->link->link_flags |= bits;
}

void nat_face_clear_link_flags(ScriptInstance* in) {
  uint32_t bits = nat_pop_bits(in);
  Face* f = vm_pop_face(in);
  if (f && f->link) f->link->link_flags &= ~bits;
}

void nat_face_set_poly_flags(ScriptInstance* in) {
  uint32_t bits = nat_pop_bits(in);
  if (Face* f = vm_pop_face(in)) f->mesh_face.flags |= bits;
}

void nat_face_clear_poly_flags(ScriptInstance* in) {
  uint32_t bits = nat_pop_bits(in);
  if (Face* f = vm_pop_face(in)) f->mesh_face.flags &= ~bits;
}

void nat_face_get_poly_flags(ScriptInstance* in) {
  Face* f = vm_pop_face(in);
  vm_push_int(in, f ? static_cast<int32_t>(f->mesh_face.flags) : -1);
}

// Without a texture set the draw mode becomes 0 whatever the mode.
void nat_face_set_draw_mode(ScriptInstance* in) {
  int32_t mode = vm_pop_int(in);
  // The texture set is looked at only at this moment, so a script should assign the set first and
  // the draw mode second. Giving the face a set later does not bring back a mode that became 0.
  if (Face* f = vm_pop_face(in)) f->mesh_face.draw_mode = f->mesh_face.texture_set ? mode : 0;
}

void nat_face_get_draw_mode(ScriptInstance* in) {
  Face* f = vm_pop_face(in);
  vm_push_int(in, f ? f->mesh_face.draw_mode : -1);
}

void nat_face_set_shading(ScriptInstance* in) {
  int32_t mode = vm_pop_int(in);
  if (Face* f = vm_pop_face(in)) f->mesh_face.shading = mode;
}

void nat_face_get_shading(ScriptInstance* in) {
  Face* f = vm_pop_face(in);
  vm_push_int(in, f ? f->mesh_face.shading : -1);
}

void nat_face_set_texture_mode(ScriptInstance* in) {
  int32_t mode = vm_pop_int(in);
  if (Face* f = vm_pop_face(in)) f->mesh_face.texture_mode = mode;
}

void nat_face_get_texture_mode(ScriptInstance* in) {
  Face* f = vm_pop_face(in);
  vm_push_int(in, f ? f->mesh_face.texture_mode : -1);
}

void nat_face_get_level(ScriptInstance* in) {
  // An invalid face pushes nothing at all, unlike the integer readers with their -1.
  if (Face* f = vm_pop_face(in)) vm_push_real(in, f->mesh_face.base_level);
}

// The rate goes to the ramp as its seconds.
void nat_face_set_level(ScriptInstance* in) {
  float rate = vm_pop_real(in);
  float level = vm_pop_real(in);
  Face* f = vm_pop_face(in);
  // Written as a negated comparison so that a level that is not a number is refused as well, since
  // comparisons with NaN are false.
  if (!f || !(level >= kNatFaceLimit)) return;
  // A rate equal to the limit skips the animator. With rate 2 the level is reached over two
  // seconds, with rate 0 it is stored right away.
  if (rate != kNatFaceLimit) {
    animator_face_ramp(f, level, rate);
  } else {
    f->mesh_face.base_level = level;
  }
}

void nat_face_centre(ScriptInstance* in) {
  Face* f = vm_pop_face(in);
  Vec3 c = kNatDefaultVector;
  if (f) world_face_centre(f, &c);
  vm_push_vector(in, c);
}

// A looping ramp from low toward high and back: the face ramp made toward
// high, then turned into a ping-pong starting at low.
void nat_face_pulse(ScriptInstance* in) {
  float rate = vm_pop_real(in);
  float high = vm_pop_real(in);
  float low = vm_pop_real(in);
  Face* f = vm_pop_face(in);
  // The negated tests also turn away NaN. Equal low and high are allowed, but the rate has to be
  // strictly above the limit.
  if (!f || !(high >= low) || !(rate > kNatFaceLimit)) {
    vm_push_int(in, -1);
    return;
  }
  // The face drops to low immediately. This is not undone here if no animator can be made and -1
  // is pushed.
  f->mesh_face.base_level = low;
  Animator* a = animator_face_ramp(f, high, rate * kNatPulseFactor);
  if (a) {
    // The loop mode is added to the kind the ramp already has, so the rest of that kind must stay.
    // The start is then replaced by low, which makes the swing run between low and high.
    a->kind |= ANIM_MODE_LOOP;
    a->start = low;
  }
  vm_push_int(in, animator_handle(a));
}

void nat_face_normal(ScriptInstance* in) {
  Face* f = vm_pop_face(in);
  vm_push_vector(in, f ? f->mesh_face.normal : kNatDefaultVector);
}

void nat_face_changed(ScriptInstance* in) {
  if (Face* f = vm_pop_face(in)) world_face_queue_change(f);
}

// A row gives the script name, the function, the argument types in script order, the result type,
// the result for invalid arguments and a note. The functions pop in the reverse of that order, so
// a changed signature has to be changed in both places. A question mark marks an argument that may
// be invalid. Some functions stand under two names, such as face_centre and face_center.
constexpr NativeRow kRows[] = {
    {"face_portal_partner", nat_face_portal_partner, "face", "int", "-1", "-1 also for a face without a link", false},
    {"face_sector", nat_face_sector, "face", "int", "-1", "", false},
    {"face_corner_count", nat_face_corner_count, "face", "int", "-1", "", false},
    {"face_corner", nat_face_corner, "face,int", "vector", "(0, 0, 0)", "also for n outside 0 .. count - 1", false},
    {"sky_set_scroll1", nat_sky_set_scroll1, "vector", "-", "", "", false},
    {"sky_get_scroll1", nat_sky_get_scroll1, "", "vector", "", "", false},
    {"sky_set_scroll2", nat_sky_set_scroll2, "vector", "-", "", "", false},
    {"sky_get_scroll2", nat_sky_get_scroll2, "", "vector", "", "", false},
    {"sky_scroll1", nat_sky_scroll1, "real,real", "int", "-1", "-1 when no animator is free", false},
    {"sky_scroll2", nat_sky_scroll2, "real,real", "int", "-1", "-1 when no animator is free", false},
    {"world_face_count", nat_world_face_count, "", "int", "-1", "-1 without a world", false},
    {"face_scroll", nat_face_scroll, "face,vector,real", "int", "-1", "-1 also for a face without a texture set", false},
    {"face_scroll_texture", nat_face_scroll, "face,vector,real", "int", "-1", "", false},
    {"face_get_frame", nat_face_get_frame, "face", "int", "-1", "-1 also without a texture set", false},
    {"face_frame", nat_face_get_frame, "face", "int", "-1", "", false},
    {"face_set_frame", nat_face_set_frame, "face,int", "int", "-1",
     "pushes the old frame; -1 (the set's current frame) is accepted", false},
    {"face_show_frame", nat_face_set_frame, "face,int", "int", "-1", "", false},
    {"face_get_texset", nat_face_get_texset, "face", "int", "-1", "", false},
    {"face_set_texset", nat_face_set_texset, "face,texset?", "int", "-1", "pushes the old index; an invalid set leaves none", false},
    {"face_get_flags", nat_face_get_flags, "face", "int", "-1", "", false},
    {"face_set_flags", nat_face_set_flags, "face,int", "-", "", "", false},
    {"face_clear_flags", nat_face_clear_flags, "face,int", "-", "", "", false},
    {"face_get_link_flags", nat_face_get_link_flags, "face", "int", "-1", "nothing for a face without a link", false},
    {"face_set_link_flags", nat_face_set_link_flags, "face,int", "-", "", "", false},
    {"face_clear_link_flags", nat_face_clear_link_flags, "face,int", "-", "", "", false},
    {"face_set_poly_flags", nat_face_set_poly_flags, "face,int", "-", "", "", false},
    {"face_clear_poly_flags", nat_face_clear_poly_flags, "face,int", "-", "", "", false},
    {"face_get_poly_flags", nat_face_get_poly_flags, "face", "int", "-1", "", false},
    {"face_set_draw_mode", nat_face_set_draw_mode, "face,int", "-", "", "0 for a face without a texture set", false},
    {"face_get_draw_mode", nat_face_get_draw_mode, "face", "int", "-1", "", false},
    {"face_set_shading", nat_face_set_shading, "face,int", "-", "", "", false},
    {"face_get_shading", nat_face_get_shading, "face", "int", "-1", "", false},
    {"face_set_texture_mode", nat_face_set_texture_mode, "face,int", "-", "", "", false},
    {"face_get_texture_mode", nat_face_get_texture_mode, "face", "int", "-1", "", false},
    {"face_get_level", nat_face_get_level, "face", "real", "nothing", "", false},
    {"face_set_level", nat_face_set_level, "face,real,real", "-", "",
     "the rate is the ramp's duration in seconds; 0 sets at once; a negative level does nothing", false},
    {"face_level_to", nat_face_set_level, "face,real,real", "-", "", "", false},
    {"face_centre", nat_face_centre, "face", "vector", "(0, 0, 0)", "", false},
    {"face_center", nat_face_centre, "face", "vector", "(0, 0, 0)", "", false},
    {"face_pulse", nat_face_pulse, "face,real,real,real", "int", "-1",
     "-1 also when low is above high or the rate is not above 0; the rate is the seconds to one end", false},
    {"face_normal", nat_face_normal, "face", "vector", "(0, 0, 0)", "", false},
    {"face_changed", nat_face_changed, "face", "-", "", "", false},
};

}  // namespace

// The row count is worked out from the size of the table, so a new row needs no other change here.
const NativeFamily kFaceNatives = {"faces", kRows, static_cast<int32_t>(sizeof kRows / sizeof kRows[0])};
