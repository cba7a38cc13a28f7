// The 24 textured drivers of the direct back end, through the shared textured driver.
#include "frame.h"
#include "raster/common/textured_driver.h"
#include "raster/direct/drivers.h"
#include "raster/direct/spans.h"
#include "raster/direct/texture_setup.h"
#include "raster/direct/walkers.h"

namespace {

// The flat-lit perspective drivers walk with the unlit walkers.
const RastTexturedBackEnd<DirectWalkState, DirectSpanState> kDirect = {
    &rast_direct.walk, &rast_direct.span, direct_begin, {rast_texture_setup_affine, rast_texture_setup_persp},
    RAST_TEXTURED_WALKERS(rast_, unlit), RAST_TEXTURED_FAMILIES(rast_),
    &DirectWalkState::current_filler, &DirectSpanState::level_pixels, &DirectSpanState::row_pitch};

}  // namespace

RAST_TEXTURED_DRIVERS(kDirect, rast_, span_, affine, kRastTexAffine)
RAST_TEXTURED_DRIVERS(kDirect, rast_, span_, persp, kRastTexPersp)
