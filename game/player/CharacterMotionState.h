#pragma once
// CharacterMotionState: the animator's broad movement states.
enum class CharacterMotionState { Locomotion = 0, Fall = 1, Swim = 2, Dive = 3 };
