// HTTP against servers on loopback: answers of any status reach the caller with their body,
// transport failures carry an error text, and nothing ever waits on the network — a frame
// with a request pending returns at once, and a hung request is simply left behind.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/World.h"
#include "engine/net/Http.h"
#include "engine/net/NetSystem.h"
#include "tests/support/LoopbackServers.h"
#include "tests/support/WaitFor.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using test::RawServer;

// Runs real HTTP and HTTPS requests against local servers and checks the result and callback each
// one ends with. HttpTest joins a NetSystem to its own World; a test starts a request, then runs
// frames until done() turns true, since finished answers are handed over during frames.
// DevServerTest adds a configured server that records posted forms, while RawServer sends fixed
// text for malformed, oversized or silent answers.
class HttpTest : public ::testing::Test {
protected:
    HttpTest() { world.AddSystem(&net); }
    // Members are destroyed in reverse order, net before world, so without this call the world
    // would be left holding a pointer to a destroyed system.
    ~HttpTest() override { world.RemoveSystem(&net); }

    // Frames until the request is delivered (real time: the server is a real socket).
    bool RunUntilDone(const HttpRequest& request) {
        // Each poll runs one frame before it reads done(), so the wait itself drives the delivery.
        // The 1/60 is only the time told to the world, not the real time between polls.
        return test::WaitFor([&] {
            world.Frame(1.0f / 60.0f);
            return request.done();
        });
    }

    World world;
    NetSystem net;
};

class DevServerTest : public HttpTest {
protected:
    // Runs after dir and server are built. The temporary stream closes at the semicolon, so the
    // whole file is on disk before a test body sends its first request.
    DevServerTest() { std::ofstream(dir / "config.json") << R"({"status": 200, "data": []})"; }

