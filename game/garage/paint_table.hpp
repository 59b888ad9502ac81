#pragma once
// The garage paint table: 202 body colours and, beside each, the gloss
// colour that gives it a metallic finish (black gloss = plain finish).
//
//   0      black, plain          1      white, plain
//   2..201 blocks of 40 per saturation 5/6 .. 1/6 (i = 1..5), rows of 10 per
//          value 0.8 .. 0.2 (j = 1..4), hue k/10 along the row (k = 0..9).
//          Even k gets the gloss hue k/10 + 0.4 at full saturation and value
//          1 − j/15; the hue 1.2 of k = 8 lies outside the hexcone's sectors
//          and so comes out black, like every odd k.
//
// All arithmetic is single precision, as the stored colours are.

#include <vector>

#include "engine/core/math.hpp"

namespace game {

/// The hexcone rule for hue h (not wrapped: sector 6 reads as 0, sector −1 as
/// 5, any other sector outside 0..5 as black), saturation s and value v, 0..1.
engine::Color hsvToRgb(float h, float s, float v);

struct PaintTable {
    std::vector<engine::Color> colors;
    std::vector<engine::Color> gloss;
};

PaintTable generatePaintTable();

}  // namespace game
