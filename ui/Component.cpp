#include "ui/Component.h"

#include <algorithm>

namespace kanpyon {

TComponent::~TComponent() {
  // Copy first: a notified component may ask to be forgotten while we walk.
  const auto listeners = notify_on_free_;
  notify_on_free_.clear();
  for (TComponent* listener : listeners) listener->Notification(this, TOperation::opRemove);
}

namespace {
void Remember(std::vector<TComponent*>& list, TComponent* component) {
  if (std::find(list.begin(), list.end(), component) == list.end()) list.push_back(component);
}
}  // namespace

// Mutual, so that whichever of the two goes first, the other forgets it.
void TComponent::FreeNotification(TComponent* other) {
  if (!other || other == this) return;
  Remember(notify_on_free_, other);
  Remember(other->notify_on_free_, this);
}

void TComponent::Notification(TComponent* component, TOperation operation) {
  if (operation == TOperation::opRemove) {
    // A destroyed listener must not be called later.
    std::erase(notify_on_free_, component);
  }
}

}  // namespace kanpyon
