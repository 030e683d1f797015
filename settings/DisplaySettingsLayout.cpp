#include "settings/DisplaySettingsLayout.h"

#include <stdexcept>

#include "platform/Platform.h"
#include "ui/Texts.h"

namespace kanpyon {
namespace {

using C = TDialogControl;
using K = TControlKind;

int Scale(int pixels, int dpi) { return (pixels * dpi + platform::BaseDpi / 2) / platform::BaseDpi; }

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
  layout.fontHeight = Scale(layout.fontHeight, dpi);
  layout.clientWidth = Scale(layout.clientWidth, dpi);
  layout.clientHeight = Scale(layout.clientHeight, dpi);
  layout.gridColumnWidth = Scale(layout.gridColumnWidth, dpi);
  layout.gridRowHeight = Scale(layout.gridRowHeight, dpi);
  return layout;
}

TRect ScaledFormBounds(TDialogControl control, int dpi) {
  const TRect bounds = FormBounds(control);
  const int left = Scale(bounds.left, dpi);
  const int top = Scale(bounds.top, dpi);
  return {left, top, Scale(bounds.left + bounds.width, dpi) - left, Scale(bounds.top + bounds.height, dpi) - top};
}

}  // namespace kanpyon
