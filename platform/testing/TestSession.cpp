// The test platform's session: claims of running copies, the Run key, and the upper case of
// the file system's names.
#include "platform/testing/TestSession.h"

#include <algorithm>

#include "platform/testing/TestPlatform.h"

namespace kanpyon::testing {

namespace {

std::string AsciiUpper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// Releases the name when the claiming process lets it go.
class TestClaim final : public platform::InstanceClaim {
 public:
  TestClaim(std::shared_ptr<TestSession> session, std::string name)
      : session_(std::move(session)), name_(std::move(name)) {}
  ~TestClaim() override { session_->claims.erase(name_); }

 private:
  std::shared_ptr<TestSession> session_;
  std::string name_;
};

}  // namespace

std::optional<std::string> TestSession::RunValue(const std::string& name) const {
  const auto found = runValues.find(AsciiUpper(name));
  if (found == runValues.end()) return std::nullopt;
  return found->second;
}

void TestSession::SetRunValue(const std::string& name, const std::string& command) {
  runValues[AsciiUpper(name)] = command;
}

void TestSession::DeleteRunValue(const std::string& name) { runValues.erase(AsciiUpper(name)); }

std::unique_ptr<platform::InstanceClaim> TestPlatform::ClaimInstance(const std::string& name) {
  if (!session->claims.emplace(name, this).second) return nullptr;
  return std::make_unique<TestClaim>(session, name);
}

bool TestPlatform::AskRunningInstance(const std::string& name) {
  const auto holder = session->claims.find(name);
  if (holder == session->claims.end() || holder->second->app.mainWindow == nullptr) return false;
  app.calls.push_back("AskRunningInstance");
  // Posted, as the registered message is: the running copy hears it from its message loop.
  TestApp& running = holder->second->app;
  running.Post([&running] {
    if (running.mainWindow) running.mainWindow->MenuAsked();
  });
  return true;
}

// Enough of the file system's upper-case table for the tests: a to z, Latin-1, Cyrillic and
// the full-width Latin letters.
std::u16string TestPlatform::UpperCaseText(std::u16string_view utf16) {
  std::u16string upper(utf16);
  for (char16_t& c : upper) {
    if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) {
      c = static_cast<char16_t>(c - 0x20);
    } else if (c >= 0x430 && c <= 0x44F) {
      c = static_cast<char16_t>(c - 0x20);
    } else if (c >= 0xFF41 && c <= 0xFF5A) {
      c = static_cast<char16_t>(c - 0x20);
    }
  }
  return upper;
}

std::optional<std::string> TestPlatform::RunValue(const std::string& name) { return session->RunValue(name); }

bool TestPlatform::SetRunValue(const std::string& name, const std::string& command) {
  if (session->runKeyRefuses) return false;
  session->SetRunValue(name, command);
  return true;
}

bool TestPlatform::DeleteRunValue(const std::string& name) {
  if (session->runKeyRefuses) return false;
  session->DeleteRunValue(name);
  return true;
}

}  // namespace kanpyon::testing
