/*
 * Names the entries PlayerR saves under; changing a string leaves existing saves unread under the
 * old one.
 */
#pragma once
// PlayerConst: the player's save keys.
#include <string>

struct PlayerConst {
  static inline const std::string MAIN_BAG_SAVE_KEY = "PLAYER_MAIN_BAG_DATA";
  static inline const std::string INFINITY_BAG_SAVE_KEY = "PLAYER_INFINITY_BAG_DATA";
  static inline const std::string PLAYER_LAST_POSITION_KEY = "PLAYER_LAST_POSITION_KEY";
};
