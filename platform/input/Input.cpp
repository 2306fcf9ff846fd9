// Input state per frame, built from a queue of injected events applied at the start of each frame.
#include "platform/input/Input.h"

#include <algorithm>
#include <climits>

namespace engine {
namespace {

enum class Kind { Down, Move, Up, Cancel };
// What a stream (one finger, or the mouse) has done so far this frame.
enum class Change { None, Move, Press };

constexpr int kMouseStream = INT_MIN;

struct Event {
    int stream;
    Kind kind;
    Vector2 position;
};

struct Mouse {
    bool held = false, down = false, up = false, present = false;
    Vector2 position;
    Change change = Change::None;
};

struct Pointers {
    std::vector<Touch> touches;
    Mouse mouse;
};

// What game code reads, and what a layer that captured the pointers reads instead while it holds them.
Pointers game, layer;
std::vector<Event> queue;
bool capturedNow = false, capturedNext = false;
// The pointers the queued events feed this frame, and their parts as the helpers below use them.
Pointers* fed = &game;
std::vector<Touch>& touches() {
    return fed->touches;
}
Mouse& mouse() {
    return fed->mouse;
}

Touch* FindTouch(int fingerId) {
    auto it = std::find_if(touches().begin(), touches().end(),
                           [fingerId](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches().end() ? nullptr : &*it;
}

Change ChangeOf(int stream) {
    if (stream == kMouseStream) return mouse().change;
    const Touch* t = FindTouch(stream);
    if (!t || t->phase == TouchPhase::Stationary) return Change::None;
    return t->phase == TouchPhase::Moved ? Change::Move : Change::Press;
}

// One phase change per frame; further moves merge into a move already made.
bool CanApply(Change done, Kind kind) {
    return done == Change::None || (done == Change::Move && kind == Kind::Move);
}

void MoveTouch(Touch& t, Vector2 position, TouchPhase phase) {
    t.deltaPosition += position - t.position;
    t.position = position;
    t.phase = phase;
}

void ApplyTouch(const Event& e) {
    Touch* t = FindTouch(e.stream);
    if (!t) {
        if (e.kind == Kind::Down) touches().push_back({e.stream, TouchPhase::Began, e.position, {}});
        return;
    }
    switch (e.kind) {
        case Kind::Down:  // a second down without an up: the finger is still there, so it moved
        case Kind::Move:
            MoveTouch(*t, e.position, TouchPhase::Moved);
            break;
        case Kind::Up:
            MoveTouch(*t, e.position, TouchPhase::Ended);
            break;
        case Kind::Cancel:
            t->phase = TouchPhase::Canceled;
            break;
    }
}

void ApplyMouse(const Event& e) {
    mouse().present = true;
    mouse().position = e.position;
    bool press = e.kind == Kind::Down && !mouse().held;
    bool release = e.kind == Kind::Up && mouse().held;
    if (press) mouse().held = mouse().down = true;
    if (release) {
        mouse().held = false;
        mouse().up = true;
    }
    mouse().change = press || release ? Change::Press : Change::Move;
}

// Where the first touch began this frame, else, with no touches, where the mouse button went down; or
// with `lifted`, where it ended or went up.
std::optional<Vector2> Landed(const Pointers& pointers, bool lifted) {
    if (!pointers.touches.empty()) {
        const Touch& touch = pointers.touches.front();
        const TouchPhase phase = lifted ? TouchPhase::Ended : TouchPhase::Began;
        return touch.phase == phase ? std::optional(touch.position) : std::nullopt;
    }
    const bool landed = lifted ? pointers.mouse.up : pointers.mouse.down;
    return landed ? std::optional(pointers.mouse.position) : std::nullopt;
}

void Queue(int stream, Kind kind, Vector2 position) {
    queue.push_back({stream, kind, position});
}

}  // namespace

int Input::touchCount() {
    return static_cast<int>(game.touches.size());
}

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) return {};
    return game.touches[index];
}

std::optional<Vector2> Input::PressedThisFrame() {
    return Landed(game, false);
}

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && game.mouse.down;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && game.mouse.held;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && game.mouse.up;
}
Vector2 Input::mousePosition() {
    return game.mouse.position;
}
bool Input::mousePresent() {
    return game.mouse.present;
}

void Input::InjectTouchDown(int fingerId, Vector2 screen) {
    Queue(fingerId, Kind::Down, screen);
}
void Input::InjectTouchMove(int fingerId, Vector2 screen) {
    Queue(fingerId, Kind::Move, screen);
}
void Input::InjectTouchUp(int fingerId, Vector2 screen) {
    Queue(fingerId, Kind::Up, screen);
}
void Input::InjectTouchCancel(int fingerId) {
    Queue(fingerId, Kind::Cancel, {});
}
void Input::InjectMouseDown(Vector2 screen) {
    Queue(kMouseStream, Kind::Down, screen);
}
void Input::InjectMouseMove(Vector2 screen) {
    Queue(kMouseStream, Kind::Move, screen);
}
void Input::InjectMouseUp(Vector2 screen) {
    Queue(kMouseStream, Kind::Up, screen);
}

std::optional<Vector2> Input::CapturedPress() {
    return capturedNow ? Landed(layer, false) : std::nullopt;
}

std::optional<Vector2> Input::CapturedRelease() {
    return capturedNow ? Landed(layer, true) : std::nullopt;
}

void Input::Capture(bool on) {
    capturedNext = on;
}

bool Input::captured() {
    return capturedNow;
}

void Input::BeginFrame() {
    for (Pointers* pointers : {&game, &layer}) {
        std::erase_if(pointers->touches, [](const Touch& t) {
            return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        });
        for (Touch& t : pointers->touches) {
            t.phase = TouchPhase::Stationary;
            t.deltaPosition = {};
        }
        pointers->mouse.down = pointers->mouse.up = false;
        pointers->mouse.change = Change::None;
    }
    if (capturedNext != capturedNow) {
        // Fingers down on the side left behind end as cancelled and its mouse lets go without a release;
        // the other side starts with none down, so a press never lands half on each.
        Pointers& left = capturedNext ? game : layer;
        for (Touch& t : left.touches) t.phase = TouchPhase::Canceled;
        left.mouse.held = false;
        capturedNow = capturedNext;
        fed = capturedNow ? &layer : &game;
    }

    // A stream whose event must wait keeps all its later events waiting too, so its order holds.
    std::vector<Event> waiting;
    std::vector<int> blocked;
    for (const Event& e : queue) {
        bool isBlocked = std::find(blocked.begin(), blocked.end(), e.stream) != blocked.end();
        if (isBlocked || !CanApply(ChangeOf(e.stream), e.kind)) {
            if (!isBlocked) blocked.push_back(e.stream);
            waiting.push_back(e);
        } else if (e.stream == kMouseStream) {
            ApplyMouse(e);
        } else {
            ApplyTouch(e);
        }
    }
    queue = std::move(waiting);
}

void Input::Reset() {
    game = layer = {};
    queue.clear();
    capturedNow = capturedNext = false;
    fed = &game;
}

}  // namespace engine
