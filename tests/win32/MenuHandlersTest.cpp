// The menu owner's chain of message handlers: the first that claims a message answers it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/win32/MenuHandlers_win.h"

namespace kanpyon::win32 {
namespace {

std::vector<std::string> asked;

class Recording final : public MenuMessageHandler {
 public:
  Recording(std::string name, UINT claims, LRESULT answer) : name_(std::move(name)), claims_(claims), answer_(answer) {}
  std::function<void()> whileHandling;

  bool Handle(UINT message, WPARAM, LPARAM, LRESULT& result) override {
    asked.push_back(name_);
    if (whileHandling) whileHandling();
    if (message != claims_) return false;
    result = answer_;
    return true;
  }

 private:
  std::string name_;
  UINT claims_;
  LRESULT answer_;
};

TEST(MenuHandlersTest, TheFirstThatClaimsAMessageAnswersItAndTheFrontComesFirst) {
  asked.clear();
  MenuHandlerChain chain;
  Recording renderer("renderer", WM_DRAWITEM, 1);
  Recording input("input", WM_MENUCHAR, 2);
  const ChainedHandler first(chain, renderer, ChainedHandler::Place::Back);
  const ChainedHandler second(chain, input, ChainedHandler::Place::Back);
  LRESULT result = 0;
  EXPECT_TRUE(chain.Handle(WM_MENUCHAR, 0, 0, result));
  EXPECT_EQ(result, 2);
  EXPECT_EQ(asked, (std::vector<std::string>{"renderer", "input"}));

  asked.clear();
  {
    Recording host("host", WM_DRAWITEM, 3);
    const ChainedHandler front(chain, host, ChainedHandler::Place::Front);
    EXPECT_TRUE(chain.Handle(WM_DRAWITEM, 0, 0, result));
    EXPECT_EQ(result, 3);
    EXPECT_EQ(asked, (std::vector<std::string>{"host"}));
  }
  asked.clear();
  EXPECT_FALSE(chain.Handle(WM_MEASUREITEM, 0, 0, result));
  EXPECT_EQ(asked, (std::vector<std::string>{"renderer", "input"})) << "the host left with its scope";
}

TEST(MenuHandlersTest, AHandlerMayShowAMenuWhoseHostJoinsAndLeavesMeanwhile) {
  asked.clear();
  MenuHandlerChain chain;
  Recording input("input", WM_APP, 0);
  Recording host("host", WM_DRAWITEM, 5);
  input.whileHandling = [&] {
    // As a context menu shown from the input's message: its host is asked while it is up.
    const ChainedHandler front(chain, host, ChainedHandler::Place::Front);
    LRESULT inner = 0;
    EXPECT_TRUE(chain.Handle(WM_DRAWITEM, 0, 0, inner));
    EXPECT_EQ(inner, 5);
  };
  const ChainedHandler chained(chain, input, ChainedHandler::Place::Back);
  LRESULT result = 1;
  EXPECT_TRUE(chain.Handle(WM_APP, 0, 0, result));
  EXPECT_EQ(asked, (std::vector<std::string>{"input", "host"}));
}

}  // namespace
}  // namespace kanpyon::win32
