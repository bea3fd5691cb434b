#pragma once
// The clips the vehicle and the menus need, made in code at start so the game ships no
// sound files. Each is short; those marked "loop" end where they begin, so a looping source
// plays them without a click at the seam.
//
//   engine_loop   1 s loop  the running engine; its source's pitch follows the revs
//   engine_idle   1 s loop  a slower, lumpier engine at rest
//   horn          0.9 s     two-tone air horn
//   crash         1.4 s     impact: noise burst, low thump, ringing metal, falling debris
//   skid          1 s loop  tyre squeal over road noise
//   wind          4 s loop  low rushing noise with slow gusts
//   brake         1 s loop  brake hiss with a faint squeal
//   gear_shift    0.2 s     two clicks: out of gear, into gear
//   engine_start  1.8 s     starter cranking, the engine catching, revs settling to idle
//   music         8 s loop  four bars of chords, bass, arpeggio and hi-hat at 120 beats/min

#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

// Every synthesised clip, made on first use and kept for the run (AudioClip::Find).
const std::vector<AudioClip>& SynthesisedClips();

// Makes every clip anew (what the first use of SynthesisedClips costs).
std::vector<AudioClip> SynthesiseClips();

}  // namespace eng
