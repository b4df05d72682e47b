#pragma once
// The pipe mini game's enumerations; their values are the codes of the level table.

enum class PipeType { WaterSource = 0, Straight = 1, Curvy = 2, Target = 3 };

// 0 is "no orientation": a cell whose third digit is not a code of its type.
enum class PipeStatus { None = 0, TopLeft = 1, TopRight = 2, BottomLeft = 3, BottomRight = 4, Horizontal = 5, Vertical = 6 };

// A connector's role in the current flow: water enters the piece at `Start`, leaves at `End`.
enum class PipeConnectState { Start = 0, End = 1, None = 2 };

enum class MiniGameStatus { InitLevel = 0, Play = 1, IsCheckWin = 2, Win = 3 };
