#include "engine/routine/RoutineSystem.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

using detail::RoutineRecord;
using detail::WaitKind;

// Below any frame length; absorbs the rounding of summing float frame times.
constexpr double kTimeEpsilon = 1e-5;

std::string Describe(const Component* c) {
  return std::string(c->TypeName()) + " on '" + c->gameObject()->Path() + "'";
}

}  // namespace

// --- the coroutine plumbing ---

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  RoutineRecord* r = p.record;
  if (p.parent) {
    // A failed or stopped child takes its parents with it: nothing after it may run.
    if (!r || r->stopping || r->failed) return std::noop_coroutine();
    r->leaf = p.parent;
    return p.parent;
  }
  if (r) r->finished = true;
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
  promise_type& cp = child.promise();
  RoutineRecord* r = parent.promise().record;
  cp.record = r;
  cp.parent = parent;
  if (!r) return std::noop_coroutine();
  r->leaf = child;  // from here the system owns the child until it has ended
  if (r->stopping) return std::noop_coroutine();
  return child;
}

void Routine::promise_type::unhandled_exception() noexcept {
  if (!record) return;
  const bool quiet = record->failed || record->stopping;  // when stopping, the owner may be gone
  record->failed = true;
  if (quiet) return;
  std::string what = "an unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Log::Error("[Routine] A routine of " + Describe(record->owner) + " ended on an exception: " + what);
}

// --- waits ---

RoutineRecord* RoutineSystem::BeginWait(Routine::Handle h, WaitKind kind) {
  RoutineRecord* r = h.promise().record;
  if (!r) return nullptr;
  r->leaf = h;
  if (r->stopping) {
    r->wait = WaitKind::None;
    return nullptr;
  }
  r->wait = kind;
  r->waitFrame = world_.time.frameCount;
  if (kind == WaitKind::EndOfFrame) endOfFrame_.push_back({r->slot, r->serial});
  if (kind == WaitKind::FixedStep) fixedStep_.push_back({r->slot, r->serial});
  return r;
}

bool Seconds::await_suspend(Routine::Handle h) const noexcept {
  if (RoutineRecord* r = h.promise().record)
    if (RoutineRecord* w = r->system->BeginWait(h, WaitKind::GameSeconds)) w->remaining = seconds;
  return true;
}

bool RealSeconds::await_suspend(Routine::Handle h) const noexcept {
  if (RoutineRecord* r = h.promise().record)
    if (RoutineRecord* w = r->system->BeginWait(h, WaitKind::RealSeconds)) w->remaining = seconds;
  return true;
}

bool NextFrame::await_suspend(Routine::Handle h) const noexcept {
  if (RoutineRecord* r = h.promise().record) r->system->BeginWait(h, WaitKind::NextFrame);
  return true;
}

bool EndOfFrame::await_suspend(Routine::Handle h) const noexcept {
  if (RoutineRecord* r = h.promise().record) r->system->BeginWait(h, WaitKind::EndOfFrame);
  return true;
}

bool FixedStep::await_suspend(Routine::Handle h) const noexcept {
  if (RoutineRecord* r = h.promise().record) r->system->BeginWait(h, WaitKind::FixedStep);
  return true;
}

bool Wait::await_suspend(Routine::Handle h) const noexcept {
  RoutineRecord* r = h.promise().record;
  if (!r) return true;
  RoutineSystem& s = *r->system;
  // Waiting for oneself would never end: treat it like waiting for a routine already over.
  const bool self = routine.slot == r->slot && routine.serial == r->serial;
  if (!r->stopping && (self || !s.IsRunning(routine))) return false;
  if (RoutineRecord* w = s.BeginWait(h, WaitKind::Routine)) w->target = routine;
  return true;
}

bool detail::SuspendOnPredicate(Routine::Handle h, bool (*check)(void*), void* context) noexcept {
  RoutineRecord* r = h.promise().record;
  if (!r) return true;
  if (!r->stopping && check(context)) return false;
  if (RoutineRecord* w = r->system->BeginWait(h, WaitKind::Predicate)) {
    w->check = check;
    w->checkContext = context;
  }
  return true;
}

// --- the system ---

