// The worker thread that fetches the menu's small icons: results reach the UI thread through its
// message loop, tagged with their build, preferred images first, and a loader destroyed during a
// load ends at once and delivers nothing more.
#include "platform/win32/IconLoader_win.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/WindowMessages.h"
#include "platform/win32/ShellIcons_win.h"
#include "platform/win32/Win32Platform.h"
#include "tests/win32/PumpUntil.h"

namespace kanpyon::win32 {
namespace {

using Clock = std::chrono::steady_clock;

struct Arrival {
  std::uint32_t build;
  int image;
  Pixels pixels;
  DWORD thread;
};

struct Recorder final : platform::IconSink {
  std::vector<Arrival> arrived;
  void IconLoaded(std::uint32_t build, int image, const Pixels& pixels) override {
    arrived.push_back({build, image, pixels, GetCurrentThreadId()});
  }
  int Of(std::uint32_t build) const {
    int count = 0;
    for (const Arrival& a : arrived) count += a.build == build;
    return count;
  }
};


// Runs the body on a thread of its own, which is the UI thread of what it makes, and says
// whether it ended within the limit. A body that hangs is left behind, so the test fails
// instead of hanging.
bool EndsWithin(DWORD milliseconds, std::function<void()> body) {
  const auto done = std::make_shared<EventHandle>(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  std::thread([body = std::move(body), done] {
    body();
    SetEvent(done->Get());
  }).detach();
  return WaitForSingleObject(done->Get(), milliseconds) == WAIT_OBJECT_0;
}

// Names the shell answers for without the files being there.
std::vector<platform::IconRequest> Requests(int count, int firstImage = 12) {
  static const char* const names[] = {"a.txt", "b.exe", "c.lnk", "d.url", "e.doc", "f"};
  std::vector<platform::IconRequest> requests;
  for (int i = 0; i < count; ++i) {
    const std::string name = names[i % 6];
    const auto source = name == "b.exe" || name == "c.lnk" || name == "d.url" ? platform::IconSource::OwnFile
                                                                                 : platform::IconSource::Name;
    std::string path = "C:\\nowhere\\";
    path += std::to_string(i);
    path += name;
    requests.push_back({firstImage + i, path, source});
  }
  return requests;
}

TEST(IconLoaderTest, EveryIconArrivesOnceOnTheUiThreadTaggedWithItsBuild) {
  Win32Platform platform;
  Recorder sink;
  ThreadIconLoader loader(sink, platform.Reporter(), platform.IconFetchGate());
  const auto requests = Requests(12);
  loader.Load(5, requests);
  EXPECT_TRUE(sink.arrived.empty()) << "nothing arrives but through the message loop";
  ASSERT_TRUE(PumpUntil([&] { return sink.arrived.size() == requests.size(); }));
  PumpUntil([] { return false; }, 200);
  EXPECT_EQ(sink.arrived.size(), requests.size()) << "no image twice";
  std::map<int, const Arrival*> byImage;
  for (const Arrival& a : sink.arrived) byImage[a.image] = &a;
  for (const auto& request : requests) {
    SCOPED_TRACE(request.path);
    ASSERT_EQ(byImage.count(request.image), 1u);
    const Arrival& a = *byImage[request.image];
    EXPECT_EQ(a.build, 5u);
    EXPECT_EQ(a.thread, GetCurrentThreadId());
    const auto icon = FetchShellIcon(request.path, platform::IconSize::Small, request.source, std::make_shared<IconCanvas>());
    ASSERT_TRUE(icon);
    EXPECT_EQ(a.pixels, icon->Render());
  }
}

TEST(IconLoaderTest, PreferredImagesComeBeforeTheRest) {
  Win32Platform platform;
  Recorder sink;
  // Held, as while a menu opens, so that the worker takes nothing before the preference comes
  // however the threads are scheduled.
  platform.IconFetchGate()->Hold(true);
  ThreadIconLoader loader(sink, platform.Reporter(), platform.IconFetchGate());
  loader.Load(1, Requests(300));
  const std::vector<int> wanted = {311, 310, 309, 250};
  loader.Prefer(1, wanted);
  loader.Prefer(2, {200});  // another build's: ignored
  platform.IconFetchGate()->Hold(false);
  ASSERT_TRUE(PumpUntil([&] { return sink.arrived.size() == 300; }));
  std::map<int, std::size_t> rank;
  for (std::size_t i = 0; i < sink.arrived.size(); ++i) rank[sink.arrived[i].image] = i;
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    SCOPED_TRACE(wanted[i]);
    EXPECT_EQ(rank[wanted[i]], i);
  }
  EXPECT_GT(rank[200], 150u);
}

TEST(IconLoaderTest, ALoadReplacesThePendingRequestsOfTheBuildBefore) {
  Win32Platform platform;
  Recorder sink;
  ThreadIconLoader loader(sink, platform.Reporter(), platform.IconFetchGate());
  loader.Load(1, Requests(600));
  ASSERT_TRUE(PumpUntil([&] { return sink.Of(1) >= 3; }));
  loader.Load(2, Requests(3, 1000));
  ASSERT_TRUE(PumpUntil([&] { return sink.Of(2) == 3; }));
  const int before = sink.Of(1);
  PumpUntil([] { return false; }, 300);
  EXPECT_EQ(sink.Of(1), before) << "the earlier build's requests were dropped";
  EXPECT_LT(before, 600);
  loader.Cancel();
  loader.Load(3, {});
  PumpUntil([] { return false; }, 100);
  EXPECT_EQ(sink.Of(3), 0);
}

TEST(IconLoaderTest, WhileAMenuOpensTheWorkerHoldsBackAfterTheFetchUnderWay) {
  Win32Platform platform;
  Recorder sink;
  ThreadIconLoader loader(sink, platform.Reporter(), platform.IconFetchGate());
  loader.Load(1, Requests(60));
  ASSERT_TRUE(PumpUntil([&] { return sink.arrived.size() >= 2; }));
  platform.IconFetchGate()->Hold(true);
  PumpUntil([] { return false; }, 100);  // the fetch under way lands
  const std::size_t held = sink.arrived.size();
  PumpUntil([] { return false; }, 300);
  EXPECT_EQ(sink.arrived.size(), held) << "nothing was fetched while held";
  platform.IconFetchGate()->Hold(false);
  EXPECT_TRUE(PumpUntil([&] { return sink.arrived.size() == 60; }));
}

TEST(IconLoaderTest, ALoaderDestroyedWhileHeldEndsAtOnce) {
  Win32Platform platform;
  Recorder sink;
  auto loader = std::make_unique<ThreadIconLoader>(sink, platform.Reporter(), platform.IconFetchGate());
  platform.IconFetchGate()->Hold(true);
  loader->Load(1, Requests(10));
  const auto start = Clock::now();
  loader.reset();
  platform.IconFetchGate()->Hold(false);
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count(), 500);
}

TEST(IconLoaderTest, ALoaderDestroyedDuringALoadEndsPromptlyAndDeliversNothingMore) {
  Win32Platform platform;
  Recorder sink;
  auto loader = std::make_unique<ThreadIconLoader>(sink, platform.Reporter(), platform.IconFetchGate());
  loader->Load(1, Requests(3000));
  ASSERT_TRUE(PumpUntil([&] { return sink.arrived.size() >= 5; }));
  // Let results pile up undelivered, as while the UI thread is busy.
  Sleep(100);
  const auto start = Clock::now();
  loader.reset();
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
  EXPECT_LT(took, 500) << "waits for one fetch at most";
  const std::size_t delivered = sink.arrived.size();
  PumpUntil([] { return false; }, 300);
  EXPECT_EQ(sink.arrived.size(), delivered);
  EXPECT_LT(delivered, 3000u);
}

TEST(IconLoaderTest, AForgedWakeUpIsHarmlessAndTheLoaderStillDelivers) {
  Win32Platform platform;
  Recorder sink;
  ThreadIconLoader loader(sink, platform.Reporter(), platform.IconFetchGate());
  // Any process on the desktop can find the loader's window and post to it whatever it likes.
  const HWND window = FindWindowExW(HWND_MESSAGE, nullptr, L"KanpyonIconLoader", nullptr);
  ASSERT_NE(window, nullptr);
  for (const LPARAM forged : {LPARAM{0x10}, LPARAM{0}, LPARAM{-1}}) {
    ASSERT_TRUE(PostMessageW(window, WM_ICON_LOADED, 0x10, forged));
  }
  PumpUntil([] { return false; }, 100);
  EXPECT_TRUE(sink.arrived.empty());
  const auto requests = Requests(6);
  loader.Load(1, requests);
  ASSERT_TRUE(PumpUntil([&] { return sink.arrived.size() == requests.size(); }));
  PumpUntil([] { return false; }, 100);
  EXPECT_EQ(sink.Of(1), 6);
}

TEST(IconLoaderTest, AnIdleLoaderEndsWhileFetchesAreHeld) {
  Win32Platform platform;
  const bool ended = EndsWithin(10000, [&platform] {
    Recorder sink;
    auto loader = std::make_unique<ThreadIconLoader>(sink, platform.Reporter(), platform.IconFetchGate());
    loader->Load(1, Requests(1));
    PumpUntil([&] { return sink.arrived.size() == 1; });
    // Time for the worker to settle into its wait for work.
    Sleep(200);
    platform.IconFetchGate()->Hold(true);
    loader.reset();
  });
  platform.IconFetchGate()->Hold(false);
  EXPECT_TRUE(ended) << "the worker took the end's wake-up and then waited for the hold to go";
}

// A fetch that waits for the test, as a shell call on an offline share waits for the network.
struct HeldFetch {
  std::shared_ptr<EventHandle> entered = std::make_shared<EventHandle>(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  std::shared_ptr<EventHandle> release = std::make_shared<EventHandle>(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  std::function<void()> inside = [] {};

  ThreadIconLoader::Fetch Fetch() const {
    return [entered = entered, release = release, inside = inside](const platform::IconRequest&) {
      SetEvent(entered->Get());
      WaitForSingleObject(release->Get(), INFINITE);
      inside();
      return Pixels(16, 16, 0xFF00FF00);
    };
  }
};

long long MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

TEST(IconLoaderTest, TheEndLeavesAFetchThatDoesNotReturnToTheEndOfTheProcess) {
  Win32Platform platform;
  Recorder sink;
  HeldFetch fetch;
  auto loader = std::make_unique<ThreadIconLoader>(sink, platform.Reporter(), platform.IconFetchGate(), fetch.Fetch());
  loader->Load(1, Requests(3));
  ASSERT_EQ(WaitForSingleObject(fetch.entered->Get(), 10000), WAIT_OBJECT_0);
  const auto start = Clock::now();
  loader.reset();
  const long long took = MillisecondsSince(start);
  EXPECT_GE(took, ThreadIconLoader::EndWait - 50);
  EXPECT_LT(took, ThreadIconLoader::EndWait + 2000);
  // The fetch returns after all: its result goes nowhere.
  SetEvent(fetch.release->Get());
  PumpUntil([] { return false; }, 200);
  EXPECT_TRUE(sink.arrived.empty());
}

TEST(IconLoaderTest, TheEndAnswersWhatTheFetchUnderWaySendsToTheUiThread) {
  Win32Platform platform;
  Recorder sink;
  const WindowHandle window(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
  ASSERT_TRUE(window);
  HeldFetch fetch;
  // A shell call may send to a window of the thread that asked (a shell extension's owner, say).
  fetch.inside = [target = window.Get()] { SendMessageW(target, WM_NULL, 0, 0); };
  auto loader = std::make_unique<ThreadIconLoader>(sink, platform.Reporter(), platform.IconFetchGate(), fetch.Fetch());
  loader->Load(1, Requests(3));
  ASSERT_EQ(WaitForSingleObject(fetch.entered->Get(), 10000), WAIT_OBJECT_0);
  SetEvent(fetch.release->Get());
  const auto start = Clock::now();
  loader.reset();
  EXPECT_LT(MillisecondsSince(start), ThreadIconLoader::EndWait / 2);
}

TEST(IconLoaderTest, ResultsWaitingForABusyUiThreadAllArriveOnceItListens) {
  Win32Platform platform;
  Recorder sink;
  ThreadIconLoader loader(sink, platform.Reporter(), platform.IconFetchGate(), [](const platform::IconRequest& request) {
    return Pixels(16, 16, 0xFF000000u | static_cast<std::uint32_t>(request.image));
  });
  loader.Load(1, Requests(500));
  // Busy: nothing is delivered while the worker fills its queue of results.
  Sleep(300);
  ASSERT_TRUE(PumpUntil([&] { return sink.arrived.size() == 500; }));
  for (const Arrival& a : sink.arrived) EXPECT_EQ(a.pixels, Pixels(16, 16, 0xFF000000u | static_cast<std::uint32_t>(a.image)));
}

}  // namespace
}  // namespace kanpyon::win32
