// A mesh as the grid uploads it: four vertices per cell with atlas coordinates, the
// foreground as vertex colour, the background in the tangent and the glyph centre in
// the normal. Arrays may be longer than vertexCount; the extra entries are unused.
#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct Mesh {
  std::string name;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  std::vector<Vector4> tangents;
  std::vector<int> triangles;
  int vertexCount = 0;
};

}  // namespace engine
