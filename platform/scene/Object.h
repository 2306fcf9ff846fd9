// Base of everything the scene model owns, and the generation-checked handles that refer to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

// Scene objects and components. Non-copyable; owned by their scene or their object.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;

    // Unique for the life of the process; never reused, unlike the registry slot.
    uint64_t GetInstanceID() const { return instanceId_; }

private:
    template <class T> friend class Ref;
    friend class ObjectRegistry;
    uint32_t slot_;
    uint32_t generation_;
    uint64_t instanceId_;
};

// Slot table behind Ref: a slot's generation changes when its object dies, so old handles read empty.
class ObjectRegistry {
public:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };

    // Inline: every handle read comes here, thousands of times a frame.
    static Object* Lookup(uint32_t slot, uint32_t generation) {
        if (slot >= slotCount_ || slots_[slot].generation != generation) return nullptr;
        return slots_[slot].object;
    }
    static void Add(Object& object);
    static void Remove(Object& object);
    static std::size_t LiveCount();

private:
    // The slot table's storage, set again whenever it grows.
    static inline const Slot* slots_ = nullptr;
    static inline std::size_t slotCount_ = 0;
};

// A weak handle to an Object: empty once its object has been destroyed (the "is destroyed" test).
template <class T>
class Ref {
public:
    static constexpr uint32_t kNoSlot = UINT32_MAX;

    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: lets `ref = nullptr` read naturally
    Ref(T* object) {        // NOLINT: a handle is taken wherever a pointer is given
        if (object) {
            slot_ = object->slot_;
            generation_ = object->generation_;
        }
    }
    Ref(T& object) : Ref(&object) {}  // NOLINT
    template <class U>
        requires std::is_base_of_v<T, U>
    Ref(const Ref<U>& other) : slot_(other.slot_), generation_(other.generation_) {}  // NOLINT

    // The object, or nullptr once it has been destroyed.
    T* get() const {
        // Checked here, not on the class, so a Ref<T> can be declared while T is still incomplete.
        static_assert(std::is_base_of_v<Object, T>);
        if (slot_ == kNoSlot) return nullptr;
        return static_cast<T*>(ObjectRegistry::Lookup(slot_, generation_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Same object, regardless of whether it is still alive.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return slot_ == other.slot_ && generation_ == other.generation_;
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    template <class U> friend class Ref;
    uint32_t slot_ = kNoSlot;
    uint32_t generation_ = 0;
};

}  // namespace engine
