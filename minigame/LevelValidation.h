#pragma once
// The content check of the pipe levels beyond loading: every level of the table reads (each cell a
// whole number), has one source and one target, and can be won with the shipped pieces.
#include <string>
#include <vector>

// One error per fault of the table at assetDir/Datas/MiniGame/SheetLevelData, naming the table,
// the level and, for a cell, its row and column. Nothing when the table is not there.
std::vector<std::string> ValidatePipeLevels(const std::string& assetDir);
