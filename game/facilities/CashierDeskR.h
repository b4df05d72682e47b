#pragma once
// CashierDeskR: the shop counter: buyers line up in its queue slots and, while the player stands
// in the till zone or a cashier works it, all of them pay into its money pile and walk home.
#include <deque>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/bots/BuyerBotR.h"
#include "game/bots/ICashierDesk.h"
#include "game/facilities/MoneyContainerR.h"
#include "game/player/PlayerR.h"
#include "game/player/PlayerTrigger.h"
#include "game/tutorial/TutorialR.h"

class CashierDeskR : public engine::Component, public ICashierDesk {
 public:
  static inline const std::string FIRST_CASH_KEY = "FIRST_CASH_KEY";
  static constexpr int FIRST_CASH_CUSTOMER_NUM = 5;
  // Money items that fly from each served buyer into the pile.
  static constexpr int MoneyItemsPerBuyer = 2;

  MoneyContainerR* MoneyContainer() const { return moneyContainer.Get(); }
  int QueueCount() const { return static_cast<int>(queuePositions.size()); }
  engine::Transform* CashierSlot() const { return cashierSlot.Get(); }
  // Saved for the whole game: no buyer has been served yet.
  static bool IsFirstCash();
  static void SetIsFirstCash(bool value);
  // Buyers the first-ever sale waits for: five, or every slot of a shorter queue.
  int FirstCashCustomerNum() const;
  bool CanCash();
  int QueuedCount() const { return static_cast<int>(queingCustomers.size()); }
  bool HasCashier() const { return hasCashier; }

  bool CanQueue() override;
  engine::Transform* GetQueueSlot() override;
  void Queue(BuyerBotR* customer) override;
  int QueueSlotCount() const override { return QueueCount(); }
  engine::Transform* DeskTransform() override { return transform(); }
  // Takes the buyer's payment into the pile and sends it home.
  void Cash(BuyerBotR* customer);
  void TurnOnCashier() { hasCashier = true; }
  // The sum of the prices of the creatures a buyer carries (0 for none).
  static int TotalValue(const BuyerBotR* customer);

  void VisitFields(engine::FieldVisitor& v) override;

  std::vector<engine::Ref<engine::Transform>> queuePositions;
  engine::Ref<MoneyContainerR> moneyContainer;
  engine::AssetRef<engine::AudioClip> cashAudio;
  engine::Ref<PlayerTrigger> trigger;
  engine::Ref<engine::ParticleSystem> cashParticle;
  engine::Ref<engine::Transform> cashierSlot;
  engine::Ref<TutorialR> cashTutorial;  // shown while the first-ever sale waits, done at a payment

  bool hasCashier = false;
  std::deque<engine::Ref<BuyerBotR>> queingCustomers;

  // Raised when the first-ever sale's queue is full: the till tutorial may show itself.
  static inline engine::Event<CashierDeskR*> OnFirstCashQueueFull;
  // Raised after each payment with the amount paid.
  static inline engine::Event<int> OnCash;

 protected:
  void Update() override;

 private:
  void DropGoneCustomers();
};
