// A bus callback built from a target object and one of its member functions, comparable by the two.
#pragma once

#include "core/EventParam.h"
#include "platform/scene/Object.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <functional>
#include <typeindex>
#include <typeinfo>

namespace EventFramework {

class EventCallback {
public:
    // An empty callback: calls nothing and equals only other empty callbacks.
    EventCallback() = default;
    // Calls `(target->*member)(param)`.
    template <class C, std::derived_from<C> T>
    EventCallback(T* target, void (C::*member)(const EventParam&))
        : EventCallback(target, member, [target, member](const EventParam& p) { (target->*member)(p); }) {}
    // For listeners that ignore the payload: calls `(target->*member)()`.
    template <class C, std::derived_from<C> T>
    EventCallback(T* target, void (C::*member)())
        : EventCallback(target, member, [target, member](const EventParam&) { (target->*member)(); }) {}

    // Two callbacks are equal when they were built from the same target and the same member.
    bool operator==(const EventCallback& other) const;

    // False once an engine object it was built on has been destroyed: calling it would reach a dead object.
    bool TargetAlive() const;

    void operator()(const EventParam& param) const { call_(param); }

private:
    // Member pointers of one type compare by their bytes; every ABI we build for fits them in two words.
    using MemberBytes = std::array<std::byte, 2 * sizeof(void*)>;

    // The target is taken as the member's class, so a derived and a base pointer to it compare equal.
    template <class T, class C, class M>
    EventCallback(T* target, M C::*member, std::function<void(const EventParam&)> call)
        : target_(static_cast<C*>(target)), memberType_(typeid(member)), call_(std::move(call)) {
        static_assert(sizeof(member) <= sizeof(MemberBytes));
        std::memcpy(member_.data(), &member, sizeof(member));
        if constexpr (std::derived_from<T, engine::Object>) {
            owner_ = target;
            hasOwner_ = true;
        }
    }

    const void* target_ = nullptr;
    std::type_index memberType_ = typeid(void);
    MemberBytes member_{};
    engine::Ref<engine::Object> owner_;
    bool hasOwner_ = false;
    std::function<void(const EventParam&)> call_ = [](const EventParam&) {};
};

}  // namespace EventFramework
