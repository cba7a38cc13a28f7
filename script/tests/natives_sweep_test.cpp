// A sweep generated from the native tables: every handle argument replaced by
// -1, one past its array, a refused persistent-world handle and an object
// released after its destruction. Each call pushes exactly the row's failure
// value (or nothing) and changes nothing. Then every native with an empty
// stack and with wrong-typed arguments, which must not crash.
#include <cstring>
#include <string>
#include <vector>

#include "engine/animators.h"
#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/objects.h"
#include "engine/world_geometry.h"
#include "natives_fixture.h"
#include "script/vm.h"

namespace {

// Splits a row's argument list at the commas: "object,real" gives two kinds and an empty list
// gives none. Empty pieces are dropped, so a kind is never an empty string, and valid() relies on
// that when it reads the last character.
std::vector<std::string> kinds_of(const char* arguments) {
  std::vector<std::string> kinds;
  std::string current;
  for (const char* p = arguments;; ++p) {
    // The terminator is treated as one more comma, so the last kind is stored before the loop
    // ends.
    if (*p == ',' || *p == '\0') {
      if (!current.empty()) kinds.push_back(current);
      current.clear();
      if (!*p) break;
    } else {
      current += *p;
    }
  }
  return kinds;
}

// The match is exact: "object?" is not a handle here, so the sweep puts no bad values into an
// argument marked that way.
bool is_handle(const std::string& kind) {
  static const char* const handles[] = {"object", "template", "sector", "face", "texset",
                                        "model",  "clip",     "sample", "instance", "aiprofile"};
  for (const char* h : handles) {
    if (kind == h) return true;
  }
  return false;
}

// The state the natives could change, as bytes.
struct Snapshot {
  std::vector<char> bytes;
  void add(const void* p, size_t n) {
    const char* c = static_cast<const char*>(p);
    bytes.insert(bytes.end(), c, c + n);
  }
};

// Copies raw memory, so pointers are compared as addresses and not by what they point to. The
// object array is taken at full capacity, which means that a write to a free slot shows up too.
// The instance's stack is left out because call() rewrites it each time.
Snapshot snapshot(const World* w, const ScriptInstance* in) {
  Snapshot s;
  s.add(w->objects, sizeof(GameObject) * size_t(w->object_capacity));
  s.add(w->sectors, sizeof(Sector) * size_t(w->sector_count));
  s.add(w->faces, sizeof(Face) * size_t(w->face_count));
  s.add(w->links, sizeof(PortalLink) * size_t(w->link_count));
  s.add(&w->header, sizeof w->header);
  s.add(&animator_pool, sizeof animator_pool);
  s.add(&in->state, sizeof in->state);
  s.add(&in->wake_time, sizeof in->wake_time);
  s.add(&in->flags, sizeof in->flags);
  return s;
}

// The spelling of the failure text decides which tag is wanted: "-1" needs an int, "0.0" a real
// and a text with a parenthesis a vector. The parenthesis is looked for first because a vector's
// text can hold a decimal point as well.
bool same_value(const ScriptValue& v, const std::string& failure) {
  if (failure.find('(') != std::string::npos) {
    return v.tag == kScriptVector && script_value_as_real(v) == 0.0f;
  }
  if (failure.find('.') != std::string::npos) return v.tag == kScriptReal && script_value_as_real(v) == std::stof(failure);
  return v.tag == kScriptInt && script_value_as_int(v) == std::stoi(failure);
}

class NativeSweep : public NativesWorld {
 protected:
  // A valid value of each kind.
  ScriptValue valid(const std::string& kind) {
    // A trailing question mark is stripped, so "int?" gets the same value as "int".
    std::string k = kind.back() == '?' ? kind.substr(0, kind.size() - 1) : kind;
    if (k == "object") return V(object("player"));
    if (k == "template") return V(templ("crate"));
    if (k == "instance") return V(in->handle);
    // Handle kinds without a line of their own use index 0, so the test level needs at least one
    // entry of each.
    if (is_handle(k) || k == "int") return V(0);
    if (k == "real") return V(1.0);
    if (k == "vector") return V(1.0f, 0.0f, 0.0f);
    if (k == "string") return text("crate");
    return V(1);
  }

  // The invalid handles of a kind: -1, one past the array, a persistent-world
  // handle that names nothing (one past the persistent array for the kinds
  // kept there too), a released object.
  std::vector<int32_t> invalid(const std::string& kind) {
    const World* p = world_persistent;
    // Stays 0 for the kinds not listed below, such as "object", whose persistent handle is then
    // plain 0x8000.
    int32_t persistent = 0;
    if (kind == "template") persistent = p->template_count;
    if (kind == "texset") persistent = p->texset_count;
    if (kind == "model") persistent = p->model_count;
    if (kind == "clip") persistent = p->clip_count;
    if (kind == "sample") persistent = p->sample_count;
    if (kind == "instance") persistent = p->instance_count;
    int32_t count = 0;
    // Capacity and not the highest used index, so that the value lies outside the whole array.
    if (kind == "object") count = world->object_capacity;
    if (kind == "template") count = world->template_count;
    if (kind == "sector") count = world->sector_count;
    if (kind == "face") count = world->face_count;
    if (kind == "texset") count = world->texset_count;
    if (kind == "model") count = world->model_count;
    if (kind == "clip") count = world->clip_count;
    if (kind == "sample") count = world->sample_count;
    if (kind == "instance") count = world->instance_count;
    if (kind == "aiprofile") count = world->aiprofile_count;
    // With three persistent templates the last value is 0x8000 | 3 = 0x8003, one past their
    // indices 0 to 2. The OR works as an addition only while the count stays below 0x8000.
    std::vector<int32_t> handles = {-1, count, 0x8000 | persistent};
    if (kind == "object") handles.push_back(released);
    return handles;
  }

