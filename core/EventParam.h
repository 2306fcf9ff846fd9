// The payload an event carries: nothing, an int, a float, a handle to a scene object or a shared engine
// object (a sprite), which the payload keeps alive so a listener can show it.
#pragma once

#include "platform/scene/Object.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <variant>

namespace EventFramework {

class EventParam {
public:
    // An empty payload.
    EventParam() = default;
    EventParam(int32_t value) : value_(value) {}  // NOLINT: posts read `PostEvent(id, 1)`
    EventParam(float value) : value_(value) {}    // NOLINT
    template <std::derived_from<engine::Object> T>
    EventParam(T* object) : value_(engine::Ref<engine::Object>(object)) {}  // NOLINT
    template <std::derived_from<engine::Object> T>
    EventParam(const std::shared_ptr<T>& object)  // NOLINT: sprites
        : value_(std::shared_ptr<engine::Object>(object)) {}

    bool IsEmpty() const { return std::holds_alternative<std::monostate>(value_); }
    bool IsInt() const { return std::holds_alternative<int32_t>(value_); }
    bool IsFloat() const { return std::holds_alternative<float>(value_); }
    bool IsObject() const {
        return std::holds_alternative<engine::Ref<engine::Object>>(value_) ||
               std::holds_alternative<std::shared_ptr<engine::Object>>(value_);
    }

    // The boxed value; a listener that expects the wrong kind gets std::bad_variant_access.
    int32_t AsInt() const { return std::get<int32_t>(value_); }
    float AsFloat() const { return std::get<float>(value_); }
    // The object as a T; null once it is destroyed or when it is not a T. Throws like AsInt when the
    // payload is not an object at all.
    template <std::derived_from<engine::Object> T = engine::Object>
    T* AsObject() const {
        if (const auto* shared = std::get_if<std::shared_ptr<engine::Object>>(&value_))
            return dynamic_cast<T*>(shared->get());
        return dynamic_cast<T*>(std::get<engine::Ref<engine::Object>>(value_).get());
    }
    // A shared object as a T, shared with the payload; null when it is not a T or not posted shared.
    template <std::derived_from<engine::Object> T>
    std::shared_ptr<T> AsShared() const {
        const auto* shared = std::get_if<std::shared_ptr<engine::Object>>(&value_);
        return shared ? std::dynamic_pointer_cast<T>(*shared) : nullptr;
    }

private:
    std::variant<std::monostate, int32_t, float, engine::Ref<engine::Object>, std::shared_ptr<engine::Object>>
        value_;
};

}  // namespace EventFramework