    // Returns the record file as it stands now, or an empty string if it cannot be opened.
    std::string Recorded() const {
        std::ifstream in(dir / "record.jsonl");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Must stay declared above server, whose initializer builds its paths from it; it also
    // outlives the server on destruction.
    test::TempFolder dir{"cargohaul-http"};
    test::DevServer server{dir / "config.json", dir / "record.jsonl"};
};

TEST_F(DevServerTest, AnswersOfEveryStatusComeBackWithTheirBody) {
    ASSERT_TRUE(server.running());
    struct Case {
        std::string path;
        int status;
        std::string body;
    };
    const Case cases[] = {
        {"/game/gamedetailsdata", 200, R"({"status": 200, "data": []})"},
        {"/game/nothing-here", 404, "no such page: /game/nothing-here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Declared before the request because the callback holds it by reference.
        int calls = 0;
        HttpRequest request = Http::Get(server.url(c.path), [&](const HttpResult&) { ++calls; });
        ASSERT_TRUE(RunUntilDone(request));
        // True for the 404 as well: answered tells that a response arrived, not that it was a
        // success.
        EXPECT_TRUE(request.result().answered);
        EXPECT_EQ(request.result().status, c.status);
        EXPECT_EQ(request.result().body, c.body);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(DevServerTest, FormIsPostedUrlEncodedInItsOrder) {
    ASSERT_TRUE(server.running());
    // The second value needs escaping: a bare & would split it into "a" and a new field b, and a
    // bare + would decode to a space.
    HttpRequest request = Http::PostForm(
        server.url("/game/adddetails"),
        {{"name", "Cargo Haul"}, {"package_name", "a&b=c+d/é"}, {"token_no", "7"}});
    ASSERT_TRUE(RunUntilDone(request));
    EXPECT_EQ(request.result().status, 200);
    // Comparing the whole file also proves that a single line, and so a single post, was recorded.
    EXPECT_EQ(Recorded(), R"({"name":"Cargo Haul","package_name":"a&b=c+d/é","token_no":"7"})"
                          "\n");
}

TEST_F(HttpTest, TransportFailuresCarryAnErrorText) {
    RawServer garbage("this is not an HTTP answer\r\n\r\n");
    const std::string refused = "http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/x";
    // In order: a refused connection, an answer that is not HTTP, a scheme other than http or
    // https, a missing host, and text that is no URL.
    const std::string cases[] = {refused, garbage.url("/x"), "ftp://127.0.0.1/x", "http://",
                                 "not an address"};
    for (const std::string& url : cases) {
        SCOPED_TRACE(url);
        HttpRequest request = Http::Get(url);
        ASSERT_TRUE(RunUntilDone(request));
        EXPECT_FALSE(request.result().answered);
        EXPECT_FALSE(request.result().error.empty());
    }
}

TEST_F(HttpTest, AnAnswerOverTheLimitIsAFailureNotAHugeString) {
    // One byte past the limit is the smallest body that must be turned down.
    const std::string body(Http::kMaxBodyBytes + 1, 'x');
    RawServer server("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                     "\r\n\r\n" + body);
    HttpRequest request = Http::Get(server.url());
    ASSERT_TRUE(RunUntilDone(request));
    EXPECT_FALSE(request.result().answered);
    EXPECT_NE(request.result().error.find("too large"), std::string::npos);
    // The part already received is not handed out either.
    EXPECT_TRUE(request.result().body.empty());
}

// https is built in: a TLS handshake is attempted (and fails against a plain socket), rather
// than the address being refused as unsupported.
TEST_F(HttpTest, HttpsAddressesSpeakTls) {
    RawServer plain("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
    HttpRequest request =
        Http::Get("https://127.0.0.1:" + std::to_string(plain.port()) + "/x");
    ASSERT_TRUE(RunUntilDone(request));
    EXPECT_FALSE(request.result().answered);
    // Answered would be false for an unsupported scheme too, so the error text is what tells the
    // two apart.
    EXPECT_NE(request.result().error.find("SSL"), std::string::npos) << request.result().error;
}

// A dev server with a certificate of its own: refused against the system's authorities (so
// certificates are checked), accepted once its certificate is the trusted authority.
TEST_F(HttpTest, HttpsChecksTheServersCertificate) {
    const test::TempFolder dir{"cargohaul-tls"};
    std::ofstream(dir / "config.json") << R"({"status": 200})";
    // -nodes leaves the key without a passphrase, so nothing prompts for one, and the
    // subjectAltName has to match the IP address used in the URL.
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
                             " -addext subjectAltName=IP:127.0.0.1 -keyout '" + dir / "key.pem" +
                             "' -out '" + dir / "cert.pem" + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0) << "the openssl program makes the certificate";
    {
        test::DevServer server(dir / "config.json", dir / "record.jsonl",
                               {"--tls", dir / "cert.pem", dir / "key.pem"});
        ASSERT_TRUE(server.running());
        const std::string url = server.url("/game/gamedetailsdata", "https");

        HttpRequest untrusted = Http::Get(url);
        ASSERT_TRUE(RunUntilDone(untrusted));
        EXPECT_FALSE(untrusted.result().answered);
        EXPECT_NE(untrusted.result().error.find("SSL"), std::string::npos) << untrusted.result().error;

        // A static call, not bound to one request, so the untrusted case has to run first.
        Http::SetCertificateAuthorities(dir / "cert.pem");
        HttpRequest trusted = Http::Get(url);
        ASSERT_TRUE(RunUntilDone(trusted));
        Http::SetCertificateAuthorities("");
        EXPECT_TRUE(trusted.result().answered) << trusted.result().error;
        EXPECT_EQ(trusted.result().body, R"({"status": 200})");
    }
}

TEST_F(HttpTest, AHungRequestHoldsNoFrameAndIsLeftBehind) {
    RawServer silent("");
    int calls = 0;
    {
        HttpRequest request = Http::Get(silent.url(), [&](const HttpResult&) { ++calls; });
        // Waits without frames until the server has accepted, so that the request is truly stuck
        // on the answer and not still connecting.
        ASSERT_TRUE(test::WaitFor([&] { return silent.accepted() > 0; }));
        // Two seconds of world time; the single accepted connection below shows that no retry was
        // made meanwhile.
        for (int i = 0; i < 120; ++i) world.Frame(1.0f / 60.0f);
        EXPECT_EQ(silent.accepted(), 1);
        EXPECT_FALSE(request.done()) << "the server never answered";
    }  // dropped while pending, as quitting does: nothing waits for it
    // Gives a late delivery its chance to run; calls lives outside the block so that it could
    // still be counted.
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpTest, ACancelledRequestNeverCallsBack) {
    RawServer server("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
    int calls = 0;
    HttpRequest request = Http::Get(server.url(), [&](const HttpResult&) { ++calls; });
    request.Cancel();
    // done() stays false after a cancel, so RunUntilDone cannot be used here; the pending count
    // shows when the worker has ended.
    test::WaitFor([&] {
        world.Frame(1.0f / 60.0f);
        return Http::PendingCount() == 0;
    });
    EXPECT_EQ(Http::PendingCount(), 0u) << "the worker finished and its answer was dropped";
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(request.done());
}

}  // namespace
}  // namespace eng
