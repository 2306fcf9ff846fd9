/*
 * Paints the pause menu's pictures and assembles it: a root that stays put and carries the
 * Animator, and under it a child named "Menu" that slides down and back. Taps on the switches and
 * buttons end in methods of the level, which is also given the switch pictures, the switch images
 * and two corner points. The canvas must hold its "Header" beforehand, and the listeners keep a
 * reference to the level, so it has to outlive the buttons.
 */
#include "scenes/PauseMenu.h"

#include "level_play/ImagePause.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "scenes/Art.h"
#include "scenes/Drawing.h"
#include "scenes/Widgets.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace tarrow {
namespace {

using engine::Color;
using engine::Vector2;
using namespace Drawing;
using namespace Widgets;

constexpr float kSlide = 270;  // from behind the header to just below it
constexpr Vector2 kMenuSize{900, 220};
constexpr int kSwitchPixels = 130;
constexpr float kSlideSeconds = 0.25f;

Shape MusicNote() {
    return Union({Circle({-14, -26}, 15), Segment({-1, -26}, {-1, 34}, 5), Polygon({{-1, 38}, {30, 24}, {30, 8}, {-1, 22}})});
}

Shape Speaker() {
    // Reaches from x = -74 to x = 14, so cutting it out of the two rings around x = 6 leaves just
    // their right-hand arcs, the sound waves.
    const Shape leftOfWaves = RoundBox({-30, 0}, {44, 60}, 0);
    return Union({RoundBox({-26, 0}, {10, 14}, 3), Polygon({{-18, 14}, {6, 34}, {6, -34}, {-18, -14}}),
                  Subtract(Ring({6, 0}, 20, 6), leftOfWaves), Subtract(Ring({6, 0}, 34, 6), leftOfWaves)});
}

// A phone with the marks of a buzz on both sides.
Shape Phone() {
    return Union({Subtract(RoundBox({0, 0}, {18, 32}, 6), RoundBox({0, 3}, {12, 22}, 2)),
                  Segment({-30, 14}, {-30, -14}, 3.5f), Segment({-41, 8}, {-41, -8}, 3.5f),
                  Segment({30, 14}, {30, -14}, 3.5f), Segment({41, 8}, {41, -8}, 3.5f)});
}

// On: a white sign on blue. Off: greyed and struck through in red.
std::shared_ptr<engine::Sprite> SwitchPicture(const std::string& name, const Shape& sign, bool on) {
    // The suffix gives the two states of one sign different names, as each is a picture of its
    // own.
    return Painted(name + (on ? "On" : "Off"), kSwitchPixels, kSwitchPixels, [=](Canvas& canvas) {
        const float r = kSwitchPixels / 2.f;
        canvas.Fill(Circle({0, 0}, r - 1), on ? kBlue : Color::Hex(0x546E7A));
        canvas.Fill(sign, on ? Color::White() : Color::Hex(0xB0BEC5));
        if (!on) {
            // The wider stroke in the panel's colour goes first, so the red one laid over it keeps
            // a margin that parts it from the sign.
            canvas.Fill(Segment({-36, 36}, {36, -36}, 10), kPanel);
            canvas.Fill(Segment({-36, 36}, {36, -36}, 6), Color::Hex(0xEF5350));
        }
    });
}

// Index 0 is the "on" picture and index 1 the "off" one; AddPauseMenu relies on this order when it
// takes element 0.
std::array<std::shared_ptr<engine::Sprite>, 2> SwitchPictures(const std::string& name, const Shape& sign) {
    return {SwitchPicture(name, sign, true), SwitchPicture(name, sign, false)};
}

std::shared_ptr<engine::Sprite> PausePicture() {
    return Painted("ButtonPause", 110, 110, [=](Canvas& canvas) {
        canvas.Fill(RoundBox({0, 0}, {54, 54}, 26), Color::Hex(0x3A4560));
        canvas.Fill(Union({RoundBox({-14, 0}, {7, 26}, 3), RoundBox({14, 0}, {7, 26}, 3)}), Color::White());
    });
}

// Hidden behind the header, the menu slides down on "TriggerShow" and back up on "TriggerHide".
std::shared_ptr<const engine::AnimatorController> SlideController() {
    // The part name has to match the child that AddPauseMenu calls "Menu". Two keys move it in y
    // alone: for "show" from 0 at the start to -270 after 0.25 seconds, for "hide" the other way
    // round.
    auto slide = [](const char* name, float from, float to) {
        engine::PartMotion motion{.part = "Menu"};
        motion.offset.keys = {{0, {0, from, 0}}, {kSlideSeconds, {0, to, 0}}};
        return engine::AnimationClip{name, kSlideSeconds, {motion}, {}};
    };
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState({"Hidden", {"hidden", 1, {}, {}}, true});
    controller->AddState({"Show", slide("show", 0, -kSlide)});
    controller->AddState({"Hide", slide("hide", -kSlide, 0)});
    controller->AddTransition({"Hidden", "Show", "TriggerShow"});
    // Lets the menu be opened again while it is still sliding up; otherwise "TriggerShow" would
    // have no transition to take from "Hide".
    controller->AddTransition({"Hide", "Show", "TriggerShow"});
    controller->AddTransition({"Show", "Hide", "TriggerHide"});
    controller->AddTransition({"Hide", "Hidden", ""});
    return controller;
}

engine::Image* AddSwitch(engine::Transform& menu, const std::string& name, float x, const std::string& caption,
                         const std::shared_ptr<engine::Sprite>& picture, std::function<void()> onClick) {
    engine::Image* image = AddImage(menu, name, {x, 22}, {kSwitchPixels, kSwitchPixels}, picture, Color::White(), true);
    image->gameObject().AddComponent<engine::Button>()->onClick.AddListener(std::move(onClick));
    // With the menu 220 high, the picture spans y -43 to 87 and the caption's box -104 to -60, so
    // they stay apart and inside its edges at ±110.
    AddText(menu, name + "Caption", {x, -82}, {200, 44}, 30, caption)->color = kMuted;
    return image;
}

void AddPauseButton(engine::Transform& header, GameLevel& level) {
    engine::Image* button = AddImage(header, "ButtonPause", {440, -85}, {110, 110}, PausePicture(), Color::White(), true);
    button->gameObject().AddComponent<engine::Button>()->onClick.AddListener([&level] { level.PauseGame(); });
}

}  // namespace

