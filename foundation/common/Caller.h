#pragma once
// Callers: time gates that let a per-frame check fire only every so often (game time).
#include "engine/core/Reflect.h"

namespace KeloExtension {

class Caller {
 public:
  virtual ~Caller() = default;
  bool CanCall() const;
  // True (and re-armed) once the game clock has passed the next time.
  bool Call();
  virtual void ResetNextTime() {}  // a plain caller keeps firing once due
  void SetNextTime(float t) { nextTime = t; }
  float GetTimeLeft() const;
  virtual void VisitFields(engine::FieldVisitor&) {}

  float nextTime = 0;

 protected:
  static float Now();
};

class DelayCaller : public Caller {
 public:
  void ResetNextTime() override { nextTime = Now() + timeDelay; }
  void SetDelayTime(float t) { timeDelay = t; }
  void SetTimeDelay(float t) { timeDelay = t; }
  void VisitFields(engine::FieldVisitor& v) override { engine::Field(v, "timeDelay", timeDelay); }

  float timeDelay = 1;
};

class RandomDelayCaller : public Caller {
 public:
  void ResetNextTime() override;
  // The maximum comes first.
  void SetTime(float timeMax, float timeMin) {
    timeDelayMax = timeMax;
    timeDelayMin = timeMin;
  }
  float TimeDelayMin() const { return timeDelayMin; }
  float TimeDelayMax() const { return timeDelayMax; }
  void VisitFields(engine::FieldVisitor& v) override {
    engine::Field(v, "timeDelayMin", timeDelayMin);
    engine::Field(v, "timeDelayMax", timeDelayMax);
  }

  float timeDelayMin = 1;
  float timeDelayMax = 2;
};

}  // namespace KeloExtension
