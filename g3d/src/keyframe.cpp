/*
 * Reads keyframe animations from a text file into a clip that owns a table of tracks, each owning
 * its array of keys. Parsing runs strictly in file order and stops at the first bad field; counts
 * are checked before they size or index anything. Counts and pointers are kept in step while
 * parsing, so a clip abandoned half-way can be released by the normal free path. Hooks can take
 * over loading and freeing completely.
 */
#include "g3d/keyframe.h"

#include <cstring>

#include "g3d/services.h"
#include "g3d/text_formats.h"
#include "platform/tokenizer.h"
#include "resource_name.h"
#include "text_fields.h"

namespace {

G3dClipLoadHook load_hook = nullptr;
G3dClipFreeHook free_hook = nullptr;

// The least each record of a count takes in the file: its lines' fields. The
// track count sizes a table that entries may leave partly empty, so only its
// limit bounds it; a track index is no count at all.
constexpr uint32_t kEventBytes = text_line_bytes(2);
// A key spans two lines: nine fields for index, time, flags, position and rotation, then six for
// the two rates.
constexpr uint32_t kKeyBytes = text_line_bytes(9) + text_line_bytes(6);
constexpr uint32_t kEntryBytes = 3 * text_line_bytes(1);  // index, name and key count

// Takes x, y and z from three neighbouring fields of the current line, starting at first.
bool read_vec(TextFields* in, int first, Vec3* v, const char* what) {
  return text_real(in, first, &v->x, what) && text_real(in, first + 1, &v->y, what) &&
         text_real(in, first + 2, &v->z, what);
}

bool read_events(TextFields* in, KeyframeAnimation* clip) {
  uint32_t count = 0;
  // The limit keeps the loop below within the clip's event arrays.
  if (!text_count(in, G3D_CLIP_MAX_EVENTS, kEventBytes, &count, "event count")) return false;
  clip->event_count = count;
  for (uint32_t e = 0; e < count; ++e)
    if (!text_next_line(in, 2, "event line") || !text_real(in, 0, &clip->event_times[e], "event time") ||
        !text_int(in, 1, &clip->event_ids[e], "event id"))
      return false;
  return true;
}

// A track entry fills track i; a later entry for the same index replaces the
// earlier one, whose keys are freed first.
bool read_track(TextFields* in, KeyframeAnimation* clip) {
  uint32_t index = 0, keys = 0;
  if (!text_count(in, 0x7FFFFFFF, 0, &index, "track index")) return false;
  // The table was sized by the track count, so with 4 tracks only indices 0 to 3 may be written.
  if (index >= clip->track_count)
    return text_fail(in, "track index %u at or above the track count %u", index, clip->track_count);
  KeyframeTrack* track = &clip->tracks[index];
  g3d_services->Free(track->keys);
  track->keys = nullptr;
  // The count stays 0 until the new array exists, so a failure in between never leaves a count
  // without keys.
  track->key_count = 0;
  track->node = static_cast<int32_t>(index);
  if (!text_next_line(in, 1, "track name")) return false;
  // Clearing first and copying one byte less than the array keeps a long name terminated after it
  // is cut.
  std::memset(track->name, 0, sizeof(track->name));
  std::strncpy(track->name, text_word(0), sizeof(track->name) - 1);
  if (!text_count(in, G3D_TRACK_MAX_KEYS, kKeyBytes, &keys, "key count")) return false;
  if (keys == 0) return true;
  track->keys = static_cast<Keyframe*>(g3d_services->Allocate(sizeof(Keyframe) * keys));
  if (!track->keys) return text_fail(in, "out of memory for %u keys", keys);
  // Keys after a failed line stay zero instead of holding stray memory.
  std::memset(track->keys, 0, sizeof(Keyframe) * keys);
  track->key_count = keys;
  for (uint32_t k = 0; k < keys; ++k) {
    Keyframe* key = &track->keys[k];
    int32_t flags = 0;
    // Field 0 of the key line is not read; keys are stored in the order they appear in the file.
    if (!text_next_line(in, 9, "key line") || !text_real(in, 1, &key->time, "key time") ||
        !text_int(in, 2, &flags, "key flags") || !read_vec(in, 3, &key->position, "key position") ||
        !read_vec(in, 6, &key->rotation, "key rotation") || !text_next_line(in, 6, "key rate line") ||
        !read_vec(in, 0, &key->position_rate, "position rate") || !read_vec(in, 3, &key->rotation_rate, "rotation rate"))
      return false;
    key->flags = static_cast<uint32_t>(flags);
  }
  return true;
}

}  // namespace

// Returns the hook it replaces, so a caller can restore it; null brings back the built-in loader.
G3dClipLoadHook g3d_anim_set_load_hook(G3dClipLoadHook hook) {
  G3dClipLoadHook previous = load_hook;
  load_hook = hook;
  return previous;
}

