/*
 * Gives each object a process-wide unique id and an anchor that Refs can keep alive after it.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {

static std::atomic<uint64_t> g_nextInstanceId{1};

Object::Object() : anchor_(std::make_shared<detail::Anchor>()), id_(g_nextInstanceId++) { anchor_->ptr = this; }

Object::~Object() { anchor_->ptr = nullptr; }

}  // namespace engine
