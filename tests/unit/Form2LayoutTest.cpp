#include "settings/Unit2Layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ui/Texts.h"

namespace kanpyon {
namespace {

using C = TDialogControl;

TEST(Form2LayoutTest, ControlsComeInTabOrderParentsFirst) {
  const C order[] = {C::SelGrid, C::PnlTop,  C::BitOK,  C::BinClose,  C::GroupBox1, C::RdoAll, C::RdoSel,
                     C::ChkEXE,  C::ChkLnk,  C::ChkUrl, C::ChkNon,    C::GroupBox2, C::ChkWeb, C::ChkDisk};
  const auto controls = Form2Controls();
  ASSERT_EQ(controls.size(), std::size(order));
  std::set<C> seen{C::Form};
  for (std::size_t i = 0; i < controls.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(controls[i].control, order[i]);
    EXPECT_TRUE(seen.count(controls[i].parent)) << "parent before child";
    seen.insert(controls[i].control);
  }
}

TEST(Form2LayoutTest, BoundsInTheFormAddUpTheParents) {
  struct Case {
    C control;
    TRect bounds;
  };
  const Case cases[] = {
      {C::SelGrid, {169, 0, 99, 234}},   {C::BitOK, {8, 204, 73, 25}},    {C::BinClose, {88, 204, 73, 25}},
      {C::RdoAll, {16, 88, 97, 17}},     {C::ChkEXE, {32, 120, 105, 17}}, {C::ChkNon, {32, 168, 121, 17}},
      {C::ChkDisk, {16, 40, 97, 17}},    {C::Form, {0, 0, 268, 234}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.control));
    EXPECT_EQ(FormBounds(c.control), c.bounds);
  }
}

TEST(Form2LayoutTest, EveryControlLiesInsideItsParent) {
  for (const auto& layout : Form2Controls()) {
    SCOPED_TRACE(static_cast<int>(layout.control));
    const TRect inner = FormBounds(layout.control);
    const TRect outer = FormBounds(layout.parent);
    EXPECT_GE(inner.left, outer.left);
    EXPECT_GE(inner.top, outer.top);
    EXPECT_LE(inner.left + inner.width, outer.left + outer.width);
    EXPECT_LE(inner.top + inner.height, outer.top + outer.height);
  }
}

TEST(Form2LayoutTest, CaptionsAreTheProgramTexts) {
  EXPECT_STREQ(Form2Layout().caption, text::DialogCaption);
  EXPECT_STREQ(Form2Layout().fontName, text::DialogFont);
  EXPECT_STREQ(Form2Control(C::BitOK).caption, text::Confirm);
  EXPECT_STREQ(Form2Control(C::BinClose).caption, text::Back);
  EXPECT_STREQ(Form2Control(C::RdoSel).caption, text::ChosenFilesRadio);
  EXPECT_STREQ(Form2Control(C::ChkDisk).caption, text::Desktop);
  EXPECT_STREQ(Form2Control(C::SelGrid).caption, "");
}

}  // namespace
}  // namespace kanpyon
