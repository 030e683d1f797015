#include "settings/DisplaySettingsLayout.h"

#include <stdexcept>

#include "platform/Platform.h"
#include "ui/Texts.h"

namespace kanpyon {
namespace {

using C = TDialogControl;
using K = TControlKind;

constexpr TFormLayout FormLayout{text::DialogCaption, text::DialogFont, 12, 268, 234, 73, 20};

constexpr TControlLayout Controls[] = {
    {C::ExtensionGrid, K::Grid, C::Form, {169, 0, 99, 234}, ""},
    {C::ChoicePanel, K::Panel, C::Form, {0, 0, 169, 234}, ""},
    {C::ConfirmButton, K::Button, C::ChoicePanel, {8, 204, 73, 25}, text::Confirm},
    {C::BackButton, K::Button, C::ChoicePanel, {88, 204, 73, 25}, text::Back},
    {C::UserFileGroup, K::GroupBox, C::ChoicePanel, {8, 72, 153, 121}, text::UserFileGroup},
    {C::AllFilesRadio, K::RadioButton, C::UserFileGroup, {8, 16, 97, 17}, text::AllFilesRadio},
    {C::ChosenFilesRadio, K::RadioButton, C::UserFileGroup, {8, 32, 97, 17}, text::ChosenFilesRadio},
    {C::ExeCheck, K::CheckBox, C::UserFileGroup, {24, 48, 105, 17}, text::ExeCheck},
    {C::LnkCheck, K::CheckBox, C::UserFileGroup, {24, 64, 97, 17}, text::LnkCheck},
    {C::UrlCheck, K::CheckBox, C::UserFileGroup, {24, 80, 121, 17}, text::UrlCheck},
    {C::NoExtensionCheck, K::CheckBox, C::UserFileGroup, {24, 96, 121, 17}, text::NoExtensionCheck},
    {C::BaseMenuGroup, K::GroupBox, C::ChoicePanel, {8, 8, 153, 57}, text::BaseMenuGroup},
    {C::FavoritesCheck, K::CheckBox, C::BaseMenuGroup, {8, 16, 97, 17}, text::Favorites},
    {C::DesktopCheck, K::CheckBox, C::BaseMenuGroup, {8, 32, 97, 17}, text::Desktop},
};

}  // namespace

int ScaleToDpi(int pixels, int dpi) { return (pixels * dpi + platform::BaseDpi / 2) / platform::BaseDpi; }

TRect ScaleToDpi(const TRect& bounds, int dpi) {
  const int left = ScaleToDpi(bounds.left, dpi);
  const int top = ScaleToDpi(bounds.top, dpi);
  return {left, top, ScaleToDpi(bounds.left + bounds.width, dpi) - left, ScaleToDpi(bounds.top + bounds.height, dpi) - top};
}

const TFormLayout& DialogLayout() { return FormLayout; }

std::span<const TControlLayout> DialogControls() { return Controls; }

const TControlLayout& DialogControlLayout(TDialogControl control) {
  for (const auto& layout : Controls) {
    if (layout.control == control) return layout;
  }
  throw std::invalid_argument("DialogControlLayout: the form itself has no control layout");
}

TRect FormBounds(TDialogControl control) {
  if (control == C::Form) return {0, 0, FormLayout.clientWidth, FormLayout.clientHeight};
  const TControlLayout& layout = DialogControlLayout(control);
  TRect bounds = layout.bounds;
  const TRect parent = FormBounds(layout.parent);
  bounds.left += parent.left;
  bounds.top += parent.top;
  return bounds;
}

TFormLayout ScaledDialogLayout(int dpi) {
  TFormLayout layout = FormLayout;
  layout.fontHeight = ScaleToDpi(layout.fontHeight, dpi);
  layout.clientWidth = ScaleToDpi(layout.clientWidth, dpi);
  layout.clientHeight = ScaleToDpi(layout.clientHeight, dpi);
  layout.gridColumnWidth = ScaleToDpi(layout.gridColumnWidth, dpi);
  layout.gridRowHeight = ScaleToDpi(layout.gridRowHeight, dpi);
  return layout;
}

TRect ScaledFormBounds(TDialogControl control, int dpi) { return ScaleToDpi(FormBounds(control), dpi); }

}  // namespace kanpyon
