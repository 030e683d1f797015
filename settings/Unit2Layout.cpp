#include "settings/Unit2Layout.h"

#include <stdexcept>

#include "platform/Platform.h"
#include "ui/Texts.h"

namespace kanpyon {
namespace {

using C = TDialogControl;
using K = TControlKind;

constexpr TFormLayout FormLayout{text::DialogCaption, text::DialogFont, 12, 268, 234, 73, 20};

constexpr TControlLayout Controls[] = {
    {C::SelGrid, K::Grid, C::Form, {169, 0, 99, 234}, ""},
    {C::PnlTop, K::Panel, C::Form, {0, 0, 169, 234}, ""},
    {C::BitOK, K::Button, C::PnlTop, {8, 204, 73, 25}, text::Confirm},
    {C::BinClose, K::Button, C::PnlTop, {88, 204, 73, 25}, text::Back},
    {C::GroupBox1, K::GroupBox, C::PnlTop, {8, 72, 153, 121}, text::UserFileGroup},
    {C::RdoAll, K::RadioButton, C::GroupBox1, {8, 16, 97, 17}, text::AllFilesRadio},
    {C::RdoSel, K::RadioButton, C::GroupBox1, {8, 32, 97, 17}, text::ChosenFilesRadio},
    {C::ChkEXE, K::CheckBox, C::GroupBox1, {24, 48, 105, 17}, text::ExeCheck},
    {C::ChkLnk, K::CheckBox, C::GroupBox1, {24, 64, 97, 17}, text::LnkCheck},
    {C::ChkUrl, K::CheckBox, C::GroupBox1, {24, 80, 121, 17}, text::UrlCheck},
    {C::ChkNon, K::CheckBox, C::GroupBox1, {24, 96, 121, 17}, text::NoExtensionCheck},
    {C::GroupBox2, K::GroupBox, C::PnlTop, {8, 8, 153, 57}, text::BaseMenuGroup},
    {C::ChkWeb, K::CheckBox, C::GroupBox2, {8, 16, 97, 17}, text::Favorites},
    {C::ChkDisk, K::CheckBox, C::GroupBox2, {8, 32, 97, 17}, text::Desktop},
};

}  // namespace

int ScaleToDpi(int pixels, int dpi) { return (pixels * dpi + platform::BaseDpi / 2) / platform::BaseDpi; }

TRect ScaleToDpi(const TRect& bounds, int dpi) {
  const int left = ScaleToDpi(bounds.left, dpi);
  const int top = ScaleToDpi(bounds.top, dpi);
  return {left, top, ScaleToDpi(bounds.left + bounds.width, dpi) - left, ScaleToDpi(bounds.top + bounds.height, dpi) - top};
}

const TFormLayout& Form2Layout() { return FormLayout; }

std::span<const TControlLayout> Form2Controls() { return Controls; }

const TControlLayout& Form2Control(TDialogControl control) {
  for (const auto& layout : Controls) {
    if (layout.control == control) return layout;
  }
  throw std::invalid_argument("Form2Control: the form itself has no control layout");
}

TRect FormBounds(TDialogControl control) {
  if (control == C::Form) return {0, 0, FormLayout.clientWidth, FormLayout.clientHeight};
  const TControlLayout& layout = Form2Control(control);
  TRect bounds = layout.bounds;
  const TRect parent = FormBounds(layout.parent);
  bounds.left += parent.left;
  bounds.top += parent.top;
  return bounds;
}

TFormLayout ScaledForm2Layout(int dpi) {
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
