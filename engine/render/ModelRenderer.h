#pragma once
// ModelRenderer: draws a Model (a ".glb" under assets/Models) posed by one of its clips. With an
// Animator on the same object, the clip named like the animator's state plays, timed by the
// state, and blends into the next state's clip while the animator does; otherwise the `clip`
// field loops at `clipSpeed` (its time runs with the drawn frames' game time, so a change of
// speed never makes the pose jump). The material's colour tints every surface (its alpha fades it).
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/render/Model.h"
#include "engine/render/RendererComponent.h"

namespace engine {

class Animator;

class ModelRenderer : public RendererComponent {
 public:
  AssetRef<Model> model;
  std::string clip;        // looped when no animator state names a clip of the model
  float clipSpeed = 1;     // playback rate of `clip`
  float clipPhase = 0;     // 0..1 into `clip`, so that a crowd does not move in step; below 0, from the object's id
  bool followAnimator = true;

  void VisitFields(FieldVisitor& v) override;
  void Collect(const RenderContext& context, RenderList& out) override;

  // Switches the looped clip; the same clip again keeps its place.
  void Play(std::string_view name, float speed = 1);
  // The clip drawn now: the animator's when it names one, else `clip` (null when the model has neither).
  const ModelClip* CurrentClip();

 protected:
  void Awake() override;

 private:
  Ref<Animator> animator_;
  ModelPose pose_;
  float clipTime_ = 0;
  float lastViewTime_ = -1;  // none drawn yet
};

}  // namespace engine
