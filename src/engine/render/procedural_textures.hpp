#pragma once

// Images generated in code; the game ships no image files. Every function is a pure
// function of its arguments (the same seed gives the same pixels on every run), and
// the noisy ones tile seamlessly, since they are meant for repeat-wrapped textures.

#include <cstdint>

#include "engine/render/pixel_image.hpp"

namespace greenlight::procedural {

// Dark grey with fine grain, blotches and light stone chips. `size` in pixels, square.
PixelImage asphalt(int size = 256, std::uint32_t seed = 1);

struct LaneMarkingStyle {
    Color edgeColor{0.92f, 0.92f, 0.9f, 1};
    Color centreColor{0.95f, 0.78f, 0.15f, 1};
    float lineWidth = 0.03f;    // of the road's width
    float edgeInset = 0.05f;    // from each side to the middle of its edge line, of the width
    float dashFraction = 0.5f;  // of one repeat that the centre dash covers
};

// A road surface for roadStripMesh: asphalt, a solid line along each edge and a dashed
// line down the middle. x (u) runs across the road, y (v) along it; one image is one
// dash period, which starts at v = 0.
PixelImage laneMarkings(const LaneMarkingStyle& style = {}, int size = 256, std::uint32_t seed = 1);

// Green turf with patches of lighter and darker grass and blade-sized speckle.
PixelImage grass(int size = 256, std::uint32_t seed = 1);

// `cells` × `cells` squares alternating `a` and `b`, `a` at the top-left corner.
PixelImage checker(int size = 256, int cells = 8, Color a = {1, 1, 1, 1}, Color b = {0.05f, 0.05f, 0.05f, 1});

// The face of a lit signal lamp: near white at the centre, `color` toward the rim, dark
// and transparent outside the inscribed circle. Used as "_EmissionMap" of lamp lenses.
PixelImage signalGlow(Color color, int size = 64);

// Steel track links for a belt: `links` plates along v (the direction the belt runs),
// each with a raised grouser bar across it and a dark gap to the next, worn lighter at
// the edges where the plates meet the wheels. Tiles in both directions.
PixelImage trackTread(int size = 128, int links = 4, std::uint32_t seed = 1);

// White with alpha falling smoothly from 1 at the centre to 0 at the inscribed circle:
// smoke puffs, blob shadows, soft trail edges.
PixelImage softBlob(int size = 64);

// Neutral light grey with soft blotches and grain, to be tinted by a material's colour:
// sand, snow, packed dirt, concrete.
PixelImage speckle(int size = 256, std::uint32_t seed = 1);

// Boards running along v with dark seams between them and a little grain: piers, decks.
PixelImage planks(int size = 256, std::uint32_t seed = 1);

// One storey-and-bay tile of a building front (tiled by the material's texture scale):
// pale wall around a dark glass window with a frame and a sill.
PixelImage facade(int size = 128, std::uint32_t seed = 1);

// The same tile as an emission map at night: black wall, and the window lit warm or
// cool or left dark, picked per tile from `seed` so a lit street looks lived in. Tiles
// `cells` × `cells` windows, so a wall shows a mix without repeating every window.
PixelImage facadeLit(int size = 256, int cells = 4, std::uint32_t seed = 1);

// Diagonal bands of yellow and near-black, the paint of anything that moves and hurts.
PixelImage hazardStripes(int size = 128, int bands = 4);

// A five-pointed star, white inside and transparent outside, with a soft edge.
PixelImage star(int size = 128);

// A white band between `inner` and 1 of the inscribed circle's radius, its edges
// smoothed over a pixel or two, transparent elsewhere; `shade` darkens it from its top
// to its bottom by that share, so that it reads as a lit, rounded rim (0: flat white).
// Round buttons (inner 0) and rings (a selection, a steering wheel's rim).
PixelImage ring(float inner, float shade = 0, int size = 128);

}  // namespace greenlight::procedural
