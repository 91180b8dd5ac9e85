#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/registry.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

namespace softbody_detail {
struct RestShape;
}

// A sprite that wobbles like jelly. When it starts it builds a central reference point and a
// ring of reference points on springs around it: objects of their own beside its object (same
// parent), named "<object name> Central Ref Point" and "<object name> Ref Point <n>" (n from
// 0), each with a body in the soft-body world, so touches never hit them. Every ring point is
// sprung to its rest place beside the centre and to its neighbour. The object's MeshRenderer
// (added when missing) draws the sprite as a fan from the centre whose vertices follow the
// points every frame, after scripts had their say. Destroying the object takes the points
// along. Settings are read when it starts.
//
// Two ways to hold a jelly:
// - Free (no solver): the game moves the reference points (their transforms or bodies), and
//   the object follows the centre, so its position, colliders and children go with the body.
// - With a solver: the object stays where it is and carries the child "Solver/SolverTarget",
//   a body the game moves (MovePosition, AddForce). The centre is sprung to the target, and
//   the target to its rest place, so a released jelly settles back where it was.
class SoftBody : public Component {
 public:
  static std::string CentralPointName(std::string_view objectName);
  static std::string RingPointName(std::string_view objectName, int index);

  const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
  // Ring points; at least 3.
  int PointCount() const { return _pointCount; }
  void SetPointCount(int count) { _pointCount = count; }
  // Ring radius in local units when there is no sprite; with one the ring is the ellipse
  // inscribed in its picture.
  float Radius() const { return _radius; }
  void SetRadius(float radius) { _radius = radius; }
  float SpringFrequency() const { return _springFrequency; }  // Hz
  void SetSpringFrequency(float hz) { _springFrequency = hz; }
  float SpringDamping() const { return _springDamping; }  // ratio, 1 is critical
  void SetSpringDamping(float ratio) { _springDamping = ratio; }
  // Of each ring point; the centre and the solver target weigh more (see JellyMasses).
  float Mass() const { return _mass; }
  void SetMass(float mass) { _mass = mass; }
  bool UseSolver() const { return _useSolver; }
  void SetUseSolver(bool on) { _useSolver = on; }
  float SolverFrequency() const { return _solverFrequency; }  // Hz
  void SetSolverFrequency(float hz) { _solverFrequency = hz; }
  float SolverDamping() const { return _solverDamping; }
  void SetSolverDamping(float ratio) { _solverDamping = ratio; }

  // Null until it has started, and once the point is destroyed.
  std::shared_ptr<Rigidbody2D> CentralPoint() const;
  std::shared_ptr<Rigidbody2D> RingPoint(int index) const;
  // Null without a solver.
  std::shared_ptr<Rigidbody2D> SolverTarget() const;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<MeshRenderer> EnsureRenderer();
  void BuildPoints(const softbody_detail::RestShape& shape);
  void BuildMesh(const softbody_detail::RestShape& shape);
  void FollowCentre();
  void UpdateMesh();

  std::shared_ptr<Sprite> _sprite;
  int _pointCount = 12;
  float _radius = 0.5f;
  float _springFrequency = 3.0f;
  float _springDamping = 0.4f;
  float _mass = 0.1f;
  bool _useSolver = false;
  float _solverFrequency = 2.0f;
  float _solverDamping = 0.5f;

  std::vector<Ref<Rigidbody2D>> _points;  // the centre, then the ring
  Ref<Rigidbody2D> _solverTarget;
  Ref<MeshRenderer> _renderer;
  std::shared_ptr<Mesh> _mesh;
  Vector2 _restCentre;  // local
  static const ComponentRegistration<SoftBody> kRegistration;
};

}  // namespace engine
