// Touches and the primary mouse button as game code reads them each frame, fed by the window or injected.
#pragma once

#include "platform/math/Vector2.h"

#include <optional>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;       // screen pixels, origin lower-left
    Vector2 deltaPosition;  // since the previous frame
};

// Touches and the mouse are separate streams: neither is ever mirrored into the other.
class Input {
public:
    // Touches of this frame, in the order their fingers went down. An ended or cancelled touch is listed
    // in the frame it ends and gone the next.
    static int touchCount();
    // The touch at `index`, or a default Touch when the index is out of range.
    static Touch GetTouch(int index);

    // Primary button (0) only; other buttons read as up.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    // A mouse event has arrived since the last Reset; until then the position means nothing.
    static bool mousePresent();
    // Where a fresh press landed this frame: the first touch as it begins, else, with no touches, the
    // primary button going down. Empty when there is none.
    static std::optional<Vector2> PressedThisFrame();

    // Injection: what the window backend, tests, the script driver and the bot call. Events queue up and
    // take effect at the next BeginFrame, one phase change per finger (and for the mouse) per frame, as a
    // real device reports: a down and an up in one frame show as down this frame and up the next. Moves in
    // a row merge into one. Moves, ups and cancels of a finger that is not down are dropped.
    static void InjectTouchDown(int fingerId, Vector2 screen);
    static void InjectTouchMove(int fingerId, Vector2 screen);
    static void InjectTouchUp(int fingerId, Vector2 screen);
    static void InjectTouchCancel(int fingerId);
    static void InjectMouseDown(Vector2 screen);
    static void InjectMouseMove(Vector2 screen);
    static void InjectMouseUp(Vector2 screen);

    // A full-screen layer over the game (a shown ad) takes every pointer: from the next frame on, game code
    // reads no touch and no mouse button (fingers down end as cancelled, the mouse lets go without a
    // release) and only the layer reads them, through CapturedPress and CapturedRelease, until it lets go.
    static void Capture(bool on);
    static bool captured();
    // While captured: where a fresh press landed this frame, or where the pointer was lifted.
    static std::optional<Vector2> CapturedPress();
    static std::optional<Vector2> CapturedRelease();

    // Applies queued events to the state of the frame that begins; called by the frame loop.
    static void BeginFrame();
    // Forgets all state and queued events.
    static void Reset();
};

}  // namespace engine
