#pragma once
// The game's sounds, synthesised: mono samples in -1..1 at kRate.
#include <vector>

namespace soundgen {

std::vector<float> click();    // a soft tap for every button
std::vector<float> push();     // a page swish in the level select
std::vector<float> win();      // a bright chime for a solved level
std::vector<float> bgmusic();  // the calm background loop; its end runs straight into its start

}  // namespace soundgen
