// A component's stored bus callbacks, each with its event: registered together and removed together.
#pragma once

#include "core/EventCallback.h"
#include "core/EventID.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace EventFramework {

class ListenerTable {
public:
    using Row = std::pair<EventID, EventCallback*>;
    // The owner's stored callbacks (its `Ac` fields) with their events; each is read when registered, so an
    // owner may build a callback afresh before registering it.
    ListenerTable(std::initializer_list<Row> rows) : rows_(rows) {}
    ListenerTable(const ListenerTable&) = delete;
    ListenerTable& operator=(const ListenerTable&) = delete;

    // Registers every stored callback for its event; does nothing while they are registered already.
    void Register();
    // Removes exactly the stored callbacks registered; does nothing when they are not.
    void Remove();
    bool registered() const { return registered_; }

private:
    std::vector<Row> rows_;
    bool registered_ = false;
};

}  // namespace EventFramework
