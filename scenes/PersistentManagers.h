// The managers that outlive every scene, placed in each scene that can be the first one loaded.
#pragma once

namespace tarrow {

// Creates the bus, the data holder, the remote settings, the picture cache, the audio and ad managers first in the scene being built, before anything
// can look them up; a copy made while earlier ones live on destroys itself in its Awake.
void AddPersistentManagers();

}  // namespace tarrow
