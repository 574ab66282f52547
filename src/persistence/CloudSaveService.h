// What the cloud back end uses of the phone platform's cloud-save service: initialising with
// automatic sign-in and load, signing in, loading, saving the one text variable that holds the
// store, and four events with their success flags. This desktop has no such service: the
// local one is absent (every sign-in fails a frame later); tests script another.
#pragma once

#include <memory>
#include <string>

#include "engine/Event.h"

namespace glyphrun {

class ICloudSaveService {
 public:
  virtual ~ICloudSaveService() = default;

  virtual void Initialize(bool cloudSaving, bool autoSignIn, bool loadAfterSignIn) = 0;
  virtual void SignIn(bool loadAfterSignIn) = 0;
  // Asks the cloud storage to load the variable; OnCloudLoadComplete tells how it went.
  virtual void Load() = 0;
  // Asks the cloud storage to save the variable; OnCloudSaveComplete tells how it went.
  virtual void Save() = 0;
  [[nodiscard]] virtual std::u16string GetCloudText() const = 0;
  virtual void SetCloudText(std::u16string text) = 0;
  [[nodiscard]] virtual bool IsSignedIn() const = 0;

  engine::Event<> OnSignInFailed;
  engine::Event<bool> OnSignedInChanged;
  engine::Event<bool> OnCloudLoadComplete;
  engine::Event<bool> OnCloudSaveComplete;
};

// The service as this desktop has it: absent. A sign-in fails in the next frame (so does a
// load, a save fails at once); the variable is an empty text that nothing stores.
class AbsentCloudSaveService : public ICloudSaveService {
 public:
  AbsentCloudSaveService() : alive_(std::make_shared<bool>(true)) {}
  ~AbsentCloudSaveService() override { *alive_ = false; }
  AbsentCloudSaveService(const AbsentCloudSaveService&) = delete;
  AbsentCloudSaveService& operator=(const AbsentCloudSaveService&) = delete;

  void Initialize(bool cloudSaving, bool autoSignIn, bool loadAfterSignIn) override;
  void SignIn(bool loadAfterSignIn) override;
  void Load() override;
  void Save() override { OnCloudSaveComplete.Raise(false); }
  [[nodiscard]] std::u16string GetCloudText() const override { return {}; }
  void SetCloudText(std::u16string /*text*/) override {}
  [[nodiscard]] bool IsSignedIn() const override { return false; }

 private:
  std::shared_ptr<bool> alive_;
};

}  // namespace glyphrun
