// Which file each whole-screen and banner picture goes in, and at what size: the world map
// (gfx/menu/world.dds), the end-of-mission banner, the game-over picture and the credits text per
// language, the three story splashes, the halfway story and the ending (gfx/splash/*.jpg).
#include "art/screens.h"
#include "databuild.h"

#include <string>

namespace art::screens {
namespace {

void BuildScreens(const databuild::Paths& paths) {
  const auto menu = paths.Out / "gfx" / "menu";
  const auto spots = MapSpots(paths.Content);
  SavePicture(menu / "world.dds", kMapW, kMapH, [&](cairo_t* cr) { WorldMap(cr, spots); });
  SavePicture(menu / "end_mission.dds", 512, 512, EndMission);
  for (const bool pl : {true, false}) {
    const std::string lang = pl ? "pl" : "eng";
    SavePicture(menu / ("game_over_" + lang + ".dds"), 512, 512,
                [pl](cairo_t* cr) { GameOver(cr, pl ? "Koniec gry" : "Game Over"); });
    SavePicture(menu / ("author_" + lang + ".dds"), 1024, 512, [pl](cairo_t* cr) {
      if (pl) {
        Credits(cr,
                {{"Gra studia", "Mossgate"},
                 {"Opowieść, kod i obrazki", "zespół Mossgate"},
                 {"Muzyka i dźwięki", "zespół Mossgate"}},
                "Dziękujemy za grę!");
      } else {
        Credits(cr,
                {{"A game by", "Mossgate"},
                 {"Story, code and pictures", "the Mossgate team"},
                 {"Music and sound", "the Mossgate team"}},
                "Thank you for playing!");
      }
    });
  }
  // The splash descriptions that show these pictures come from content/splash.
  struct Story {
    const char* Name;
    void (*Draw)(cairo_t*);
  };
  for (const Story& s :
       {Story{"intro1", StoryStorm}, Story{"intro2", StoryGather}, Story{"intro3", StoryJourney},
        Story{"midway", StoryMidway}, Story{"end", StoryEnd}})
    SavePicture(paths.Out / "gfx" / "splash" / (std::string(s.Name) + ".jpg"), int(kScreenW),
                int(kScreenH), s.Draw);
}

databuild::Registrar reg("art_screens", 26, BuildScreens);

} // namespace
} // namespace art::screens
