// The server announcement over any screen: a framed box sized to the announcement's width and
// content, with a close button; shown again in the new language when the player changes it.
#pragma once

#include <optional>
#include <string>

#include "engine/Handle.h"
#include "events/screens/InfoContentParser.h"
#include "events/screens/InfoContentRows.h"
#include "events/screens/InterstitialDataModel.h"
#include "ui/DialogNineSlice.h"

namespace glyphrun {

class DialogButton;
class ScrollContainer;

class InterstitialDialog : public DialogNineSlice, public IInfoContentAdapter {
 public:
  engine::Handle<DialogButton> closeButton;
  engine::Handle<ScrollContainer> container;
  InfoContentRows content;
  bool clickOutsideHides = true;
  int clickOutsideDelay = 15;
  std::optional<InterstitialDataModel> currentData;
  std::u16string _lastLanguage;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  // Subscribes to the controller and asks for the first announcement.
  void Start() override;

  void HandleData(const InterstitialDataModel& data);
  void Rebuild();
  void Layout();

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  void AddText(const std::u16string& text, const engine::Color& color) override;
  void AddSprite(const std::u16string& path, const std::optional<std::u16string>& eventId) override;
  void AddTitle(const std::u16string& textId) override;
  void AddCustom(const std::u16string& path) override;
  void AddHyperlink(const std::u16string& url, const std::u16string& message) override;
  // Announcements carry no event: nothing.
  void AddAvailableDate(const EventData* /*eventData*/, const MonthTids& /*monthTids*/) override {}

 private:
  std::string closePath_, containerPath_;
  int buildGeneration_ = 0;
};

}  // namespace glyphrun
