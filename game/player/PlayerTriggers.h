#pragma once
// The three interfaces of zones that react to the player walking in, standing in and out.
class PlayerR;

class IPlayerEnterTrigger {
 public:
  virtual ~IPlayerEnterTrigger() = default;
  virtual void OnPlayerEnter(PlayerR* player) = 0;
};

class IPlayerStayTrigger {
 public:
  virtual ~IPlayerStayTrigger() = default;
  virtual void OnPlayerStay(PlayerR* player) = 0;
};

class IPlayerExitTrigger {
 public:
  virtual ~IPlayerExitTrigger() = default;
  virtual void OnPlayerExit(PlayerR* player) = 0;
};
