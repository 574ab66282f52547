// The dialog that closes a quest on the menu (its outro) or tells why a gate stays shut:
// a message and one button; confirming hides it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ui/MessagePanel.h"

namespace glyphrun {

namespace Data {
struct Quest;
}

class QuestExitMessageDialog : public MessagePanel {
 public:
  std::shared_ptr<Data::Quest> QuestData;
  std::u16string buttonLabel;

  QuestExitMessageDialog() : MessagePanel(30, 7) {}

  void SetString(std::u16string_view text, std::u16string_view label) {
    message = std::u16string(text);
    buttonLabel = std::u16string(label);
  }
};

}  // namespace glyphrun
