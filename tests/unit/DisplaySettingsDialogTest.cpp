#include "settings/DisplaySettingsDialog.h"

#include <gtest/gtest.h>

#include "platform/testing/TestPlatform.h"
#include "ui/Texts.h"

namespace kanpyon {
namespace {

using Step = testing::TestDialogs::Step;

// The record as start-up leaves it without a settings file.
TSysDat DefaultSysDat() {
  TSysDat sysdat;
  sysdat.AllFiles = sysdat.ExeFile = sysdat.LnkFile = sysdat.UrlFile = sysdat.NonFile = sysdat.WebFile = true;
  sysdat.DiskFile = false;
  return sysdat;
}

const std::string BadExtension = text::BadExtension;
std::string Reserved(const std::string& upper) {
  return "[" + upper + text::ReservedExtension + "\r\n" + text::UseCheckBoxes;
}

class Form2Test : public ::testing::Test {
 protected:
  // Opens a new dialog on sysdat and plays the steps; returns the modal result.
  int Run(std::vector<Step> steps) {
    platform.dialogs.scripts.push_back(std::move(steps));
    TForm2 dialog(nullptr, sysdat, platform);
    return dialog.ShowModal();
  }

  testing::TestPlatform platform;
  TSysDat sysdat = DefaultSysDat();
};

// Checks the enabled-state rule: the kind boxes and the grid follow RdoSel, the rest never
// change.
void ExpectEnabledRule(const TForm2& form) {
  EXPECT_NE(form.RdoAll.Checked, form.RdoSel.Checked);
  const bool chosen = form.RdoSel.Checked;
  EXPECT_EQ(form.ChkEXE.Enabled, chosen);
  EXPECT_EQ(form.ChkLnk.Enabled, chosen);
  EXPECT_EQ(form.ChkUrl.Enabled, chosen);
  EXPECT_EQ(form.ChkNon.Enabled, chosen);
  EXPECT_EQ(form.SelGrid.Enabled, chosen);
  EXPECT_TRUE(form.ChkWeb.Enabled);
  EXPECT_TRUE(form.ChkDisk.Enabled);
}

TEST_F(Form2Test, CreationGivesTheStoredInitialState) {
  const TForm2 form(nullptr, sysdat, platform);
  EXPECT_EQ(form.SelGrid.Cells[0], text::ExtensionHeader);
  EXPECT_TRUE(form.RdoAll.Checked);
  EXPECT_FALSE(form.RdoSel.Checked);
  for (const TCheckBox* box : {&form.ChkEXE, &form.ChkLnk, &form.ChkUrl, &form.ChkNon}) {
    EXPECT_TRUE(box->Checked);
    EXPECT_FALSE(box->Enabled);
  }
  EXPECT_TRUE(form.ChkWeb.Checked);
  EXPECT_FALSE(form.ChkDisk.Checked);
  EXPECT_FALSE(form.SelGrid.Enabled);
  EXPECT_EQ(form.SelGrid.Row, 1);
  EXPECT_EQ(form.BitOK.ModalResult, mrOk);
  EXPECT_TRUE(form.BitOK.Default);
  EXPECT_EQ(form.BinClose.ModalResult, mrCancel);
  EXPECT_TRUE(form.BinClose.Cancel);
  EXPECT_EQ(form.ModalResult, mrNone);
}

TEST_F(Form2Test, ShowLoadsEveryControlFromTheRecord) {
  struct Case {
    const char* name;
    TSysDat sysdat;
  };
  TSysDat chosen;  // every flag false: the opposite of the initial state
  chosen.Kinds[1] = "TXT";
  chosen.Kinds[2] = "doc";
  chosen.Kinds[20] = "LAST";
  TSysDat mixed = DefaultSysDat();
  mixed.ExeFile = false;
  mixed.NonFile = false;
  mixed.WebFile = false;
  mixed.DiskFile = true;
  const Case cases[] = {{"defaults", DefaultSysDat()}, {"all false with slots", chosen}, {"mixed", mixed}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sysdat = c.sysdat;
    EXPECT_EQ(Run({[&](TForm2& form) {
                ExpectEnabledRule(form);
                EXPECT_EQ(form.RdoAll.Checked, c.sysdat.AllFiles);
                EXPECT_EQ(form.ChkEXE.Checked, c.sysdat.ExeFile);
                EXPECT_EQ(form.ChkLnk.Checked, c.sysdat.LnkFile);
                EXPECT_EQ(form.ChkUrl.Checked, c.sysdat.UrlFile);
                EXPECT_EQ(form.ChkNon.Checked, c.sysdat.NonFile);
                EXPECT_EQ(form.ChkWeb.Checked, c.sysdat.WebFile);
                EXPECT_EQ(form.ChkDisk.Checked, c.sysdat.DiskFile);
                EXPECT_EQ(form.SelGrid.Cells[0], text::ExtensionHeader);
                for (int n = 1; n <= KindSlots; ++n) EXPECT_EQ(form.SelGrid.Cells[n], c.sysdat.Kinds[n]) << n;
                form.ClickCancel();
              }}),
              mrCancel);
  }
}

TEST_F(Form2Test, TheRecordIsReadWhenShownNotWhenCreated) {
  TForm2 dialog(nullptr, sysdat, platform);
  sysdat.AllFiles = false;
  sysdat.Kinds[1] = "PDF";
  platform.dialogs.scripts.push_back({[](TForm2& form) {
    EXPECT_TRUE(form.RdoSel.Checked);
    EXPECT_EQ(form.SelGrid.Cells[1], "PDF");
    form.Close();
  }});
  EXPECT_EQ(dialog.ShowModal(), mrCancel);
}

TEST_F(Form2Test, RadioButtonsSwitchTheEnabledStates) {
  EXPECT_EQ(Run({[](TForm2& form) {
              form.ClickRadio(TDialogRadio::RdoSel);
              EXPECT_TRUE(form.RdoSel.Checked);
              EXPECT_FALSE(form.RdoAll.Checked);
              ExpectEnabledRule(form);
              form.ClickRadio(TDialogRadio::RdoAll);
              EXPECT_TRUE(form.RdoAll.Checked);
              EXPECT_FALSE(form.RdoSel.Checked);
              ExpectEnabledRule(form);
              form.ClickCancel();
            }}),
            mrCancel);
}

TEST_F(Form2Test, ClickingTheCheckedRadioButtonRunsNoHandler) {
  TForm2 form(nullptr, sysdat, platform);
  // Out of step on purpose, so a handler run would show.
  form.ChkEXE.Enabled = true;
  form.ClickRadio(TDialogRadio::RdoAll);
  EXPECT_TRUE(form.RdoAll.Checked);
  EXPECT_TRUE(form.ChkEXE.Enabled);
}

TEST_F(Form2Test, DisabledControlsIgnoreTheUser) {
  TForm2 form(nullptr, sysdat, platform);
  form.SetCell(1, "TXT");
  form.SelectRow(5);
  form.SetCheck(TDialogCheck::ChkEXE, false);
  EXPECT_EQ(form.SelGrid.Cells[1], "");
  EXPECT_EQ(form.SelGrid.Row, 1);
  EXPECT_TRUE(form.ChkEXE.Checked);
  form.SetCheck(TDialogCheck::ChkDisk, true);
  EXPECT_TRUE(form.ChkDisk.Checked);
  form.ClickRadio(TDialogRadio::RdoSel);
  form.SetCell(1, "TXT");
  form.SetCell(0, "header");
  form.SetCell(21, "beyond");
  form.SelectRow(5);
  form.SetCheck(TDialogCheck::ChkEXE, false);
  EXPECT_EQ(form.SelGrid.Cells[1], "TXT");
  EXPECT_EQ(form.SelGrid.Cells[0], text::ExtensionHeader);
  EXPECT_EQ(form.SelGrid.Row, 5);
  EXPECT_FALSE(form.ChkEXE.Checked);
}

TEST_F(Form2Test, ConfirmStoresEveryControlUpperCased) {
  EXPECT_EQ(Run({[](TForm2& form) {
              form.ClickRadio(TDialogRadio::RdoSel);
              form.SetCell(1, "txt");
              form.SetCell(2, "Doc");
              form.SetCell(3, "EXE ");
              form.SetCell(4, "\x82\x61z");  // a double-byte character whose second byte is 'a'
              form.SetCheck(TDialogCheck::ChkLnk, false);
              form.SetCheck(TDialogCheck::ChkWeb, false);
              form.SetCheck(TDialogCheck::ChkDisk, true);
              form.ClickOK();
            }}),
            mrOk);
  TSysDat expected = DefaultSysDat();
  expected.AllFiles = false;
  expected.LnkFile = false;
  expected.WebFile = false;
  expected.DiskFile = true;
  expected.Kinds[1] = "TXT";
  expected.Kinds[2] = "DOC";
  expected.Kinds[3] = "EXE ";
  expected.Kinds[4] = "\x82\x41Z";
  expected.KindCount = 4;
  EXPECT_EQ(sysdat, expected);
  EXPECT_TRUE(platform.dialogs.errors.empty());
}

TEST_F(Form2Test, DisabledKindBoxesAreStoredAsTheyStand) {
  sysdat.AllFiles = false;
  sysdat.ExeFile = false;
  sysdat.UrlFile = false;
  EXPECT_EQ(Run({[](TForm2& form) {
              form.ClickRadio(TDialogRadio::RdoAll);
              form.ClickOK();
            }}),
            mrOk);
  EXPECT_TRUE(sysdat.AllFiles);
  EXPECT_FALSE(sysdat.ExeFile);
  EXPECT_TRUE(sysdat.LnkFile);
  EXPECT_FALSE(sysdat.UrlFile);
}

TEST_F(Form2Test, AFailingRowIsReportedSelectedAndKeepsTheDialogOpen) {
  struct Case {
    std::string row;
    std::string error;
  };
  const Case cases[] = {
      {".txt", BadExtension},   {"txt.", BadExtension},      {"*.txt", BadExtension},
      {"*", BadExtension},      {"exe", Reserved("EXE")},     {"EXE", Reserved("EXE")},
      {"Lnk", Reserved("LNK")}, {"url", Reserved("URL")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    platform.dialogs.errors.clear();
    sysdat = DefaultSysDat();
    const TSysDat before = sysdat;
    EXPECT_EQ(Run({[&](TForm2& form) {
                form.ClickRadio(TDialogRadio::RdoSel);
                form.SetCell(2, "DOC");
                form.SetCell(7, c.row);
                form.ClickOK();
                EXPECT_EQ(form.ModalResult, mrNone);
                EXPECT_EQ(form.SelGrid.Row, 7);
                EXPECT_EQ(sysdat, before);
                form.ClickCancel();
              }}),
              mrCancel);
    EXPECT_EQ(platform.dialogs.errors, std::vector<std::string>{c.error});
    EXPECT_EQ(sysdat, before);
  }
}

TEST_F(Form2Test, ACorrectedRowConfirms) {
  EXPECT_EQ(Run({[](TForm2& form) {
                   form.ClickRadio(TDialogRadio::RdoSel);
                   form.SetCell(4, "*.pdf");
                   form.ClickOK();
                 },
                 [](TForm2& form) {
                   form.SetCell(4, "pdf");
                   form.ClickOK();
                 }}),
            mrOk);
  EXPECT_EQ(platform.dialogs.errors.size(), 1u);
  EXPECT_EQ(sysdat.Kinds[1], "PDF");
  EXPECT_EQ(sysdat.KindCount, 1);
}

TEST_F(Form2Test, OnlyTheFirstFailingRowIsReported) {
  EXPECT_EQ(Run({[](TForm2& form) {
                   form.ClickRadio(TDialogRadio::RdoSel);
                   form.SetCell(3, "lnk");
                   form.SetCell(5, ".doc");
                   form.SelectRow(10);
                   form.ClickOK();
                   EXPECT_EQ(form.SelGrid.Row, 3);
                 },
                 [](TForm2& form) { form.ClickCancel(); }}),
            mrCancel);
  EXPECT_EQ(platform.dialogs.errors, std::vector<std::string>{Reserved("LNK")});
}

TEST_F(Form2Test, ScatteredRowsArePackedAndShowPackedNextTime) {
  EXPECT_EQ(Run({[](TForm2& form) {
              form.ClickRadio(TDialogRadio::RdoSel);
              form.SetCell(2, "b");
              form.SetCell(4, "d");
              form.SetCell(9, "i");
              form.ClickOK();
            }}),
            mrOk);
  EXPECT_EQ(sysdat.KindCount, 3);
  EXPECT_EQ(sysdat.Kinds[1], "B");
  EXPECT_EQ(sysdat.Kinds[2], "D");
  EXPECT_EQ(sysdat.Kinds[3], "I");
  for (int n = 4; n <= KindSlots; ++n) EXPECT_EQ(sysdat.Kinds[n], "") << n;
  EXPECT_EQ(Run({[](TForm2& form) {
              EXPECT_EQ(form.SelGrid.Cells[1], "B");
              EXPECT_EQ(form.SelGrid.Cells[2], "D");
              EXPECT_EQ(form.SelGrid.Cells[3], "I");
              EXPECT_EQ(form.SelGrid.Cells[4], "");
              form.ClickCancel();
            }}),
            mrCancel);
}

TEST_F(Form2Test, AllTwentyRowsAreStored) {
  EXPECT_EQ(Run({[](TForm2& form) {
              form.ClickRadio(TDialogRadio::RdoSel);
              for (int n = 1; n <= KindSlots; ++n) form.SetCell(n, "k" + std::to_string(n));
              form.ClickOK();
            }}),
            mrOk);
  EXPECT_EQ(sysdat.KindCount, 20);
  for (int n = 1; n <= KindSlots; ++n) EXPECT_EQ(sysdat.Kinds[n], "K" + std::to_string(n)) << n;
}

TEST_F(Form2Test, ABadSlotFromTheFileRefusesConfirmWhileTheGridIsDisabled) {
  sysdat.Kinds[1] = "EXE";  // written into the file by hand
  sysdat.KindCount = 1;
  const TSysDat before = sysdat;
  EXPECT_EQ(Run({[](TForm2& form) {
                   EXPECT_FALSE(form.SelGrid.Enabled);
                   form.ClickOK();
                   EXPECT_EQ(form.ModalResult, mrNone);
                   EXPECT_EQ(form.SelGrid.Row, 1);
                   // Still disabled: the user cannot fix it this way.
                   form.SetCell(1, "TXT");
                   form.ClickOK();
                 },
                 [&](TForm2& form) {
                   EXPECT_EQ(sysdat, before);
                   form.ClickRadio(TDialogRadio::RdoSel);
                   form.SetCell(1, "TXT");
                   form.ClickRadio(TDialogRadio::RdoAll);
                   form.ClickOK();
                 }}),
            mrOk);
  EXPECT_EQ(platform.dialogs.errors, (std::vector<std::string>{Reserved("EXE"), Reserved("EXE")}));
  EXPECT_TRUE(sysdat.AllFiles);
  EXPECT_EQ(sysdat.Kinds[1], "TXT");
}

TEST_F(Form2Test, CancelInEveryFormLeavesTheRecordUnchanged) {
  struct Case {
    const char* name;
    Step close;
  };
  const Case cases[] = {
      {"the back button or Esc", [](TForm2& form) { form.ClickCancel(); }},
      {"the close box", [](TForm2& form) { form.Close(); }},
  };
  sysdat.Kinds[1] = "OLD";
  sysdat.KindCount = 1;
  const TSysDat before = sysdat;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run({[](TForm2& form) {
                     form.ClickRadio(TDialogRadio::RdoSel);
                     form.SetCell(1, "new");
                     form.SetCell(2, "more");
                     form.SetCheck(TDialogCheck::ChkEXE, false);
                     form.SetCheck(TDialogCheck::ChkDisk, true);
                   },
                   c.close}),
              mrCancel);
    EXPECT_EQ(sysdat, before);
  }
  EXPECT_EQ(Run({[](TForm2& form) {
              EXPECT_EQ(form.SelGrid.Cells[1], "OLD");
              EXPECT_TRUE(form.RdoAll.Checked);
              form.ClickCancel();
            }}),
            mrCancel);
}

}  // namespace
}  // namespace kanpyon
