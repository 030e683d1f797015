// What the behaviour dialog asks before it takes a hotkey: whether Windows would register the
// combination now. A trial holds nothing afterwards, and a combination this program holds counts
// as taken, as one another program holds does.
#include <gtest/gtest.h>

#include "tests/contract/ContractPlatform.h"

namespace kanpyon {
namespace {

namespace mod = platform::hotkey;

struct ClosingSink : platform::MainWindowSink {
  bool CloseQuery() override { return true; }
};

TEST(HotKeyContractTest, ACombinationIsFreeUntilItIsRegisteredAndATrialHoldsNothing) {
  ContractPlatform os;
  ClosingSink sink;
  os.CreateMainWindow(sink);
  const platform::HotKey rare{mod::Control | mod::Alt | mod::Shift, 0x7A};  // Ctrl+Alt+Shift+F11
  EXPECT_TRUE(os.CanRegisterHotKey(rare));
  EXPECT_TRUE(os.CanRegisterHotKey(rare));
  ASSERT_TRUE(os.RegisterHotKey(rare));
  EXPECT_FALSE(os.CanRegisterHotKey(rare));
  EXPECT_TRUE(os.CanRegisterHotKey({mod::Control | mod::Alt | mod::Shift, 0x79}));  // F10 beside it
  os.UnregisterHotKey();
  EXPECT_TRUE(os.CanRegisterHotKey(rare));
  ASSERT_TRUE(os.RegisterHotKey(rare));
  os.UnregisterHotKey();
  os.DestroyMainWindow();
}

}  // namespace
}  // namespace kanpyon
