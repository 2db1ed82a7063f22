// Storybook scenery for the full-screen pictures (menu and loading backdrops, story splashes,
// world map): skies, hills, mountains, pines, a cottage, the village tree, lakes and snowfall.
#pragma once

#include "art/draw.h"

namespace art {

void SkyGradient(cairo_t* cr, double w, double h, Rgb top, Rgb bottom, double y0 = 0);
void StarField(cairo_t* cr, double w, double maxY, int count, uint32_t seed);
void Moon(cairo_t* cr, double x, double y, double r);
// Soft curtains of northern lights along y, height tall.
void Aurora(cairo_t* cr, double w, double y, double height, uint32_t seed, double a = 0.5);
// A rolling silhouette from its line near baseY down to the bottom of the picture.
void Hills(cairo_t* cr, double w, double h, double baseY, double amp, Rgb top, Rgb bottom,
           uint32_t seed, bool snowRim);
void Mountains(cairo_t* cr, double w, double h, double baseY, double peakH, Rgb c, uint32_t seed,
               int peaks);
void Pine(cairo_t* cr, double x, double groundY, double height, Rgb c, bool snowy);
void Cottage(cairo_t* cr, double x, double groundY, double size);
// The village's festival tree with lights and a star.
void FestiveTree(cairo_t* cr, double x, double groundY, double height);
void Lake(cairo_t* cr, double cx, double cy, double rx, double ry);
void Snowfall(cairo_t* cr, double w, double h, int count, uint32_t seed, double maxR = 5);
// Darkens the picture's edges.
void Vignette(cairo_t* cr, double w, double h, double a);

} // namespace art
