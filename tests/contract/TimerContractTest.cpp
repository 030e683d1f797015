// Timers as the program relies on them: ticks run from the message loop, in time order, until
// the timer is stopped (also from its own tick), and what a tick throws goes to the exception
// handler. Natively on the test platform's virtual clock, under Wine in real time.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/contract/ContractPlatform.h"
#include "tests/support/ReportedExceptions.h"

namespace kanpyon {
namespace {

TEST(TimerContractTest, ATickRunsFromTheLoopEachIntervalUntilItsTimerIsStopped) {
  ContractPlatform platform;
  int ticks = 0;
  platform::HandleValue id = 0;
  id = platform.StartTimer(30, [&] {
    if (++ticks < 3) return;
    platform.StopTimer(id);
    platform.QuitMessageLoop();
  });
  EXPECT_NE(id, 0u);
  EXPECT_EQ(ticks, 0) << "nothing ticks before the loop runs";
  platform.RunMessageLoop();
  EXPECT_EQ(ticks, 3);
}

TEST(TimerContractTest, TimersTickInTheOrderTheirTimesComeAndAStoppedOneNever) {
  ContractPlatform platform;
  std::vector<std::string> seen;
  const platform::HandleValue stopped = platform.StartTimer(10, [&] { seen.push_back("stopped"); });
  platform.StopTimer(stopped);
  platform.StopTimer(stopped);
  const platform::HandleValue fast = platform.StartTimer(20, [&] { seen.push_back("fast"); });
  platform::HandleValue slow = 0;
  slow = platform.StartTimer(300, [&] {
    seen.push_back("slow");
    platform.StopTimer(slow);
    platform.StopTimer(fast);
    platform.QuitMessageLoop();
  });
  platform.RunMessageLoop();
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen.back(), "slow");
  for (std::size_t i = 0; i + 1 < seen.size(); ++i) EXPECT_EQ(seen[i], "fast") << i;
}

TEST(TimerContractTest, WhatATickThrowsGoesToTheExceptionHandlerAndTheTimerGoesOn) {
  ContractPlatform platform;
  support::ReportedExceptions caught(platform);
  int ticks = 0;
  platform::HandleValue id = 0;
  id = platform.StartTimer(20, [&] {
    if (++ticks == 1) throw std::runtime_error("tick");
    platform.StopTimer(id);
    platform.QuitMessageLoop();
  });
  platform.RunMessageLoop();
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(caught.messages, std::vector<std::string>{"tick"});
}

}  // namespace
}  // namespace kanpyon
