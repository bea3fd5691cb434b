#pragma once
// CityWriter: the generated files of the city, made from its description.
//   prefabs/city/World.json  the ground and its cliffs, roads, buildings, scenery, ground
//                            patches, the start places, job points, pick-up and drop places,
//                            the intro viewpoints and the road network with its routes
//   prefabs/city/Jobs.json   the job catalogue (NewGameManager's cities and jobs)

#include <map>
#include <string>

#include "CityDescription.h"

namespace citygen {

// File path (relative to the content folder) -> its whole text.
std::map<std::string, std::string> WriteCity(const Description& description);

}  // namespace citygen
