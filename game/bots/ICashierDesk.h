#pragma once
// ICashierDesk: what a buyer asks of the shop counter it pays at: room in the queue, the slot to
// walk to, joining the queue. The counter later takes the payment and sends the buyer home.
#include "engine/core/Transform.h"

class BuyerBotR;

class ICashierDesk {
 public:
  virtual ~ICashierDesk() = default;
  virtual bool CanQueue() = 0;
  // The queue position whose index is the current queue length.
  virtual engine::Transform* GetQueueSlot() = 0;
  virtual void Queue(BuyerBotR* buyer) = 0;
  // How many queue positions the counter has; it caps the buyers alive at once.
  virtual int QueueSlotCount() const = 0;
  // Where the counter stands, for buyers to face it.
  virtual engine::Transform* DeskTransform() = 0;
};
