#pragma once
// Model: a piece of art as data, a small tree of art-kit parts (MeshBuilder) read from a
// content file (content/models/*.json), so a truck or a lamp post is data, not code.
//
//   { "parts": [ { "shape": "box", "size": [2.4, 1.2, 6], "bevel": 0.08,
//                  "color": [0.8, 0.1, 0.1], "position": [0, 1, 0], "euler": [0, 0, 0],
//                  "parts": [ ...children, placed in this part's space... ] } ] }
//
// Shapes and their fields (m; colours 0..1, RGB or RGBA):
//   box       size, bevel (0: sharp edges)
//   cylinder  radius, height, segments (12), smooth (false): upright, centred
//   disc      radius, segments (12): facing +Y
//   extrude   outline ([x, y] corners), depth: the outline pushed along Z, centred
//   lathe     profile ([radius, y] points, bottom to top), segments (12), smooth (false)
//   group     none: only places its children
//   model     model (a model file, relative to the content folder): its parts, placed here
// Every part may carry position, euler (degrees, the engine's order) and scale; a part without
// a colour takes its parent's (white at the top), and likewise its "material" (LitColor,
// LitTexture, Emissive or Glass, see Material.h; at the top: the renderer's). "mirror": true
// adds the part (children and all) a second time reflected across its parent's x = 0: the
// other side's mirror or step. The whole model is one mesh with its colours in the vertices
// and a section a material, so each placed copy is one draw a material, and copies of one
// model are drawn together.

#include <memory>
#include <string>
#include <string_view>

namespace eng {

class Mesh;
class MeshBuilder;

// Adds the parts of a model's text to `builder`; false with a message that starts with
// `label` and names the part on a malformed one. "model" parts are read from contentRoot.
bool BuildModel(std::string_view text, const std::string& label, MeshBuilder& builder,
                std::string& error, const std::string& contentRoot = ".");

// The mesh of the model file `model` of the content folder, read once a path and shared;
// null with a message on failure.
std::shared_ptr<Mesh> LoadModel(const std::string& contentRoot, const std::string& model, std::string& error);

}  // namespace eng
