// What the online services' tests share: the widget fixture (world, frames, fake clock, log
// capture), a preference store of the test's own, and a stand-in server that the requests go
// to, with frames run until a reply has been handled.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "foundation/ServerConfig.h"
#include "services/screens/ServiceComponents.h"
#include "support/LoopbackHttpServer.h"
#include "support/Preferences.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {

class ServicesTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterServiceComponents();
    server = std::make_unique<testing_support::LoopbackHttpServer>(200);
    ServerConfig::SetBaseAddress(server->BaseAddress());
  }
  void TearDown() override {
    ServerConfig::SetBaseAddress("");
    UiTest::TearDown();
    server.reset();
  }
  // Frames (each waiting a little on the wall clock, for the socket) until the condition holds.
  bool FramesUntil(const std::function<bool()>& done, double seconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < end) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }

  ScopedPreferences prefs;
  std::unique_ptr<testing_support::LoopbackHttpServer> server;
};

}  // namespace glyphrun::uitest
