// glyphrun-standin: the game's web service stood in on 127.0.0.1, so a developer can try each
// online service by hand. Files in the folder answer their paths as they are ("cs/version.php",
// with "cs/version.php.status" and ".delay" for the status and milliseconds of delay); the
// event data ("cs/events.php") is signed with the game's salt. Without a file the stand-in
// answers itself: the server time, save upload and retrieval, and the referral endpoints.
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "engine/Text.h"
#include "foundation/Utils.h"
#include "support/LeaderboardStandIn.h"
#include "support/LoopbackHttpServer.h"
#include "support/StandInReplies.h"

#ifndef GLYPHRUN_SOURCE_ASSETS
// Used when the build doesn't define the folder; being relative, it depends on the working
// directory. --assets replaces it.
#define GLYPHRUN_SOURCE_ASSETS "assets"
#endif

namespace {

using glyphrun::testing_support::LoopbackHttpServer;
using glyphrun::testing_support::ReceivedRequest;
using glyphrun::testing_support::ScriptedReply;
namespace fs = std::filesystem;

// A signal handler may portably write only a narrow set of objects, and this type is one of them.
// The loop in main polls it.
volatile std::sig_atomic_t stopRequested = 0;

std::u16string U16(const std::string& utf8) { return engine::Utf8ToUtf16(utf8); }

// Nothing is returned only when the file can't be opened. An empty file gives an empty string,
// which Reply still serves as a body.
std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// An empty folder after parsing means none was given, and main then refuses to start.
struct Options {
  int port = 8080;
  std::string folder;
  std::string assets = GLYPHRUN_SOURCE_ASSETS;
  double clockOffsetHours = 0;
  int maxPower = 0;
};

void Usage() {
  std::puts(
      "usage: glyphrun-standin [--port N] [--assets DIR] [--clock-offset-hours H] [--max-power P] FOLDER\n"
      "  Serves the game's web service on http://127.0.0.1:N/ (8080). Start the game with\n"
      "  GLYPHRUN_SERVER_URL=http://127.0.0.1:N/ to use it.\n"
      "  FOLDER/cs/events.php, cs/version.php, ... answer their paths (the event data is signed\n"
      "  with the salt of DIR/Services/RemoteEventDataController.tmpl); PATH.status and\n"
      "  PATH.delay set the status and a delay in milliseconds. Uploaded saves go to FOLDER/saves.\n"
      "  --clock-offset-hours H: the server time runs H hours ahead of this machine's (negative: behind).\n"
      "  The leaderboards (lb/...) are kept in memory: ids p1, p2, ... per save and name, runs granted with\n"
      "  seeds from 1234, location boards ranked by time, event boards by points; --max-power P refuses\n"
      "  location runs above gear power P (0: no cap).");
}

// Salts are read once, in the constructor, so a changed template takes effect at the next start.
// Uploaded saves go to disk, while the redemption counts last only as long as the object.
class StandIn {
 public:
  explicit StandIn(Options options)
      : options_(std::move(options)),
        leaderboards_(glyphrun::testing_support::TemplateSalt(options_.assets, "Services/LeaderboardController", u"inputSalt"),
                      options_.maxPower) {
    eventSalt_ = glyphrun::testing_support::TemplateSalt(options_.assets, "Services/RemoteEventDataController", u"outputSalt");
    saveSalt_ = glyphrun::testing_support::TemplateSalt(options_.assets, "Services/RemoteSaveDataController", u"inputSalt");
    refIn_ = glyphrun::testing_support::TemplateSalt(options_.assets, "Services/ReferralController", u"inputSalt");
    refOut_ = glyphrun::testing_support::TemplateSalt(options_.assets, "Services/ReferralController", u"outputSalt");
  }

  // Prints one line for each request with the status it got. The flush makes it appear at once
  // when the output goes to a pipe.
  std::optional<ScriptedReply> Answer(const ReceivedRequest& request) {
    ScriptedReply reply = Reply(request);
    std::printf("%s %s%s%s -> %d\n", request.method.c_str(), request.path.c_str(), request.query.empty() ? "" : "?",
                request.query.c_str(), reply.status);
    std::fflush(stdout);
    return reply;
  }

 private:
  // Looks for an answer in order: a file in the folder, the leaderboards, then the built-in
  // endpoints. A file can therefore replace any of the others.
  ScriptedReply Reply(const ReceivedRequest& request) {
    // The leading slash has to go: joining a folder with an absolute path would discard the
    // folder.
    const fs::path file = fs::path(options_.folder) / request.path.substr(1);
    ScriptedReply reply;
    // These two also work without a body file: a lone cs/timestamp.php.delay slows the built-in
    // time reply. atoi stops at the line end an editor leaves, so "503" and a newline is 503.
    if (auto status = ReadFile(file.string() + ".status")) reply.status = std::atoi(status->c_str());
    if (auto delay = ReadFile(file.string() + ".delay")) reply.delayMilliseconds = std::atoi(delay->c_str());
    if (auto body = ReadFile(file)) {
      reply.body = request.path == "/cs/events.php"
                       ? glyphrun::testing_support::SignedEventData(U16(*body), eventSalt_)
                       : *body;
      return reply;
    }
    if (auto boards = leaderboards_.Answer(request)) return *boards;
    if (request.path == "/cs/timestamp.php") {
      const auto now = std::chrono::system_clock::now().time_since_epoch();
      // Milliseconds since the Unix epoch. The offset may be a fraction: -1.5 hours takes off
      // 5,400,000 ms.
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count() +
                      static_cast<long long>(options_.clockOffsetHours * 3600000.0);
      reply.body = std::to_string(ms);
    } else if (request.path == "/cs/save.php") {
      reply = Save(request);
    } else if (request.path == "/cs/retrieve.php") {
      reply = Retrieve(request.QueryValue("token"));
    } else if (request.path == "/ref/isenabled.php") {
      reply.body = "True";
    } else if (request.path == "/ref/getkey.php") {
      const std::u16string key = KeyFor(request.Field("save_id"));
      std::lock_guard lock(mutex_);
      // Looking up a key that was never redeemed adds it with a count of 0, so this read changes
      // the map and needs the lock as well.
      reply.body = glyphrun::testing_support::KeyReply(key, redemptions_[key], refOut_);
    } else if (request.path == "/ref/redeem.php") {
      const std::u16string key = U16(request.Field("key"));
      std::lock_guard lock(mutex_);
      // This is the count that getkey reports later for the same key.
      redemptions_[key] += 1;
      reply.body = glyphrun::testing_support::RedeemReply(key, u"a friend", refOut_);
    } else {
      reply.status = 404;
      reply.body = "no reply for this path";
    }
    return reply;
  }

