/*
 * Finds the board's water source at the end of the frame it starts in, and on each MarkFlow call
 * walks outwards from it, labelling the ends of the pieces it reaches. The walk follows the
 * `pipeConnecting` and `pipe` pointers, so these must be up to date before MarkFlow runs. Until a
 * source is known it does nothing.
 */
#include "minigame/PipeManager.h"

#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/routine/RoutineSystem.h"
#include "minigame/Pipe.h"
#include "minigame/PipeConnect.h"

ENGINE_COMPONENT(PipeManager);

void PipeManager::VisitFields(engine::FieldVisitor&) {}

void PipeManager::Start() { engine::StartRoutine(this, IEFindSource()); }

engine::Routine PipeManager::IEFindSource() {
  // The board is built before the first frame; its pieces are all there at the frame's end.
  co_await engine::EndOfFrame{};
  FindSource();
}

void PipeManager::FindSource() {
  for (engine::Transform* child : transform()->Children())
    if (Pipe* p = child->gameObject()->GetComponent<Pipe>(); p && p->GetPipeType() == PipeType::WaterSource)
      waterSource = p;
}

void PipeManager::MarkFlow() {
  Pipe* source = waterSource.Get();
  if (!source) return;
  // Seeding `visited` with the source's own ends keeps them from being pushed again if the flow
  // loops back.
  std::set<PipeConnect*> visited(source->PipeConnects().begin(), source->PipeConnects().end());
  std::vector<PipeConnect*> stack(source->PipeConnects().begin(), source->PipeConnects().end());
  while (!stack.empty()) {
    PipeConnect* c = stack.back();
    stack.pop_back();
    PipeConnect* next = c->pipeConnecting;
    if (!next || !next->pipe) continue;
    for (PipeConnect* d : next->pipe->PipeConnects()) {
      // The end joined back to `c` is where water came in; it is not pushed, so the walk does not
      // turn round.
      if (d->pipeConnecting == c) {
        d->connectState = PipeConnectState::Start;
      } else {
        d->connectState = PipeConnectState::End;
        if (visited.insert(d).second) stack.push_back(d);
      }
    }
  }
}
