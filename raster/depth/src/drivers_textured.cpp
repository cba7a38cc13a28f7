// The 24 textured drivers of the depth back end, through the shared textured driver.
#include "frame.h"
#include "raster/common/textured_driver.h"
#include "raster/depth/drivers.h"
#include "raster/depth/spans.h"
#include "raster/depth/texture_setup.h"
#include "raster/depth/walkers.h"

namespace {

// Binds the shared driver to this back end by position, so the order must follow the template's
// fields. The member pointers at the end tell it where this back end keeps the span routine, texel
// pointer and pitch, since field order differs between back ends.
const RastTexturedBackEnd<DepthWalkState, DepthSpanState> kDepth = {
    &rast_depth.walk, &rast_depth.span, depth_begin, {rast_z_texture_setup_affine, rast_z_texture_setup_persp},
    RAST_TEXTURED_WALKERS(rast_z_, flatlit), RAST_TEXTURED_FAMILIES(rast_z_),
    &DepthWalkState::current_span, &DepthSpanState::texture_pixels, &DepthSpanState::span_key};

}  // namespace

RAST_TEXTURED_DRIVERS(kDepth, rast_z_, span_z_, affine, kRastTexAffine)
RAST_TEXTURED_DRIVERS(kDepth, rast_z_, span_z_, persp, kRastTexPersp)