  // Checks the signature, stores the sd field under a new six-character code and replies with that
  // code, which Retrieve takes as its token.
  ScriptedReply Save(const ReceivedRequest& request) {
    const std::u16string name = U16(request.Field("name"));
    const std::u16string saveId = U16(request.Field("save_id"));
    // The digest covers name, save id and salt, joined in that order; the save data itself is not
    // part of it.
    if (U16(request.Field("valid")) != glyphrun::Utils::MD5(name + saveId + saveSalt_)) {
      return {403, "{\"message\":\"The upload was not signed by the game.\"}", 0};
    }
    // The import dialog types codes in capitals.
    std::string code = engine::Utf16ToUtf8(glyphrun::Utils::RandomString(6));
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const fs::path dir = fs::path(options_.folder) / "saves";
    std::error_code ec;
    // The error code keeps a failure from throwing. If the folder could not be made, the stream
    // below doesn't open and the upload gets the 500 reply.
    fs::create_directories(dir, ec);
    std::ofstream out(dir / (code + ".txt"), std::ios::binary);
    out << request.Field("sd");
    if (!out) return {500, "{\"message\":\"The save could not be kept.\"}", 0};
    return {200, glyphrun::testing_support::SaveReply(U16(code)), 0};
  }

  // Takes its own copy of the token because it turns it into capitals, matching the file names
  // Save writes: "ab12cd" finds AB12CD.txt.
  ScriptedReply Retrieve(std::string token) {
    bool plain = !token.empty();
    for (char& c : token) {
      // Only letters and digits may form the file name; a token with a dot, slash or blank is
      // answered as unknown without touching the disk.
      plain = plain && std::isalnum(static_cast<unsigned char>(c));
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    const std::optional<std::string> save =
        plain ? ReadFile(fs::path(options_.folder) / "saves" / (token + ".txt")) : std::nullopt;
    // An unknown code is reported by the message in the body, with status 200.
    if (!save) return {200, "{\"message\":\"No save is kept under that code.\"}", 0};
    return {200, *save, 0};
  }

  // Derives the key from the save id alone, so a save gets the same key every time without storing
  // it. It takes the first eight non-zero hex digits in capitals: a digest starting 3f0a9c01d7
  // gives 3FA9C1D7. Only lower-case letters are accepted from the digest.
  static std::u16string KeyFor(const std::string& saveId) {
    std::u16string digest = glyphrun::Utils::MD5(U16(saveId));
    std::u16string key;
    for (const char16_t c : digest) {
      if (c >= u'1' && c <= u'9') key.push_back(c);
      if (c >= u'a' && c <= u'f') key.push_back(static_cast<char16_t>(c - u'a' + u'A'));
      if (key.size() == 8) break;
    }
    return key;
  }

  Options options_;
  glyphrun::testing_support::LeaderboardStandIn leaderboards_;
  std::u16string eventSalt_, saveSalt_, refIn_, refOut_;
  // Guards redemptions_. The salts need no lock, as nothing writes them after construction.
  std::mutex mutex_;
  std::map<std::u16string, int> redemptions_;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option that comes last, without its value, fails this test and falls through to the usage
    // text and exit status 2.
    if ((a == "--port" || a == "--assets" || a == "--clock-offset-hours" || a == "--max-power") && i + 1 < argc) {
      const std::string value = argv[++i];
      if (a == "--port") options.port = std::atoi(value.c_str());
      if (a == "--assets") options.assets = value;
      if (a == "--clock-offset-hours") options.clockOffsetHours = std::atof(value.c_str());
      if (a == "--max-power") options.maxPower = std::atoi(value.c_str());
    } else if (a == "--help" || a == "-h") {
      Usage();
      return 0;
    } else if (options.folder.empty() && a.rfind("--", 0) != 0) {
      options.folder = a;
    } else {
      Usage();
      return 2;
    }
  }
  if (options.folder.empty()) {
    Usage();
    return 2;
  }
  // Declared before the server so that it is destroyed after it; the responder holds a reference
  // to it.
  StandIn standIn(options);
  try {
    LoopbackHttpServer server(200, options.port);
    server.SetResponder([&standIn](const ReceivedRequest& request) { return standIn.Answer(request); });
    std::printf("glyphrun-standin: serving %s at %s\n", options.folder.c_str(), server.BaseAddress().c_str());
    std::fflush(stdout);
    // The handlers only set the flag. The loop notices within about 100 ms and ends, so the server
    // is destroyed in the normal way. They capture nothing, since signal takes a plain function
    // pointer.
    std::signal(SIGINT, [](int) { stopRequested = 1; });
    std::signal(SIGTERM, [](int) { stopRequested = 1; });
    while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "glyphrun-standin: %s\n", e.what());
    return 1;
  }
  return 0;
}
