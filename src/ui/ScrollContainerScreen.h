// The base of list screens: an optional header over one scroll container, rows made from
// templates and recycled in one pool per template, rebuilt by UpdateContents on the first tic
// or draw after Activate or NeedsRefresh.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "render/grid/AsciiObject.h"
#include "ui/CommonHeader.h"
#include "ui/IActivatable.h"
#include "ui/ScrollContainer.h"

namespace glyphrun {

class ScrollContainerScreen : public AsciiObject, public IActivatable {
 public:
  engine::Handle<CommonHeader> header;
  engine::Handle<ScrollContainer> scrollContainer;
  bool needsRefresh = false;
  std::vector<engine::Handle<AsciiObject>> rows;
  // Spare rows by template path; the last pushed is handed out first.
  std::map<std::string, std::vector<engine::Handle<AsciiObject>>> rowPoolDict;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void Activate() override { needsRefresh = true; }
  void Deactivate() override {}
  virtual void UpdateContents() = 0;

  void NeedsRefresh() { needsRefresh = true; }
  void TryRefresh();
  // A pooled row of the template, or a new copy of it made a child of the screen; null (the
  // template's error logged) when it cannot be made.
  AsciiObject* AddRowFromPrefab(const std::string& rowTemplate, bool top = false);
  AsciiObject* AddRowInstance(AsciiObject* row, bool top = false);
  void RemoveRow(AsciiObject* row);
  // Every row back to its template's pool, last first, so the first comes out first again.
  void RecycleAllRows();

 private:
  std::string headerPath_;
  std::string containerPath_;
};

}  // namespace glyphrun
