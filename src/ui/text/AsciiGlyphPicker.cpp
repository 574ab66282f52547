// The glyph picker's grid, its keys and drawing.
#include "ui/text/AsciiGlyphPicker.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "render/grid/GlyphMap.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

using engine::Input;
using engine::KeyCode;

// Builds a grid of buttons, one per glyph, when the picker is first shown, and turns a press or a
// direction key into a change of currentGlyph_. That index is the state the parts share: the
// button callbacks and MoveSelection write it, Draw reads it to place the selection frame, and
// Cancel puts previousGlyph back into it. A button's place in glyphButtons equals its glyph
// number, so one index serves as both value and lookup. SetStartingGlyph has to run before the
// player chooses, or Cancel returns to an older glyph.
constexpr const char* FIELDS[4] = {"okButton", "cancelButton", "glyphButtonPrototype", "selection"};

}  // namespace

void AsciiGlyphPicker::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  glyphGridX = f.Int("glyphGridX", glyphGridX);
  glyphGridY = f.Int("glyphGridY", glyphGridY);
  // paths_[i] belongs to FIELDS[i], and Awake resolves by the same indices, so a reordered name
  // has to move in both places.
  for (int i = 0; i < 4; ++i) paths_[i] = ReadPathField(f, FIELDS[i]);
}

void AsciiGlyphPicker::Awake() {
  DialogNineSlice::Awake();
  okButton = ResolveChild<DialogButton>(*this, FIELDS[0], paths_[0]);
  cancelButton = ResolveChild<DialogButton>(*this, FIELDS[1], paths_[1]);
  glyphButtonPrototype = ResolveChild<DialogButton>(*this, FIELDS[2], paths_[2]);
  selection = ResolveChild<DialogNineSlice>(*this, FIELDS[3], paths_[3]);
  glyphButtons.reserve(256);
  if (DialogButton* b = okButton.get())
    b->OnPressed.Subscribe(this, [this](DialogButton*) { SetState(State::Out); });
  if (DialogButton* b = cancelButton.get()) {
    b->OnPressed.Subscribe(this, [this](DialogButton*) {
      // Restored before the state changes, so code that SetState runs already reads the old glyph.
      currentGlyph_ = previousGlyph;
      SetState(State::Out);
    });
  }
  if (DialogNineSlice* s = selection.get()) s->SetState(State::Idle);
}

void AsciiGlyphPicker::SetStartingGlyph(int glyph) {
  previousGlyph = currentGlyph_ = glyph;
}

void AsciiGlyphPicker::Show() {
  if (glyphButtons.empty()) BuildGrid();
  DialogNineSlice::Show();
}

void AsciiGlyphPicker::BuildGrid() {
  DialogButton* prototype = glyphButtonPrototype.get();
  for (int n = 0; n < 256; ++n) {
    DialogButton* b = nullptr;
    if (prototype) {
      engine::GameObject* copy =
          engine::Templates::Instantiate(&prototype->gameObject(), &gameObject().transform());
      b = copy ? copy->GetComponent<DialogButton>() : nullptr;
      if (copy) copy->SetActive(true);
    }
    // Without a prototype, or when its copy yields no DialogButton, a bare one-cell button stands
    // in, so the grid still gets 256 entries and index n stays glyph n.
    if (!b) {
      engine::GameObject* object = engine::World::Get().CreateGameObject("Glyph");
      object->transform().SetParent(&gameObject().transform(), false);
      b = object->AddComponent<DialogButton>();
      b->Width = b->Height = 1;
    }
    // Buttons lie two cells apart, which leaves a free cell between neighbours for the selection
    // frame. Glyph 65 is column 1, row 2, so it sits at (2, 4).
    b->PositionX = 2 * (n % COLUMNS);
    b->PositionY = 2 * (n / COLUMNS);
    b->label.SetValue(std::vector<int>{n});
    b->OnPressed.Subscribe(this, [this, n](DialogButton*) { currentGlyph_ = n; });
    glyphButtons.emplace_back(b);
  }
}

