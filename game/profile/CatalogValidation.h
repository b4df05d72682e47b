#pragma once
// CatalogValidation: the content checks of the eight catalogs that loading alone cannot make —
// unique IDs, references that resolve into the right catalog, numbers in range, defaults that
// exist, no circle in the chains of features to own, and every picture and model path a record
// names leading to a file.
#include <string>
#include <vector>

#include "game/profile/CatalogSet.h"

// One line per problem: "<file>: <record type>.<field>: <what>".
std::vector<std::string> ValidateCatalogs(const CatalogSet& catalogs);
// Loads the catalogs from an asset folder in a world of its own (the current world is restored);
// a folder without Datas/ holds no catalogs and gives no lines.
// Problems the loader finds in the files themselves are not repeated here: validate_assets
// reports those.
std::vector<std::string> ValidateCatalogs(const std::string& assetDir);
