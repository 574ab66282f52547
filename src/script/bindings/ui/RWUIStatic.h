// The `ui` object of every machine: scripts make their controls, reach the root, add box
// styles and open a few in-run screens through it. All machines' objects act on the one layer.
#pragma once

#include "script/expose/RuneweaveMembers.h"
#include "script/types/RuneweaveObject.h"

namespace glyphrun {

class RWUIStatic : public Runeweave::RuneweaveObject, public IRuneweaveBindable {
 public:
  RWUIStatic();

  void CollectRuneweaveMembers(RuneweaveMembers& members) override;

 private:
  Runeweave::Value GetRoot();
  Runeweave::Value Clear(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value AddStyle(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value AddPanel(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value AddButton(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value AddText(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value AddAnim(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value AddCanvas(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value ShowBanner(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value OpenInv(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
  Runeweave::Value OpenMind(Runeweave::ValueList& args, Runeweave::InvocationContext& ctx);
};

}  // namespace glyphrun
