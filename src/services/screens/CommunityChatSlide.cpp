// The chat slide's reveal, its button and the link it opens.
#include "services/screens/CommunityChatSlide.h"

#include "engine/TemplateFields.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "services/AnalyticsMacros.h"
#include "ui/DialogButton.h"
#include "ui/HyperlinkButton.h"
#include "ui/UiFields.h"

namespace glyphrun {

// Holds the slide's lines as text ids mixed with plain lines, turns them into centred strings on
// the first reset, and reveals them by a counter that each tic raises. The same counter decides
// when the button is drawn and when a click outside may end the slide. The button is resolved in
// Awake before Start subscribes to its events; a missing button leaves the lines working but gives
// no way to end the slide by clicking.
CommunityChatSlide::CommunityChatSlide()
    : text{u"tid_community_chat_title",
           u"tid_community_chat_subtitle",
           u"",
           u"  _   _  ",
           u" /\u00b4\u00af\u00af\u00af`\\ ",
           u"/  O O  \\",
           u"\\_>---<_/",
           u"",
           u"",
           u"tid_community_chat_follow",
           u"",
           u"tid_community_chat_tips",
           u"",
           u"tid_community_chat_feedback"} {}

void CommunityChatSlide::ReadFields(const engine::TemplateFields& f) {
  buttonPath_ = ReadPathField(f, "chatButton");
  chatServerUrl = f.String("chatServerUrl", chatServerUrl);
}

void CommunityChatSlide::Awake() {
  chatButton = ResolveChild<DialogButton>(*this, "chatButton", buttonPath_);
}

void CommunityChatSlide::Start() {
  if (DialogButton* b = chatButton.get()) {
    b->OnPressed.Subscribe(this, [this](DialogButton*) { HandleButtonPressed(); });
    b->OnClickedOutside.Subscribe(this, [this] { HandleClickedOutside(); });
  }
}

void CommunityChatSlide::ResetSlide() {
  // The strings are built once and kept, so a later reset replays them in the language of the
  // first one; only the counter and the end flag start over.
  if (asciiStrings.empty()) {
    for (const std::u16string& line : text) {
      AsciiString s;
      s.alignment = AsciiString::Alignment::Center;
      // Text ids read in the current language; the face's lines stay as they are.
      s.SetValue(line.rfind(u"tid_", 0) == 0 ? Te::xt(line) : line);
      asciiStrings.push_back(std::move(s));
    }
  }
  linesShown = 0;
  isDone = false;
}

void CommunityChatSlide::UpdateTic() {
  if (DialogButton* b = chatButton.get()) b->UpdateTic();
  // Not capped at the number of lines: the counts beyond it time the button and the click outside.
  ++linesShown;
}

void CommunityChatSlide::Draw(AsciiRenderProcedural& r, int /*offsetX*/, int /*offsetY*/) {
  const int n = static_cast<int>(asciiStrings.size());
  // Centres the block and lifts it by two rows, leaving room for the button below. With 14 lines
  // on 40 rows, top is 26 / 2 - 2 = 11, the lines take rows 11 to 24 and the button starts at row
  // 25.
  const int top = (r.height - n) / 2 - 2;
  const int column = r.width / 2;
  for (int i = 0; i < n && i < linesShown; ++i) asciiStrings[static_cast<size_t>(i)].Draw(r, column, top + i);
  // One tic after the last line: with 14 lines the button appears at count 15.
  if (linesShown > n) {
    if (DialogButton* b = chatButton.get()) b->Draw(r, column - b->Width / 2, top + n);
  }
}

void CommunityChatSlide::HandleButtonPressed() {
  // Set before the address checks, so the slide ends even when no page is opened.
  isDone = true;
  AnalyticsMacros::CommunityChatButton();
  // Without an address set nothing opens; only a web address is handed on.
  if (chatServerUrl.empty()) return;
  if (!HyperlinkButton::IsWebAddress(chatServerUrl)) {
    Utils::LogError(u"The community chat address \"" + chatServerUrl + u"\" is not an http or https address.");
    return;
  }
  HyperlinkButton::Open(chatServerUrl);
}

void CommunityChatSlide::HandleClickedOutside() {
  // Waits until two tics after the button first shows: with 14 lines, clicks outside count from 17
  // on. An earlier click is ignored rather than remembered.
  if (linesShown > static_cast<int>(asciiStrings.size()) + 2) isDone = true;
}

}  // namespace glyphrun
