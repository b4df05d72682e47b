#pragma once
// The four piece templates each carry their own kind of Pipe, so that a template file says what
// it is; they add nothing to Pipe itself, which reads its type from the level record.
#include "minigame/Pipe.h"

class WaterResourcePipe final : public Pipe {};
class StraighPipe final : public Pipe {};
class CurvyPipe final : public Pipe {};
class TargetPipe final : public Pipe {};
