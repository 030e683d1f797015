#include "settings/DisplaySettingsLayout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ui/Texts.h"

namespace kanpyon {
namespace {

using C = TDialogControl;

TEST(DisplaySettingsLayoutTest, ControlsComeInTabOrderParentsFirst) {
  const C order[] = {C::ExtensionGrid, C::ChoicePanel,  C::ConfirmButton,  C::BackButton,  C::UserFileGroup, C::AllFilesRadio, C::ChosenFilesRadio,
                     C::ExeCheck,  C::LnkCheck,  C::UrlCheck, C::NoExtensionCheck,    C::BaseMenuGroup, C::FavoritesCheck, C::DesktopCheck};
  const auto controls = DialogControls();
  ASSERT_EQ(controls.size(), std::size(order));
  std::set<C> seen{C::Form};
  for (std::size_t i = 0; i < controls.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(controls[i].control, order[i]);
    EXPECT_TRUE(seen.count(controls[i].parent)) << "parent before child";
    seen.insert(controls[i].control);
  }
}

TEST(DisplaySettingsLayoutTest, BoundsInTheFormAddUpTheParents) {
  struct Case {
    C control;
    TRect bounds;
  };
  const Case cases[] = {
      {C::ExtensionGrid, {169, 0, 99, 234}},   {C::ConfirmButton, {8, 204, 73, 25}},    {C::BackButton, {88, 204, 73, 25}},
      {C::AllFilesRadio, {16, 88, 97, 17}},     {C::ExeCheck, {32, 120, 105, 17}}, {C::NoExtensionCheck, {32, 168, 121, 17}},
      {C::DesktopCheck, {16, 40, 97, 17}},    {C::Form, {0, 0, 268, 234}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.control));
    EXPECT_EQ(FormBounds(c.control), c.bounds);
  }
}

TEST(DisplaySettingsLayoutTest, EveryControlLiesInsideItsParent) {
  for (const auto& layout : DialogControls()) {
    SCOPED_TRACE(static_cast<int>(layout.control));
    const TRect inner = FormBounds(layout.control);
    const TRect outer = FormBounds(layout.parent);
    EXPECT_GE(inner.left, outer.left);
    EXPECT_GE(inner.top, outer.top);
    EXPECT_LE(inner.left + inner.width, outer.left + outer.width);
    EXPECT_LE(inner.top + inner.height, outer.top + outer.height);
  }
}

TEST(DisplaySettingsLayoutTest, TheLayoutGrowsWithTheDpiAndIsTheStoredOneAt96) {
  struct Case {
    int dpi;
    int fontHeight;
    int clientWidth;
    int clientHeight;
    int gridColumnWidth;
    int gridRowHeight;
    TRect bitOK;
    TRect chkNon;
    TRect selGrid;
  };
  const Case cases[] = {
      {96, 12, 268, 234, 73, 20, {8, 204, 73, 25}, {32, 168, 121, 17}, {169, 0, 99, 234}},
      {120, 15, 335, 293, 91, 25, {10, 255, 91, 31}, {40, 210, 151, 21}, {211, 0, 124, 293}},
      {144, 18, 402, 351, 110, 30, {12, 306, 110, 38}, {48, 252, 182, 26}, {254, 0, 148, 351}},
      {192, 24, 536, 468, 146, 40, {16, 408, 146, 50}, {64, 336, 242, 34}, {338, 0, 198, 468}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    const TFormLayout layout = ScaledDialogLayout(c.dpi);
    EXPECT_STREQ(layout.caption, text::DialogCaption);
    EXPECT_STREQ(layout.fontName, text::DialogFont);
    EXPECT_EQ(layout.fontHeight, c.fontHeight);
    EXPECT_EQ(layout.clientWidth, c.clientWidth);
    EXPECT_EQ(layout.clientHeight, c.clientHeight);
    EXPECT_EQ(layout.gridColumnWidth, c.gridColumnWidth);
    EXPECT_EQ(layout.gridRowHeight, c.gridRowHeight);
    EXPECT_EQ(ScaledFormBounds(C::ConfirmButton, c.dpi), c.bitOK);
    EXPECT_EQ(ScaledFormBounds(C::NoExtensionCheck, c.dpi), c.chkNon);
    EXPECT_EQ(ScaledFormBounds(C::ExtensionGrid, c.dpi), c.selGrid);
    EXPECT_EQ(ScaledFormBounds(C::Form, c.dpi), (TRect{0, 0, c.clientWidth, c.clientHeight}));
  }
  for (const auto& control : DialogControls()) {
    SCOPED_TRACE(static_cast<int>(control.control));
    EXPECT_EQ(ScaledFormBounds(control.control, 96), FormBounds(control.control));
  }
}

TEST(DisplaySettingsLayoutTest, ScaledControlsStayInsideTheirParentsAndNeighboursStillMeet) {
  for (int dpi : {96, 108, 120, 144, 168, 192, 240, 288}) {
    SCOPED_TRACE(dpi);
    for (const auto& layout : DialogControls()) {
      SCOPED_TRACE(static_cast<int>(layout.control));
      const TRect inner = ScaledFormBounds(layout.control, dpi);
      const TRect outer = ScaledFormBounds(layout.parent, dpi);
      EXPECT_GE(inner.left, outer.left);
      EXPECT_GE(inner.top, outer.top);
      EXPECT_LE(inner.left + inner.width, outer.left + outer.width);
      EXPECT_LE(inner.top + inner.height, outer.top + outer.height);
    }
    // The panel and the grid share an edge; the two buttons keep their gap.
    const TRect panel = ScaledFormBounds(C::ChoicePanel, dpi);
    const TRect grid = ScaledFormBounds(C::ExtensionGrid, dpi);
    EXPECT_EQ(panel.left + panel.width, grid.left);
    EXPECT_LT(ScaledFormBounds(C::ConfirmButton, dpi).left + ScaledFormBounds(C::ConfirmButton, dpi).width,
              ScaledFormBounds(C::BackButton, dpi).left);
  }
}

TEST(DisplaySettingsLayoutTest, CaptionsAreTheProgramTexts) {
  EXPECT_STREQ(DialogLayout().caption, text::DialogCaption);
  EXPECT_STREQ(DialogLayout().fontName, text::DialogFont);
  EXPECT_STREQ(DialogControlLayout(C::ConfirmButton).caption, text::Confirm);
  EXPECT_STREQ(DialogControlLayout(C::BackButton).caption, text::Back);
  EXPECT_STREQ(DialogControlLayout(C::ChosenFilesRadio).caption, text::ChosenFilesRadio);
  EXPECT_STREQ(DialogControlLayout(C::DesktopCheck).caption, text::Desktop);
  EXPECT_STREQ(DialogControlLayout(C::ExtensionGrid).caption, "");
}

}  // namespace
}  // namespace kanpyon
