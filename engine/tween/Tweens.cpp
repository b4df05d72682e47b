// Tweens of values and graphics, typing, sequences, delayed calls, and control by target or id.
#include "engine/tween/Tweens.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Launch.h"
#include "engine/tween/PropertyTween.h"
#include "engine/tween/RichText.h"
#include "engine/tween/SequenceCore.h"

namespace engine {

namespace detail {

// A component attached to a game object uses its own world, which takes precedence over the
// current one. The system is created if that world has none yet.
TweenSystem* SystemFor(const char* what, const Object* target) {
  World* w = World::Current();
  if (const auto* c = dynamic_cast<const Component*>(target); c && c->gameObject()) w = &c->world();
  if (w) return &TweenSystem::Of(*w);
  Log::Error(std::string("[Tweens] ") + what + ": no current World");
  return nullptr;
}

// The key and the watched object are separate: a target that isn't an engine object can still be
// matched by key, but its destruction isn't noticed. The ease is overwritten here, so a caller
// that wants another one must set it after this call.
Tween Launch(TweenSystem& sys, const std::shared_ptr<TweenCore>& core, const void* targetKey, const Object* target) {
  core->ease = core->defaultEase = sys.defaultEase;
  core->targetKey = targetKey;
  core->target.Reset(target);
  core->watchTarget = target != nullptr;
  sys.Add(core);
  return HandleAccess::MakeTween(core);
}

// The empty handle lets the caller's chained settings and controls do nothing instead of failing.
Tween Refuse(const char* what, const char* problem) {
  Log::Error(std::string("[Tweens] ") + what + ": " + problem);
  return {};
}

}  // namespace detail

using namespace detail;

namespace {

// Holds a plain pointer and doesn't own the graphic. If that is also an engine object, Launch
// watches it and the core checks Alive before a step touches it; otherwise it must outlive the
// tween.
struct AlphaAccess {
  IAlphaTarget* g;
  float Get() const { return g->GetAlpha(); }
  void Set(float v) const { g->SetAlpha(v); }
};

struct FillAccess {
  IFillTarget* g;
  float Get() const { return g->GetFillAmount(); }
  void Set(float v) const { g->SetFillAmount(v); }
};

template <class T, class Access>
Tween MakeValue(const char* what, Access access, const T& to, float duration, const void* key, const Object* target) {
  TweenSystem* sys = SystemFor(what, target);
  if (!sys) return {};
  return Launch(*sys, std::make_shared<PropertyTween<T, Access>>(duration, std::move(access), to), key, target);
}

template <class T>
Tween MakeTo(std::function<T()> getter, std::function<void(T)> setter, const T& to, float duration) {
  // Checked up front, because calling an empty std::function later, in the middle of a step, would
  // throw.
  if (!getter || !setter) return Refuse("To", "missing getter or setter");
  // No key and no watched object: the tween can't be found by target, nor ends with an object its
  // functions capture, until the caller adds SetTarget or SetLink.
  return MakeValue<T>("To", FunctionAccess<T>{std::move(getter), std::move(setter)}, to, duration, nullptr, nullptr);
}

template <class T>
Tween MakeFree(const T& from, const T& to, float duration, std::function<void(T)> onValue) {
  if (!onValue) return Refuse("Value", "no callback");
  return MakeValue<T>("Value", FreeValueAccess<T>{from, std::move(onValue)}, to, duration, nullptr, nullptr);
}

// Maps eased progress to a number of visible characters and hands the matching prefix to the
// setter. The setter is called only when that number changes, not once per frame.
class TypewriterTween final : public TweenCore {
 public:
  // total_ is measured from the member text_, since the parameter has been moved from by then.
  // This relies on text_ being declared before total_.
  TypewriterTween(float duration, std::function<void(const std::string&)> setter, std::string text, bool rich)
      : TweenCore(duration), setter_(std::move(setter)), text_(std::move(text)), rich_(rich),
        total_(richtext::VisibleLength(text_, rich)) {}

 protected:
  void Apply(float ratio, int) override {
    // Eases such as Back leave the range 0 to 1, and a negative count would turn into a huge
    // size_t. With 10 characters, 0.26 gives 2.6, which rounds to 3.
    const float e = std::clamp(Eased(ratio), 0.0f, 1.0f);
    const size_t n = static_cast<size_t>(std::lround(e * static_cast<float>(total_)));
    if (n == shown_) return;  // only when a character appears or goes
    shown_ = n;
    // The full text is passed as it was given, without building a prefix. This also covers a text
    // with no visible characters.
    if (n >= total_) return setter_(text_);
    richtext::VisiblePrefix(text_, n, rich_, buffer_);
    setter_(buffer_);
  }

 private:
  std::function<void(const std::string&)> setter_;
  std::string text_;
  bool rich_;
  size_t total_;
  // No real count equals this, so the first Apply reaches the setter even when zero characters are
  // shown.
  size_t shown_ = SIZE_MAX;
  std::string buffer_;  // reused, so typing allocates nothing once it has grown
};

// Waits out its duration and calls `fn` at the end of each loop.
class CallTween final : public TweenCore {
 public:
  // The wait is the length of one loop, not the core's delay setting, so SetLoops repeats the
  // call: a delay of 2 with three loops calls at 2, 4 and 6 seconds. A wait of zero calls on the
  // next step, not inside DelayedCall.
  CallTween(float delay, TweenCallback fn) : TweenCore(delay), fn_(std::move(fn)) {}

