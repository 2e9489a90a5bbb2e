/*
 * Tests the fetch layer on its own: the error report, the bounded write callback, transfers
 * against a local repository server and a TLS server, the owner that releases the curl handle, and
 * the schemes and redirects a transfer accepts. Each network test opens a handle with
 * openCurlHandle and keeps a CurlHandleOwner alive for the rest of its scope. The first transfer
 * goes through configureAndFetch; later ones use fetchInto or repeatFetch on the options the
 * handle already holds. Results are read from the run state: curlResult, curlErrorBuffer and the
 * text a TextSink appends to.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <cstring>
#include <sstream>
#include <string>
#include <thread>

#include "app/run_state.h"
#include "idle_listener.h"
#include "repository_server.h"
#include "sync/remote_fetch.h"
#include "sync/transfer_limits.h"

namespace zrv::test {
namespace {

/// A run state for the fetch layer alone, printing into `out`.
struct FetchBench {
  // Standard input stays empty and output is kept in memory, so a test can check every byte the
  // fetch layer prints.
  std::istringstream in;
  std::ostringstream out;
  Console console{in, out};
  RunState state{console, RepositorySettings{"", 3}};
};

// Whether the error text has no line break, ends with one, or is empty, the report writes the
// "[ERROR] cURL: " prefix and exactly one closing line break.
TEST(TransferErrorReport, EndsTheLineOnceWhateverTheErrorTextEndsWith) {
  struct Case {
    const char* name;
    const char* errorText;
    std::string expected;
  };
  const Case cases[] = {
      {"plain text", "Couldn't connect to server",
       "earlier line\n[ERROR] cURL: Couldn't connect to server\n"},
      {"text that ends with a line break", "Recv failure\n",
       "earlier line\n[ERROR] cURL: Recv failure\n"},
      {"empty text", "", "earlier line\n[ERROR] cURL: \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FetchBench bench;
    // The report takes its text from this buffer of the run state, not from an argument.
    std::strcpy(bench.state.curlErrorBuffer, c.errorText);
    // The report follows what was printed before it on the same stream.
    bench.out << "earlier line\n";
    reportTransferError(bench.state);
    EXPECT_EQ(bench.out.str(), c.expected);
  }
}

/// A transfer of `url` into a text, with the bounds of the digest file.
struct SmallFile {
  // A nonempty `start` lets a test check that a transfer appends after text already in the body.
  explicit SmallFile(const std::string& url, std::string start = "")
      : body(std::move(start)), transfer{url, &sink, 0} {}
  // body is declared before sink and sink before transfer, so each member is built before the
  // member that refers to it.
  std::string body;
  TextSink sink{body, kMaxSmallFileBytes};
  Transfer transfer;
};

// The bound of 10 counts the two bytes already in the target: 2 + 6 = 8, then 8 + 2 = 10 is still
// accepted, and one more byte would make 11 and is refused. Zero bytes, carriage returns and 0xff
// are appended as they are.
TEST(CurlWriteCallback, AppendsEveryByteUpToTheBoundAndFailsPastIt) {
  std::string target("ab", 2);
  TextSink sink(target, 10);
  Transfer transfer{"", &sink, 0};
  const std::string piece("\0x\0\xff\r\n", 6);
  std::string data = piece;
  // Size 3 times count 2 is 6 bytes; the callback returns that product when it takes them all.
  EXPECT_EQ(curlWriteCallback(data.data(), 3, 2, &transfer), 6u);
  // A call with a count of zero appends nothing and returns 0.
  EXPECT_EQ(curlWriteCallback(data.data(), 1, 0, &transfer), 0u);
  EXPECT_EQ(target, std::string("ab", 2) + piece);
  EXPECT_EQ(curlWriteCallback(data.data(), 1, 2, &transfer), 2u);  // exactly at the bound
  EXPECT_EQ(curlWriteCallback(data.data(), 1, 1, &transfer), 0u);  // one past it
  EXPECT_EQ(target.size(), 10u);
  // restart empties the target, so the bound counts from zero again and six bytes fit once more.
  sink.restart();
  EXPECT_EQ(target, "");
  EXPECT_EQ(curlWriteCallback(data.data(), 1, 6, &transfer), 6u);
}

// Every status from 400 up fails with CURLE_HTTP_RETURNED_ERROR and an error text naming the
// status, with or without a page; 203 succeeds and its body is kept.
TEST(RemoteFetch, FailsOnAnErrorStatusAndOnlyAppendsToTheTarget) {
  RepositoryServer server(0);
  const std::string binary("zero\0bytes\0inside", 17);
  server.always("/binary", Reply::ok(binary));
  server.always("/moved", Reply::redirect(server.baseUrl() + "/binary"));
  struct Case {
    const char* name;
    Reply reply;
    const char* errorText;  // nullptr: the transfer succeeds
  };
  const Case cases[] = {
      {"404 with a page", Reply::withStatus(404, "<h1>Not Found</h1>"),
       "The requested URL returned error: 404"},
      {"500 with a page", Reply::withStatus(500, "<h1>Internal Server Error</h1>"),
       "The requested URL returned error: 500"},
      {"403 without a page", Reply::withStatus(403, ""), "The requested URL returned error: 403"},
      {"400, the least error status", Reply::withStatus(400, "bad"),
       "The requested URL returned error: 400"},
      {"203, a success of another kind", Reply::withStatus(203, "served"), nullptr},
  };
  FetchBench bench;
  ASSERT_EQ(openCurlHandle(bench.state), PhaseResult::kGoOn);
  const CurlHandleOwner owner(bench.state);
  bool configured = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.always("/page", c.reply);
    SmallFile page(server.baseUrl() + "/page");
    // Only the first transfer configures the handle; the later ones show that fetchInto works on
    // the options it left set.
    if (configured) {
      fetchInto(bench.state, page.transfer);
    } else {
      configureAndFetch(bench.state, page.transfer);
      configured = true;
    }
    if (c.errorText == nullptr) {
      EXPECT_EQ(bench.state.curlResult, CURLE_OK);
      EXPECT_EQ(page.body, c.reply.body);
    } else {
      EXPECT_EQ(bench.state.curlResult, CURLE_HTTP_RETURNED_ERROR);
      EXPECT_STREQ(bench.state.curlErrorBuffer, c.errorText);
    }
  }

  // "/moved" redirects to "/binary"; the "kept:" start shows that both fetches append after it,
  // and the body's zero bytes come through.
  SmallFile binaryFile(server.baseUrl() + "/moved", "kept:");
  fetchInto(bench.state, binaryFile.transfer);
  EXPECT_EQ(bench.state.curlResult, CURLE_OK);
  // repeatFetch runs the last transfer again, so the body gets a second copy and the server counts
  // two requests.
  repeatFetch(bench.state);
  EXPECT_EQ(bench.state.curlResult, CURLE_OK);
  EXPECT_EQ(binaryFile.body, "kept:" + binary + binary);
  EXPECT_EQ(server.requests("/binary"), 2);

  // The fetch functions print nothing themselves; failures stay in the run state until reported.
  EXPECT_EQ(bench.out.str(), "");
}

// The server stops in the middle of the body, so the transfer fails even though it began.
TEST(RemoteFetch, FailsATransferThatIsCutShortAndLeavesAnErrorText) {
  RepositoryServer server(0);
  server.always("/cut", Reply::cutMidBody("first part"));
  FetchBench bench;
  ASSERT_EQ(openCurlHandle(bench.state), PhaseResult::kGoOn);
  const CurlHandleOwner owner(bench.state);
  SmallFile cut(server.baseUrl() + "/cut");
  configureAndFetch(bench.state, cut.transfer);
  EXPECT_NE(bench.state.curlResult, CURLE_OK);
  EXPECT_NE(std::strlen(bench.state.curlErrorBuffer), 0u);
}

// When the owner's scope ends the handle is released and the state's pointer is null again.
TEST(CurlHandleOwner, ReleasesTheHandleWhenItsScopeEnds) {
  FetchBench bench;
  {
    ASSERT_EQ(openCurlHandle(bench.state), PhaseResult::kGoOn);
    const CurlHandleOwner owner(bench.state);
    EXPECT_NE(bench.state.curlHandle, nullptr);
  }
  EXPECT_EQ(bench.state.curlHandle, nullptr);
  // An owner of a handle that was never made has nothing to do.
  { const CurlHandleOwner owner(bench.state); }
  EXPECT_EQ(bench.state.curlHandle, nullptr);
}

// The listener counts connections; zero shows that these schemes are refused before any connection
// is made.
TEST(RemoteFetch, TakesOnlyHttpAndHttpsAddresses) {
  IdleListener other;
  FetchBench bench;
  ASSERT_EQ(openCurlHandle(bench.state), PhaseResult::kGoOn);
  const CurlHandleOwner owner(bench.state);
  for (const std::string scheme : {"ftp", "gopher", "telnet", "dict"}) {
    SCOPED_TRACE(scheme);
    SmallFile file(scheme + "://127.0.0.1:" + std::to_string(other.port()) + "/x");
    configureAndFetch(bench.state, file.transfer);
    EXPECT_EQ(bench.state.curlResult, CURLE_UNSUPPORTED_PROTOCOL);
  }
  EXPECT_EQ(other.takeConnections(), 0);
}

// A certificate for 127.0.0.1 made for the test, and the key that signed it.
struct TestIdentity {
  TestIdentity() {
    key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    certificate = X509_new();
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(certificate, name);
    X509_sign(certificate, key, EVP_sha256());
  }
  ~TestIdentity() {
    X509_free(certificate);
    EVP_PKEY_free(key);
  }
  TestIdentity(const TestIdentity&) = delete;
  TestIdentity& operator=(const TestIdentity&) = delete;

  EVP_PKEY* key = nullptr;
  X509* certificate = nullptr;
};

// Redirects that stay on https, absolute or relative, are followed; any that lead to plain http,
// even with an upper-case scheme or white space before the address, or to ftp, fail and leave the
// body empty.
TEST(RemoteFetch, FollowsARedirectFromHttpsOnlyToHttps) {
  RepositoryServer plain(0);
  plain.always("/target", Reply::ok("sent in the clear"));
  TestIdentity identity;
  httplib::SSLServer tls(identity.certificate, identity.key);
  ASSERT_TRUE(tls.is_valid());
  const int tlsPort = tls.bind_to_any_port("127.0.0.1");
  const std::string tlsBase = "https://127.0.0.1:" + std::to_string(tlsPort);
  tls.Get("/down", [&](const httplib::Request&, httplib::Response& response) {
    response.set_redirect(plain.baseUrl() + "/target");
  });
  tls.Get("/shouting", [&](const httplib::Request&, httplib::Response& response) {
    response.set_redirect("HTTP://127.0.0.1:" + std::to_string(plain.port()) + "/target");
  });
  // libcurl skips every white-space byte before the address, vertical tab and form feed included.
  for (const char* lead : {"\v", "\f", " \t\v"}) {
    // Each path is named from the first byte's code and the lead's length: "\v" gives
    // "/lead-11-1", "\f" gives "/lead-12-1" and " \t\v" gives "/lead-32-3".
    tls.Get(std::string("/lead-") + std::to_string(static_cast<int>(lead[0])) + "-" +
                std::to_string(std::strlen(lead)),
            [&, lead](const httplib::Request&, httplib::Response& response) {
              // The Location header is written by hand, with the lead placed before the address.
              response.status = 302;
              response.set_header("Location", lead + plain.baseUrl() + "/target");
            });
  }
  tls.Get("/ftp", [&](const httplib::Request&, httplib::Response& response) {
    response.set_redirect("ftp://127.0.0.1:" + std::to_string(plain.port()) + "/target");
  });
  tls.Get("/across", [&](const httplib::Request&, httplib::Response& response) {
    response.set_redirect(tlsBase + "/same");
  });
  tls.Get("/relative", [](const httplib::Request&, httplib::Response& response) {
    response.set_redirect("/same");
  });
  tls.Get("/same", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("sent encrypted", "application/octet-stream");
  });
  // The wait for is_running keeps the fetches from starting before the serving loop does.
  std::thread serving([&] { tls.listen_after_bind(); });
  while (!tls.is_running()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  struct Case {
    const char* path;
    bool followed;
  };
  const Case cases[] = {
      {"/across", true},     {"/relative", true},   {"/down", false},      {"/shouting", false},
      {"/lead-11-1", false}, {"/lead-12-1", false}, {"/lead-32-3", false}, {"/ftp", false},
  };
  FetchBench bench;
  ASSERT_EQ(openCurlHandle(bench.state), PhaseResult::kGoOn);
  const CurlHandleOwner owner(bench.state);
  // The test's own certificate is not one the system trusts.
  curl_easy_setopt(bench.state.curlHandle, CURLOPT_SSL_VERIFYPEER, 0L);
  curl_easy_setopt(bench.state.curlHandle, CURLOPT_SSL_VERIFYHOST, 0L);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    SmallFile file(tlsBase + c.path);
    configureAndFetch(bench.state, file.transfer);
    EXPECT_EQ(bench.state.curlResult == CURLE_OK, c.followed);
    EXPECT_EQ(file.body, c.followed ? "sent encrypted" : "");
  }
  // None of the refused redirects reached the plain server.
  EXPECT_EQ(plain.requests("/target"), 0);
  // The same spelling from a plain address is followed: the server sends it as it is, and libcurl
  // takes the address behind the vertical tab.
  plain.always("/lead", Reply::redirect("\v" + plain.baseUrl() + "/target"));
  SmallFile clear(plain.baseUrl() + "/lead");
  // fetchInto reuses the options set above, certificate checks off included, on a plain-http
  // start.
  fetchInto(bench.state, clear.transfer);
  EXPECT_EQ(clear.body, "sent in the clear");
  // Stopping the server ends listen_after_bind so the join returns; a std::thread still joinable
  // when destroyed would end the program.
  tls.stop();
  serving.join();
}

}  // namespace
}  // namespace zrv::test
