// What the location and event leaderboard panels share: their template parts, rows copied
// from a template row, the screen states with their entry actions, keyset paging with the key
// of every fetched page kept, the page reply, the per-tic and per-frame steps and drawing
// (dimmed under the spinner while loading). Each screen adds its own requests and replies.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Handle.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/AsciiString.h"
#include "services/leaderboards/LeaderboardRecords.h"
#include "ui/DialogNineSlice.h"

namespace glyphrun {

class AsciiSprite;
class DialogButton;
class LeaderboardRow;
class LeaderboardRetryDialog;
class LeaderboardSubmitDialog;
class LeaderboardAdminDialog;
class TwoChoiceDialog;
struct LeaderboardEventGetResponseData;

class LeaderboardScreenBase : public DialogNineSlice {
 public:
  enum class LeaderboardScreenState : int32_t { Idle = 0, Submit = 1, Retry = 2, Loading = 3, Admin = 4 };
  static constexpr int32_t TOTAL_PAGES = 999;
  static constexpr float LOADING_DIM = 0.65f;
  // The row block stands this far left of and above the point the screen is drawn at.
  static constexpr int ROWS_LEFT = 18;
  static constexpr int ROWS_UP = 9;

  int32_t entriesPerPage = 10;
  AsciiString title;
  engine::Handle<AsciiSprite> loadingSpinner;
  engine::Handle<DialogButton> closeButton, nextButton, prevButton;
  engine::Handle<LeaderboardRow> defaultRow, headerRow, emptyRow;
  engine::Handle<LeaderboardRetryDialog> retryDialog;
  engine::Handle<LeaderboardSubmitDialog> submitDialog;
  engine::Handle<LeaderboardAdminDialog> adminDialog;
  LeaderboardScreenState currentLeaderboardScreenState = LeaderboardScreenState::Idle;
  std::vector<engine::Handle<LeaderboardRow>> rows;
  engine::Handle<LeaderboardRow> playerRow;
  std::optional<std::u16string> leaderboardId;
  int32_t currentPage = 0;
  int32_t totalPages = TOTAL_PAGES;
  int32_t startRank = 1;
  std::optional<std::vector<EntryPtr>> entries;
  EntryPtr playerEntry;
  std::map<int32_t, EntryPtr> lastEntries;
  bool isLastPage = false;
  bool loadingEntries = false;
  bool loadingPlayer = false;
  bool loadingSubmit = false;
  AsciiRenderProcedural::Clip myClip;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  // The rows are copied and the buttons wired on the first frame, when the template is whole.
  void Start() override;
  // Escape held and the page keys.
  void Update() override;
  void OnDestroy() override;

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  void SetLeaderboardScreenState(LeaderboardScreenState state);
  void HideImmediatly();
  void Hide() override;

  void HandlePagePrev();
  void HandlePageNext();
  void HandleClosePressed() { Hide(); }
  // Pressing a row does nothing.
  void HandleRowPressed() {}

  // Whether the rows exist (the first frame has run).
  [[nodiscard]] bool IsBuilt() const { return built_; }

 protected:
  virtual void Build();
  virtual void RequestPage() = 0;
  virtual void HandleRetryOkPressed() = 0;
  virtual void HandleSubmitOkPressed() = 0;
  virtual void HandleSubmitCancelPressed() = 0;
  // Row i of the page, or the own row, with the screen's kind of row.
  virtual void SetupRow(LeaderboardRow& row, int32_t rank, EntryPtr entry) = 0;
  virtual void DrawTitleDecorations(AsciiRenderProcedural& /*r*/, int /*offsetX*/, int /*offsetY*/) {}
  [[nodiscard]] virtual bool HasFinishedLoading() = 0;

  // The key of page p: none on page 0; the kept last entry of page p - 1, else page 0.
  struct PageKey {
    std::optional<int32_t> lastScore;
    std::optional<std::u16string> lastPlayerId;
  };
  [[nodiscard]] PageKey TakePageKey();
  // False (and the state unchanged) without a board id.
  [[nodiscard]] bool CheckBoardId() const;
  // The page reply's common part: false when it was no page (the retry dialog is up).
  bool TakePage(const std::shared_ptr<LeaderboardEventGetResponseData>& page);
  void EnterRetry() { SetLeaderboardScreenState(LeaderboardScreenState::Retry); }
  void EnterSubmit() { SetLeaderboardScreenState(LeaderboardScreenState::Submit); }
  // Fills the rows; marks the page entry that is the own entry when markOwn.
  void UpdateContents(bool markOwn);
  void MarkOwnEntryOnPage();
  [[nodiscard]] TwoChoiceDialog* DialogOf(LeaderboardScreenState state) const;
  [[nodiscard]] bool InState(LeaderboardScreenState s) const { return currentLeaderboardScreenState == s; }

 private:
  void SetPageButtonsEnabled(bool enabled);
  void DimUnclippedCells(AsciiRenderProcedural& r) const;
  std::string spinnerPath_, closePath_, nextPath_, prevPath_, defaultRowPath_, headerRowPath_, emptyRowPath_;
  std::string retryPath_, submitPath_, adminPath_;
  bool built_ = false;
};

}  // namespace glyphrun
