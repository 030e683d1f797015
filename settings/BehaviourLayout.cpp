#include "settings/BehaviourLayout.h"

#include <stdexcept>

#include "ui/Texts.h"

namespace kanpyon {

namespace {

using C = BehaviourControl;
using K = BehaviourControlKind;

constexpr BehaviourFormLayout FormLayout{text::Behaviour, text::DialogFont, 12, 308, 147};

constexpr BehaviourControlLayout Controls[] = {
    {C::MenuHotKeyLabel, K::Label, {8, 12, 118, 16}, text::MenuHotKeyLabel},
    {C::MenuHotKey, K::HotKey, {130, 8, 118, 22}, ""},
    {C::MenuHotKeyNone, K::Button, {254, 8, 46, 22}, text::NoHotKey},
    {C::SearchHotKeyLabel, K::Label, {8, 40, 118, 16}, text::SearchHotKeyLabel},
    {C::SearchHotKey, K::HotKey, {130, 36, 118, 22}, ""},
    {C::SearchHotKeyNone, K::Button, {254, 36, 46, 22}, text::NoHotKey},
    {C::StartWithWindows, K::CheckBox, {8, 68, 292, 17}, text::StartWithWindows},
    {C::WatchFolders, K::CheckBox, {8, 88, 292, 17}, text::WatchFolders},
    {C::Ok, K::Button, {148, 114, 73, 25}, text::OkButton},
    {C::Cancel, K::Button, {227, 114, 73, 25}, text::CancelButton},
};

}  // namespace

std::span<const BehaviourControlLayout> BehaviourControls() { return Controls; }

BehaviourFormLayout ScaledBehaviourLayout(int dpi) {
  BehaviourFormLayout layout = FormLayout;
  layout.fontHeight = ScaleToDpi(layout.fontHeight, dpi);
  layout.clientWidth = ScaleToDpi(layout.clientWidth, dpi);
  layout.clientHeight = ScaleToDpi(layout.clientHeight, dpi);
  return layout;
}

TRect ScaledBehaviourBounds(BehaviourControl control, int dpi) {
  for (const BehaviourControlLayout& layout : Controls) {
    if (layout.control == control) return ScaleToDpi(layout.bounds, dpi);
  }
  throw std::invalid_argument("ScaledBehaviourBounds: no such control");
}

}  // namespace kanpyon