G3dClipFreeHook g3d_anim_set_free_hook(G3dClipFreeHook hook) {
  G3dClipFreeHook previous = free_hook;
  free_hook = hook;
  return previous;
}

// Must run before g3d_anim_parse on new memory: the null track pointer is what lets
// g3d_anim_free_tracks cope with a parse that failed early.
void g3d_anim_init(KeyframeAnimation* clip) {
  std::memset(clip, 0, sizeof(KeyframeAnimation));
  std::strncpy(clip->name, G3D_CLIP_DEFAULT_NAME, sizeof(clip->name) - 1);
}

KeyframeAnimation* g3d_anim_load(const char* file_name) {
  // The hook replaces the whole load, and its result is returned unchecked.
  if (load_hook) return load_hook(file_name);
  auto* clip = static_cast<KeyframeAnimation*>(g3d_services->Allocate(sizeof(KeyframeAnimation)));
  if (!clip) return nullptr;
  g3d_anim_init(clip);
  if (!g3d_anim_parse(file_name, clip)) {
    g3d_anim_free(clip);
    return nullptr;
  }
  return clip;
}

// On failure returns 0 and leaves the clip partly filled, tracks included, for the caller to free.
// The clip should own no tracks on entry, since the table pointer is overwritten.
int32_t g3d_anim_parse(const char* file_name, KeyframeAnimation* clip) {
  if (!tok_open(file_name)) {
    tok_close();
    return 0;
  }
  g3d_set_resource_name(clip->name, file_name);
  TextFields in;
  text_fields_start(&in, file_name);
  int32_t length = 0;
  uint32_t tracks = 0, entries = 0;
  // The chain relies on short-circuiting: each step consumes input, so the order of the terms is
  // the order of the file. Length is read as signed so that a negative value is refused before it
  // is stored unsigned.
  bool ok = text_next_line(&in, 1, "header keyword") && text_next_line(&in, 1, "header value") &&
            text_int(&in, 0, &clip->header_value, "header value") && text_next_line(&in, 1, "group mask") &&
            text_int(&in, 0, reinterpret_cast<int32_t*>(&clip->group_mask), "group mask") &&
            text_next_line(&in, 1, "length") && text_int(&in, 0, &length, "length") &&
            (length >= 0 || text_fail(&in, "length %d is negative", length)) && text_next_line(&in, 1, "speed") &&
            text_real(&in, 0, &clip->speed, "speed") &&
            text_count(&in, G3D_CLIP_FILE_MAX_TRACKS, 0, &tracks, "track count");
  if (ok) {
    clip->length = static_cast<uint32_t>(length);
    if (tracks > 0) {
      clip->tracks = static_cast<KeyframeTrack*>(g3d_services->Allocate(sizeof(KeyframeTrack) * tracks));
      if (!clip->tracks) ok = text_fail(&in, "out of memory for %u tracks", tracks);
      else std::memset(clip->tracks, 0, sizeof(KeyframeTrack) * tracks);
    }
    // Set only once the zeroed table exists, so the free loop never walks a missing one. With 0
    // tracks the pointer stays null and any entry fails its index check.
    if (ok) clip->track_count = clip->track_count_copy = tracks;
  }
  ok = ok && text_next_line(&in, 1, "section keyword");
  // The events section is optional. If the word just read is not the events keyword, that line
  // itself stands in for the tracks keyword.
  if (ok && std::strcmp(text_word(0), g3d_clip_words.events) == 0)
    ok = read_events(&in, clip) && text_next_line(&in, 1, "tracks keyword");
  // Entries are counted apart from tracks: 5 tracks with 3 entries leaves at least two tracks
  // zeroed, with no keys.
  ok = ok && text_count(&in, 0x7FFFFFFF, kEntryBytes, &entries, "track entry count");
  for (uint32_t e = 0; ok && e < entries; ++e) ok = read_track(&in, clip);
  tok_close();
  return ok ? 1 : 0;
}

void g3d_anim_free(KeyframeAnimation* clip) {
  if (!clip) return;
  // The hook takes over the entire release, clip included. It also receives clips made by the
  // built-in loader, such as one whose parse has just failed.
  if (free_hook) {
    free_hook(clip);
    return;
  }
  g3d_anim_free_tracks(clip);
  g3d_services->Free(clip);
}

void g3d_anim_free_tracks(KeyframeAnimation* clip) {
  if (!clip->tracks) return;
  for (uint32_t t = 0; t < clip->track_count; ++t) {
    g3d_services->Free(clip->tracks[t].keys);
    clip->tracks[t].keys = nullptr;
  }
  g3d_services->Free(clip->tracks);
  // The track count keeps its value, so the null pointer is what marks the table as gone.
  clip->tracks = nullptr;
}
