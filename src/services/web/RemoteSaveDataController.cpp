// The upload and retrieval requests and the five-finger support upload.
#include "services/web/RemoteSaveDataController.h"

#include "engine/Input.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "actors/ActorRun.h"
#include "foundation/ActionMessageLine.h"
#include "foundation/ColorConstants.h"
#include "foundation/Features.h"
#include "foundation/HeroSettings.h"
#include "foundation/ServerConfig.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "foundation/WebRequest.h"
#include "game/GameStateId.h"
#include "services/web/WebIdentity.h"

namespace glyphrun {

// Sends a save text to the web service for an exchange code and fetches a save back by such a
// code. The static entry points pass the work to the live controller, or fail straight away when
// there is none. An upload first settles the slot id and hero name, falling back to what the save
// text holds, then signs both with the salt. Update drives the same upload from a five-finger
// touch, and hasCheatSaved links that touch to the message shown on the reply.
void RemoteSaveDataController::ReadFields(const engine::TemplateFields& fields) {
  inputSalt = fields.String("inputSalt", inputSalt);
}

void RemoteSaveDataController::Awake() { singleton = this; }

void RemoteSaveDataController::OnDestroy() {
  // A controller that has already been replaced must not clear the pointer to its successor.
  if (singleton == this) singleton = nullptr;
}

std::optional<std::u16string> RemoteSaveDataController::GetSaveFileId() { return WebIdentity::SaveFileId(); }

std::u16string RemoteSaveDataController::GetHeroName() { return HeroSettings::name; }

std::u16string RemoteSaveDataController::SaveIdFor(const std::optional<std::u16string>& saveId,
                                                   std::u16string_view saveData) {
  if (saveId) return *saveId;
  // For "{uId:abc123,..." the key is at 1 and the six characters from 5 give "abc123". A key at
  // the very start of the text counts as not found and gives the fixed id.
  const size_t at = saveData.find(u"uId:");
  // Fewer than six characters after it: what there is.
  if (at != std::u16string_view::npos && at > 0) return std::u16string(saveData.substr(at + 4, 6));
  return u"?????1";
}

std::u16string RemoteSaveDataController::NameFor(const std::u16string& name, std::u16string_view saveData) {
  // A name the player chose wins; the text is searched only while the game still has the default
  // one. "{player_name:Ada,..." has its key at 1, so the name runs from 13 to the comma at 16.
  if (name != DEFAULT_HERO_NAME) return name;
  const size_t at = saveData.find(u"player_name:");
  if (at == std::u16string_view::npos || at == 0) return name;
  const size_t from = at + 12;
  // Without a comma after it the name runs to the end of the text.
  const size_t comma = saveData.find(u',', from);
  return std::u16string(saveData.substr(from, comma == std::u16string_view::npos ? std::u16string_view::npos : comma - from));
}

void RemoteSaveDataController::SaveData(const std::u16string& saveData, Saved callback) {
  if (singleton) {
    singleton->Upload(saveData, std::move(callback));
  } else if (callback) {
    callback(false, u"");
  }
}

void RemoteSaveDataController::RetrieveData(const std::u16string& token, Retrieved callback) {
  if (singleton) {
    singleton->Retrieve(token, std::move(callback));
  } else if (callback) {
    callback(std::u16string(RETRIEVE_FAILED), token);
  }
}

void RemoteSaveDataController::Upload(const std::u16string& saveData, Saved callback) {
  const std::u16string saveId = SaveIdFor(GetSaveFileId(), saveData);
  const std::u16string name = NameFor(GetHeroName(), saveData);
  WebForm form = Utils::GetWWWForm(true);
  form.AddField("sd", saveData);
  form.AddField("v", Features::VERSION.ToString());
  form.AddField("name", name);
  form.AddField("save_id", saveId);
  form.AddField("device", WebIdentity::DeviceId());
  // The hash covers the same name and saveId that the form carries, in this order, with the salt
  // last. Changing either field after this point would leave "valid" not matching the form.
  form.AddField("valid", Utils::MD5(name + saveId + inputSalt));
  WebRequest::Start(
      WebRequest::Post(ServerConfig::Url("cs/", "save.php"), form, WebRequest::Options{}),
      [this, callback = std::move(callback)](const WebRequest& done) {
        if (!callback) return;
        if (!done.succeeded()) {
          // An empty text marks a failed request; a reply without a code passes its own text on
          // below.
          callback(false, u"");
          return;
        }
        const std::u16string reply = engine::Utf8ToUtf16(done.body());
        std::u16string code;
        try {
          code = SlimJson::Parse(reply, u"exchangeCode").value_or(u"");
        } catch (const std::exception&) {
          code.clear();
        }
        // After a support upload every upload says so; an empty code is no success even then.
        if (hasCheatSaved) ActionMessageLine::SetMessage(u"Uploaded!", ColorConstants::green, 10);
        if (code.empty()) {
          callback(false, u"Failed to upload save. " + reply);
        } else {
          callback(true, code);
        }
      },
      this);
}

void RemoteSaveDataController::Retrieve(const std::u16string& token, Retrieved callback) {
  const std::string url = ServerConfig::Url("cs/", "retrieve.php?token=" + WebRequest::EncodeQueryValue(engine::Utf16ToUtf8(token)));
  WebRequest::Start(WebRequest::Get(url, WebRequest::Options{}),
                    [token, callback = std::move(callback)](const WebRequest& done) {
                      if (!callback) return;
                      if (done.succeeded()) {
                        callback(engine::Utf8ToUtf16(done.body()), token);
                      } else {
                        callback(std::u16string(RETRIEVE_FAILED), token);
                      }
                    },
                    this);
}

void RemoteSaveDataController::Update() {
  // The touch has to come in a state numbered no higher than MainMenu, so the order of GameStateId
  // matters here.
  if (hasCheatSaved || engine::Input::touchCount() < 5) return;
  const ActorRun::Game& run = ActorRun::Running();
  const GameStateId state = run.state ? run.state() : GameStateId::None;
  if (static_cast<int>(state) > static_cast<int>(GameStateId::MainMenu)) return;
  const std::u16string store = WebIdentity::CloudStoreText();
  if (store.empty()) return;
  // Set before the upload so that fingers still resting on the screen do not start another on the
  // next frame. An empty store returns above without setting it, so the touch can be tried again.
  hasCheatSaved = true;
  ActionMessageLine::SetMessage(u"Uploading save data for debugging...", ColorConstants::green, 10);
  // The callback does nothing but must be there: without one the reply handler returns before it
  // shows "Uploaded!".
  Upload(store, [](bool, const std::u16string&) {});
}

}  // namespace glyphrun
