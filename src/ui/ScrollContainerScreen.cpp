// Rows from templates, their pools and the screen's refresh.
#include "ui/ScrollContainerScreen.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "ui/UiFields.h"

namespace glyphrun {

// Rebuilds a list screen on demand and reuses its rows. The refresh flag is consumed at the next
// tic or draw, where UpdateContents fills the list; added rows go both into the screen's own
// vector and into the scroll container. RecycleAllRows moves template rows into pools keyed by
// template path, and AddRowFromPrefab empties such a pool before it instantiates a new copy.
void ScrollContainerScreen::ReadFields(const engine::TemplateFields& f) {
  PositionX = f.Int("PositionX", PositionX);
  PositionY = f.Int("PositionY", PositionY);
  Width = f.Int("Width", Width);
  Height = f.Int("Height", Height);
  headerPath_ = ReadPathField(f, "header");
  containerPath_ = ReadPathField(f, "scrollContainer");
}

void ScrollContainerScreen::Awake() {
  if (!header) header = ResolveChild<CommonHeader>(*this, "header", headerPath_);
  if (!scrollContainer)
    scrollContainer = ResolveChild<ScrollContainer>(*this, "scrollContainer", containerPath_);
}

void ScrollContainerScreen::OnDestroy() {
  rows.clear();
  rowPoolDict.clear();
}

void ScrollContainerScreen::TryRefresh() {
  if (!needsRefresh) return;
  // Cleared before the rebuild, so a NeedsRefresh raised inside UpdateContents survives and causes
  // another one at the next tic or draw.
  needsRefresh = false;
  UpdateContents();
}

void ScrollContainerScreen::UpdateTic() {
  TryRefresh();
  if (CommonHeader* h = header.get()) h->UpdateTic();
  if (ScrollContainer* c = scrollContainer.get()) c->UpdateTic();
}

void ScrollContainerScreen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  TryRefresh();
  if (CommonHeader* h = header.get()) h->Draw(r, offsetX, offsetY);
  if (ScrollContainer* c = scrollContainer.get()) c->Draw(r, offsetX, offsetY);
}

AsciiObject* ScrollContainerScreen::AddRowFromPrefab(const std::string& rowTemplate, bool top) {
  AsciiObject* row = nullptr;
  auto pool = rowPoolDict.find(rowTemplate);
  // A pooled handle can outlive its row; such an entry is popped and the next one tried.
  while (!row && pool != rowPoolDict.end() && !pool->second.empty()) {
    row = pool->second.back().get();
    pool->second.pop_back();
  }
  if (!row) {
    engine::GameObject* copy = engine::Templates::Instantiate(rowTemplate, &transform());
    if (!copy) return nullptr;
    row = copy->GetComponent<AsciiObject>();
    if (!row) {
      Utils::LogError("The row template " + rowTemplate + " holds no drawable row.");
      engine::World::Get().Destroy(copy);
      return nullptr;
    }
    // This path is the key RecycleAllRows files the row under; without it the row would be passed
    // over as an instance.
    row->SetSourcePrefab(rowTemplate);
  }
  return AddRowInstance(row, top);
}

AsciiObject* ScrollContainerScreen::AddRowInstance(AsciiObject* row, bool top) {
  if (!row) return nullptr;
  if (ScrollContainer* c = scrollContainer.get()) row->Width = c->Width;
  rows.push_back(engine::Handle<AsciiObject>(row));
  if (ScrollContainer* c = scrollContainer.get()) c->AddRow(row, top);
  return row;
}

// The row is neither pooled nor destroyed here, only dropped from both lists.
void ScrollContainerScreen::RemoveRow(AsciiObject* row) {
  rows.erase(std::remove_if(rows.begin(), rows.end(),
                            [row](const engine::Handle<AsciiObject>& h) { return h.get() == row; }),
             rows.end());
  if (ScrollContainer* c = scrollContainer.get()) c->RemoveRow(row);
}

void ScrollContainerScreen::RecycleAllRows() {
  if (ScrollContainer* c = scrollContainer.get()) c->Clear();
  // Rows added as A, B, C are pooled as C, B, A, and pop_back then hands out A first.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    AsciiObject* row = it->get();
    if (!row) continue;
    // Rows added as instances belong to whoever added them; they are taken out with RemoveRow.
    if (row->sourcePrefab().empty()) continue;
    rowPoolDict[row->sourcePrefab()].push_back(*it);
  }
  rows.clear();
}

}  // namespace glyphrun