RoutineSystem::RoutineSystem(World& world) : world_(world) { world_.AddSystem(this); }

RoutineSystem::~RoutineSystem() {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].live) End(slots_[i]);
  world_.RemoveSystem(this);
  if (world_.GetService<RoutineSystem>() == this) world_.SetService<RoutineSystem>(nullptr);
}

RoutineSystem& RoutineSystem::Of(World& world) {
  if (auto* s = world.GetService<RoutineSystem>()) return *s;
  return world.Emplace<RoutineSystem>(world);
}

RoutineHandle RoutineSystem::Start(Component* owner, Routine routine) {
  if (!routine) return {};
  if (!owner) {
    log_.Error("StartRoutine was given no owner; the routine does not run");
    return {};
  }
  if (&owner->world() != &world_) {
    log_.Error("Cannot start a routine of " + Describe(owner) + ": it belongs to another world");
    return {};
  }
  if (owner->IsDestroying() || !owner->gameObject()->ActiveInHierarchy()) {
    log_.Warning("Cannot start a routine of " + Describe(owner) + ": its object is inactive or destroyed");
    return {};
  }
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Record& r = slots_[slot];
  r = Record{};
  r.system = this;
  r.owner = owner;
  r.slot = slot;
  r.serial = nextSerial_++;
  if (nextSerial_ == 0) nextSerial_ = 1;
  r.live = true;
  Routine::Handle h = routine.Release();
  h.promise().record = &r;
  r.top = h;
  r.leaf = h;
  active_.push_back(slot);
  ++owners_[owner];
  ++live_;
  const RoutineHandle handle{slot, r.serial};
  Resume(r);
  Compact();
  return handle;
}

void RoutineSystem::Resume(Record& r) {
  r.wait = WaitKind::None;
  r.running = true;
  ++busy_;
  r.leaf.resume();
  --busy_;
  r.running = false;
  // A routine that is neither over nor waiting was parked by a stop on its way.
  if (r.finished || r.stopping || r.failed || r.wait == WaitKind::None) End(r);
}

void RoutineSystem::End(Record& r) {
  if (!r.live) return;
  if (r.running) {
    r.stopping = true;
    return;
  }
  r.live = false;
  r.wait = WaitKind::None;
  --live_;
  ++endedCount_;
  ended_ = true;
  if (auto it = owners_.find(r.owner); it != owners_.end() && --it->second == 0) owners_.erase(it);
  // Destroying the frames runs the destructors of the routine's locals, which may start or stop
  // routines themselves: the record is already out of the way. Nested frames go deepest first,
  // since their parents' awaiters do not own them.
  std::coroutine_handle<> leaf = std::exchange(r.leaf, {});
  std::coroutine_handle<> top = std::exchange(r.top, {});
  ++busy_;
  while (leaf && leaf != top) {
    auto frame = Routine::Handle::from_address(leaf.address());
    const std::coroutine_handle<> parent = frame.promise().parent;
    frame.destroy();
    leaf = parent;
  }
  if (top) top.destroy();
  --busy_;
}

void RoutineSystem::Stop(RoutineHandle handle) {
  if (!IsRunning(handle)) return;
  End(slots_[handle.slot]);
  Compact();
}

void RoutineSystem::StopAll(const Component* owner) {
  if (!owner || !owners_.contains(owner)) return;
  for (size_t i = 0; i < active_.size(); ++i) {
    Record& r = slots_[active_[i]];
    if (r.live && r.owner == owner) End(r);
  }
  Compact();
}

bool RoutineSystem::IsRunning(RoutineHandle handle) const {
  if (handle.serial == 0 || handle.slot >= slots_.size()) return false;
  const Record& r = slots_[handle.slot];
  return r.live && r.serial == handle.serial && !r.stopping;
}

size_t RoutineSystem::RunningCount() const { return live_; }

size_t RoutineSystem::RunningCount(const Component* owner) const {
  auto it = owners_.find(owner);
  return it == owners_.end() ? 0 : it->second;
}

void RoutineSystem::Compact() {
  if (busy_ > 0 || !ended_) return;
  ended_ = false;
  size_t out = 0;
  for (uint32_t slot : active_) {
    if (slots_[slot].live) active_[out++] = slot;
    else free_.push_back(slot);
  }
  active_.resize(out);
}

