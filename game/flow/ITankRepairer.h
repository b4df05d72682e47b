#pragma once
// What the game manager calls to repair the map's broken tanks (the map's tank manager).
class ITankRepairer {
 public:
  virtual ~ITankRepairer() = default;
  virtual void Repair(int pipeLevel) = 0;
};
