#include "platform/testing/TestIcons.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "platform/IconQueue.h"
#include "platform/testing/TestPlatform.h"

namespace kanpyon::testing {

class ScriptedIconLoader final : public platform::IconLoader {
 public:
  ScriptedIconLoader(TestPlatform& os, platform::IconSink& sink) : os_(os), sink_(sink) {
    os_.icons.live_.push_back(this);
  }
  ~ScriptedIconLoader() override {
    *alive_ = false;
    os_.icons.trayIconsAtEnd.push_back(os_.tray.shown.size());
    auto& live = os_.icons.live_;
    live.erase(std::find(live.begin(), live.end(), this));
  }

  void Load(std::uint32_t build, std::vector<platform::IconRequest> requests) override {
    queue_.Load(build, std::move(requests));
  }
  void Prefer(std::uint32_t build, const std::vector<int>& images) override { queue_.Prefer(build, images); }
  void Cancel() override { queue_.Cancel(); }

  bool Idle() const { return queue_.Empty(); }

  bool Step() {
    auto job = queue_.Take();
    if (!job) return false;
    platform::IconRequest& request = job->request;
    os_.icons.fetched.push_back({job->build, request.image, request.path, request.source});
    const auto icon = os_.ShellFileIcon(request.path, platform::IconSize::Small, request.source);
    os_.app.Post([sink = &sink_, alive = alive_, build = job->build, image = request.image,
                  pixels = icon ? icon->Render() : Pixels{}] {
      if (*alive) sink->IconLoaded(build, image, pixels);
    });
    return true;
  }

 private:
  TestPlatform& os_;
  platform::IconSink& sink_;
  platform::IconQueue queue_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

ScriptedIconLoader& TestIcons::Newest() const {
  if (live_.empty()) throw std::logic_error("no icon loader is alive");
  return *live_.back();
}

int TestIcons::Step(int count) {
  int done = 0;
  while (done < count && Newest().Step()) ++done;
  return done;
}

int TestIcons::Finish() {
  int done = 0;
  while (Newest().Step()) ++done;
  return done;
}

bool TestIcons::Idle() const { return Newest().Idle(); }

std::unique_ptr<platform::IconLoader> TestPlatform::CreateIconLoader(platform::IconSink& sink) {
  return std::make_unique<ScriptedIconLoader>(*this, sink);
}

}  // namespace kanpyon::testing
