// The table of level pictures: one line per picture the data builder draws.
#include "levels/catalogue.h"

#include <algorithm>

namespace databuild::level {
namespace {

using U = PictureUse;

// File, use, pixels, world size, walkable top, inset, sink, surface.
constexpr PictureSpec kPictures[] = {
    // Trees (1 × 1 billboards): meadow, lake shore, snowy night, woods at dusk, frozen falls.
    {"drzewo_1.dds", U::Tree, 256, 256, 1, 1, 0, 0, 0.03f, kSurfaceEarth},  // round oak
    {"drzewo_2.dds", U::Tree, 256, 256, 1, 1, 0, 0, 0.03f, kSurfaceEarth},  // birch
    {"drzewo_3.dds", U::Tree, 256, 256, 1, 1, 0, 0, 0.03f, kSurfaceEarth},  // apple in blossom
    {"drzewo_4.dds", U::Tree, 256, 256, 1, 1, 0, 0, 0.03f, kSurfaceEarth},  // weeping willow
    {"drzewo_5.dds", U::Tree, 256, 256, 1, 1, 0, 0, 0.03f, kSurfaceEarth},  // poplar
    {"drzewo_6.dds", U::Tree, 256, 256, 1, 1, 0, 0, 0.03f, kSurfaceEarth},  // dark alder
    {"drzewo_7.dds", U::Tree, 256, 256, 1, 1, 0, 0, 0.03f, kSurfaceEarth},  // snowy pine
    {"drzewo_8.dds", U::Tree, 256, 256, 1, 1, 0, 0, 0.03f, kSurfaceEarth},  // slim snowy fir
    {"drzewo_9.dds", U::Tree, 256, 256, 1, 1, 0, 0, 0.03f, kSurfaceEarth},  // bare winter tree
    {"drzewo_10.dds", U::Tree, 256, 256, 1, 1, 0, 0, 0.03f, kSurfaceEarth}, // dark oak at dusk
    {"drzewo_11.dds", U::Tree, 256, 256, 1, 1, 0, 0, 0.03f, kSurfaceEarth}, // grey beech
    {"drzewo_12.dds", U::Tree, 256, 256, 1, 1, 0, 0, 0.03f, kSurfaceEarth}, // tall spruce
    {"drzewo_13.dds", U::Tree, 256, 256, 1, 1, 0, 0, 0.03f, kSurfaceEarth}, // frosted birch
    {"drzewo_14.dds", U::Tree, 256, 256, 1, 1, 0, 0, 0.03f, kSurfaceEarth}, // fir under snow
    {"drzewo_15.dds", U::Tree, 256, 256, 1, 1, 0, 0, 0.03f, kSurfaceEarth}, // icicle willow
    {"drzewo_16.dds", U::Tree, 256, 256, 1, 1, 0, 0, 0.03f, kSurfaceEarth}, // wind-bent rimed pine
    {"drzewo_17.dds", U::Tree, 256, 256, 1, 1, 0, 0, 0.03f, kSurfaceEarth}, // ice-crystal spire
    {"drzewo_18.dds", U::Tree, 256, 256, 1, 1, 0, 0, 0.03f, kSurfaceEarth}, // rimed dead tree
    // Grass (1 × 0.5 billboards).
    {"trawa_1.dds", U::Grass, 256, 128, 1, 0.5f, 0, 0, 0.12f, kSurfaceEarth},  // grass tuft
    {"trawa_2.dds", U::Grass, 256, 128, 1, 0.5f, 0, 0, 0.12f, kSurfaceEarth},  // daisies
    {"trawa_3.dds", U::Grass, 256, 128, 1, 0.5f, 0, 0, 0.12f, kSurfaceEarth},  // buttercups
    {"trawa_4.dds", U::Grass, 256, 128, 1, 0.5f, 0, 0, 0.12f, kSurfaceEarth},  // cattails
    {"trawa_5.dds", U::Grass, 256, 128, 1, 0.5f, 0, 0, 0.12f, kSurfaceEarth},  // ferns
    {"trawa_6.dds", U::Grass, 256, 128, 1, 0.5f, 0, 0, 0.12f, kSurfaceEarth},  // forget-me-nots
    {"trawa_7.dds", U::Grass, 256, 128, 1, 0.5f, 0, 0, 0.12f, kSurfaceEarth},  // snowy tuft
    {"trawa_8.dds", U::Grass, 256, 128, 1, 0.5f, 0, 0, 0.12f, kSurfaceEarth},  // frosted grass
    {"trawa_9.dds", U::Grass, 256, 128, 1, 0.5f, 0, 0, 0.12f, kSurfaceEarth},  // drift and twigs
    {"trawa_10.dds", U::Grass, 256, 128, 1, 0.5f, 0, 0, 0.12f, kSurfaceEarth}, // wood ferns
    {"trawa_11.dds", U::Grass, 256, 128, 1, 0.5f, 0, 0, 0.12f, kSurfaceEarth}, // bluebells
    {"trawa_12.dds", U::Grass, 256, 128, 1, 0.5f, 0, 0, 0.12f, kSurfaceEarth}, // bracken
    {"trawa_13.dds", U::Grass, 256, 128, 1, 0.5f, 0, 0, 0.12f, kSurfaceEarth}, // frozen reeds
    {"trawa_14.dds", U::Grass, 256, 128, 1, 0.5f, 0, 0, 0.12f, kSurfaceEarth}, // ice-beaded grass
    {"trawa_15.dds", U::Grass, 256, 128, 1, 0.5f, 0, 0, 0.12f, kSurfaceEarth}, // snowy heather
    {"trawa_16.dds", U::Grass, 256, 128, 1, 0.5f, 0, 0, 0.12f, kSurfaceEarth}, // frost crystals
    {"trawa_17.dds", U::Grass, 256, 128, 1, 0.5f, 0, 0, 0.12f, kSurfaceEarth}, // snowy dwarf shrub
    {"trawa_18.dds", U::Grass, 256, 128, 1, 0.5f, 0, 0, 0.12f, kSurfaceEarth}, // ice blooms
    // "Other" (1 × 0.5 billboards).
    {"other_1.dds", U::Other, 256, 128, 1, 0.5f, 0, 0, 0.08f, kSurfaceEarth},  // grey rock
    {"other_2.dds", U::Other, 256, 128, 1, 0.5f, 0, 0, 0.08f, kSurfaceEarth},  // stump
    {"other_3.dds", U::Other, 256, 128, 1, 0.5f, 0, 0, 0.08f, kSurfaceEarth},  // fence
    {"other_4.dds", U::Other, 256, 128, 1, 0.5f, 0, 0, 0.08f, kSurfaceEarth},  // mossy rock
    {"other_5.dds", U::Other, 256, 128, 1, 0.5f, 0, 0, 0.08f, kSurfaceEarth},  // fallen log
    {"other_6.dds", U::Other, 256, 128, 1, 0.5f, 0, 0, 0.08f, kSurfaceEarth},  // toadstools
    {"other_7.dds", U::Other, 256, 128, 1, 0.5f, 0, 0, 0.08f, kSurfaceEarth},  // snowy rock
    {"other_8.dds", U::Other, 256, 128, 1, 0.5f, 0, 0, 0.08f, kSurfaceEarth},  // small snowman
    {"other_9.dds", U::Other, 256, 128, 1, 0.5f, 0, 0, 0.08f, kSurfaceEarth},  // ice crystals
    {"other_10.dds", U::Other, 256, 128, 1, 0.5f, 0, 0, 0.08f, kSurfaceEarth}, // toadstools
    {"other_11.dds", U::Other, 256, 128, 1, 0.5f, 0, 0, 0.08f, kSurfaceEarth}, // mossy log
    {"other_12.dds", U::Other, 256, 128, 1, 0.5f, 0, 0, 0.08f, kSurfaceEarth}, // fern stone
    {"other_13.dds", U::Other, 256, 128, 1, 0.5f, 0, 0, 0.08f, kSurfaceEarth}, // glazed boulder
    {"other_14.dds", U::Other, 256, 128, 1, 0.5f, 0, 0, 0.08f, kSurfaceEarth}, // icicled stump
    {"other_15.dds", U::Other, 256, 128, 1, 0.5f, 0, 0, 0.08f, kSurfaceEarth}, // ice shards
    {"other_16.dds", U::Other, 256, 128, 1, 0.5f, 0, 0, 0.08f, kSurfaceEarth}, // snowy cairn
    {"other_17.dds", U::Other, 256, 128, 1, 0.5f, 0, 0, 0.08f, kSurfaceEarth}, // glowing crystals
    {"other_18.dds", U::Other, 256, 128, 1, 0.5f, 0, 0, 0.08f, kSurfaceEarth}, // buried signpost
    // Platforms: the hero stands on the walkable top line.
    {"obj\\plank.dds", U::Platform, 512, 128, 4, 1, 0.16f, 0.04f, 0, kSurfaceWood},
    {"obj\\plank_long.dds", U::Platform, 1024, 128, 8, 1, 0.16f, 0.02f, 0, kSurfaceWood},
    {"obj\\ledge_stone.dds", U::Platform, 512, 192, 4, 1.5f, 0.12f, 0.05f, 0, kSurfaceStone},
    {"obj\\ledge_snow.dds", U::Platform, 512, 192, 4, 1.5f, 0.14f, 0.05f, 0, kSurfaceSnow},
    {"obj\\ledge_ice.dds", U::Platform, 512, 128, 4, 1, 0.12f, 0.04f, 0, kSurfaceIce},
    // Solid blocks to climb.
    {"obj\\block_crate.dds", U::Block, 256, 256, 2, 2, 0.03f, 0.02f, 0, kSurfaceWood},
    {"obj\\block_stone.dds", U::Block, 256, 256, 2, 2, 0.05f, 0.03f, 0, kSurfaceStone},
    {"obj\\block_ice.dds", U::Block, 256, 256, 2, 2, 0.05f, 0.03f, 0, kSurfaceIce},
    // Lifts: the walkable top lies 0.4 of the height above the middle, so a lift of scale 1
    // has a top trim of 0.5.
    {"obj\\lift_wood.dds", U::Lift, 512, 160, 4, 1.25f, 0.1f, 0.05f, 0, kSurfaceWood},
    {"obj\\lift_iron.dds", U::Lift, 512, 160, 4, 1.25f, 0.1f, 0.05f, 0, kSurfaceStone},
    // The springboard.
    {"obj\\spring.dds", U::Spring, 256, 192, 2, 1.5f, 0.12f, 0.12f, 0, kSurfaceSpring},
    // Hazards: the prickles fill the upper half (the hurt zone reaches one scale above the
    // object's middle and half a scale to each side).
    {"obj\\thorns.dds", U::Hazard, 256, 512, 1, 2, 0, 0, 0, kSurfaceEarth},
    {"obj\\icicles.dds", U::Hazard, 256, 512, 1, 2, 0, 0, 0, kSurfaceEarth},
    // Foreground bushes that fade when the hero walks behind them. The game measures the fade
    // by the object's scale as its width, so these are one unit wide (scaled 4 or 5).
    {"obj\\bush_fg.dds", U::Fade, 512, 384, 1, 0.75f, 0, 0, 0.08f, kSurfaceEarth},
    {"obj\\reeds_fg.dds", U::Fade, 512, 384, 1, 0.75f, 0, 0, 0.08f, kSurfaceEarth},
    {"obj\\bush_fg_snow.dds", U::Fade, 512, 384, 1, 0.75f, 0, 0, 0.08f, kSurfaceEarth},
    // Scenery with a story: markers and buildings.
    {"obj\\sign_start.dds", U::Scenery, 256, 256, 2, 2, 0, 0, 0.04f, kSurfaceEarth},
    {"flagakoncowa.dds", U::Scenery, 256, 384, 2, 3, 0, 0, 0.03f, kSurfaceEarth},
    {"obj\\cottage.dds", U::Scenery, 512, 512, 8, 8, 0, 0, 0.03f, kSurfaceEarth},
    {"obj\\cottage_snow.dds", U::Scenery, 512, 512, 8, 8, 0, 0, 0.03f, kSurfaceEarth},
    {"obj\\windmill.dds", U::Scenery, 384, 512, 6, 8, 0, 0, 0.02f, kSurfaceEarth},
    {"obj\\boathouse.dds", U::Scenery, 512, 384, 8, 6, 0, 0, 0.05f, kSurfaceEarth},
    {"obj\\lantern.dds", U::Scenery, 128, 512, 1, 4, 0, 0, 0.02f, kSurfaceEarth},
};

} // namespace

std::span<const PictureSpec> Pictures() {
  return kPictures;
}

const PictureSpec* FindPicture(std::string_view file) {
  const auto it = std::find_if(std::begin(kPictures), std::end(kPictures),
                               [&](const PictureSpec& p) { return file == p.File; });
  return it == std::end(kPictures) ? nullptr : &*it;
}

} // namespace databuild::level
