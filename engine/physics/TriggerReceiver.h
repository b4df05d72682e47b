#pragma once
// ITriggerReceiver: implemented by components that want to hear about trigger overlaps of their object.
namespace engine {

class Collider;

// Reports arrive at the fixed step on both objects of a pair (and on the object of an attached
// Rigidbody when that is a different one). Implement only the ones you need.
class ITriggerReceiver {
 public:
  virtual ~ITriggerReceiver() = default;
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace engine
