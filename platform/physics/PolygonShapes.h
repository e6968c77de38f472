// Polygon helpers for 2D colliders (internal): convex decomposition and sprite outlines.
#pragma once

#include <vector>

#include <glm/glm.hpp>

struct Sprite;

namespace polygon_shapes {

using Path = std::vector<glm::vec2>;

// Twice the signed area; positive for counter-clockwise paths.
float SignedArea2(const Path& path);

// Splits a simple closed path (either winding, convex or concave) into convex counter-clockwise
// pieces of at most `maxVertices` vertices: ear clipping, then merging neighbouring pieces while
// they stay convex (Hertel-Mehlhorn). Duplicate and collinear points are dropped first. Returns
// false (with the pieces found so far) when the path crosses itself.
bool ConvexPieces(const Path& path, int maxVertices, std::vector<Path>& out);

// The outer outlines of a sprite's opaque pixels (alpha > 0.5), in the sprite's local units
// (pivot at the origin, y up), simplified to about a pixel (1% of the size for big sprites);
// holes are filled. Empty when nothing is opaque.
std::vector<Path> SpriteOutline(const Sprite& sprite);

// The sprite's rectangle in local units, counter-clockwise.
Path SpriteRect(const Sprite& sprite);

}  // namespace polygon_shapes
