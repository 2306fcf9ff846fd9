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

std::vector<Touch> touches;
std::vector<Event> queue;
Mouse mouse;

Touch* FindTouch(int fingerId) {
    auto it = std::find_if(touches.begin(), touches.end(),
                           [fingerId](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches.end() ? nullptr : &*it;
}

Change ChangeOf(int stream) {
    if (stream == kMouseStream) return mouse.change;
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
        if (e.kind == Kind::Down) touches.push_back({e.stream, TouchPhase::Began, e.position, {}});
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
    mouse.present = true;
    mouse.position = e.position;
    bool press = e.kind == Kind::Down && !mouse.held;
    bool release = e.kind == Kind::Up && mouse.held;
    if (press) mouse.held = mouse.down = true;
    if (release) {
        mouse.held = false;
        mouse.up = true;
    }
    mouse.change = press || release ? Change::Press : Change::Move;
}

void Queue(int stream, Kind kind, Vector2 position) {
    queue.push_back({stream, kind, position});
}

}  // namespace

int Input::touchCount() {
    return static_cast<int>(touches.size());
}

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) return {};
    return touches[index];
}

std::optional<Vector2> Input::PressedThisFrame() {
    if (touchCount() > 0) {
        const Touch touch = GetTouch(0);
        return touch.phase == TouchPhase::Began ? std::optional(touch.position) : std::nullopt;
    }
    return GetMouseButtonDown(0) ? std::optional(mousePosition()) : std::nullopt;
}

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && mouse.down;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && mouse.held;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && mouse.up;
}
Vector2 Input::mousePosition() {
    return mouse.position;
}
bool Input::mousePresent() {
    return mouse.present;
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

void Input::BeginFrame() {
    std::erase_if(touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    mouse.down = mouse.up = false;
    mouse.change = Change::None;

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
    touches.clear();
    queue.clear();
    mouse = {};
}

}  // namespace engine
