// The remote script importer: shared loads, the two caches, the preload's keyword search, the
// refused names and addresses, a callback that raises, and a fetch from a stand-in HTTPS
// server with a certificate of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "script/RemoteScripts.h"
#include "script/bindings/PlayFixture.h"
#include "script/bindings/RemoteScriptImporter.h"
#include "script/bindings/editor/RWSystemProperties.h"
#include "script/runtime/Executable.h"
#include "script/runtime/Machine.h"

#ifdef GLYPHRUN_HAVE_HTTPLIB
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <thread>
#endif

namespace glyphrun::testing_bindings {
namespace {

namespace fs = std::filesystem;
using Importer = RemoteScriptImporter;

// Drives a remote script importer by hand. Tests write text files into a folder of their own,
// point the script location at it, ask for scripts and call Update() to let waiting loads finish.
// Answers arrive through callbacks that append "ok " or "failed " lines to a vector, so one
// comparison covers their number, order and text. A cached script or a refused name is answered
// inside LoadRemoteScript itself, while a script that must be read leaves IsBusy() true until
// Update(). The location has to be set before the first request. The last test swaps the folder
// for a local HTTPS server.
class RemoteImportTest : public PlayFixture {
 protected:
  void SetUp() override {
    PlayFixture::SetUp();
    importer = engine::World::Get().CreateGameObject("Importer")->AddComponent<Importer>();
    // The process id keeps test processes that run side by side apart. Tests within one process
    // get the same path again, so whatever an earlier one left there is removed first.
    folder = fs::path(::testing::TempDir()) / ("remote_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    // Creates `folder` and its subfolder in one call. Write() opens a plain stream, which makes no
    // directories, so "Fishing/Net.txt" needs this one to exist already.
    fs::create_directories(folder / "Fishing");
  }
  void TearDown() override {
    fs::remove_all(folder);
    PlayFixture::TearDown();
  }
  // The script file location, as the player's program sets it.
  void UseLocation(const std::string& location) {
    // The location is pasted into a string literal of the program without escaping, so it must
    // hold no quote. The property changes only when the program runs, hence the Tic() before it is
    // read back.
    Play({"sys.SetFileUrl(\"" + location + "\")"});
    Tic();
    // A failed ASSERT leaves only this helper. The calling test carries on and reports its own
    // failures after it.
    ASSERT_EQ(engine::U8(RWSystemProperties::FileUrl()), location);
  }
  void Write(const std::string& name, const std::string& text) {
    // Binary mode keeps line ends and byte order marks exactly as given. The temporary stream
    // closes at the end of the statement, so the file is complete before the importer reads it.
    std::ofstream(folder / name, std::ios::binary) << text;
  }
  // A callback that records what it was given.
  Importer::CallbackType Record(std::vector<std::string>& into) {
    // Holds the vector by reference, so the vector must outlive every request made with this
    // callback. A test that leaves a load waiting runs Update() before it returns.
    return [&into](Importer::Result result, const std::u16string& text) {
      into.push_back((result == Importer::Result::Success ? "ok " : "failed ") + engine::U8(text));
    };
  }

  Importer* importer = nullptr;
  fs::path folder;
};

TEST_F(RemoteImportTest, RequestsForOneNameShareOneLoadAndTheCachesKeepTheirRules) {
  UseLocation(folder.string());
  Write("Tools.txt", "\xEF\xBB\xBF>tools\n");
  std::vector<std::string> got;
  importer->LoadRemoteScript(u"Tools", Importer::Cache::Optional, Record(got));
  // Joins the load that is already waiting, although it asks for another cache rule. Both
  // callbacks stay unanswered until Update().
  importer->LoadRemoteScript(u"Tools", Importer::Cache::Force, Record(got));
  EXPECT_TRUE(importer->IsBusy());
  EXPECT_TRUE(got.empty());
  importer->Update();
  EXPECT_FALSE(importer->IsBusy());
  // One read (a folder's byte order mark is no text), both answered in order.
  EXPECT_EQ(got, (std::vector<std::string>{"ok >tools\n", "ok >tools\n"}));
  // With the file gone, an "ok" answer can come only from a cache.
  fs::remove(folder / "Tools.txt");
  got.clear();
  // Cached under the first request's rule; a forced request copies it over at once.
  importer->LoadRemoteScript(u"Tools", Importer::Cache::Force, Record(got));
  EXPECT_EQ(got, (std::vector<std::string>{"ok >tools\n"}));
  Play({"sys.cacheRemoteFiles = false", "sys.SetFileUrl(\"" + folder.string() + "\")"});
  Tic();
  // The forced copy has to survive both the switched-off caching and ClearCache(). The Optional
  // request after it is still answered without an Update().
  importer->ClearCache();
  importer->LoadRemoteScript(u"Tools", Importer::Cache::Optional, Record(got));
  // One answer from the forced request and one from this one, as `got` was not cleared in between.
  EXPECT_EQ(got.size(), 2u);
  EXPECT_FALSE(importer->IsBusy());
  // A missing file fails, is not cached, and is tried again next time.
  importer->LoadRemoteScript(u"Missing", Importer::Cache::Optional, Record(got));
  importer->Update();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[2], "failed Error reading file at " + (folder / "Missing.txt").string());
  importer->LoadRemoteScript(u"Missing", Importer::Cache::Optional, Record(got));
  // Busy again means a new read was started. A remembered failure would have been answered inside
  // the call.
  EXPECT_TRUE(importer->IsBusy());
  // Answers the waiting callback while `got` still exists; locals are gone before TearDown() runs.
  importer->Update();
}

TEST_F(RemoteImportTest, UnsafeNamesAndAddressesFailLikeAMissingScript) {
  UseLocation(folder.string());
  std::vector<std::string> got;
  // Parent steps with either slash, an absolute path, an empty segment, a drive-like colon, the
  // empty name and single dots. Each must be answered within the call, with no load started.
  for (const char16_t* name : {u"../x", u"/etc/x", u"a//b", u"a\\..\\b", u"c:x", u"", u"./x", u"x/."}) {
    got.clear();
    importer->LoadRemoteScript(name, Importer::Cache::Optional, Record(got));
    ASSERT_EQ(got.size(), 1u) << engine::U8(name);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The rest of the message is left open.
    EXPECT_EQ(got[0].rfind("failed ", 0), 0u) << engine::U8(name);
    EXPECT_FALSE(importer->IsBusy());
  }
  EXPECT_EQ(Runeweave::RemoteScripts::SafeName(u"Fishing\\Net"), u"Fishing/Net");
  // Plain http, a file address with no path and an unsupported scheme. IsBusy() staying false
  // shows that no load was even queued for them.
  for (const std::string location : {"http://127.0.0.1:1/scripts", "file:///", "ftp://host/x"}) {
    UseLocation(location);
    got.clear();
    importer->LoadRemoteScript(u"Tools", Importer::Cache::Optional, Record(got));
    ASSERT_EQ(got.size(), 1u) << location;
    EXPECT_EQ(got[0].rfind("failed ", 0), 0u) << location;
    EXPECT_FALSE(importer->IsBusy());
  }
}

TEST_F(RemoteImportTest, PreloadFollowsImportAndNewLinesAndTheirOwn) {
  UseLocation(folder.string());
  // foo imports itself, and Fishing/Net names foo again. The preload must ask for a name only once
  // or it would never end.
  Write("foo.txt", "import Fishing/Net\nimport foo\n");
  Write("Fishing/Net.txt", "new foo\n>net\n");
  Write("last.txt", ">never preloaded\n");
  Write("quoted.txt", ">never preloaded\n");
  // The search works on raw text: "renew foo" in a comment contains "new foo", so foo is loaded.
  // The quoted name is passed over, and so is `import last`, which has no line end after it.
  importer->PreloadRemoteDependencies(u"var x = 1 // renew foo\nimport \"quoted\"\nimport last");
  EXPECT_TRUE(importer->IsPreloading());
  // One Update() is enough for the whole chain, though Fishing/Net becomes known only after foo
  // has been read.
  importer->Update();
  EXPECT_FALSE(importer->IsPreloading());
  EXPECT_FALSE(importer->IsBusy());
  // foo and what it names are cached for good; the others were never asked for.
  for (const char* name : {"foo.txt", "Fishing/Net.txt", "last.txt", "quoted.txt"}) fs::remove(folder / name);
  std::vector<std::string> got;
  importer->LoadRemoteScript(u"foo", Importer::Cache::Optional, Record(got));
  importer->LoadRemoteScript(u"Fishing/Net", Importer::Cache::Optional, Record(got));
  EXPECT_EQ(got, (std::vector<std::string>{"ok import Fishing/Net\nimport foo\n", "ok new foo\n>net\n"}));
  importer->LoadRemoteScript(u"last", Importer::Cache::Optional, Record(got));
  // Busy shows that `last` was in no cache, so the preload had not fetched it.
  EXPECT_TRUE(importer->IsBusy());
  importer->Update();
}

TEST_F(RemoteImportTest, ACallbackThatRaisesStillLetsTheOthersBeAnswered) {
  UseLocation(folder.string());
  Write("a.txt", ">a\n");
  importer->LoadRemoteScript(u"a", Importer::Cache::Optional, [](Importer::Result, const std::u16string&) {
    throw std::runtime_error("bad");
  });
  // Joins the load of `a` behind the callback that throws, so the preload is answered only if the
  // importer goes on after the exception. Update() must not let the exception out either, or the
  // test would fail there.
  importer->PreloadRemoteDependencies(u"import a\n");
  EXPECT_TRUE(importer->IsPreloading());
  importer->Update();
  // Without this the compile worker would wait for the preload for ever.
  EXPECT_FALSE(importer->IsPreloading());
}

TEST_F(RemoteImportTest, AMachineImportsAScriptOnceItHasCome) {
  UseLocation(folder.string());
  Write("Greeting.txt", ">hello from afar\n");
  Runeweave::Machine& rw = *host->runeweave();
  // The program compiles while the script is on its way; once it has come, the import runs it.
  Runeweave::Ref<Runeweave::Runtime::Executable> program =
      rw.Compile(std::vector<std::u16string>{u"import Greeting"}, u"Caller", false);
  // Compile() returns a program even though the imported text has not arrived yet.
  ASSERT_NE(program, nullptr);
  EXPECT_TRUE(importer->IsBusy());
  importer->Update();
  // Empties the list so that the first result below comes from Execute() and not from compiling.
  rw.Results().clear();
  (void)rw.Execute(*program);
  ASSERT_FALSE(rw.Results().empty());
  EXPECT_EQ(engine::U8(rw.Results().front()->ToString()), "Print hello from afar");
}

#ifdef GLYPHRUN_HAVE_HTTPLIB

// Runs the importer's frames until its loads are done (a few seconds at most).
void RunUntilIdle(Importer& importer) {
  // Gives up after 20 seconds without reporting anything, so callers have to check what their
  // callbacks received.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (importer.IsBusy() && std::chrono::steady_clock::now() < until) importer.Update();
}

// A self-signed certificate for 127.0.0.1 and its key, as PEM files.
bool MakeCertificate(const fs::path& certFile, const fs::path& keyFile) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  if (!key || !cert) return false;
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  // Valid from one hour ago to one hour ahead (3600 seconds each way), which leaves room for small
  // clock differences.
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                             -1, -1, 0);
  // Issuer and subject are the same name, as a self-signed certificate needs.
  X509_set_issuer_name(cert, name);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  // The client connects by address, so the address must appear as an IP entry among the
  // alternative names. CA:TRUE lets the same file serve as the authority in `caFile`.
  for (const char* ext : {"subjectAltName=IP:127.0.0.1", "basicConstraints=critical,CA:TRUE"}) {
    const std::string text(ext);
    // Splits at the first '=' only: "basicConstraints=critical,CA:TRUE" becomes the name
    // "basicConstraints" and the value "critical,CA:TRUE".
    const size_t eq = text.find('=');
    X509_EXTENSION* e =
        X509V3_EXT_conf(nullptr, &ctx, text.substr(0, eq).c_str(), text.substr(eq + 1).c_str());
    if (!e) return false;
    // The certificate takes a copy of the extension, so this one is freed right after.
    X509_add_ext(cert, e, -1);
    X509_EXTENSION_free(e);
  }
  // Signing comes last because the signature covers every field and extension set above.
  X509_sign(cert, key, EVP_sha256());
  FILE* c = std::fopen(certFile.c_str(), "wb");
  FILE* k = std::fopen(keyFile.c_str(), "wb");
  const bool ok = c && k && PEM_write_X509(c, cert) &&
                  PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
  if (c) std::fclose(c);
  if (k) std::fclose(k);
  X509_free(cert);
  EVP_PKEY_free(key);
  return ok;
}

