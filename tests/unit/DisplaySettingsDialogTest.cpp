#include "settings/DisplaySettingsDialog.h"

#include <gtest/gtest.h>

#include "platform/testing/TestPlatform.h"
#include "ui/Texts.h"

namespace kanpyon {
namespace {

using Step = testing::TestDialogs::Step;

// The record as start-up leaves it without a settings file.
DisplaySettings DefaultDisplay() {
  DisplaySettings display;
  display.AllFiles = display.ExeFiles = display.LnkFiles = display.UrlFiles = display.NoExtensionFiles = display.ShowFavorites = true;
  display.ShowDesktop = false;
  return display;
}

const std::string BadExtension = text::BadExtension;
std::string Reserved(const std::string& upper) {
  return "[" + upper + text::ReservedExtension + "\r\n" + text::UseCheckBoxes;
}

class DisplaySettingsDialogTest : public ::testing::Test {
 protected:
  // Opens a new dialog on display and plays the steps; returns the modal result.
  int Run(std::vector<Step> steps) {
    platform.dialogs.scripts.push_back(std::move(steps));
    DisplaySettingsDialog dialog(nullptr, display, platform);
    return dialog.ShowModal();
  }

  testing::TestPlatform platform;
  DisplaySettings display = DefaultDisplay();
};

// Checks the enabled-state rule: the kind boxes and the grid follow ChosenFilesRadio, the rest never
// change.
void ExpectEnabledRule(const DisplaySettingsDialog& form) {
  EXPECT_NE(form.AllFilesRadio.Checked, form.ChosenFilesRadio.Checked);
  const bool chosen = form.ChosenFilesRadio.Checked;
  EXPECT_EQ(form.ExeCheck.Enabled, chosen);
  EXPECT_EQ(form.LnkCheck.Enabled, chosen);
  EXPECT_EQ(form.UrlCheck.Enabled, chosen);
  EXPECT_EQ(form.NoExtensionCheck.Enabled, chosen);
  EXPECT_EQ(form.ExtensionGrid.Enabled, chosen);
  EXPECT_TRUE(form.FavoritesCheck.Enabled);
  EXPECT_TRUE(form.DesktopCheck.Enabled);
}

TEST_F(DisplaySettingsDialogTest, CreationGivesTheStoredInitialState) {
  const DisplaySettingsDialog form(nullptr, display, platform);
  EXPECT_EQ(form.ExtensionGrid.Cells[0], text::ExtensionHeader);
  EXPECT_TRUE(form.AllFilesRadio.Checked);
  EXPECT_FALSE(form.ChosenFilesRadio.Checked);
  for (const TCheckBox* box : {&form.ExeCheck, &form.LnkCheck, &form.UrlCheck, &form.NoExtensionCheck}) {
    EXPECT_TRUE(box->Checked);
    EXPECT_FALSE(box->Enabled);
  }
  EXPECT_TRUE(form.FavoritesCheck.Checked);
  EXPECT_FALSE(form.DesktopCheck.Checked);
  EXPECT_FALSE(form.ExtensionGrid.Enabled);
  EXPECT_EQ(form.ExtensionGrid.Row, 1);
  EXPECT_EQ(form.ConfirmButton.ModalResult, mrOk);
  EXPECT_TRUE(form.ConfirmButton.Default);
  EXPECT_EQ(form.BackButton.ModalResult, mrCancel);
  EXPECT_TRUE(form.BackButton.Cancel);
  EXPECT_EQ(form.ModalResult, mrNone);
}

TEST_F(DisplaySettingsDialogTest, ShowLoadsEveryControlFromTheRecord) {
  struct Case {
    const char* name;
    DisplaySettings display;
  };
  DisplaySettings chosen;  // every flag false: the opposite of the initial state
  chosen.Extensions[1] = "TXT";
  chosen.Extensions[2] = "doc";
  chosen.Extensions[20] = "LAST";
  DisplaySettings mixed = DefaultDisplay();
  mixed.ExeFiles = false;
  mixed.NoExtensionFiles = false;
  mixed.ShowFavorites = false;
  mixed.ShowDesktop = true;
  const Case cases[] = {{"defaults", DefaultDisplay()}, {"all false with slots", chosen}, {"mixed", mixed}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    display = c.display;
    EXPECT_EQ(Run({[&](DisplaySettingsDialog& form) {
                ExpectEnabledRule(form);
                EXPECT_EQ(form.AllFilesRadio.Checked, c.display.AllFiles);
                EXPECT_EQ(form.ExeCheck.Checked, c.display.ExeFiles);
                EXPECT_EQ(form.LnkCheck.Checked, c.display.LnkFiles);
                EXPECT_EQ(form.UrlCheck.Checked, c.display.UrlFiles);
                EXPECT_EQ(form.NoExtensionCheck.Checked, c.display.NoExtensionFiles);
                EXPECT_EQ(form.FavoritesCheck.Checked, c.display.ShowFavorites);
                EXPECT_EQ(form.DesktopCheck.Checked, c.display.ShowDesktop);
                EXPECT_EQ(form.ExtensionGrid.Cells[0], text::ExtensionHeader);
                for (int n = 1; n <= ExtensionSlots; ++n) EXPECT_EQ(form.ExtensionGrid.Cells[n], c.display.Extensions[n]) << n;
                form.ClickCancel();
              }}),
              mrCancel);
  }
}

TEST_F(DisplaySettingsDialogTest, TheRecordIsReadWhenShownNotWhenCreated) {
  DisplaySettingsDialog dialog(nullptr, display, platform);
  display.AllFiles = false;
  display.Extensions[1] = "PDF";
  platform.dialogs.scripts.push_back({[](DisplaySettingsDialog& form) {
    EXPECT_TRUE(form.ChosenFilesRadio.Checked);
    EXPECT_EQ(form.ExtensionGrid.Cells[1], "PDF");
    form.Close();
  }});
  EXPECT_EQ(dialog.ShowModal(), mrCancel);
}

TEST_F(DisplaySettingsDialogTest, RadioButtonsSwitchTheEnabledStates) {
  EXPECT_EQ(Run({[](DisplaySettingsDialog& form) {
              form.ClickRadio(TDialogRadio::ChosenFiles);
              EXPECT_TRUE(form.ChosenFilesRadio.Checked);
              EXPECT_FALSE(form.AllFilesRadio.Checked);
              ExpectEnabledRule(form);
              form.ClickRadio(TDialogRadio::AllFiles);
              EXPECT_TRUE(form.AllFilesRadio.Checked);
              EXPECT_FALSE(form.ChosenFilesRadio.Checked);
              ExpectEnabledRule(form);
              form.ClickCancel();
            }}),
            mrCancel);
}

TEST_F(DisplaySettingsDialogTest, ClickingTheCheckedRadioButtonRunsNoHandler) {
  DisplaySettingsDialog form(nullptr, display, platform);
  // Out of step on purpose, so a handler run would show.
  form.ExeCheck.Enabled = true;
  form.ClickRadio(TDialogRadio::AllFiles);
  EXPECT_TRUE(form.AllFilesRadio.Checked);
  EXPECT_TRUE(form.ExeCheck.Enabled);
}

TEST_F(DisplaySettingsDialogTest, DisabledControlsIgnoreTheUser) {
  DisplaySettingsDialog form(nullptr, display, platform);
  form.SetCell(1, "TXT");
  form.SelectRow(5);
  form.SetCheck(TDialogCheck::Exe, false);
  EXPECT_EQ(form.ExtensionGrid.Cells[1], "");
  EXPECT_EQ(form.ExtensionGrid.Row, 1);
  EXPECT_TRUE(form.ExeCheck.Checked);
  form.SetCheck(TDialogCheck::Desktop, true);
  EXPECT_TRUE(form.DesktopCheck.Checked);
  form.ClickRadio(TDialogRadio::ChosenFiles);
  form.SetCell(1, "TXT");
  form.SetCell(0, "header");
  form.SetCell(21, "beyond");
  form.SelectRow(5);
  form.SetCheck(TDialogCheck::Exe, false);
  EXPECT_EQ(form.ExtensionGrid.Cells[1], "TXT");
  EXPECT_EQ(form.ExtensionGrid.Cells[0], text::ExtensionHeader);
  EXPECT_EQ(form.ExtensionGrid.Row, 5);
  EXPECT_FALSE(form.ExeCheck.Checked);
}

TEST_F(DisplaySettingsDialogTest, ConfirmStoresEveryControlUpperCased) {
  EXPECT_EQ(Run({[](DisplaySettingsDialog& form) {
              form.ClickRadio(TDialogRadio::ChosenFiles);
              form.SetCell(1, "txt");
              form.SetCell(2, "Doc");
              form.SetCell(3, "EXE ");
              form.SetCell(4, "\x82\x61z");  // a double-byte character whose second byte is 'a'
              form.SetCheck(TDialogCheck::Lnk, false);
              form.SetCheck(TDialogCheck::Favorites, false);
              form.SetCheck(TDialogCheck::Desktop, true);
              form.ClickOK();
            }}),
            mrOk);
  DisplaySettings expected = DefaultDisplay();
  expected.AllFiles = false;
  expected.LnkFiles = false;
  expected.ShowFavorites = false;
  expected.ShowDesktop = true;
  expected.Extensions[1] = "TXT";
  expected.Extensions[2] = "DOC";
  expected.Extensions[3] = "EXE ";
  expected.Extensions[4] = "\x82\x41Z";
  expected.ExtensionCount = 4;
  EXPECT_EQ(display, expected);
  EXPECT_TRUE(platform.dialogs.errors.empty());
}

TEST_F(DisplaySettingsDialogTest, DisabledKindBoxesAreStoredAsTheyStand) {
  display.AllFiles = false;
  display.ExeFiles = false;
  display.UrlFiles = false;
  EXPECT_EQ(Run({[](DisplaySettingsDialog& form) {
              form.ClickRadio(TDialogRadio::AllFiles);
              form.ClickOK();
            }}),
            mrOk);
  EXPECT_TRUE(display.AllFiles);
  EXPECT_FALSE(display.ExeFiles);
  EXPECT_TRUE(display.LnkFiles);
  EXPECT_FALSE(display.UrlFiles);
}

TEST_F(DisplaySettingsDialogTest, AFailingRowIsReportedSelectedAndKeepsTheDialogOpen) {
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
    display = DefaultDisplay();
    const DisplaySettings before = display;
    EXPECT_EQ(Run({[&](DisplaySettingsDialog& form) {
                form.ClickRadio(TDialogRadio::ChosenFiles);
                form.SetCell(2, "DOC");
                form.SetCell(7, c.row);
                form.ClickOK();
                EXPECT_EQ(form.ModalResult, mrNone);
                EXPECT_EQ(form.ExtensionGrid.Row, 7);
                EXPECT_EQ(display, before);
                form.ClickCancel();
              }}),
              mrCancel);
    EXPECT_EQ(platform.dialogs.errors, std::vector<std::string>{c.error});
    EXPECT_EQ(display, before);
  }
}

TEST_F(DisplaySettingsDialogTest, ACorrectedRowConfirms) {
  EXPECT_EQ(Run({[](DisplaySettingsDialog& form) {
                   form.ClickRadio(TDialogRadio::ChosenFiles);
                   form.SetCell(4, "*.pdf");
                   form.ClickOK();
                 },
                 [](DisplaySettingsDialog& form) {
                   form.SetCell(4, "pdf");
                   form.ClickOK();
                 }}),
            mrOk);
  EXPECT_EQ(platform.dialogs.errors.size(), 1u);
  EXPECT_EQ(display.Extensions[1], "PDF");
  EXPECT_EQ(display.ExtensionCount, 1);
}

TEST_F(DisplaySettingsDialogTest, OnlyTheFirstFailingRowIsReported) {
  EXPECT_EQ(Run({[](DisplaySettingsDialog& form) {
                   form.ClickRadio(TDialogRadio::ChosenFiles);
                   form.SetCell(3, "lnk");
                   form.SetCell(5, ".doc");
                   form.SelectRow(10);
                   form.ClickOK();
                   EXPECT_EQ(form.ExtensionGrid.Row, 3);
                 },
                 [](DisplaySettingsDialog& form) { form.ClickCancel(); }}),
            mrCancel);
  EXPECT_EQ(platform.dialogs.errors, std::vector<std::string>{Reserved("LNK")});
}

TEST_F(DisplaySettingsDialogTest, ScatteredRowsArePackedAndShowPackedNextTime) {
  EXPECT_EQ(Run({[](DisplaySettingsDialog& form) {
              form.ClickRadio(TDialogRadio::ChosenFiles);
              form.SetCell(2, "b");
              form.SetCell(4, "d");
              form.SetCell(9, "i");
              form.ClickOK();
            }}),
            mrOk);
  EXPECT_EQ(display.ExtensionCount, 3);
  EXPECT_EQ(display.Extensions[1], "B");
  EXPECT_EQ(display.Extensions[2], "D");
  EXPECT_EQ(display.Extensions[3], "I");
  for (int n = 4; n <= ExtensionSlots; ++n) EXPECT_EQ(display.Extensions[n], "") << n;
  EXPECT_EQ(Run({[](DisplaySettingsDialog& form) {
              EXPECT_EQ(form.ExtensionGrid.Cells[1], "B");
              EXPECT_EQ(form.ExtensionGrid.Cells[2], "D");
              EXPECT_EQ(form.ExtensionGrid.Cells[3], "I");
              EXPECT_EQ(form.ExtensionGrid.Cells[4], "");
              form.ClickCancel();
            }}),
            mrCancel);
}

TEST_F(DisplaySettingsDialogTest, AllTwentyRowsAreStored) {
  EXPECT_EQ(Run({[](DisplaySettingsDialog& form) {
              form.ClickRadio(TDialogRadio::ChosenFiles);
              for (int n = 1; n <= ExtensionSlots; ++n) form.SetCell(n, "k" + std::to_string(n));
              form.ClickOK();
            }}),
            mrOk);
  EXPECT_EQ(display.ExtensionCount, 20);
  for (int n = 1; n <= ExtensionSlots; ++n) EXPECT_EQ(display.Extensions[n], "K" + std::to_string(n)) << n;
}

TEST_F(DisplaySettingsDialogTest, ABadSlotFromTheFileRefusesConfirmWhileTheGridIsDisabled) {
  display.Extensions[1] = "EXE";  // written into the file by hand
  display.ExtensionCount = 1;
  const DisplaySettings before = display;
  EXPECT_EQ(Run({[](DisplaySettingsDialog& form) {
                   EXPECT_FALSE(form.ExtensionGrid.Enabled);
                   form.ClickOK();
                   EXPECT_EQ(form.ModalResult, mrNone);
                   EXPECT_EQ(form.ExtensionGrid.Row, 1);
                   // Still disabled: the user cannot fix it this way.
                   form.SetCell(1, "TXT");
                   form.ClickOK();
                 },
                 [&](DisplaySettingsDialog& form) {
                   EXPECT_EQ(display, before);
                   form.ClickRadio(TDialogRadio::ChosenFiles);
                   form.SetCell(1, "TXT");
                   form.ClickRadio(TDialogRadio::AllFiles);
                   form.ClickOK();
                 }}),
            mrOk);
  EXPECT_EQ(platform.dialogs.errors, (std::vector<std::string>{Reserved("EXE"), Reserved("EXE")}));
  EXPECT_TRUE(display.AllFiles);
  EXPECT_EQ(display.Extensions[1], "TXT");
}

TEST_F(DisplaySettingsDialogTest, CancelInEveryFormLeavesTheRecordUnchanged) {
  struct Case {
    const char* name;
    Step close;
  };
  const Case cases[] = {
      {"the back button or Esc", [](DisplaySettingsDialog& form) { form.ClickCancel(); }},
      {"the close box", [](DisplaySettingsDialog& form) { form.Close(); }},
  };
  display.Extensions[1] = "OLD";
  display.ExtensionCount = 1;
  const DisplaySettings before = display;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run({[](DisplaySettingsDialog& form) {
                     form.ClickRadio(TDialogRadio::ChosenFiles);
                     form.SetCell(1, "new");
                     form.SetCell(2, "more");
                     form.SetCheck(TDialogCheck::Exe, false);
                     form.SetCheck(TDialogCheck::Desktop, true);
                   },
                   c.close}),
              mrCancel);
    EXPECT_EQ(display, before);
  }
  EXPECT_EQ(Run({[](DisplaySettingsDialog& form) {
              EXPECT_EQ(form.ExtensionGrid.Cells[1], "OLD");
              EXPECT_TRUE(form.AllFilesRadio.Checked);
              form.ClickCancel();
            }}),
            mrCancel);
}

}  // namespace
}  // namespace kanpyon