  void SetUp() override {
    NativesWorld::SetUp();
    // The index is static, so the crate is spawned and released once and the later tests reuse the
    // index. It names nothing only as long as its slot stays free.
    if (released >= 0) return;
    // A spawned crate, destroyed and released: its index names nothing.
    GameObject* crate = obj_spawn(&world->templates[templ("crate")], &world->objects[object("crate1")].position,
                                  &world->objects[object("crate1")].orientation, &world->sectors[0], nullptr);
    ASSERT_NE(crate, nullptr);
    released = crate->index;
    obj_destroy(crate);
    obj_reclaim(world);
    ASSERT_EQ(world->objects[released].klass, OBJ_CLASS_FREE);
  }

  static int32_t released;
};

int32_t NativeSweep::released = -1;

// One handle at a time is bad while the other arguments are valid, so a failure points at that
// argument. An "object,template" row makes seven calls: four bad objects and three bad templates.
TEST_F(NativeSweep, InvalidHandlesPushTheFailureValueAndChangeNothing) {
  int32_t checked = 0;
  for (int32_t f = 0; f < kNativeFamilyCount; ++f) {
    const NativeFamily& family = script_native_family(f);
    for (int32_t r = 0; r < family.count; ++r) {
      const NativeRow& row = family.rows[r];
      std::vector<std::string> kinds = kinds_of(row.arguments);
      for (size_t a = 0; a < kinds.size(); ++a) {
        if (!is_handle(kinds[a])) continue;
        for (int32_t bad : invalid(kinds[a])) {
          std::vector<ScriptValue> arguments;
          for (size_t i = 0; i < kinds.size(); ++i) arguments.push_back(i == a ? V(bad) : valid(kinds[i]));
          // Taken after the arguments are built, so that only the native's call lies between the
          // two snapshots.
          Snapshot before = snapshot(world, in);
          std::vector<ScriptValue> pushed = call(row.name, arguments);
          std::string where = std::string(row.name) + " argument " + std::to_string(a) + " = " + std::to_string(bad);
          EXPECT_TRUE(before.bytes == snapshot(world, in).bytes) << where << " changed the world";
          std::string failure = row.failure;
          if (std::strcmp(row.result, "-") == 0 || failure == "nothing") {
            EXPECT_TRUE(pushed.empty()) << where;
          } else {
            // An ASSERT, because the next line reads pushed[0].
            ASSERT_EQ(pushed.size(), 1u) << where;
            EXPECT_TRUE(same_value(pushed[0], failure)) << where << " pushed tag " << pushed[0].tag;
          }
          ++checked;
        }
      }
    }
  }
  // Keeps the test from passing when the tables yield no handle argument at all.
  EXPECT_GT(checked, 0);
}

// Nothing is asserted beyond surviving: the sanitizers catch what goes wrong.
TEST_F(NativeSweep, EmptyStacksAndWrongTypesDoNotCrash) {
  // 1e30 still fits a float, so it arrives as a finite real far outside the range of an int.
  const std::vector<ScriptValue> wrong = {V(2.5f, -1.0f, 7.0f), text("wrong"), V(-7), V(1e30)};
  // The natives run below may change these words and the header, so they are saved here and put
  // back after the loops.
  uint32_t mode = eng_mode_word, options = eng_option_word;
  WorldHeader header = world->header;
  for (int32_t f = 0; f < kNativeFamilyCount; ++f) {
    const NativeFamily& family = script_native_family(f);
    for (int32_t r = 0; r < family.count; ++r) {
      const NativeRow& row = family.rows[r];
      if (std::strcmp(row.name, "obj_destroy") == 0 || std::strcmp(row.name, "level_host_call") == 0) continue;
      call(row.name, {});
      size_t n = kinds_of(row.arguments).size();
      // Fills every argument with the same wrong value. A row without arguments just runs again on
      // an empty stack.
      for (const ScriptValue& w : wrong) call(row.name, std::vector<ScriptValue>(n, w));
      // A native may have changed the state, and the next row should start from an idle instance
      // again.
      in->state = kStateIdle;
    }
  }
  eng_mode_word = mode;
  eng_option_word = options;
  world->header = header;
  SUCCEED();
}

}  // namespace
