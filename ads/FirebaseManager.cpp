#include "ads/FirebaseManager.h"

#include <nlohmann/json.hpp>

namespace tarrow {

FirebaseManager::FirebaseManager() = default;
FirebaseManager::~FirebaseManager() = default;

void FirebaseManager::Awake() { RegisterPersistent(); }

void FirebaseManager::Start() { CallAfterSecond(); }

void FirebaseManager::CallAfterSecond() {}

void FirebaseManager::InitializeFirebaseDatabase() {}

bool FirebaseManager::ApplyValue(const nlohmann::json&) { return false; }

}  // namespace tarrow
