// Glyphrun's entry point.
#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Options.h"

// Turns the arguments after the program name into options, then exits with 2 on a parse error,
// prints the usage when asked, or returns what RunApp gives.
int main(int argc, char** argv) {
  std::string error;
  const auto options = glyphrun::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "glyphrun: %s\n\n%s", error.c_str(), glyphrun::UsageText().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(glyphrun::UsageText().c_str(), stdout);
    return 0;
  }
  return glyphrun::RunApp(*options);
}
