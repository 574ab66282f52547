// The test pages and their keys.
#include "services/screens/devtests/SlideTransitionTest.h"

#include "engine/Input.h"
#include "engine/KeyCode.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/ColorConstants.h"
#include "foundation/Utils.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "ui/GridText.h"
#include "ui/UiFields.h"

namespace glyphrun {

// Pages through framed test screens with a horizontal slide. Start resolves the template's paths
// into the transition's screen list, and each update then passes on the grid width, handles the
// keys, runs the due tics and redraws the grid. Without a renderer the whole update is skipped, so
// keys and time are not taken in either.
void SlideTestPage::ReadFields(const engine::TemplateFields& f) {
  title = f.String("title", title);
}

void SlideTestPage::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  // Leaves a one-cell margin: on an 80-wide grid the box starts at column 1 and is 78 wide.
  GridText::Box(r, offsetX + 1, offsetY + 1, r.width - 2, r.height - 2, ColorConstants::white);
  GridText::WriteCentered(r, offsetX + r.width / 2, offsetY + r.height / 2, title, ColorConstants::yellow);
}

void SlideTransitionTest::ReadFields(const engine::TemplateFields& f) {
  pagePaths_.clear();
  for (const std::u16string& path : f.Array("pages")) pagePaths_.push_back(engine::Utf16ToUtf8(path));
}

void SlideTransitionTest::Start() {
  for (const std::string& path : pagePaths_) {
    // Paths that resolve to no page are dropped, so later pages move up an index.
    if (engine::Handle<SlideTestPage> page = ResolveChild<SlideTestPage>(*this, "pages", path)) {
      transition.screens.emplace_back(page.get());
    }
  }
  if (!transition.screens.empty()) transition.SetIndex(0);
}

void SlideTransitionTest::Update() {
  using engine::Input;
  using engine::KeyCode;
  AsciiRenderProcedural* r = engine::World::Get().FindObjectOfType<AsciiRenderProcedural>();
  if (!r) return;
  transition.gridWidth = r->width;
  if (Input::GetKeyDown(KeyCode::RightArrow)) transition.Next();
  if (Input::GetKeyDown(KeyCode::LeftArrow)) transition.Previous();
  if (Input::GetKeyDown(KeyCode::Home) && !transition.screens.empty()) {
    transition.SetIndex(static_cast<int>(transition.screens.size()) - 1);
  }
  const int tics = loop.Advance(Utils::deltaTime());
  // Advance has already used up the time, so tics skipped for want of a current screen are not
  // made up later.
  for (int i = 0; i < tics && transition.CurrentScreen(); ++i) transition.UpdateTic();
  r->Clear();
  transition.Draw(*r, 0, 0);
  r->Push();
}

}  // namespace glyphrun
