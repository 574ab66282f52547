// The character grid: columns by rows of cells written through SetCell under a clip
// stack, reworked by post effects, uploaded as one mesh per frame, fitted to the screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/frontend/Mesh.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiSizer.h"

namespace glyphrun {

class IPostAsciiRendererEffect;

class AsciiRenderProcedural : public engine::Component {
 public:
  // Margins in cells cut away from each edge of the grid.
  struct Clip {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    bool operator==(const Clip&) const = default;
  };

  struct GridValue {
    int value = 0;
    float remainder = 0;
  };

  using Size = quorwell::AsciiSizer::Size;

  int width = 46;
  int height = 25;
  Size fontSize;
  engine::Color defaultForegroundColor{1, 1, 1, 1};
  engine::Color defaultBackgroundColor{0, 0, 0, 1};
  int bestFitMinCloumns = 58;
  int bestFitMaxColumns = 92;
  int bestFitMinRows = 25;
  int bestFitMaxRows = 27;
  std::vector<AsciiCellProcedural> cellTemplates;
  std::vector<AsciiCellProcedural> antiAliasCells;

  AsciiRenderProcedural();
  ~AsciiRenderProcedural() override;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Start() override;
  void Update() override;

  [[nodiscard]] const Clip& clip() const { return clip_; }

  // Cell writes: dropped when clipped or outside the grid. skipSafety skips the clip test;
  // the bounds are always kept (a write outside the grid is dropped either way).
  void SetCell(int x, int y, int value, bool skipSafety = false);
  void SetCell(int x, int y, int value, const engine::Color& fg, bool skipSafety = false);
  void SetCell(int x, int y, int value, const engine::Color& fg, const engine::Color& bg,
               bool skipSafety = false);
  void SetCell(int x, int y, char16_t unicode, bool skipSafety = false);
  void SetCell(int x, int y, char16_t unicode, const engine::Color& fg, bool skipSafety = false);
  void SetCell(int x, int y, char16_t unicode, const engine::Color& fg, const engine::Color& bg,
               bool skipSafety = false);
  void SetCell(int x, int y, const std::u16string& unicodeText, bool skipSafety = false);
  void SetCell(int x, int y, const std::u16string& unicodeText, const engine::Color& fg,
               bool skipSafety = false);
  void SetCell(int x, int y, const std::u16string& unicodeText, const engine::Color& fg,
               const engine::Color& bg, bool skipSafety = false);

  // The cell itself (callers may change it), or null outside the grid. The clip is not applied.
  [[nodiscard]] AsciiCellProcedural* GetCell(int x, int y, bool skipSafety = false);
  [[nodiscard]] const std::vector<std::vector<AsciiCellProcedural*>>& GetAllCells() const { return cells_; }
  [[nodiscard]] bool CheckLimits(int x, int y) const;

  [[nodiscard]] bool IsClipped(int x, int y) const;
  void PushClip(const Clip& c, bool computeIntersection);
  void PopClip();
  void ResetClip();

  void AddPostEffect(IPostAsciiRendererEffect* effect);
  void RemovePostEffect(IPostAsciiRendererEffect* effect);
  void ApplyPostEffects();

  void Clear();
  // Applies the post effects and uploads the cells to the mesh; on demand (a front end that
  // reads the mesh only now and then), the upload waits for FillMesh.
  void Push();
  void SetMeshOnDemand(bool onDemand) { meshOnDemand_ = onDemand; }
  // The cells of the last Push into the mesh, if they are not there yet.
  void FillMesh();

  // Screen pixels (x from the left, y from the bottom edge) to cells.
  [[nodiscard]] GridValue GetColumnAt(float x) const;
  [[nodiscard]] GridValue GetRowAt(float y) const;

  void ScreenSizeChanged();
  void UpdateMaterial();

  // What the front ends draw.
  [[nodiscard]] const engine::Mesh& mesh() const { return mesh_; }
  [[nodiscard]] const std::string& currentMaterial() const { return material_; }
  [[nodiscard]] const std::vector<Size>& availableFontSizes() const { return availableFontSizes_; }
  [[nodiscard]] const AsciiCellProcedural* selectedTemplate() const { return selected_; }

 private:
  void SelectDimensions();
  void BuildGrid();
  void BuildMesh();
  void CenterTransform();
  [[nodiscard]] AsciiCellProcedural* TakeCell();
  [[nodiscard]] AsciiCellProcedural* Writable(int x, int y, bool skipSafety);

  Clip clip_;
  std::vector<Clip> clipStack_;
  std::vector<IPostAsciiRendererEffect*> postEffects_;
  std::vector<std::vector<AsciiCellProcedural*>> cells_;
  std::vector<std::unique_ptr<AsciiCellProcedural>> cellStorage_;
  std::vector<AsciiCellProcedural*> cellPool_;
  const AsciiCellProcedural* selected_ = nullptr;
  std::vector<Size> availableFontSizes_;
  engine::Mesh mesh_;
  std::string material_;
  Clip pushedClip_;
  bool meshOnDemand_ = false;
  bool meshStale_ = false;
  int lastBuiltColumns_ = 0;
  int lastBuiltRows_ = 0;
  float lastResizeTime_ = -999.0f;
  int lastScreenWidth_ = 0;
  int lastScreenHeight_ = 0;
  bool started_ = false;
};

}  // namespace glyphrun
