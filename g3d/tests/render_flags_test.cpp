/*
 * Checks that render flags read back as written, then restores the saved value, since the flags
 * are global.
 */
#include <gtest/gtest.h>

#include "g3d/render_settings.h"

namespace {

TEST(RenderFlags, ReadChangeWriteBack) {
  uint32_t saved = g3d_get_flags();
  g3d_set_flags(G3D_FLAG_CULL_BACK);
  g3d_set_flags(g3d_get_flags() | G3D_FLAG_CLEAR_DEPTH);
  EXPECT_EQ(g3d_get_flags(), G3D_FLAG_CULL_BACK | G3D_FLAG_CLEAR_DEPTH);
  EXPECT_EQ(g3d_settings.render_flags, 0x101u);
  g3d_set_flags(saved);
}

}  // namespace
