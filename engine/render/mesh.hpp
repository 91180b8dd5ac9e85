#pragma once
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine {

// Triangles in an object's local space that code may reshape every frame (soft bodies).
// uvs run 0..1 over the texture with v = 0 at its bottom, one per vertex.
class Mesh : public Object {
 public:
  const std::vector<Vector3>& Vertices() const { return _vertices; }
  void SetVertices(std::vector<Vector3> vertices);
  const std::vector<Vector2>& Uvs() const { return _uvs; }
  void SetUvs(std::vector<Vector2> uvs);
  // Three vertex indices per triangle.
  const std::vector<int>& Triangles() const { return _triangles; }
  // Throws std::invalid_argument for a count that is not a multiple of three or an index
  // outside the vertices.
  void SetTriangles(std::vector<int> triangles);
  // Local box of the vertices.
  engine::Bounds Bounds() const;
  // False after the vertices shrank below what the triangles use; such a mesh is not drawn.
  bool IndicesFitVertices() const;

  std::string TypeName() const override { return "Mesh"; }

 private:
  std::vector<Vector3> _vertices;
  std::vector<Vector2> _uvs;
  std::vector<int> _triangles;
};

}  // namespace engine
