// The little of the component model the program relies on: an owner, a design-mode state,
// the load notification and free notifications between components.
#pragma once

#include <vector>

namespace kanpyon {

enum class TOperation { opInsert, opRemove };

class TComponent {
 public:
  explicit TComponent(TComponent* owner = nullptr) : owner_(owner) {}
  virtual ~TComponent();
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }

  // A component edited in a form designer makes no system calls.
  bool Designing() const { return designing_; }
  void SetDesigning(bool designing) { designing_ = designing; }

  // Runs once all stored properties have been applied.
  virtual void Loaded() {}

  // Each of the two gets Notification(the other, opRemove) when the other is destroyed.
  void FreeNotification(TComponent* other);
  // Overrides call this first: it forgets the removed component.
  virtual void Notification(TComponent* component, TOperation operation);

 private:
  TComponent* owner_;
  bool designing_ = false;
  std::vector<TComponent*> notify_on_free_;
};

// A form: a component the tray component brings to the foreground before its events.
class TForm : public TComponent {
 public:
  using TComponent::TComponent;
};

}  // namespace kanpyon
