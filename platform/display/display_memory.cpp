/*
 * Routes display memory through the platform services; freeing null does nothing.
 */
#include "display/display_state.h"
#include "platform/runtime.h"

void* disp_alloc(size_t size) { return sys_services()->Allocate(size); }

void disp_free(void* block) {
  if (block) sys_services()->Free(block);
}
