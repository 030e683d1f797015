#include "settings/BehaviourDialog.h"

#include <utility>

#include "settings/DisplaySettingsDialog.h"
#include "settings/HotKey.h"
#include "ui/FillIn.h"
#include "ui/Texts.h"

namespace kanpyon {

namespace {

BehaviourHotKey Other(BehaviourHotKey which) {
  return which == BehaviourHotKey::Menu ? BehaviourHotKey::Search : BehaviourHotKey::Menu;
}

}  // namespace

BehaviourDialog::BehaviourDialog(const BehaviourValues& values, platform::Platform& platform, HotKeyCheck registrable)
    : values_(values), platform_(platform), registrable_(std::move(registrable)) {}

bool BehaviourDialog::ShowModal() {
  ModalResult = mrNone;
  return platform_.ShowBehaviourDialog(*this) == mrOk;
}

std::string& BehaviourDialog::TextOf(BehaviourHotKey which) {
  return which == BehaviourHotKey::Menu ? values_.settings.menuHotKey : values_.settings.searchHotKey;
}

const std::string& BehaviourDialog::TextOf(BehaviourHotKey which) const {
  return which == BehaviourHotKey::Menu ? values_.settings.menuHotKey : values_.settings.searchHotKey;
}

std::optional<platform::HotKey> BehaviourDialog::HotKeyOf(BehaviourHotKey which) const {
  return ParseHotKey(TextOf(which));
}

bool BehaviourDialog::Checked(BehaviourCheck which) const {
  return which == BehaviourCheck::StartWithWindows ? values_.startWithWindows : values_.settings.watchFolders;
}

std::optional<std::string> BehaviourDialog::Refusal(BehaviourHotKey which, const platform::HotKey& combination) const {
  const auto text = FormatHotKey(combination);
  if (!text) return std::string(text::HotKeyUnnamed);
  if (!ParseHotKey(*text)) return FillIn(text::HotKeyNeedsModifier, *text);
  if (IsReservedHotKey(combination)) return FillIn(text::HotKeyReserved, *text);
  if (HotKeyOf(Other(which)) == combination) return FillIn(text::HotKeySameTwice, *text);
  if (!registrable_(combination)) return FillIn(text::HotKeyTaken, *text);
  return std::nullopt;
}

void BehaviourDialog::EnterHotKey(BehaviourHotKey which, const platform::HotKey& combination) {
  if (HotKeyOf(which) == combination) return;
  if (const auto refusal = Refusal(which, combination)) {
    platform_.ShowDialogError(*refusal);
    return;
  }
  TextOf(which) = *FormatHotKey(combination);
}

void BehaviourDialog::ClearHotKey(BehaviourHotKey which) { TextOf(which).clear(); }

void BehaviourDialog::SetCheck(BehaviourCheck which, bool checked) {
  (which == BehaviourCheck::StartWithWindows ? values_.startWithWindows : values_.settings.watchFolders) = checked;
}

void BehaviourDialog::ClickOK() { ModalResult = mrOk; }

void BehaviourDialog::ClickCancel() { ModalResult = mrCancel; }

}  // namespace kanpyon
