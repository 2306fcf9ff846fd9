// The play view's painted pieces: the gun, the stars and score bar, the board's floor and the rescue mark.
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "scenes/Drawing.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace tarrow::PlayArt {

// Every level's view shows the same pictures: `paint` makes the one named `name` once a run.
std::shared_ptr<engine::Sprite> Once(const std::string& name,
                                     const std::function<std::shared_ptr<engine::Sprite>()>& paint);

// Paints the gun in the set's colour onto `canvas`, its turret at `centre`, `scale` times the play view's
// size.
void PaintGun(Drawing::Canvas& canvas, engine::Vector2 centre, float scale, engine::Color body);
// The gun in the set's colour, its barrel pointing up from the turret at the picture's centre; the whole
// picture turns with the aim.
std::shared_ptr<engine::Sprite> Gun(engine::Color body);
// The stars of the header and the panels: lit (gold) and unlit (slate), 96 pixels.
std::array<std::shared_ptr<engine::Sprite>, 2> Stars();
// The score bar's sunken track and its fill, both 460 x 40 pixels so the fill's cut matches the track.
std::shared_ptr<engine::Sprite> ScoreTrack();
std::shared_ptr<engine::Sprite> ScoreFill();
// The board's floor between the walls (`area` in world units): one soft lane a column, shaded at the walls.
std::shared_ptr<engine::Sprite> BoardFloor(engine::Rect area, float column);
// A heart on a white disc: the sign of the tiles a level asks to rescue.
std::shared_ptr<engine::Sprite> RescueMark();
// Puts the rescue mark on the upper right corner of an icon that shows the rescue tile.
void AddRescueMark(engine::Image& icon);

}  // namespace tarrow::PlayArt
