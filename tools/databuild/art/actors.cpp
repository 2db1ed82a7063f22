// The other actors' builder: the enemies (gfx/enemy/NAME+frame.dds), the snowball (gfx/kula.dds)
// and the pick-ups (gfx/goodies/goodie1..4.dds and goodie1ref.dds).
#include "art/actors.h"

#include "databuild.h"
#include "formats/actors.h"

#include <string>

namespace art {
namespace {

// The drawing of each kind, in the order of formats::kEnemyKinds (t = 1..7).
constexpr EnemyKind kDrawings[formats::kEnemyKindCount] = {
    EnemyKind::Teddy,   EnemyKind::Snake,  EnemyKind::Bird, EnemyKind::Ghost,
    EnemyKind::Penguin, EnemyKind::Lizard, EnemyKind::Odd,
};
constexpr int kSpriteSide = 256, kGoodieSide = 128, kBallSide = 64;

void BuildActors(const databuild::Paths& paths) {
  const auto enemyDir = paths.Out / "gfx" / "enemy";
  for (const formats::EnemyKind& e : formats::kEnemyKinds) {
    // Kind counts from 1 and the table from 0, hence the shift: Kind 1 draws Teddy, Kind 7 draws
    // Odd. A Kind outside 1..7 would read past the table.
    const EnemyKind drawing = kDrawings[e.Kind - 1];
    auto one = [&](int frame) {
      SavePicture(enemyDir / (e.Prefix + std::to_string(frame) + ".dds"), kSpriteSide, kSpriteSide,
                  [&](cairo_t* cr) { DrawEnemy(cr, drawing, frame); });
    };
    // Walk frames are numbered from 0, so WalkFrames = 4 writes frames 0 to 3.
    for (int f = 0; f < e.WalkFrames; ++f)
      one(f);
    // Stunned frames start at their own fixed number, so numbers between the last walk frame and
    // that start get no file.
    for (int f = formats::kStunnedFirstFrame; f < formats::kStunnedFirstFrame + e.StunnedFrames;
         ++f)
      one(f);
  }
  const auto goodieDir = paths.Out / "gfx" / "goodies";
  // The callback holds kind by reference. That works because SavePicture runs it before returning,
  // while this turn's kind is still alive.
  for (int kind = 1; kind <= 4; ++kind)
    SavePicture(goodieDir / ("goodie" + std::to_string(kind) + ".dds"), kGoodieSide, kGoodieSide,
                [&](cairo_t* cr) { DrawGoodie(cr, kind); });
  SavePicture(goodieDir / "goodie1ref.dds", kGoodieSide, kGoodieSide, DrawSweetShine);
  SavePicture(paths.Out / "gfx" / "kula.dds", kBallSide, kBallSide, DrawSnowball);
}

databuild::Registrar reg("art_actors", 21, BuildActors);

} // namespace
} // namespace art
