// What must hold: ENGINE_ASSERT stops a debug build at a broken promise, naming the file and the line.
#pragma once

namespace engine {

// Writes "FILE:LINE: assertion failed: CONDITION (WHAT)" to standard error and aborts.
[[noreturn]] void AssertFailed(const char* condition, const char* what, const char* file, int line);

}  // namespace engine

// For promises the code relies on (an accessor's object exists, a lookup that cannot miss), never for
// what a player, a file or the network may cause: those get a message and carry on. Release builds
// check nothing.
#ifdef NDEBUG
#define ENGINE_ASSERT(condition, what) static_cast<void>(sizeof(static_cast<bool>(condition)))
#else
#define ENGINE_ASSERT(condition, what) \
    ((condition) ? static_cast<void>(0) : ::engine::AssertFailed(#condition, what, __FILE__, __LINE__))
#endif
