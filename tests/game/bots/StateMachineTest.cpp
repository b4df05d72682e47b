/*
 * Checks how a state machine makes, enters, leaves and remembers its states. The test states write
 * each step to a journal in their owner, so one comparison of the journal shows both what happened
 * and in which order. A switch exits the old state, makes the new one if its factory has none,
 * moves the current and previous pointers, and only then enters. The tests also cover going back,
 * resetting, and a switch made from inside Enter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/bots/StateMachine.h"

namespace botstest {

// The owner keeps a journal that every state and the machine's hand-offs write to.
struct Owner {
  std::vector<std::string> journal;
  // Set by the fixture for its own owner; owners made inside a test leave it null.
  StateMachine<Owner>* machine = nullptr;
  BaseState<Owner>* seenPrev = nullptr;     // what Enter found as the previous state
  BaseState<Owner>* seenCurrent = nullptr;  // and as the current one
};

template <char Name>
class JournalState : public BaseState<Owner> {
 public:
  // Log writes through owner, so a state must have its owner before OnCreated is called.
  void OnCreated() override {
    ++created;
    Log("created");
  }
  // The base call comes first so the state is already active when it is logged. The pointers are
  // noted here because a test can see only afterwards what the machine held during Enter.
  void Enter() override {
    BaseState::Enter();
    ++entered;
    owner->seenPrev = stateMachine->PrevState();
    owner->seenCurrent = stateMachine->CurrentState();
    Log("enter");
    // Runs last, after "enter" is logged. A hook that switches again then adds its lines behind
    // this one, and the journal keeps the true order.
    if (onEnter) onEnter(*this);
  }
  void Exit() override {
    BaseState::Exit();
    Log("exit");
  }
  void Log(const char* what) { owner->journal.push_back(std::string(what) + " " + Name); }
  // Opens the fields of the base class to the tests, which check what the machine put into them.
  Owner* GetOwner() const { return owner; }
  StateMachine<Owner>* GetMachine() const { return stateMachine; }

  int created = 0, entered = 0;
  // A plain function pointer, so only lambdas without captures fit; the state itself is passed in
  // for them to work with.
  void (*onEnter)(JournalState&) = nullptr;
};
class AStateR : public JournalState<'A'> {};
class BStateR : public JournalState<'B'> {};
class PlainStateR : public BaseState<Owner> {};
class LateAStateR : public AStateR {};  // derived from a state, to show the check is exact

// The machine takes the owner's address, so owner is declared first and outlives it.
struct MachineTest : ::testing::Test {
  Owner owner;
  StateMachine<Owner> machine{&owner};
  void SetUp() override { owner.machine = &machine; }
};

// The placeholders are two separate objects that do not come from the factory, whose count is
// still 0. Thanks to them neither pointer is null before the first switch.
TEST_F(MachineTest, StartsOnEnteredPlaceholdersThatDoNothing) {
  ASSERT_NE(machine.CurrentState(), nullptr);
  ASSERT_NE(machine.PrevState(), nullptr);
  EXPECT_NE(machine.CurrentState(), machine.PrevState());
  EXPECT_TRUE(machine.CurrentState()->isActiving());
  EXPECT_FALSE(machine.PrevState()->isActiving());
  EXPECT_TRUE(machine.CurrentStateName.empty());
  EXPECT_EQ(machine.factory.Count(), 0u);
  machine.CurrentState()->HandleLogic();
  machine.CurrentState()->FrameUpdate();
  EXPECT_TRUE(owner.journal.empty());
}

TEST_F(MachineTest, ChangeStateExitsTheOldThenGetsPreviousCurrentAndEntersTheNew) {
  machine.ChangeState<AStateR>();
  // Nothing was entered before A, so the previous state that A saw is the starting placeholder,
  // now no longer active.
  BaseState<Owner>* placeholder = owner.seenPrev;
  AStateR* a = machine.factory.GetState<AStateR>();
  EXPECT_EQ(owner.seenCurrent, a);  // current before Enter ran
  EXPECT_NE(placeholder, nullptr);
  EXPECT_FALSE(placeholder->isActiving());
  EXPECT_EQ(a->GetOwner(), &owner);
  EXPECT_EQ(a->GetMachine(), &machine);

  owner.journal.clear();
  machine.ChangeState<BStateR>();
  BStateR* b = machine.factory.GetState<BStateR>();
  // "exit A" stands before "created B": a state's first instance is made only after the old state
  // has been left.
  EXPECT_EQ(owner.journal, (std::vector<std::string>{"exit A", "created B", "enter B"}));
  EXPECT_EQ(owner.seenPrev, a);
  EXPECT_EQ(owner.seenCurrent, b);
  EXPECT_EQ(machine.PrevState(), a);
  EXPECT_EQ(machine.CurrentState(), b);
  EXPECT_FALSE(a->isActiving());
  EXPECT_TRUE(b->isActiving());
  EXPECT_EQ(machine.CurrentStateName, "botstest::BStateR");
}

TEST_F(MachineTest, EachStateClassIsMadeOncePerMachineAndKeptBetweenVisits) {
  struct Case {
    const char* name;
    std::vector<char> switches;
    int createdA, enteredA, createdB, enteredB;
    char prev;  // the previous state after the last switch
  };
  // Take B, A, B, A, B: each class is created once, A is entered twice and B three times, and A is
  // the previous state at the end. With A, A the one instance is its own previous state.
  const Case cases[] = {
      {"one visit", {'A'}, 1, 1, 0, 0, '-'},
      {"there and back", {'A', 'B', 'A'}, 1, 2, 1, 1, 'B'},
      {"same state twice re-enters the one instance", {'A', 'A'}, 1, 2, 0, 0, 'A'},
      {"back and forth", {'B', 'A', 'B', 'A', 'B'}, 1, 2, 1, 3, 'A'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Owner o;
    StateMachine<Owner> m(&o);
    for (char s : c.switches) s == 'A' ? m.ChangeState<AStateR>() : m.ChangeState<BStateR>();
    // Counted from the journal before the GetState calls below, which would themselves create a
    // state the case never visited.
    EXPECT_EQ(std::count(o.journal.begin(), o.journal.end(), "created A"), c.createdA);
    EXPECT_EQ(std::count(o.journal.begin(), o.journal.end(), "created B"), c.createdB);
    EXPECT_EQ(m.factory.Count(), static_cast<size_t>(c.createdA + c.createdB));
    AStateR* a = m.factory.GetState<AStateR>();  // made now, if it was not
    BStateR* b = m.factory.GetState<BStateR>();
    EXPECT_EQ(a->created + b->created, 2);
    EXPECT_EQ(a->entered, c.enteredA);
    EXPECT_EQ(b->entered, c.enteredB);
    EXPECT_EQ(m.factory.GetState<AStateR>(), a);
    // The cast gives both branches of the conditional one type; pointers to two sibling classes
    // have none in common by themselves.
    BaseState<Owner>* expectedPrev = c.prev == 'A' ? static_cast<BaseState<Owner>*>(a) : b;
    // With '-' the expectation is turned round: the previous state is a placeholder and so must
    // differ from the state compared.
    EXPECT_EQ(m.PrevState() == expectedPrev, c.prev != '-');
  }
}

TEST_F(MachineTest, TwoMachinesNeverShareAState) {
  Owner other;
  StateMachine<Owner> second(&other);
  EXPECT_NE(machine.factory.GetState<AStateR>(), second.factory.GetState<AStateR>());
  EXPECT_EQ(second.factory.GetState<AStateR>()->GetOwner(), &other);
}

TEST_F(MachineTest, AnEnterThatSwitchesAgainExitsTheStateJustEntered) {
  // Asking the factory for A creates it now, so that its hook can be set. The journal is cleared
  // afterwards, which is why "created A" is absent below.
  machine.factory.GetState<AStateR>()->onEnter = [](JournalState<'A'>& a) { a.GetMachine()->ChangeState<BStateR>(); };
  owner.journal.clear();
  machine.ChangeState<AStateR>();
  EXPECT_EQ(owner.journal, (std::vector<std::string>{"enter A", "exit A", "created B", "enter B"}));
  EXPECT_EQ(machine.CurrentState(), machine.factory.GetState<BStateR>());
  // The inner switch runs to its end inside A's Enter, and the outer one must change nothing when
  // it resumes: A stays previous and B current.
  EXPECT_EQ(machine.PrevState(), machine.factory.GetState<AStateR>());
  EXPECT_FALSE(machine.PrevState()->isActiving());
}

TEST_F(MachineTest, BackToPrevStateReentersThePreviousAndLeavesItAsPrevious) {
  machine.ChangeState<AStateR>();
  machine.ChangeState<BStateR>();
  const std::string name = machine.CurrentStateName;
  owner.journal.clear();
  machine.BackToPrevState();
  AStateR* a = machine.factory.GetState<AStateR>();
  EXPECT_EQ(owner.journal, (std::vector<std::string>{"exit B", "enter A"}));
  EXPECT_EQ(machine.CurrentState(), a);
  // Current and previous are now the same object. B is no longer remembered, so a later step back
  // cannot lead to it.
  EXPECT_EQ(machine.PrevState(), a);
  EXPECT_EQ(machine.CurrentStateName, name);  // only ChangeState names the state
}

TEST_F(MachineTest, ResetLeavesTheStateForAPlaceholderAndKeepsTheCache) {
  machine.ChangeState<AStateR>();
  machine.ChangeState<BStateR>();
  owner.journal.clear();
  machine.Reset();
  // Only the exit is logged: the state that takes over is a placeholder and keeps no journal.
  EXPECT_EQ(owner.journal, (std::vector<std::string>{"exit B"}));
  EXPECT_TRUE(machine.IsIdle());
  EXPECT_TRUE(machine.CurrentStateName.empty());
  // The previous state is replaced as well, so after a reset there is no way back to A or B
  // through it.
  EXPECT_NE(machine.PrevState(), machine.factory.GetState<AStateR>());
  EXPECT_NE(machine.PrevState(), machine.factory.GetState<BStateR>());
  EXPECT_EQ(machine.factory.Count(), 2u);
  machine.ChangeState<BStateR>();
  // Still 1 after the new visit: Reset drops the pointers, not the instances, so fields kept in a
  // state survive it.
  EXPECT_EQ(machine.factory.GetState<BStateR>()->created, 1);
  EXPECT_EQ(owner.journal.back(), "enter B");
}

TEST_F(MachineTest, IsInNamesTheStateRunningNowByItsExactType) {
  struct Case {
    const char* name;
    // Each case brings its own sequence of calls as a lambda without captures, run on a new
    // machine, so no case sees the states of another.
    void (*drive)(StateMachine<Owner>&);
    bool a, b, lateA;
  };
  const Case cases[] = {
      {"fresh machine", [](StateMachine<Owner>&) {}, false, false, false},
      {"after a switch", [](StateMachine<Owner>& m) { m.ChangeState<AStateR>(); }, true, false, false},
      {"a derived state is not its base", [](StateMachine<Owner>& m) { m.ChangeState<LateAStateR>(); }, false, false,
       true},
      {"back to the previous state",
       [](StateMachine<Owner>& m) {
         m.ChangeState<AStateR>();
         m.ChangeState<BStateR>();
         m.BackToPrevState();
       },
       true, false, false},
      {"after a reset",
       [](StateMachine<Owner>& m) {
         m.ChangeState<AStateR>();
         m.Reset();
       },
       false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Owner o;
    StateMachine<Owner> m(&o);
    c.drive(m);
    // All three types are asked each time, so a wrong yes shows up as well as a missing one.
    // LateAStateR derives from AStateR, yet only its own question may be answered with yes.
    EXPECT_EQ(m.IsIn<AStateR>(), c.a);
    EXPECT_EQ(m.IsIn<BStateR>(), c.b);
    EXPECT_EQ(m.IsIn<LateAStateR>(), c.lateA);
  }
}

// The type must be noted before Enter runs. Noted afterwards, the outer switch would write A over
// the B that the inner one had just set.
TEST_F(MachineTest, IsInFollowsAnEnterThatSwitchesAgain) {
  machine.factory.GetState<AStateR>()->onEnter = [](JournalState<'A'>& a) { a.GetMachine()->ChangeState<BStateR>(); };
  machine.ChangeState<AStateR>();
  EXPECT_TRUE(machine.IsIn<BStateR>());
  EXPECT_FALSE(machine.IsIn<AStateR>());
}

TEST(StateTypeNameTest, IsTheFullNameOfTheClass) {
  // The name includes the namespace, in the same form that CurrentStateName shows after a switch.
  EXPECT_EQ(StateTypeName<PlainStateR>(), "botstest::PlainStateR");
}

}  // namespace botstest
