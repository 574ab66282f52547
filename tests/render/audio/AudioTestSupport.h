// The fixture of the sound tests: a temporary asset folder with tone clips and templates,
// the recording output, the game's template format and frames of a chosen length.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "foundation/SlimJsonTemplateFormat.h"
#include "render/RenderComponents.h"
#include "support/AudioFixtures.h"

namespace audiotest {

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "glyphrun-audio-XXXXXX").string();
    root = mkdtemp(pattern.data());
    engine::Assets::SetRoots({root});
    engine::Templates::SetFormat(std::make_shared<glyphrun::SlimJsonTemplateFormat>());
    glyphrun::RegisterRenderComponents();
    engine::Audio::Open(engine::Audio::Output::Recording);
    recording = engine::Audio::Recording();
    engine::Log::SetListener([this](engine::LogSeverity s, std::string_view text) {
      if (s != engine::LogSeverity::Info) logged.emplace_back(text);
    });
  }
  void TearDown() override {
    engine::Log::SetListener({});
    engine::World::Reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  // A file under the asset folder; the index is read again so the asset is found.
  void Write(const std::string& relative, const std::string& content) {
    const auto file = root / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    engine::Assets::Rescan();
  }
  void Tone(const std::string& name, double seconds) {
    ASSERT_TRUE(testsupport::WriteTone(root / (name + ".wav"), seconds));
    engine::Assets::Rescan();
  }
  void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) engine::World::Get().Frame(dt);
  }
  [[nodiscard]] std::vector<std::string> PlayedClips() const {
    std::vector<std::string> clips;
    for (const auto& p : recording->plays()) clips.push_back(p.clip);
    return clips;
  }
  [[nodiscard]] bool Logged(const std::string& part) const {
    for (const auto& l : logged) {
      if (l.find(part) != std::string::npos) return true;
    }
    return false;
  }

  std::filesystem::path root;
  engine::RecordingBackend* recording = nullptr;
  std::vector<std::string> logged;  // warnings and errors
};

}  // namespace audiotest