 protected:
  void Apply(float ratio, int atLoop) override {
    if (ratio < 1 || atLoop == calledLoop_) return;
    // Recorded before the call, so a callback that completes this tween doesn't run again for the
    // same loop. It also covers a sequence that reaches the same end repeatedly.
    calledLoop_ = atLoop;
    Fire(fn_);
  }
  // There are no children; this hook is where KillNow lets fn_ go, with its captures, because
  // Release clears only the core's own callbacks.
  void KillChildren(bool) override { fn_ = nullptr; }

 private:
  TweenCallback fn_;
  int calledLoop_ = -1;
};

// The current world's system if it has one: looking for tweens makes none.
TweenSystem* Running() {
  World* w = World::Current();
  return w ? w->GetService<TweenSystem>() : nullptr;
}

}  // namespace

namespace Tweens {

Tween Fade(IAlphaTarget* g, float to, float d) {
  if (!g) return Refuse("Fade", "no graphic");
  // The key is the address of the most-derived object, so a kill through the component finds a
  // tween that was started through the interface.
  return MakeValue<float>("Fade", AlphaAccess{g}, to, d, TargetKey(g), TargetObject(g));
}

Tween Fill(IFillTarget* g, float to, float d) {
  if (!g) return Refuse("Fill", "no image");
  return MakeValue<float>("Fill", FillAccess{g}, to, d, TargetKey(g), TargetObject(g));
}

Tween To(std::function<float()> g, std::function<void(float)> s, float to, float d) {
  return MakeTo<float>(std::move(g), std::move(s), to, d);
}
Tween To(std::function<int()> g, std::function<void(int)> s, int to, float d) {
  return MakeTo<int>(std::move(g), std::move(s), to, d);
}
Tween To(std::function<Vector2()> g, std::function<void(Vector2)> s, const Vector2& to, float d) {
  return MakeTo<Vector2>(std::move(g), std::move(s), to, d);
}
Tween To(std::function<Vector3()> g, std::function<void(Vector3)> s, const Vector3& to, float d) {
  return MakeTo<Vector3>(std::move(g), std::move(s), to, d);
}
Tween To(std::function<Color()> g, std::function<void(Color)> s, const Color& to, float d) {
  return MakeTo<Color>(std::move(g), std::move(s), to, d);
}

Tween Value(float from, float to, float d, std::function<void(float)> f) { return MakeFree(from, to, d, std::move(f)); }
Tween Value(int from, int to, float d, std::function<void(int)> f) { return MakeFree(from, to, d, std::move(f)); }
Tween Value(const Vector3& from, const Vector3& to, float d, std::function<void(Vector3)> f) {
  return MakeFree(from, to, d, std::move(f));
}
Tween Value(const Color& from, const Color& to, float d, std::function<void(Color)> f) {
  return MakeFree(from, to, d, std::move(f));
}

Tween Typewriter(std::function<void(const std::string&)> setter, std::string fullText, float d, bool richText) {
  if (!setter) return Refuse("Typewriter", "no setter");
  TweenSystem* sys = SystemFor("Typewriter");
  if (!sys) return {};
  auto core = std::make_shared<TypewriterTween>(d, std::move(setter), std::move(fullText), richText);
  Tween t = Launch(*sys, core, nullptr, nullptr);
  // Has to follow Launch, which sets the system's default ease.
  return t.SetEase(Ease::Linear);  // typing keeps an even pace unless told otherwise
}

// The return type is qualified because in this namespace plain Sequence names this function. The
// core is added directly, as Launch would give it the system's default ease while sequences play
// linearly unless told otherwise.
engine::Sequence Sequence() {
  TweenSystem* sys = SystemFor("Sequence");
  if (!sys) return {};
  auto core = std::make_shared<SequenceCore>();
  sys->Add(core);
  return HandleAccess::MakeSequence(core);
}

Tween DelayedCall(float delay, TweenCallback fn, bool ignoreTimeScale) {
  if (!fn) return Refuse("DelayedCall", "no callback");
  TweenSystem* sys = SystemFor("DelayedCall");
  if (!sys) return {};
  Tween t = Launch(*sys, std::make_shared<CallTween>(delay, std::move(fn)), nullptr, nullptr);
  return t.SetUpdate(ignoreTimeScale);
}

int KillTarget(const void* key, bool complete) {
  TweenSystem* sys = Running();
  return sys && key ? sys->Kill(key, complete) : 0;
}

int KillById(int64_t id, bool complete) {
  TweenSystem* sys = Running();
  return sys ? sys->KillById(id, complete) : 0;
}

int KillById(std::string_view id, bool complete) {
  TweenSystem* sys = Running();
  return sys ? sys->KillById(id, complete) : 0;
}

// Building a string_view from a null pointer is undefined, so null is read as an empty id. The
// explicit type selects the string_view overload; passing the pointer on would recurse.
int KillById(const char* id, bool complete) { return KillById(std::string_view(id ? id : ""), complete); }

int KillAll(bool complete) {
  TweenSystem* sys = Running();
  return sys ? sys->KillAll(complete) : 0;
}

bool IsTweeningTarget(const void* key) {
  TweenSystem* sys = Running();
  return sys && key && sys->IsTweening(key);
}

}  // namespace Tweens
}  // namespace engine