TEST_F(RemoteImportTest, AnHttpsLocationIsFetchedWithItsCertificateChecked) {
  const fs::path cert = folder / "cert.pem";
  const fs::path key = folder / "key.pem";
  ASSERT_TRUE(MakeCertificate(cert, key));
  httplib::SSLServer server(cert.c_str(), key.c_str());
  ASSERT_TRUE(server.is_valid());
  server.Get("/scripts/Tools.txt", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("\xEF\xBB\xBF>tools\n", "text/plain");
  });
  server.Get("/scripts/Bom.txt", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("\xEF\xBB\xBF", "text/plain");
  });
  server.Get("/scripts/Moved.txt",
             [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/scripts/Tools.txt"); });
  // The system picks a free port. Binding before the thread starts makes the number known in time
  // for the location.
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { server.listen_after_bind(); });
  UseLocation("https://127.0.0.1:" + std::to_string(port) + "/scripts");
  std::vector<std::string> got;
  // Signed by no authority the game knows: refused.
  importer->LoadRemoteScript(u"Tools", Importer::Cache::Prevent, Record(got));
  RunUntilIdle(*importer);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].rfind("failed ", 0), 0u) << got[0];
  // Trusting the server's own certificate is the only change between the refused fetch of Tools
  // and the one that succeeds.
  importer->caFile = cert.string();
  errors.clear();
  for (const char16_t* name : {u"Tools", u"Bom", u"Moved"}) {
    importer->LoadRemoteScript(name, Importer::Cache::Prevent, Record(got));
    RunUntilIdle(*importer);
  }
  // Stopped and joined before the ASSERT below: leaving the test with a joinable thread would end
  // the whole process.
  server.stop();
  serving.join();
  // The refused fetch plus the three from the loop. Each load was finished before the next began,
  // so the indexes follow the order of the names.
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[1], "ok >tools\n");
  EXPECT_EQ(got[2], "ok \xEF\xBB\xBF");                 // only the mark: kept as it is
  EXPECT_EQ(got[3].rfind("failed ", 0), 0u) << got[3];  // no redirects
  EXPECT_EQ(errors,
            (std::vector<std::string>{"BOM detected at the start of Tools. Please convert to UTF-8"}));
}

#endif

}  // namespace
}  // namespace glyphrun::testing_bindings