void AsciiGlyphPicker::MoveSelection(int dx, int dy) {
  if (currentGlyph_ < 0 || currentGlyph_ >= static_cast<int>(glyphButtons.size())) return;
  const DialogButton* current = glyphButtons[static_cast<size_t>(currentGlyph_)].get();
  if (!current) return;
  // The second modulo is for negative sums, as % keeps the sign in C++: column 0 with dx -1 gives
  // -1, then 31. Column 30 with dx 4 gives 2 in the same row.
  const int column = ((current->PositionX / 2 + dx) % COLUMNS + COLUMNS) % COLUMNS;
  const int row = ((current->PositionY / 2 + dy) % ROWS + ROWS) % ROWS;
  for (size_t i = 0; i < glyphButtons.size(); ++i) {
    const DialogButton* b = glyphButtons[i].get();
    if (b && b->PositionX == 2 * column && b->PositionY == 2 * row) {
      currentGlyph_ = static_cast<int>(i);
      return;
    }
  }
}

void AsciiGlyphPicker::Update() {
  if (CurrentState() == State::In || CurrentState() == State::Idle) Steer(engine::Time::time());
}

// Each direction runs its own timer, so two held keys move diagonally and opposite ones cancel
// out. Pressed at 1.00 s, a key moves at once, again from 1.25 s on, and then whenever 0.07 s have
// passed since its last move. A direction moves at most once per call, so a slow frame does not
// cause a burst.
void AsciiGlyphPicker::Steer(float now) {
  const int step = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift) ? 4 : 1;
  const KeyCode keys[4][2] = {{KeyCode::W, KeyCode::UpArrow},
                              {KeyCode::S, KeyCode::DownArrow},
                              {KeyCode::A, KeyCode::LeftArrow},
                              {KeyCode::D, KeyCode::RightArrow}};
  const int dx[4] = {0, 0, -1, 1};
  const int dy[4] = {-1, 1, 0, 0};
  for (size_t d = 0; d < 4; ++d) {
    const bool held = Input::GetKey(keys[d][0]) || Input::GetKey(keys[d][1]);
    if (!held) {
      // Letting go clears the fast mode too, so the next press waits the full initial delay again.
      directionPressed[d] = directionInFastMode[d] = false;
      directionStartTime[d] = directionLastTime[d] = 0;
      continue;
    }
    bool move = false;
    if (!directionPressed[d]) {
      directionPressed[d] = true;
      directionStartTime[d] = directionLastTime[d] = now;
      move = true;
    } else if (!directionInFastMode[d]) {
      if (now - directionStartTime[d] >= INITIAL_DELAY) {
        directionInFastMode[d] = true;
        move = true;
      }
    } else if (now - directionLastTime[d] >= REPEAT_DELAY) {
      move = true;
    }
    if (move) {
      directionLastTime[d] = now;
      MoveSelection(dx[d] * step, dy[d] * step);
    }
  }
  if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) SetState(State::Out);
}

void AsciiGlyphPicker::UpdateTic() {
  DialogNineSlice::UpdateTic();
  if (DialogButton* b = okButton.get()) b->UpdateTic();
  if (DialogButton* b = cancelButton.get()) b->UpdateTic();
  for (const auto& handle : glyphButtons) {
    if (DialogButton* b = handle.get()) b->UpdateTic();
  }
}

void AsciiGlyphPicker::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogNineSlice::Draw(r, offsetX, offsetY);
  // While the dialog opens or closes only the base panel is drawn; buttons and frame wait for
  // Idle, though Update takes keys during In already.
  if (CurrentState() != State::Idle) return;
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  if (DialogButton* b = okButton.get()) b->Draw(r, x, y);
  if (DialogButton* b = cancelButton.get()) b->Draw(r, x, y);
  const int gx = x + glyphGridX;
  const int gy = y + glyphGridY;
  for (const auto& handle : glyphButtons) {
    if (DialogButton* b = handle.get()) b->Draw(r, gx, gy);
  }
  // Drawn after the buttons and from the same grid origin, so the frame can use button coordinates
  // directly.
  DialogNineSlice* frame = selection.get();
  if (frame && currentGlyph_ >= 0 && currentGlyph_ < static_cast<int>(glyphButtons.size())) {
    if (const DialogButton* b = glyphButtons[static_cast<size_t>(currentGlyph_)].get()) {
      // The frame is one cell larger on each side than the glyph's button.
      frame->PositionX = b->PositionX - 1;
      frame->PositionY = b->PositionY - 1;
      frame->Draw(r, gx, gy);
    }
  }
}

}  // namespace glyphrun
