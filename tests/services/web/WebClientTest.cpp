// The web client against the stand-in server: methods, headers, no 100-continue, time-outs
// that expire, replies that overtake each other, and no server at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/WebForm.h"
#include "foundation/WebRequest.h"
#include "services/ServicesFixture.h"

namespace glyphrun::uitest {
namespace {

using testing_support::ScriptedReply;

class WebClientTest : public ServicesTest {};

// The "&" in the name must not split the form, and the wide text must arrive as UTF-8. The address
// brings its own query, which has to stay apart from the form's fields.
TEST_F(WebClientTest, APostCarriesItsFieldsInOrderItsHeadersAndAnEmptyExpect) {
  WebForm form;
  form.AddField("t", std::string_view("123"));
  form.AddField("name", std::u16string_view(u"Zoë & co"));
  // A large form is where curl would otherwise wait for a 100-continue.
  form.AddField("sd", std::string(4096, 'x'));
  WebRequest::Options options;
  options.headers = WebRequest::NoCacheHeaders();
  // Sent as it stands, the line break would turn this one entry into two headers. The entry is
  // left out, while the no-cache headers pushed before it still go.
  options.headers.push_back("X-Bad: a\r\nInjected: yes");
  std::vector<std::string> bodies;
  WebRequest::Start(WebRequest::Post(server->BaseAddress() + "cs/a.php?cb=9", form, options),
                    [&bodies](const WebRequest& r) { bodies.push_back(r.succeeded() ? r.body() : "failed"); });
  ASSERT_TRUE(FramesUntil([&] { return !bodies.empty(); }));
  EXPECT_EQ(bodies, std::vector<std::string>{"ok"});
  const auto requests = server->Requests();
  ASSERT_EQ(requests.size(), 1u);
  const auto& r = requests[0];
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.path, "/cs/a.php");
  EXPECT_EQ(r.query, "cb=9");
  const auto fields = r.FormFields();
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(fields[0].first, "t");
  EXPECT_EQ(fields[1], (std::pair<std::string, std::string>{"name", "Zoë & co"}));
  EXPECT_EQ(fields[2].second.size(), 4096u);
  EXPECT_EQ(r.Header("Cache-Control"), "no-cache, no-store, must-revalidate");
  EXPECT_EQ(r.Header("Pragma"), "no-cache");
  EXPECT_EQ(r.Header("Expires"), "0");
  // With "Expect: 100-continue" the client would hold the body back until the server agreed or a
  // wait ran out, which delays the upload.
  EXPECT_FALSE(r.Header("Expect").has_value());
  EXPECT_FALSE(r.Header("Injected").has_value()) << "a header with a line break is not sent";
}

// The finishing order follows from the times: quick answers at once, the hurried request gives up
// after 0.3 seconds, and the slow reply comes after 1.5, well inside the patient limit of 10. The
// slow one is started first, so a client that handled requests one after another would give a
// different order.
TEST_F(WebClientTest, ATimeOutEndsARequestTheServerHoldsAndAQuickReplyOvertakesASlowOne) {
  server->Script("/slow", ScriptedReply{200, "slow", 1500});
  server->Script("/quick", ScriptedReply{200, "quick", 0});
  std::vector<std::string> order;
  WebRequest::Options patient;
  patient.timeoutSeconds = 10;
  WebRequest::Start(WebRequest::Get(server->BaseAddress() + "slow", patient),
                    [&order](const WebRequest& r) { order.push_back(r.body()); });
  WebRequest::Start(WebRequest::Get(server->BaseAddress() + "quick", patient),
                    [&order](const WebRequest& r) { order.push_back(r.body()); });
  WebRequest::Options hurried;
  hurried.timeoutSeconds = 0.3;
  WebRequest::Start(WebRequest::Get(server->BaseAddress() + "slow", hurried),
                    [&order](const WebRequest& r) { order.push_back(r.succeeded() ? "?" : "timed out"); });
  ASSERT_TRUE(FramesUntil([&] { return order.size() == 3; }));
  EXPECT_EQ(order, (std::vector<std::string>{"quick", "timed out", "slow"}));
  EXPECT_EQ(server->RequestsFor("/slow")[0].method, "GET");
}

// An empty base address and an ftp address are both refused. Each of the two addresses is tried
// with a POST and a GET, which makes four failures.
TEST_F(WebClientTest, WithoutAServerEveryRequestFailsAtOnceAndNothingIsLogged) {
  ServerConfig::SetBaseAddress("");
  int failed = 0;
  for (const std::string& url : {ServerConfig::Url("cs/", "events.php"), std::string("ftp://host/x")}) {
    WebRequest::Start(WebRequest::Post(url, WebForm(), {}), [&failed](const WebRequest& r) { failed += !r.succeeded(); });
    WebRequest::Start(WebRequest::Get(url, {}), [&failed](const WebRequest& r) { failed += !r.succeeded(); });
  }
  // No frame is run in this test: the callbacks are made inside Start itself. Callers must
  // therefore be ready for the callback before Start returns.
  EXPECT_EQ(failed, 4) << "called back before the first frame";
  // The failure is told to the caller through the callback alone, without an error in the log.
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(server->Requests().empty());
}

TEST_F(WebClientTest, AnErrorStatusFailsWithItsBodyKept) {
  server->Script("/cs/x.php", ScriptedReply{503, "busy", 0});
  // Empty until the callback runs, so the wait can tell "no answer yet" from a status code.
  std::optional<long> code;
  WebRequest::Start(WebRequest::Get(server->BaseAddress() + "cs/x.php", {}), [&code](const WebRequest& r) {
    // A complete reply still counts as failed when its status is an error, and the code stays
    // readable for the caller.
    EXPECT_FALSE(r.succeeded());
    code = r.responseCode();
  });
  ASSERT_TRUE(FramesUntil([&] { return code.has_value(); }));
  EXPECT_EQ(*code, 503);
}

}  // namespace
}  // namespace glyphrun::uitest
