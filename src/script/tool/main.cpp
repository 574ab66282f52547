// runeweave: the language's developer tool. `runeweave --check FILE` compiles FILE as the
// player's program and prints the compile messages, one a line, as the player would see them.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/Text.h"
#include "script/compile/Compiler.h"
#include "script/compile/Script.h"
#include "script/runtime/Machine.h"

namespace {

// The player's program is compiled under this name, with the game's command words.
constexpr std::u16string_view PROGRAM_NAME = u"Zidarader.main";
constexpr std::u16string_view GAME_COMMANDS[] = {u">",      u"play",    u"equipR",  u"equipL",
                                                 u"equipF", u"equip",   u"loadout", u"activate",
                                                 u"enable", u"disable", u"profile", u"brew"};

int Usage() {
  std::cerr << "usage: runeweave --check FILE\n";
  return 2;
}

bool ReadFile(const char* path, std::string& text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream content;
  content << file.rdbuf();
  text = content.str();
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);  // a byte order mark is no script text
  return !file.bad();
}

int Check(const char* path) {
  std::string text;
  if (!ReadFile(path, text)) {
    std::cerr << "runeweave: cannot read " << path << "\n";
    return 2;
  }
  Runeweave::Machine machine;
  for (std::u16string_view command : GAME_COMMANDS) machine.RegisterCommand(command);
  machine.GetCompiler().compileImports = false;
  machine.OnError = [](const std::exception& error) { std::cout << error.what() << "\n"; };

  Runeweave::Compiler::Script script(engine::U16(text), std::u16string(PROGRAM_NAME));
  const bool compiled = machine.CompileScriptImpl(script, true);
  std::cout.flush();
  return compiled ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--check") return Check(argv[2]);
  return Usage();
}
