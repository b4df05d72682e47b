#pragma once
// Base of everything that lives in the world (objects and components): identity and liveness.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

namespace detail {
// Shared by an object and every Ref to it; cleared when the object is really gone.
struct Anchor {
  Object* ptr = nullptr;
};
}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint64_t InstanceId() const { return id_; }
  // True from Destroy() until the object is deleted at the end of the frame.
  bool IsDestroying() const { return destroying_; }
  const std::shared_ptr<detail::Anchor>& GetAnchor() const { return anchor_; }

 private:
  friend class World;
  std::shared_ptr<detail::Anchor> anchor_;
  uint64_t id_;
  bool destroying_ = false;
};

}  // namespace engine
