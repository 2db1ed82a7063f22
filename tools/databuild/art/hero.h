// Brumblewick, the hero: a round amber creature in a striped red scarf, blue mittens and boots.
// The pose record and the drawing are shared by the sprite frames, menus, splashes and tutorials.
#pragma once

#include "art/draw.h"

namespace art {

enum class HeroEyes { Open, Wide, Happy, Determined, Dizzy };
enum class HeroMouth { Smile, Open, Effort, Wavy };

// Lengths are in body radii; angles in radians. Arm angles: 0 hangs down, +pi/2 points
// forward (to the right), pi points up, negative swings backwards.
struct HeroPose {
  double Bob = 0; // body lift above its resting height
  double SquashX = 1, SquashY = 1;
  double Lean = 0; // + leans forward
  double FootNearX = 0.42, FootFarX = -0.42;
  double FootNearLift = 0, FootFarLift = 0;
  double FootTilt = 0;                 // + points the toes down (in the air)
  double ArmNear = 0.3, ArmFar = -0.3; // front arm (drawn over the body), back arm
  HeroEyes Eyes = HeroEyes::Open;
  HeroMouth Mouth = HeroMouth::Smile;
  double ScarfPhase = 0;
  double ScarfRise = 0; // the tail lifts as the hero moves or flies
  bool BallInHand = false;
  bool ThrowStreaks = false; // the release: speed lines ahead of the hand
  double DizzyTurn = -1;     // >= 0: spiral eyes and stars circling at this angle
};

// Draws the hero with its feet resting on groundY, centred on cx; bodyRadiusPx sets the size
// (the whole hero is about 2.4 body radii tall).
void DrawHero(cairo_t* cr, double cx, double groundY, double bodyRadiusPx, const HeroPose& p);

// The sprite's pose for a frame number of the player's animations.
HeroPose HeroFramePose(int frame);

} // namespace art
