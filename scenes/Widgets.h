// Building blocks of the screens, laid out on the 1080 × 1920 reference canvas: rectangles, texts,
// images, buttons and full-screen panels, in the game's one look.
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <functional>
#include <memory>
#include <string>

namespace tarrow::Widgets {

inline constexpr engine::Color kPanel = engine::Color::Hex(0x2B3347);
inline constexpr engine::Color kGold = engine::Color::Hex(0xFFD54F);
inline constexpr engine::Color kGreen = engine::Color::Hex(0x43A047);
inline constexpr engine::Color kBlue = engine::Color::Hex(0x1E88E5);
inline constexpr engine::Color kGrey = engine::Color::Hex(0x78909C);
inline constexpr engine::Color kMuted = engine::Color::Hex(0xB0BEC5);
inline constexpr engine::Color kOutline = engine::Color::Hex(0x0D1018);

// The scene's main camera at the play view's place (0, 0, -10), 19.2 units high: the header above the
// board, the gun below it.
engine::Camera* AddMainCamera(engine::Color background);
// A rectangle anchored at one point of its parent, `position` away from it.
engine::RectTransform* AddRect(engine::Transform& parent, const std::string& name, engine::Vector2 anchor,
                               engine::Vector2 position, engine::Vector2 size);
// Bold outlined text centred in its box; it takes no touches.
engine::Text* AddText(engine::Transform& parent, const std::string& name, engine::Vector2 position,
                      engine::Vector2 size, float fontSize, const std::string& text = {});
// An image centred on the parent's middle; `blocks` makes it take the touches over it.
engine::Image* AddImage(engine::Transform& parent, const std::string& name, engine::Vector2 position,
                        engine::Vector2 size, std::shared_ptr<engine::Sprite> sprite, engine::Color color,
                        bool blocks = false);
// A rounded button with a label.
engine::GameObject* AddButton(engine::Transform& parent, const std::string& name, engine::Vector2 position,
                              const std::string& label, engine::Color color, std::function<void()> onClick,
                              engine::Vector2 size = {300, 120});
// A progress bar from 0 to 1 that the player cannot move: a dark track and a gold fill.
engine::Slider* AddProgressBar(engine::Transform& parent, const std::string& name, engine::Vector2 position,
                               engine::Vector2 size);
// A hidden panel over the whole screen: a dimmed backdrop that takes every touch (kept in `field`), and a
// card in the middle, returned to be filled. It sounds "ShowPanel" as it opens, and "Button" at its
// animation's "ShowAudio" event.
engine::Transform& AddPanel(engine::Transform& canvas, const std::string& name,
                            engine::Ref<engine::GameObject>& field, float cardHeight);

}  // namespace tarrow::Widgets