void AddPauseMenu(engine::Transform& canvas, GameLevel& level) {
    engine::RectTransform* root = AddRect(canvas, "ImagePause", {0.5f, 0.5f}, ImagePause::kRestPosition, {1080, 240});
    auto* animator = root->gameObject().AddComponent<engine::Animator>();
    animator->controller = SlideController();
    animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;  // the menu moves at any game speed
    root->gameObject().AddComponent<ImagePause>();
    // AddScreens adds the header before calling this. Without one, the menu keeps its place as the
    // canvas's last child and no pause button is made.
    if (engine::Transform* header = canvas.Find("Header")) {
        root->SetSiblingIndex(header->GetSiblingIndex());  // drawn first, so the header covers it at rest
        AddPauseButton(*header, level);
    }

    engine::Transform& menu = AddImage(*root, "Menu", {0, 0}, kMenuSize,
                                       Art::RoundedRect(int(kMenuSize.x), int(kMenuSize.y), 40), kPanel, true)
                                  ->transform();
    level.spriteButtonMusic = SwitchPictures("SwitchMusic", MusicNote());
    level.spriteButtonSound = SwitchPictures("SwitchSound", Speaker());
    level.spriteButtonVibrate = SwitchPictures("SwitchVibrate", Phone());
    level.buttonMusic = AddSwitch(menu, "ButtonMusic", -320, "MUSIC", level.spriteButtonMusic[0],
                                  [&level] { level.ClickButtonMusic(); });
    level.buttonSound = AddSwitch(menu, "ButtonSound", -110, "SOUND", level.spriteButtonSound[0],
                                  [&level] { level.ClickButtonSound(); });
    level.buttonVibrate = AddSwitch(menu, "ButtonVibrate", 100, "VIBRATE", level.spriteButtonVibrate[0],
                                    [&level] { level.ClickButtonVibrate(); });
    AddButton(menu, "ButtonBackMapPause", {305, 0}, "MAP", kGrey, [&level] { level.ClickButtonBackMap_Pause(); },
              {190, 130});
    // Comes after the pictures and buttons are handed to the level, since each switch has so far
    // been given its "on" picture regardless of any setting.
    level.SetSpritePause();

    // The area a tap keeps the menu open in: the menu where it stands when open, up to the pause button.
    const float top = 960 - ImagePause::kRestPosition.y;
    // Both points hang on the root, which the slide leaves in place, so they do not move with the
    // menu. This one is the open menu's lower left corner: x = -900 / 2 = -450, y = -270 - 220 / 2
    // = -380. The other lies at the top edge of the 1920-high canvas, 960 above its centre,
    // converted to the root's coordinates.
    level.pointStartClickPause = AddRect(*root, "pointStartClickPause", {0.5f, 0.5f},
                                         {-kMenuSize.x / 2, -kSlide - kMenuSize.y / 2}, {0, 0});
    level.pointEndClickPause = AddRect(*root, "pointEndClickPause", {0.5f, 0.5f}, {540, top}, {0, 0});
}

}  // namespace tarrow
