// Carriers and their riders: turning a body with its riders, and a scripted
// mover's new placement that carries its riders along.
#include "coll_math.h"
#include "coll_private.h"
#include "engine/engine_state.h"
#include "engine/game_object.h"
#include "engine/move_slide.h"
#include "g3d/matrix.h"

namespace {

// The carriers now being worked on, outermost first. Looking a carrier up here stops a loop of
// riders from recursing without end, and the fixed size bounds the depth.
const GameObject* chain[kCollRiderChainMax];
int chain_depth = 0;

}  // namespace

// A refused carrier is not pushed, so coll_chain_leave may be called only after this returned
// true.
bool coll_chain_enter(const GameObject* carrier) {
  if (chain_depth >= kCollRiderChainMax) return false;
  for (int i = 0; i < chain_depth; ++i)
    if (chain[i] == carrier) return false;
  chain[chain_depth++] = carrier;
  return true;
}

void coll_chain_leave() { --chain_depth; }

// Turns the object and, depth first, everything riding on it. Positions are left alone.
void coll_carry_children(GameObject* object, const Matrix34* rotation) {
  if (!coll_chain_enter(object)) return;
  g3d_matrix_premultiply(&object->orientation, rotation);
  for (GameObject* rider = object->first_rider; rider; rider = rider->rider_next) coll_carry_children(rider, rotation);
  coll_chain_leave();
}

void coll_move_rotating(GameObject* object, const Matrix34* placement) {
  Matrix34 next = *placement;
  if (!object->first_rider) {
    // With no riders the matrix is cleaned up on one frame in eight, staggered by index: object 3
    // has its turn when the frame counter is 5, 13 and so on.
    if (((uint32_t(object->index) + eng_frame_counter) & 7u) == 0) g3d_matrix_orthonormalize(&next);
  } else if (coll_chain_enter(object)) {
    g3d_matrix_orthonormalize(&next);
    Matrix34 current = object->orientation;
    current.translation = object->position;
    Matrix34 to_local;
    g3d_matrix_invert_rigid(&to_local, &current);
    GameObject* following;
    for (GameObject* rider = object->first_rider; rider; rider = following) {
      // Read before the rider moves, so a move that changes its place in the list cannot derail
      // the loop.
      following = rider->rider_next;
      Matrix34 world = rider->orientation;
      world.translation = rider->position;
      Matrix34 local, moved;
      g3d_matrix_multiply(&local, &to_local, &world);  // world, then into the carrier's frame
      g3d_matrix_multiply(&moved, &next, &local);      // then out of the new placement
      // A carrier going from x 10 to x 12 without turning has a rider at x 11: local x is 1, moved
      // x is 13, the step is 2.
      Vec3 step = coll_sub(moved.translation, rider->position);
      float length = coll_length(step);
      if (length > 0.0f) {
        Vec3 direction = coll_scale(step, 1.0f / length);
        // The step is swept, not written to the position, so the rider can be stopped on the way.
        coll_move_and_slide(rider, &direction, length, COLL_CARRIED);
      }
      Matrix34 unturn, turn;
      g3d_matrix_invert_rigid(&unturn, &rider->orientation);
      moved.translation = Vec3{0, 0, 0};
      g3d_matrix_multiply(&turn, &unturn, &moved);  // the new rotation, then out of the old one
      turn.translation = Vec3{0, 0, 0};
      // The turn is relative to the rider's old orientation, because the rider's own riders have
      // to be turned by it as well.
      coll_carry_children(rider, &turn);
      if (rider->motion_kind == OBJ_MOTION_PHYSICS) rider->phys.physics_flags &= ~PHYS_ALIGNED;
    }
    coll_chain_leave();
  }
  // Only the orientation is stored; object->position is not written here.
  next.translation = Vec3{0, 0, 0};
  object->orientation = next;
}
