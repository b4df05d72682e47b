/*
 * Gathers the strings by which the game finds scenes, tags, screens and saved values, so that
 * every user of a constant shares one spelling. The groups differ in what a change costs: scene
 * and screen names must match the content, while a changed save key no longer finds what existing
 * profiles hold under the old one.
 */
#pragma once
// The game's constant names: scenes, tags, screens and save-key prefixes.
#include <string>

struct SceneNamesR {
  static inline const std::string World = "World";
  static inline const std::string PipeMiniGame = "MiniGamePipe";
  // Map(2) gives "Map 2". GameManagerR::TryApplyRepair recognises a map by the prefix "Map " with
  // its space, so the two must change together.
  static std::string Map(int index) { return "Map " + std::to_string(index); }
};

struct TagNamesR {
  static inline const std::string PLAYER = "Player";
  static inline const std::string THIEF = "Thief";
  static inline const std::string SAND = "Sand";
};

struct GuiNameR {
  // The value does not always follow the constant's name, as here and in BonusItem, so pass the
  // constant and do not build the string.
  static inline const std::string GamePlay = "PlayGUI";
  static inline const std::string Setting = "SettingGUI";
  static inline const std::string Shop = "ShopGUI";
  static inline const std::string Upgrade = "UpgradeGUI";  // not "PetGUI": that is the pet screen's name
  static inline const std::string Loading = "LoadingGUI";
  static inline const std::string CoinReward = "CoinRewardGUI";
  static inline const std::string LevelUp = "LevelUpGUI";
  static inline const std::string BonusItem = "GetBonusItemGUI";
  static inline const std::string Pet = "PetGUI";
  static inline const std::string WinMiniGame = "WinMiniGameGUI";
  static inline const std::string GamePlayMiniGame = "GamePlayMiniGameGUI";
  static inline const std::string MoreFish = "MoreFishGUI";
  static inline const std::string DailyReward = "DailyRewardGUI";
  static inline const std::string DailyQuest = "DailyQuestGUI";
  static inline const std::string Model = "ModelGUI";
};

// Prefixes of per-object save keys; the object's UniqueID follows directly.
struct DataKeysR {
  // Nothing separates the prefix from the identifier: an object with UniqueID ab12 uses
  // PRODUCT_COUNTab12. An added separator would make a different key.
  static inline const std::string PRODUCT_COUNT = "PRODUCT_COUNT";
  // The stored text is worded differently from the constant, so look for the value when reading a
  // save.
  static inline const std::string IS_BUY_ZONE_UNLOCKED = "IS_UNLOCK_BUY_ZONE";
  static inline const std::string GENERATE_FIRST_MONEY = "GENERATE_FIRST_MONEY";
  static inline const std::string IS_SHOWED_TUTORIAL = "IS_SHOWED_TUTORIAL";
  // The mixed case is part of this key and the next; bringing them in line with the others would
  // lose the saved values.
  static inline const std::string FishCount = "FishCount";
  static inline const std::string IsFishTankBroken = "IsFishTankBroken";
};

// Profile keys.
struct SaveStoreKeysR {
  static inline const std::string COIN = "COIN";
  static inline const std::string LEVEL = "LEVEL";
  static inline const std::string TOTAL_COIN_EARN = "TOTAL_COIN_EARN";
  static inline const std::string IS_FIRST_SETUP = "IS_FIRST_SETUP";
  static inline const std::string IS_SHOW_JOYSTICK = "IS_SHOW_JOYSTICK";
  static inline const std::string IS_ON_SOUND = "IS_ON_SOUND";
  static inline const std::string IS_ON_MUSIC = "IS_ON_MUSIC";
  static inline const std::string IS_ON_VIBRATE = "IS_ON_VIBRATE";
  static inline const std::string NUM_SHOW_INTER = "NUM_SHOW_INTER";
  static inline const std::string IS_UNLOCKED = "IS_UNLOCKED";
  static inline const std::string UPGRADE_LEVEL = "UPGRADE_LEVEL";
  static inline const std::string UPGRADE_WATCH_COUNT = "UPGRADE_WATCH_COUNT";
  static inline const std::string IS_UNLOCK_PRODUCT = "IS_UNLOCK_PRODUCT";
  static inline const std::string MAP_COIN_USED = "MAP_COIN_USED";
  // GameManagerR reads it with a default of 0, so a profile without it answers map 0. LoadMap
  // writes it before the scene loads.
  static inline const std::string CURRENT_MAP = "CURRENT_MAP";
  static inline const std::string USING_TANK_MODEL_ID = "USING_TANK_MODEL_ID";
  static inline const std::string TANK_CAPACITY = "TANK_CAPACITY";
};
