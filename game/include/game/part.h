// Placed parts and the design tree. A part is an instance of a type with its
// own model (so recolouring touches only it), a placement, an amount, up to
// nine recolourings and its joints: one plug (none on a root) and up to four
// sockets, found from the model's mesh-less nodes. A plug fits a socket of the
// same category; a part whose plug has the socket's mirror category becomes
// its mirror image when attached.
#pragma once
#include <cstdint>
#include <vector>

#include "g3d/matrix.h"
#include "g3d/scene_instance.h"
#include "platform/text_string.h"

class PartType;
struct KeyframeAnimation;
struct Model;
struct ModelNode;
struct RayHit;

constexpr int32_t kPartSockets = 4;
constexpr int32_t kPartRecolourings = 9;

// 1 and 3, 2 and 4, 7 and 8 are mirror pairs; other categories mirror to themselves.
int32_t MirrorCategory(int32_t category);
// A plug of category `plug` fits a socket of the same or the mirror category.
inline bool JointsFit(int32_t plug, int32_t socket) { return plug == socket || MirrorCategory(plug) == socket; }

struct PartJoint {
  int32_t category;         // 0..10, 11: not a joint
  ModelNode* node;
  PartJoint* counterpart;   // a socket: the child's plug; a plug: the parent's socket
  class Part* attached;     // a socket: the child; a plug: the parent
};

struct Recolouring {
  uint8_t from;  // 0: a free pair
  uint8_t to;
};

class Part {
 public:
  PartType* type;
  uint8_t mirrored = 0;
  SceneInstance instance;
  Model* model;
  Matrix34 transform = g3d_matrix_identity;
  uint16_t amount = 0;
  PartJoint plug = {};
  int32_t socketCount = 0;
  PartJoint sockets[kPartSockets] = {};
  int32_t playingLayer = -1;
  Recolouring recolourings[kPartRecolourings] = {};

  Part(PartType* type, Model* model);
  Part(const Part&) = delete;
  Part& operator=(const Part&) = delete;
  void Destroy();

  void GetPosition(Vec3* out) const { *out = transform.translation; }
  void Move(const Vec3& delta);
  void GetSocketPosition(const PartJoint* joint, Vec3* out) const;
  void GetSocketTransform(const PartJoint* joint, Matrix34* out) const;
  void BuildJoints();
  // False, attaching nothing, when the part had to be mirrored and its
  // mirrored model does not load.
  bool Attach(Part* parent, PartJoint* socket);
  bool Detach();
  // False when the model for the new side does not load: the part stays as it
  // was, its children re-attached.
  bool Mirror();
  void UpdateTree();
  void UpdateTreeMode4();
  // Places the subtree and computes its node matrices without drawing.
  void PlaceTree();
  int32_t DrawWithTypeModel();
  void SetSubtreeMode4();
  void SetSubtreeMode2();
  bool HitTest(const Vec3& origin, const Vec3& direction, RayHit* hit);
  // The slot that records the pair, or 9 when every slot holds another colour.
  int32_t Recolour(uint8_t from, uint8_t to);
  void PlayAnimation(KeyframeAnimation* clip);
  void PlayIdleAnimation();
  void PlayActionAnimation();
  void AdvanceAnimation(float seconds);
  void StopAnimation();
  void AccumulateBounds(Vec3* min, Vec3* max);
  // The category the plug fits: the type's, or its mirror when mirrored.
  int32_t Category() const;
  // The socket that holds `child`, or null.
  PartJoint* SocketOf(const Part* child);

 private:
  void PlaceOnParent();
  void SetSubtreeDrawMode(int32_t mode);
  void UpdateTreeForced(int32_t mode);
};

// True when `part` is `top` or hangs below it.
bool PartInSubtree(const Part* top, const Part* part);

// Widens the box by every visible meshed node's vertices at the instance's
// node matrices (computed now unless current) under `placement`.
void ModelInstanceBounds(SceneInstance* instance, const Matrix34* placement, Vec3* min, Vec3* max);
// Advances every material of more than one frame by one, cyclically; the material count.
int32_t ModelStepTextureFrames(Model* model);

// A list of parts that owns them: the design, a view's own list or a preview.
class PartList {
 public:
  std::vector<Part*> parts;

  PartList() = default;
  PartList(const PartList&) = delete;
  PartList& operator=(const PartList&) = delete;
  ~PartList() { Clear(); }
  void Append(Part* part) { parts.push_back(part); }
  // Destroys and deletes every part.
  void Clear();
  int32_t Count() const { return int32_t(parts.size()); }
  // The first part of category 5, or null.
  Part* Root() const;
};

// The machine being built: one tree under a single root part.
class Design {
 public:
  PartList list;
  TextString name;
};

extern Design gDesign;
