// What the start-up gives the events: the screens and saves they ask through their slots, the
// --trace-events sink, and the clock that --date starts.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class FakeClock;
}

namespace glyphrun {

void InstallEventHooks(std::function<void(const std::string&)> traceSink);
// Headless: the fake clock is set there and runs with the frame time. Otherwise the system
// clock runs shifted by a fixed offset (UTC by the same, so the device's offset stays).
void ApplyStartDate(const std::optional<std::array<int, 6>>& date, engine::FakeClock* headlessClock);

}  // namespace glyphrun
