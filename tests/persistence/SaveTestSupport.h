// What the save tests share: a temporary folder, the log lines of a test, the action message
// shown last, and a cloud-save service whose replies (success or failure, at once or frames
// later) the test scripts.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "engine/Text.h"
#include "persistence/CloudSaveService.h"
#include "ui/screens/GameplayActionMessages.h"

namespace glyphrun::savetest {

namespace fs = std::filesystem;

// Holds the helpers that a save test puts around the code it checks. TempFolder and LogLines act
// for as long as they live: the folder is deleted and the log listener taken off when they go out
// of scope. ScriptedCloudService plays the cloud: a test sets its Reply fields before a call, and
// the answer comes through the service's events, either inside the call or from a later Frame().
class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> counter{0};
    path = fs::temp_directory_path() /
           ("glyphrun_saves_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    // A process id can come round again, so a folder left by an earlier run may already have this
    // name; it is emptied first.
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempFolder() {
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // would end the program.
    fs::remove_all(path, error);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  fs::path path;
};

// A file that can't be opened reads as an empty string, the same as an empty file.
inline std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Collects the log while it lives.
class LogLines {
 public:
  LogLines() {
    engine::Log::SetListener([this](engine::LogSeverity s, std::string_view t) {
      (s == engine::LogSeverity::Error     ? errors
       : s == engine::LogSeverity::Warning ? warnings
                                           : infos)
          .emplace_back(t);
    });
  }
  // The listener holds this, so it must go before the vectors it writes to.
  ~LogLines() { engine::Log::SetListener({}); }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

  [[nodiscard]] static bool Has(const std::vector<std::string>& lines, std::string_view part) {
    for (const std::string& line : lines) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }
  [[nodiscard]] bool Any(std::string_view part) const {
    return Has(errors, part) || Has(warnings, part) || Has(infos, part);
  }

  std::vector<std::string> errors, warnings, infos;
};

inline std::string LastMessage() {
  return engine::Utf16ToUtf8(GameplayActionMessages::lastMessage);
}

// A cloud-save service whose every reply the test scripts.
class ScriptedCloudService : public ICloudSaveService {
 public:
  struct Reply {
    bool success = true;
    int delayFrames = 0;  // 0: at once, inside the call
  };

  Reply signIn, load, save;
  std::u16string cloudText;
  int signIns = 0, loads = 0, saves = 0;
  std::vector<std::u16string> savedTexts;

  void Initialize(bool, bool autoSignIn, bool loadAfterSignIn) override {
    if (autoSignIn) SignIn(loadAfterSignIn);
  }
  void SignIn(bool loadAfterSignIn) override {
    ++signIns;
    // The outcome is copied at the call: changing signIn while a reply waits affects the next
    // call, not this one.
    Later(signIn, [this, loadAfterSignIn, ok = signIn.success] {
      if (!ok) {
        OnSignInFailed.Raise();
        return;
      }
      // Set before the event, so a handler that asks IsSignedIn() gets true.
      signedIn_ = true;
      OnSignedInChanged.Raise(true);
      if (loadAfterSignIn) Load();
    });
  }
  void Load() override {
    ++loads;
    Later(load, [this, ok = load.success] { OnCloudLoadComplete.Raise(ok); });
  }
  void Save() override {
    ++saves;
    savedTexts.push_back(pendingText_);
    Later(save, [this, ok = save.success] {
      // A failed save is still counted and its text kept in savedTexts, but the cloud text stays
      // as it was.
      if (ok) cloudText = savedTexts.back();
      OnCloudSaveComplete.Raise(ok);
    });
  }
  [[nodiscard]] std::u16string GetCloudText() const override { return cloudText; }
  void SetCloudText(std::u16string text) override { pendingText_ = std::move(text); }
  [[nodiscard]] bool IsSignedIn() const override { return signedIn_; }

  // One frame: replies whose delay has run out arrive.
  void Frame() {
    // Replies are taken out first and run afterwards: a sign-in reply can call Load(), which may
    // append to queue_ and would invalidate the iterator.
    std::vector<std::function<void()>> due;
    for (auto it = queue_.begin(); it != queue_.end();) {
      // With delayFrames 2 the first frame counts down to 1 and the second to 0, so the reply
      // arrives in the second.
      if (--it->first <= 0) {
        due.push_back(std::move(it->second));
        it = queue_.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& reply : due) reply();
  }

 private:
  void Later(const Reply& reply, std::function<void()> fn) {
    if (reply.delayFrames <= 0) {
      fn();
    } else {
      queue_.emplace_back(reply.delayFrames, std::move(fn));
    }
  }

  bool signedIn_ = false;
  std::u16string pendingText_;
  std::vector<std::pair<int, std::function<void()>>> queue_;
};

}  // namespace glyphrun::savetest
