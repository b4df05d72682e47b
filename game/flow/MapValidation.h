#pragma once
// The content checks a map scene needs beyond loading: every DataIdentifierR of a scene names its
// object's save keys, so two objects sharing one would share a save.
#include <string>
#include <vector>

// One error per identifier used more than once in a scene under assetDir/Scenes, naming the
// scene file and the objects that share it.
std::vector<std::string> ValidateMapIdentifiers(const std::string& assetDir);
