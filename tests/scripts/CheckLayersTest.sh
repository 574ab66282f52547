#!/usr/bin/env bash
# The layer check against small made-up trees: an include that runs up a floor fails, naming
# file, line, both floors and the rule; includes down, across a floor and the calls back pass.
# Usage: CheckLayersTest.sh <path of scripts/check-layers>
set -uo pipefail

CHECK="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
failures=0

# One case a line: expected result, the including file (under src/), the included path.
CASES='
fail actors/Hero.cpp ui/screens/SoulstoneScreen.h
fail actors/Hero.cpp shop/screens/ShopScreen.h
fail actors/Hero.cpp game/GameStates.h
fail items/Inventory.cpp persistence/GameSave.h
fail render/sprites/AsciiSprite.cpp script/bindings/objects/RWScriptableObject.h
fail render/Grid.cpp actors/Character.h
fail foundation/Texts.cpp render/grid/AsciiGrid.h
fail engine/Event.cpp foundation/core/Strings.h
fail foundation/core/Strings.cpp script/runtime/Value.h
fail foundation/Texts.cpp app/ComponentTypes.h
fail ui/screens/MainMenu.cpp app/ProgramOption.h
fail script/bindings/RuneweaveGlobals.cpp app/ComponentTypes.h
fail persistence/screens/SaveFilesScreen.cpp persistence/SaveFiles.h
fail persistence/progress/Talents.cpp persistence/GameSave.h
fail game/MainInstantiator.cpp persistence/GameSave.h
fail game/GameConfig.cpp ui/screens/GameplayActionMessages.h
pass game/GameStates.cpp persistence/GameSave.h
pass game/GameStatesBoot.cpp script/bindings/RuneweaveGlobals.h
pass ui/screens/MainMenu.cpp game/GameStates.h
pass shop/screens/ShopScreen.cpp game/GameStates.h
pass actors/Hero.cpp game/GameStateId.h
pass actors/Hero.cpp items/Inventory.h
pass game/level/Level.cpp actors/ActorRun.h
pass render/sprites/AsciiSprite.cpp script/expose/RWScriptableObject.h
pass script/expose/RWScriptableObject.h script/runtime/Value.h
pass script/runtime/Value.cpp foundation/core/Strings.h
pass ui/screens/MainMenu.cpp persistence/screens/SaveFilesScreen.h
pass persistence/GameSave.cpp ui/screens/MainMenu.h
pass script/bindings/RuneweaveGlobals.cpp persistence/GameSave.h
pass app/Main.cpp script/bindings/RuneweaveGlobals.h
pass script/tool/main.cpp script/bindings/RuneweaveGlobals.h
fail script/runtime/Machine.cpp script/tool/Options.h
pass actors/Hero.cpp antlr4-runtime.h
'

n=0
while read -r expect from to; do
  [ -z "$expect" ] && continue
  n=$((n + 1))
  tree="$WORK/case$n/src"
  mkdir -p "$tree/$(dirname "$from")"
  printf '// case %s\n#include <vector>\n#include "%s"\n' "$n" "$to" >"$tree/$from"
  out="$(python3 "$CHECK" --src "$tree" 2>&1)"
  status=$?
  if [ "$expect" = pass ]; then
    if [ "$status" -ne 0 ]; then
      echo "FAIL: $from including $to should pass, got status $status:"
      echo "$out"
      failures=$((failures + 1))
    fi
  else
    # The report names file and line, both floors and the rule, and counts the pair.
    if [ "$status" -eq 0 ] || ! grep -q "^src/$from:3: includes \"$to\": [0-9] [a-z ]* -> [0-9] [a-z ]*: .* " <<<"$out" ||
      ! grep -q "^ *1  $(dirname "$from") -> $(dirname "$to")$" <<<"$out"; then
      echo "FAIL: $from including $to should fail with a report, got status $status:"
      echo "$out"
      failures=$((failures + 1))
    fi
  fi
done <<<"$CASES"

# A tree with several files: every include that runs up is reported, and the count per pair adds up.
tree="$WORK/many/src"
mkdir -p "$tree/actors" "$tree/render" "$tree/game"
printf '#include "game/GameStates.h"\n#include "ui/MoneyUI.h"\n' >"$tree/actors/Hero.cpp"
printf '#include "game/GameStates.h"\n' >"$tree/actors/Enemy.cpp"
printf '#include "persistence/GameSave.h"\n' >"$tree/game/GameStatesBoot.cpp"
out="$(python3 "$CHECK" --src "$tree" 2>&1)"
if ! grep -q "^ *2  actors -> game$" <<<"$out" || ! grep -q "^ *1  actors -> ui$" <<<"$out" ||
  ! grep -q "^ *1  game -> persistence$" <<<"$out" ||
  ! grep -q "^3 include lines run up in 2 pairs of folders; 1 calls back in 1 pairs.$" <<<"$out"; then
  echo "FAIL: the counts per pair of folders of a tree with several files:"
  echo "$out"
  failures=$((failures + 1))
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures of $((n + 1)) cases failed"
  exit 1
fi
echo "all $((n + 1)) cases passed"
