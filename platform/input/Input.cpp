#include "platform/input/Input.h"

namespace engine {

int Input::touchCount() { return 0; }
Touch Input::GetTouch(int) { return {}; }
bool Input::GetMouseButtonDown(int) { return false; }
bool Input::GetMouseButton(int) { return false; }
bool Input::GetMouseButtonUp(int) { return false; }
Vector2 Input::mousePosition() { return {}; }
void Input::InjectTouchDown(int, Vector2) {}
void Input::InjectTouchMove(int, Vector2) {}
void Input::InjectTouchUp(int, Vector2) {}
void Input::InjectTouchCancel(int) {}
void Input::InjectMouseDown(Vector2) {}
void Input::InjectMouseMove(Vector2) {}
void Input::InjectMouseUp(Vector2) {}
void Input::BeginFrame() {}
void Input::Reset() {}

}  // namespace engine
