// The object-AI natives: goals, facing, speed, state bits, enemy, watched
// object, quarry, profile and the view-cone search of creatures with an AI
// controller.
#include "script/native_table.h"
#include "src/natives/native_support.h"

namespace {

constexpr NativeRow kRows[] = {
    {"", nullptr, "", "-", "", "", false},
};

}  // namespace

const NativeFamily kObjectAiNatives = {"object AI", kRows, 0};

void nat_ai_level_end() {}
