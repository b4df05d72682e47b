#pragma once
// Pipe: one piece of the board (source, straight, curve or target). A tap turns a straight or
// a curve a quarter turn; water passes through a wet piece in `timePassWater` seconds.
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "minigame/PipeGrid.h"
#include "minigame/PipeTypes.h"

class MinigameManager;
class PipeConnect;

class Pipe : public engine::Component {
 public:
  static constexpr float StraightPassTime = 0.5f;
  static constexpr float CurvyPassTime = 1.03f;
  static constexpr float RotateBusyTime = 0.3f;

  void InitPipe(const std::string& id, PipeType type, PipeStatus status);
  // A quarter turn over `time` seconds; taps during a turn queue further quarters.
  void RotatePipe(float time);
  // Whether a chain of touching pieces leads from this one to the source.
  bool FindSourceWater() const;
  void AddPipeCollied(Pipe* p) { collidedList.insert(p); }
  void RemovePipeCollied(Pipe* p) { collidedList.erase(p); }

  const std::string& GetID() const { return id; }
  PipeType GetPipeType() const { return type; }
  PipeStatus GetPipeStatus() const { return status; }
  bool IsWaterSource() const { return isWaterSource; }
  const std::set<Pipe*>& GetColliedList() const { return collidedList; }
  bool GetHasWater() const { return isHasWater; }
  void ChangeHasWater(bool on) { isHasWater = on; }
  bool IsEnableWater() const { return isEnableWater; }
  void SetIsEnableWater(bool on) { isEnableWater = on; }
  bool GetIsReadyPassWater() const { return isReadyPassWater; }
  void SetIsReadyPassWater(bool on) { isReadyPassWater = on; }
  float GetTimePassWater() const { return timePassWater; }
  bool GetIsRotating() const { return isRotate; }
  bool GetIsWaterEnable() const;
  void DisablePipeConnect();
  void EnablePipeCollider();
  float RotateTarget() const { return rotateTarget; }

  const std::vector<PipeConnect*>& PipeConnects() const { return pipeConnects_; }
  // Its open ends at the template's orientation, from where its connectors sit.
  const PipeGrid::PieceShape& Shape() const { return shape_; }
  float Yaw() const;
  void SetCell(int row, int column) { row_ = row; column_ = column; }
  int Row() const { return row_; }
  int Column() const { return column_; }
  PipeGrid::GridPiece AsGridPiece() const;

  // One frame of the board: the pass-water countdown runs while water enters and the piece
  // before is through; a dry piece starts over.
  void StepPassWater(float dt, bool entering);
  void Drain();
  void StepRotation(float dt);

  // The template's open ends, read from its connectors (for tools that never build a board).
  static PipeGrid::PieceShape ShapeOf(const engine::GameObject& piece);

  void VisitFields(engine::FieldVisitor& v) override;

  // Editor: the water seen inside the piece once water comes in.
  engine::Ref<engine::GameObject> waterFill;

  bool isWaterSource = false;
  bool isEnableWater = false;
  bool isHasWater = false;
  bool isReadyPassWater = false;
  float timePassWater = 0;
  float timeCheckWin = 0;

 protected:
  void Awake() override;

 private:
  MinigameManager* Manager();
  void ShowFill(bool on);

  std::vector<PipeConnect*> pipeConnects_;
  PipeGrid::PieceShape shape_;
  std::set<Pipe*> collidedList;
  engine::Ref<MinigameManager> minigameManager;
  PipeStatus status = PipeStatus::None;
  PipeType type = PipeType::Straight;
  std::string id;
  float rotateTarget = 0;
  bool isRotate = false;
  float rotateTimer_ = 0;
  bool passing_ = false;
  float passElapsed_ = 0;
  int row_ = 0;
  int column_ = 0;
};
