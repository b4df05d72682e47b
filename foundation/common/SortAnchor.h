#pragma once
// SortAnchor: where a row of children starts relative to its parent.
namespace KeloExtension {
enum class SortAnchor { First = 0, Middle = 1, Last = 2 };
}
