/*
 * Runs the web request system against a local server and checks what a caller gets back, on which
 * thread and when. Most tests start a server with a few routes, call Get with a callback that
 * stores the response, then wait for the answers and run one world frame, which is when the
 * callbacks run. The callbacks capture locals by reference, so those locals have to live until
 * that frame. The shutdown test builds a world of its own so that it can destroy it while a
 * request is still running.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/WebRequest.h"
#include "tests/engine/platform/LoopbackServer.h"

using namespace engine;
using namespace std::chrono_literals;
using webtest::LoopbackServer;
using webtest::Reply;

namespace {

class WebRequestTest : public ::testing::Test {
 protected:
  // Waits (bounded) for every answer, then lets one frame deliver them.
  void Deliver() {
    // A failed ASSERT leaves only this helper, not the test that called it, so tests still check
    // that a response came before they read it.
    ASSERT_TRUE(web.WaitUntilAnswered(15s));
    world.Frame(1.0f / 60.0f);
  }
  World world;
  // Initialised from world, so it must stay declared after it.
  WebRequestSystem& web = WebRequestSystem::Of(world);
};

TEST_F(WebRequestTest, AnswersCarryResultStatusAndText) {
  const std::string big(5000, 'x');
  LoopbackServer server({{"/hello", {200, "hi there"}},
                         {"/missing", {404, "not here"}},
                         {"/empty", {204, ""}},
                         {"/moved", {302, "", "/hello"}},
                         {"/big", {200, big}}});
  WebRequestOptions small;
  // The 5000-byte body goes over this limit but passes under the default one, so /big is requested
  // both ways.
  small.maxBytes = 1000;
  const struct {
    std::string url;
    WebRequestOptions options;
    WebResponse::Result result;
    long status;
    std::string text;
    // A piece of text the error must contain; empty means there must be no error at all.
    std::string error;
  } cases[] = {
      {server.Url("/hello"), {}, WebResponse::Result::Success, 200, "hi there", ""},
      {server.Url("/missing"), {}, WebResponse::Result::ProtocolError, 404, "not here", "404"},
      {server.Url("/empty"), {}, WebResponse::Result::Success, 204, "", ""},
      {server.Url("/moved"), {}, WebResponse::Result::Success, 200, "hi there", ""},
      {server.Url("/big"), {}, WebResponse::Result::Success, 200, big, ""},
      {server.Url("/big"), small, WebResponse::Result::ConnectionError, 200, "", "longer than 1000 bytes"},
      {"http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/", {},
       WebResponse::Result::ConnectionError, 0, "", "127.0.0.1"},
  };
  std::vector<std::optional<WebResponse>> got(std::size(cases));
  // Each callback holds its own copy of i and writes to its own slot, so the answers may come in
  // any order. The vector has its full size beforehand and is never resized.
  for (size_t i = 0; i < std::size(cases); ++i)  // all at once: one worker runs them side by side
    EXPECT_TRUE(web.Get(cases[i].url, [&got, i](const WebResponse& r) { got[i] = r; }, cases[i].options));
  Deliver();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].url);
    ASSERT_TRUE(got[i].has_value());
    EXPECT_EQ(got[i]->result, cases[i].result);
    EXPECT_EQ(got[i]->ok(), cases[i].result == WebResponse::Result::Success);
    EXPECT_EQ(got[i]->status, cases[i].status);
    // The text is left unchecked for connection errors, where the cases make no claim about a
    // partial body.
    if (cases[i].result != WebResponse::Result::ConnectionError) {
      EXPECT_EQ(got[i]->text, cases[i].text);
    }
    EXPECT_NE(got[i]->error.find(cases[i].error), std::string::npos) << got[i]->error;
    // Finding an empty string succeeds in any text, so the check above proves nothing for the
    // success cases; this one does.
    EXPECT_EQ(got[i]->error.empty(), cases[i].error.empty()) << got[i]->error;
  }
}

TEST_F(WebRequestTest, AnswersArriveOnTheMainThreadDuringAFrame) {
  LoopbackServer server({{"/hello", {200, "hi"}}});
  int calls = 0;
  // A default id stands for no thread, so the comparison below cannot pass unless the callback has
  // run.
  std::thread::id where;
  web.Get(server.Url("/hello"), [&](const WebResponse&) {
    ++calls;
    where = std::this_thread::get_id();
  });
  // Waits without Deliver, to look at the state between the answer's arrival and the frame that
  // hands it over.
  ASSERT_TRUE(web.WaitUntilAnswered(15s));
  EXPECT_EQ(web.Unanswered(), 0u);
  EXPECT_EQ(calls, 0);  // answered, but not before the frame
  world.Frame(1.0f / 60.0f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(where, std::this_thread::get_id());
  // A second frame shows that an answer is handed over once and not repeated.
  world.Frame(1.0f / 60.0f);
  EXPECT_EQ(calls, 1);
}

TEST_F(WebRequestTest, ASilentServerTimesOut) {
  LoopbackServer server({{"/silent", Reply::Silent()}});
  WebRequestOptions quick;
  // Far shorter than the 15 s wait in Deliver and the server's 20 s lifetime, so it is the client
  // that gives up first.
  quick.timeoutSeconds = 0.2f;
  std::optional<WebResponse> got;
  web.Get(server.Url("/silent"), [&](const WebResponse& r) { got = r; }, quick);
  Deliver();
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->result, WebResponse::Result::ConnectionError);
  // No status line ever came, so the status stays 0.
  EXPECT_EQ(got->status, 0);
  EXPECT_NE(got->error.find("timed out"), std::string::npos) << got->error;
}

TEST_F(WebRequestTest, OtherSchemesAreRefusedButStillAnswered) {
  LogCapture log;
  const char* urls[] = {"ftp://127.0.0.1/file", "file:///etc/passwd", "not a url", ""};
  int answered = 0;
  for (const char* url : urls) {
    // A refusal shows at once in the return value, yet its callback also waits for the next frame;
    // answered is still 0 after the loop.
    EXPECT_FALSE(web.Get(url, [&](const WebResponse& r) {
      EXPECT_EQ(r.result, WebResponse::Result::ConnectionError);
      EXPECT_FALSE(r.error.empty());
      ++answered;
    }));
  }
  EXPECT_EQ(log.Count("[WebRequest] refused"), std::size(urls)) << log.Joined();
  EXPECT_EQ(answered, 0);
  world.Frame(1.0f / 60.0f);
  EXPECT_EQ(answered, static_cast<int>(std::size(urls)));
}

TEST_F(WebRequestTest, StatusAndTextFormThroughTheCurrentWorld) {
  LoopbackServer server({{"/sheet", {200, "{\"values\":[]}"}}});
  // The static Get below takes no world, so the fixture's world has to be made current first.
  world.MakeCurrent();
  // Starts at -1 because 0 is a real outcome, the status of a request that got no reply.
  long status = -1;
  std::string text;
  EXPECT_TRUE(WebRequest::Get(server.Url("/sheet"), [&](long s, const std::string& t) {
    status = s;
    text = t;
  }));
  Deliver();
  EXPECT_EQ(status, 200);
  EXPECT_EQ(text, "{\"values\":[]}");
}

// The engine names no program of its own: the user agent is whatever its app set, or none.
TEST_F(WebRequestTest, TheUserAgentIsTheOneSetAndNoneByDefault) {
  LoopbackServer server({{"/echo", Reply::Echo()}});
  std::string before, after;
  web.Get(server.Url("/echo"), [&](const WebResponse& r) { before = r.text; });
  Deliver();
  web.SetUserAgent("tide-pool/2");
  web.Get(server.Url("/echo"), [&](const WebResponse& r) { after = r.text; });
  Deliver();
  // Makes sure the echo really came back; an empty text would also lack a User-Agent line and pass
  // the next check.
  ASSERT_NE(before.find("GET /echo"), std::string::npos) << before;
  EXPECT_EQ(before.find("User-Agent:"), std::string::npos) << before;
  EXPECT_NE(after.find("User-Agent: tide-pool/2\r\n"), std::string::npos) << after;
}

// Quitting with a request on the wire neither waits for its timeout nor calls back into a world
// that is gone.
TEST(WebRequestShutdown, RunningRequestsAreDropped) {
  // The server and the flag are declared outside the block, so both outlive the world and a late
  // callback would still have a valid flag to set.
  LoopbackServer server({{"/silent", Reply::Silent()}});
  bool called = false;
  {
    World world;
    WebRequestSystem::Of(world).Get(server.Url("/silent"), [&](const WebResponse&) { called = true; });
    // Waits until the server has accepted the connection, so the world is destroyed with the
    // request under way and not before it started. The 10 s bound keeps a failed connect from
    // hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (server.connections() == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    ASSERT_EQ(server.connections(), 1);
  }
  // Checked after the world's destructor has run, so a callback made during the teardown would be
  // caught too.
  EXPECT_FALSE(called);
}

}  // namespace
