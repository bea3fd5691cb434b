#pragma once
// Shaders: the renderer's GLSL programs, one for each material kind (Material.h), the depth
// program of the shadow map and the sky's two.
//
// Written for a software renderer (Mesa's llvmpipe) as much as for a GPU: a pixel's cost is
// what counts there, so the lit kinds light each vertex (the sun, the sky light, the fog's
// distance) and a pixel only reads the shadow map once (the map's own 2 x 2 filtered compare)
// and mixes; lamps, which need a pixel's own position, are a variant used only while lamps
// are lit in view.

#include <string>

#include "engine/render/Material.h"

namespace eng {

// Compiles and links whole GLSL sources (the UI's too); a program that does not build is
// still made (drawing nothing), with the error logged.
unsigned LinkProgram(const std::string& vertexSource, const std::string& fragmentSource);

// A linked program, or 0 with the build error logged.
unsigned BuildMaterialProgram(MaterialKind kind, bool lamps);
unsigned BuildDepthProgram();
// The sky dome: directions in, coloured from the horizon's colour to the zenith's with the
// sun's glow, at the far plane.
unsigned BuildSkyProgram();
// The sun's disc: a small square round the sun's direction, its round shape drawn in it.
unsigned BuildSunProgram();

}  // namespace eng
