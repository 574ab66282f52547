// The referral requests, their throttles and "valid" checks, the redemption limit, and the
// referral keys of the custom-quests section.
#include "services/web/ReferralController.h"

#include <algorithm>
#include <cmath>

#include "engine/Clock.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/HeroSettings.h"
#include "foundation/ServerConfig.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "foundation/WebForm.h"
#include "foundation/WebRequest.h"
#include "items/ItemFactory.h"
#include "items/TreasureFactory.h"
#include "items/TreasureItem.h"
#include "script/InvariantCase.h"
#include "services/platform/AnalyticsMacros.h"
#include "services/web/WebIdentity.h"

namespace glyphrun {

namespace {

// Runs the friend-referral exchange with the web service and keeps the player's quest record and
// the list of redeemed keys. Requests go out through Send, and the key and redemption replies
// count only when their MD5 matches one computed here with outputSalt. Unlocking or updating the
// quest first asks whether the system is enabled, then fetches the key and count, and raises
// OnReferralDataChanged when the record changes. A redemption takes two steps: RedeemKey remembers
// the accepted key, and ReportCurrentRedeemTransactionComplete then records it. Serialize and
// Parse carry this state through the save.
std::u16string Decimal(int32_t n) { return engine::Utf8ToUtf16(std::to_string(n)); }

}  // namespace

void ReferralController::ReadFields(const engine::TemplateFields& fields) {
  inputSalt = fields.String("inputSalt", inputSalt);
  outputSalt = fields.String("outputSalt", outputSalt);
}

double ReferralController::Now() { return engine::Clock::Get().RealtimeSinceStartup(); }

std::optional<std::u16string> ReferralController::GetSaveFileId() { return WebIdentity::SaveFileId(); }

std::u16string ReferralController::GetHeroName() { return HeroSettings::name; }

// Reduces a text from the service to plain characters for display: "<color=red>Al</color>" becomes
// "Al". A "<" that is never closed drops the rest of the text.
std::u16string ReferralController::CleanServiceText(std::u16string_view text) {
  std::u16string clean;
  bool inMarkup = false;
  for (const char16_t c : SlimJson::SanitizeOutsideText(text)) {
    // Colour mark-up ("<color=...>", "</color>") would recolour the skull's line.
    if (c == u'<') inMarkup = true;
    if (inMarkup) {
      if (c == u'>') inMarkup = false;
      continue;
    }
    // Line breaks, tabs and other control characters go too, so the name stays on one line.
    if (c < 0x20 || c == 0x7f) continue;
    clean.push_back(c);
  }
  // The cut comes last, so removed mark-up does not use up the allowed length, which is counted in
  // UTF-16 units.
  if (clean.size() > FRIEND_NAME_MAX) clean.resize(FRIEND_NAME_MAX);
  return clean;
}

// Posts the form to an endpoint under "ref/" and hands the reply on as UTF-16. On failure `done`
// still runs, with false and an empty text, so callers can answer their own callback on either
// path.
void ReferralController::Send(std::string_view endpoint, const WebForm& form,
                              std::function<void(bool ok, const std::u16string& reply)> done) {
  WebRequest::Start(WebRequest::Post(ServerConfig::Url("ref/", endpoint), form, WebRequest::Options{}),
                    [done = std::move(done)](const WebRequest& request) {
                      done(request.succeeded(),
                           request.succeeded() ? engine::Utf8ToUtf16(request.body()) : std::u16string());
                    },
                    this);
}

void ReferralController::IsSystemEnabled(EnabledCallback callback) {
  if (!HeroHasName()) {
    if (callback) callback(false);
    return;
  }
  // A time of 0 means the service has not been asked yet, so the first call goes through.
  if (lastTime_IsSystemEnabled > 0 && Now() - lastTime_IsSystemEnabled < ENABLED_THROTTLE_SECONDS) {
    if (callback) callback(lastValue_IsSystemEnabled);
    return;
  }
  // The time is set when the request leaves, not when it returns. Calls made in between get the
  // previous answer instead of starting a second request.
  lastTime_IsSystemEnabled = Now();
  Send("isenabled.php", Utils::GetWWWForm(false),
       [this, callback = std::move(callback)](bool ok, const std::u16string& reply) {
         // A failed request is remembered as "off" and is repeated to callers until the throttle
         // runs out.
         lastValue_IsSystemEnabled = ok && reply.find(u"True") != std::u16string::npos;
         if (callback) callback(lastValue_IsSystemEnabled);
       });
}

// Fetches the hero's own referral key and the number the service sends with it as `rs`, which the
// quest code stores as the redemption count. A nameless hero, a failed request, an unreadable
// reply or a wrong checksum all give the callback no key and 0.
void ReferralController::GetKey(KeyCallback callback) {
  if (!HeroHasName()) {
    if (callback) callback(std::nullopt, 0);
    return;
  }
  // This request carries the name and save id just as a heartbeat does, so it restarts the
  // heartbeat throttle.
  lastTime_SendHeartbeat = Now();
  const std::u16string name = GetHeroName();
  const std::u16string saveId = GetSaveFileId().value_or(u"");
  WebForm form = Utils::GetWWWForm(false);
  form.AddField("name", name);
  form.AddField("save_id", saveId);
  form.AddField("device", WebIdentity::DeviceId());
  // The order name, save id, salt is part of the checksum: the same fields joined in another order
  // give a different MD5.
  form.AddField("valid", Utils::MD5(name + saveId + inputSalt));
  Send("getkey.php", form, [this, callback = std::move(callback)](bool ok, const std::u16string& reply) {
    if (!callback) return;
    if (!ok) {
      callback(std::nullopt, 0);
      return;
    }
    try {
      const std::u16string key = SlimJson::Parse(reply, u"key").value_or(u"");
      const int32_t rs = SlimJson::ParseInt(reply, u"rs", 0);
      const std::optional<std::u16string> valid = SlimJson::Parse(reply, u"valid");
      // The count is hashed as decimal text between key and salt, so a reply whose key or count
      // was altered does not match.
      if (!key.empty() && valid && *valid == Utils::MD5(key + Decimal(rs) + outputSalt)) {
        callback(key, rs);
        return;
      }
    } catch (const std::exception& e) {
      Utils::LogError(std::string("ReferralController: the key reply could not be read: ") + e.what());
    }
    callback(std::nullopt, 0);
  });
}

void ReferralController::RedeemKey(std::u16string_view referralKey, RedeemCallback callback) {
  // Upper case makes the comparison with earlier keys, the request and the checksum all use one
  // spelling.
  const std::u16string key = Runeweave::ToUpperInvariant(referralKey);
  const std::u16string saveId = GetSaveFileId().value_or(u"");
  // A key still in the recent list is refused here without a request. Keys that have dropped off
  // the list are sent like new ones.
  if (lastRedeemedKeys && std::find(lastRedeemedKeys->begin(), lastRedeemedKeys->end(), key) != lastRedeemedKeys->end()) {
    if (callback) callback(false, u"");
    return;
  }
  WebForm form = Utils::GetWWWForm(false);
  form.AddField("key", key);
  form.AddField("save_id", saveId);
  form.AddField("device", WebIdentity::DeviceId());
  form.AddField("valid", Utils::MD5(key + saveId + inputSalt));
  // The key is captured as an owned string, because the caller's view may be gone when the reply
  // arrives.
  Send("redeem.php", form, [this, key, callback = std::move(callback)](bool ok, const std::u16string& reply) {
    bool accepted = false;
    std::u16string friendName;
    if (ok) {
      try {
        const std::optional<std::u16string> valid = SlimJson::Parse(reply, u"valid");
        accepted = valid && *valid == Utils::MD5(key + outputSalt);
        if (accepted) friendName = CleanServiceText(SlimJson::Parse(reply, u"friendName").value_or(u""));
      } catch (const std::exception& e) {
        Utils::LogError(std::string("ReferralController: the redemption reply could not be read: ") + e.what());
        // The exception can come from reading the friend's name, after the checksum has already
        // set this to true.
        accepted = false;
      }
    }
    // Only remembered here. The key joins the redeemed list and the total when
    // ReportCurrentRedeemTransactionComplete is called.
    if (accepted) currentRedeemingKey = key;
    if (callback) callback(accepted, friendName);
  });
}

void ReferralController::ReportCurrentRedeemTransactionComplete() {
  if (!lastRedeemedKeys) lastRedeemedKeys.emplace();
  lastRedeemedKeys->push_back(currentRedeemingKey.value_or(u""));
  // The oldest key sits at the front and is dropped first. The total below is a separate count
  // because this list stops growing at LAST_KEYS_KEPT.
  if (lastRedeemedKeys->size() > LAST_KEYS_KEPT) lastRedeemedKeys->erase(lastRedeemedKeys->begin());
  totalRedeemedKeys += 1;
  currentRedeemingKey.reset();
  AnalyticsMacros::ReferralKeyRedeemed();
}

bool ReferralController::CanRedeem() const {
  // Without a quest of their own, players may redeem only while their total is still 0.
  if (!data) return totalRedeemedKeys <= 0;
  // In single precision, as the limit was set: 20 gives 21, 1 gives 2.
  const auto scaled = static_cast<int32_t>(std::ceil(static_cast<float>(data->redemptionCount) * 1.05f));
  // The larger number wins: with 1 redemption, scaled to 2, and 3 collected treasures the cap is
  // 3, so a total of 3 still passes and 4 does not.
  const int32_t cap = std::max(data->collectedTreasureCount, scaled);
  return totalRedeemedKeys <= cap;
}

// Starts the quest, or renews one that has expired or whose redemption count has changed. An
// unexpired quest with the same count is left alone, so its expiration does not move.
void ReferralController::UnlockReferralQuest() {
  IsSystemEnabled([this, alive = lifetime()](bool enabled) {
    // The callbacks hold the lifetime token themselves and read it before touching members, since
    // the controller may be destroyed while a request is out.
    if (!alive->alive || !enabled) return;
    GetKey([this, alive](const std::optional<std::u16string>& key, int32_t count) {
      if (!alive->alive || !key) return;
      if (!data) {
        data.emplace();
        AnalyticsMacros::ReferralQuestUnlocked();
      } else if (!data->HasExpired() && count == data->redemptionCount) {
        return;
      }
      data->referralKey = *key;
      data->redemptionCount = count;
      // The count must be stored before this call, which derives the progress from it.
      data->UpdateProgressValues();
      data->UpdateExpirationDate();
      data->isNewQuestRow = true;
      OnReferralDataChanged.Raise(&*data);
    });
  });
  // Set on each call, whatever the service answers.
  scottyExplainsExhaustion = true;
}

// Refreshes the key and count of an existing quest. Unlike unlocking, it neither extends the
// expiration nor marks the row as new.
void ReferralController::UpdateReferralQuestData() {
  if (!data || (lastTime_Update > 0 && Now() - lastTime_Update < UPDATE_THROTTLE_SECONDS)) return;
  lastTime_Update = Now();
  IsSystemEnabled([this, alive = lifetime()](bool enabled) {
    if (!alive->alive || !enabled) return;
    GetKey([this, alive](const std::optional<std::u16string>& key, int32_t count) {
      // The quest is tested again because ClearProgress may have removed it while the request was
      // out.
      if (!alive->alive || !key || !data) return;
      if (*key == data->referralKey && count == data->redemptionCount) return;
      data->referralKey = *key;
      data->redemptionCount = count;
      data->UpdateProgressValues();
      OnReferralDataChanged.Raise(&*data);
    });
  });
}

TreasureItem* ReferralController::CollectOneTreasureReward() {
  if (!data) return nullptr;
  // Raised before the two updates below, as the current goal and the days until expiration both
  // depend on the number collected.
  data->collectedTreasureCount += 1;
  data->UpdateProgressValues();
  data->UpdateExpirationDate();
  data->isNewQuestRow = true;
  AnalyticsMacros::ReferralQuestReward();
  OnReferralDataChanged.Raise(&*data);
  auto* treasure = dynamic_cast<TreasureItem*>(ItemFactory::MakeItem(u"treasure_gold"));
  if (!treasure) return nullptr;
  // With no factory the treasure is still returned, but its contents are not set here.
  if (TreasureFactory* factory = TreasureFactory::singleton())
    treasure->itemsInTreasure = factory->MakeShopTreasureData(u"mushroom_shop", TreasureItem::Type::Gold, {});
  return treasure;
}

void ReferralController::SendHeartbeat() {
  if (!HeroHasName()) return;
  // The 0 test lets the first heartbeat out at once; later ones wait until more than the throttle
  // time has passed since the last heartbeat or key request.
  if (lastTime_SendHeartbeat != 0 && Now() - lastTime_SendHeartbeat <= HEARTBEAT_THROTTLE_SECONDS) return;
  lastTime_SendHeartbeat = Now();
  WebForm form = Utils::GetWWWForm(false);
  form.AddField("name", GetHeroName());
  form.AddField("save_id", GetSaveFileId().value_or(u""));
  Send("heartbeat.php", form, [](bool, const std::u16string&) {});
}

// ---- Section keys.

void ReferralController::Serialize() const {
  // Values at their defaults are not written. Parse must therefore use the same defaults for
  // missing keys: false for scotRef, true for scotExh and 0 for trk.
  if (data) SlimJson::AddProperty(u"referral", data->ToString());
  if (hasSeenScottyQuestion) SlimJson::AddProperty(u"scotRef", std::u16string_view(u"True"));
  if (!scottyExplainsExhaustion) SlimJson::AddProperty(u"scotExh", std::u16string_view(u"False"));
  if (lastRedeemedKeys && !lastRedeemedKeys->empty()) SlimJson::AddProperty(u"lrk", *lastRedeemedKeys);
  if (totalRedeemedKeys > 0) SlimJson::AddProperty(u"trk", totalRedeemedKeys);
}

void ReferralController::Parse(std::u16string_view sectionText) {
  ClearProgress();
  // Another slot's keys are not this one's, with or without a quest.
  lastRedeemedKeys.reset();
  currentRedeemingKey.reset();
  try {
    if (const auto record = SlimJson::Parse(sectionText, u"referral")) {
      data = ReferralDataModel::FromString(*record);
      // The saved record holds neither the key nor the redemption count, so the service is asked
      // for them.
      UpdateReferralQuestData();
    }
    hasSeenScottyQuestion = SlimJson::ParseBool(sectionText, u"scotRef", false);
    scottyExplainsExhaustion = SlimJson::ParseBool(sectionText, u"scotExh", true);
    if (auto keys = SlimJson::ParseArray(sectionText, u"lrk"); keys && !keys->empty()) {
      lastRedeemedKeys = std::move(keys);
    }
    const int32_t saved = SlimJson::ParseInt(sectionText, u"trk", 0);
    // The total is never below the number of listed keys: three keys with no saved total give 3.
    totalRedeemedKeys = std::max(saved, lastRedeemedKeys ? static_cast<int32_t>(lastRedeemedKeys->size()) : 0);
  } catch (const std::exception& e) {
    Utils::LogError(std::string("ReferralController: the referral keys could not be read: ") + e.what());
  }
}

void ReferralController::ClearProgress() {
  // Without a quest nothing is reset and no event is raised.
  if (!data) return;
  data.reset();
  lastRedeemedKeys.reset();
  hasSeenScottyQuestion = false;
  scottyExplainsExhaustion = true;
  totalRedeemedKeys = 0;
  // Listeners receive null to tell them the quest is gone.
  OnReferralDataChanged.Raise(nullptr);
}

}  // namespace glyphrun
