#pragma once
// Small interfaces through which the tween engine fades and fills graphics it does not know.
namespace engine {

class IAlphaTarget {
 public:
  virtual ~IAlphaTarget() = default;
  virtual float GetAlpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
};

class IFillTarget {
 public:
  virtual ~IFillTarget() = default;
  virtual float GetFillAmount() const = 0;
  virtual void SetFillAmount(float amount) = 0;
};

}  // namespace engine