bool RoutineSystem::Ready(Record& r) {
  const Time& t = world_.time;
  switch (r.wait) {
    case WaitKind::GameSeconds:
    case WaitKind::RealSeconds:
      // The frame the wait began in does not count: its time had passed already.
      if (t.frameCount <= r.waitFrame) return false;
      r.remaining -= r.wait == WaitKind::GameSeconds ? t.deltaTime : t.unscaledDeltaTime;
      return r.remaining <= kTimeEpsilon;
    case WaitKind::NextFrame: return t.frameCount > r.waitFrame;
    case WaitKind::Predicate: return r.check(r.checkContext);
    case WaitKind::Routine: return !IsRunning(r.target);
    case WaitKind::None:
    case WaitKind::EndOfFrame:
    case WaitKind::FixedStep: return false;
  }
  return false;
}

void RoutineSystem::OnUpdate() {
  ++busy_;
  // Routines started during the pass ran to their first wait already; they are not in n.
  const uint64_t endedBefore = endedCount_;
  for (size_t i = 0, n = active_.size(); i < n; ++i) {
    Record& r = slots_[active_[i]];
    // Like the components' Update, an owner destroyed this frame is skipped at once (asked
    // last: it is the one look outside the record).
    if (r.live && !r.running && !r.stopping && Ready(r) && !r.owner->IsDestroying()) Resume(r);
  }
  // A routine waiting for another that ended later in this pass goes on in this frame too,
  // whatever their order in the list.
  for (uint64_t seen = endedBefore; seen != endedCount_;) {
    seen = endedCount_;
    for (size_t i = 0; i < active_.size(); ++i) {
      Record& r = slots_[active_[i]];
      if (r.live && !r.running && !r.stopping && r.wait == WaitKind::Routine && !r.owner->IsDestroying() &&
          !IsRunning(r.target))
        Resume(r);
    }
  }
  --busy_;
  Compact();
}

void RoutineSystem::ResumeListed(std::vector<RoutineHandle>& list, std::vector<RoutineHandle>& scratch, WaitKind kind) {
  if (list.empty()) return;
  // Waits begun during this pass go to the fresh list, for the next pass.
  scratch.clear();
  scratch.swap(list);
  ++busy_;
  for (const RoutineHandle& h : scratch) {
    if (!IsRunning(h)) continue;
    Record& r = slots_[h.slot];
    if (r.wait == kind && !r.running && !r.owner->IsDestroying()) Resume(r);
  }
  --busy_;
  scratch.clear();
  Compact();
}

void RoutineSystem::OnFixedStep() { ResumeListed(fixedStep_, scratch_, WaitKind::FixedStep); }

void RoutineSystem::OnEndOfFrame() { ResumeListed(endOfFrame_, scratch_, WaitKind::EndOfFrame); }

void RoutineSystem::OnObjectDeactivated(GameObject& g) {
  if (owners_.empty()) return;
  const auto& components = g.Components();
  for (size_t i = 0; i < components.size(); ++i) StopAll(components[i].get());
}

void RoutineSystem::OnComponentDestroyed(Component& c) { StopAll(&c); }

// --- free functions ---

RoutineHandle StartRoutine(Component* owner, Routine routine) {
  if (!owner) {
    Log::Error("[Routine] StartRoutine was given no owner; the routine does not run");
    return {};
  }
  return RoutineSystem::Of(owner->world()).Start(owner, std::move(routine));
}

void StopRoutine(RoutineHandle handle) {
  if (World* w = World::Current())
    if (auto* s = w->GetService<RoutineSystem>()) s->Stop(handle);
}

void StopAllRoutines(const Component* owner) {
  if (!owner) return;
  if (auto* s = owner->world().GetService<RoutineSystem>()) s->StopAll(owner);
}

bool IsRoutineRunning(RoutineHandle handle) {
  World* w = World::Current();
  auto* s = w ? w->GetService<RoutineSystem>() : nullptr;
  return s && s->IsRunning(handle);
}

}  // namespace engine
