// The drawing of every level picture, by file name, and of each level's own landscape, water
// and backdrop pictures.
#pragma once

#include "levelart/draw.h"

#include <string_view>

namespace databuild::level {
struct CompiledLevel;
}

namespace databuild::levelart {

// Draws the picture of that file (as the catalogue names it) onto a canvas of its size;
// false when no drawing of that name exists.
bool DrawPicture(std::string_view file, Canvas& c);

// The level's own pictures beside its tables: tex.bmp (landscape colour), detail_land.dds,
// water.dds (only with water) and sky.jpg.
void DrawLevelPictures(const level::CompiledLevel& lv, const std::filesystem::path& dir);

// The drawings, grouped by file.
void DrawOak(Canvas& c);
void DrawBirch(Canvas& c);
void DrawAppleTree(Canvas& c);
void DrawWillow(Canvas& c);
void DrawPoplar(Canvas& c);
void DrawAutumnTree(Canvas& c);
void DrawSnowyPine(Canvas& c);
void DrawSnowyFir(Canvas& c);
void DrawBareTree(Canvas& c);
void DrawDuskOak(Canvas& c);
void DrawBeech(Canvas& c);
void DrawSpruce(Canvas& c);
void DrawFrostedBirch(Canvas& c);
void DrawSnowLadenFir(Canvas& c);
void DrawIcicleWillow(Canvas& c);
void DrawWindPine(Canvas& c);
void DrawIceSpire(Canvas& c);
void DrawRimedSnag(Canvas& c);

void DrawGrassTuft(Canvas& c);
void DrawDaisies(Canvas& c);
void DrawButtercups(Canvas& c);
void DrawCattails(Canvas& c);
void DrawFerns(Canvas& c);
void DrawForgetMeNots(Canvas& c);
void DrawSnowyTuft(Canvas& c);
void DrawFrostedGrass(Canvas& c);
void DrawDriftTwigs(Canvas& c);
void DrawWoodFerns(Canvas& c);
void DrawWoodGrass(Canvas& c);
void DrawBracken(Canvas& c);
void DrawFrozenReeds(Canvas& c);
void DrawIceBeadGrass(Canvas& c);
void DrawSnowyHeather(Canvas& c);
void DrawFrostCrystalGrass(Canvas& c);
void DrawDwarfShrub(Canvas& c);
void DrawIceBlooms(Canvas& c);
void DrawRock(Canvas& c);
void DrawStump(Canvas& c);
void DrawFence(Canvas& c);
void DrawMossyRock(Canvas& c);
void DrawLog(Canvas& c);
void DrawToadstools(Canvas& c);
void DrawSnowyRock(Canvas& c);
void DrawSnowman(Canvas& c);
void DrawIceCrystals(Canvas& c);
void DrawWoodToadstools(Canvas& c);
void DrawMossyLog(Canvas& c);
void DrawFernStone(Canvas& c);
void DrawGlazedBoulder(Canvas& c);
void DrawIcicleStump(Canvas& c);
void DrawIceShards(Canvas& c);
void DrawCairn(Canvas& c);
void DrawGlowingCrystals(Canvas& c);
void DrawBuriedSignpost(Canvas& c);

void DrawPlank(Canvas& c);
void DrawPlankLong(Canvas& c);
void DrawLedgeStone(Canvas& c);
void DrawLedgeSnow(Canvas& c);
void DrawLedgeIce(Canvas& c);
void DrawCrate(Canvas& c);
void DrawStoneBlock(Canvas& c);
void DrawIceBlock(Canvas& c);
void DrawLiftWood(Canvas& c);
void DrawLiftIron(Canvas& c);
void DrawSpring(Canvas& c);

void DrawThorns(Canvas& c);
void DrawIcicles(Canvas& c);
void DrawBushFront(Canvas& c);
void DrawReedsFront(Canvas& c);
void DrawSnowBushFront(Canvas& c);
void DrawStartSign(Canvas& c);
void DrawEndFlag(Canvas& c);
void DrawCottage(Canvas& c);
void DrawSnowyCottage(Canvas& c);
void DrawWindmill(Canvas& c);
void DrawBoathouse(Canvas& c);
void DrawLantern(Canvas& c);

} // namespace databuild::levelart
