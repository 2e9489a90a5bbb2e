/*
 * Checks StaticServer, which serves a published repository over HTTP on the loopback address and
 * chooses a precompressed copy of the database by the request's Accept-Encoding. The
 * ServedRepository fixture publishes a generated database, binds the server to a free port and
 * runs serve on its own thread, which TearDown ends with stop before join. Requests go through a
 * cpp-httplib client that leaves bodies compressed, so each test compares the exact bytes sent
 * with the files on disk. The cases cover negotiation, copies older than the plain file, paths
 * that leave the root, and bind failures.
 */
#include "publish/static_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>
#include <utility>

#include "files.h"
#include "publish/publisher.h"

namespace zrv::words_tool {
namespace {

/// The published file that goes out with Content-Encoding `encoding` ("": none).
std::string fileSentWith(std::string_view encoding) {
  // An encoding with no table entry, and "", fall through to the plain name, so the result can be
  // compared with publishedFileWith.
  for (const PrecompressedFormat& format : kPrecompressedFormats) {
    if (format.encoding == encoding) {
      return std::string(kDatabaseFileName) + std::string(format.suffix);
    }
  }
  return std::string(kDatabaseFileName);
}

// A StaticServer on an ephemeral loopback port, answering in a thread for the test's lifetime.
class ServedRepository : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string database(200'000, '\0');
    for (std::size_t i = 0; i < database.size(); ++i) {
      database[i] = static_cast<char>((i * 37) >> 3);
    }
    zrv::test::writeFile(folder_ / "zrv_words.db", database);
    std::string error;
    ASSERT_TRUE(publishWordsDatabase(folder_ / "zrv_words.db", root(), "1.3.0", published_, error))
        << error;
    // Port 0 lets the system pick a free port; port() then reports the one actually bound.
    ASSERT_TRUE(server_.bind(root(), 0, error)) << error;
    ASSERT_GT(server_.port(), 0);
    thread_ = std::thread([this] { server_.serve(); });
  }
  void TearDown() override {
    // stop comes first because serve keeps the thread busy until then, so a join alone would wait
    // for ever.
    server_.stop();
    // SetUp can end at a failed assertion before the thread starts; this check skips joining a
    // thread that never ran.
    if (thread_.joinable()) {
      thread_.join();
    }
  }

  std::filesystem::path root() const { return folder_ / "repo"; }
  std::string urlPath(std::string_view file) const {
    return "/" + std::string(kRepositoryFolder) + "/" + std::string(file);
  }
  // A new client for each request; the timeouts, in seconds, make a server that never answers fail
  // the request instead of hanging the test.
  httplib::Client client() const {
    httplib::Client c(kLoopbackAddress, server_.port());
    c.set_connection_timeout(5);
    c.set_read_timeout(10);
    c.set_decompress(false);  // see the bytes exactly as they travel
    return c;
  }

  /// The name of the published file whose bytes `body` are, so that a mismatch reads as a name.
  std::string publishedFileWith(const std::string& body) const {
    for (const std::string name :
         {"zrv_words.db", "zrv_words.db.zst", "zrv_words.db.br", "zrv_words.db.gz"}) {
      if (body == zrv::test::readFile(published_.folder / name)) {
        return name;
      }
    }
    return "none of them (" + std::to_string(body.size()) + " bytes)";
  }

  zrv::test::TempDir folder_;
  PublishReport published_;
  StaticServer server_;
  std::thread thread_;
};

TEST_F(ServedRepository, ServesEveryPublishedFileByteForByteToAClientThatAcceptsNoEncoding) {
  for (std::string_view file : {kDatabaseFileName, kDigestFileName, kToolVersionFileName}) {
    const std::string expected = zrv::test::readFile(published_.folder / file);
    // None of these accepts an encoding the server has a copy of, so every response must carry the
    // plain bytes.
    for (const httplib::Headers& headers :
         {httplib::Headers{}, httplib::Headers{{"Accept-Encoding", "identity"}},
          httplib::Headers{{"Accept-Encoding", "deflate, compress"}}}) {
      auto response = client().Get(urlPath(file), headers);
      ASSERT_TRUE(response) << file;
      EXPECT_EQ(response->status, 200) << file;
      EXPECT_FALSE(response->has_header("Content-Encoding")) << file;
      EXPECT_EQ(response->body, expected) << file;
    }
  }
}

TEST_F(ServedRepository, SendsThePrecompressedCopyThatTheRequestAccepts) {
  struct Case {
    const char* acceptEncoding;
    const char* expectedEncoding;  // "": the plain file
  };
  // Among accepted encodings zstd comes before br, and br before gzip; names match without regard
  // to case but must match whole, q=0 in any spacing refuses an encoding, and a named encoding
  // outranks a refusing "*". Refusing every encoding still gets a 200 with the plain file.
  const Case cases[] = {
      {"gzip", "gzip"},
      {"br", "br"},
      {"zstd", "zstd"},
      {"gzip, deflate, br, zstd", "zstd"},  // what libcurl offers: the fastest to decode
      {"gzip, deflate, br", "br"},          // a libcurl without zstd: the smaller of the rest
      {"GZIP", "gzip"},
      {"zstd;q=0, br;q=0, gzip;q=0.5", "gzip"},
      {"br; q=0.0 ,gzip ; q=0", ""},
      {"*", "zstd"},
      {"*;q=0, gzip", "gzip"},
      {"*;q=0", ""},
      {"x-gzip-like", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.acceptEncoding);
    const httplib::Headers headers{{"Accept-Encoding", c.acceptEncoding}};
    auto response = client().Get(urlPath(kDatabaseFileName), headers);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->get_header_value("Content-Encoding"), c.expectedEncoding);
    // Vary is sent even with the plain file, since the choice of body still depended on
    // Accept-Encoding.
    EXPECT_EQ(response->get_header_value("Vary"), "Accept-Encoding");
    std::filesystem::path sent = published_.folder / kDatabaseFileName;
    const std::string encoding = c.expectedEncoding;
    // The suffix is mapped by hand rather than through kPrecompressedFormats, so the expectation
    // does not rest on that table.
    sent += encoding == "zstd"   ? ".zst"
            : encoding == "br"   ? ".br"
            : encoding == "gzip" ? ".gz"
                                 : "";
    EXPECT_EQ(response->body, zrv::test::readFile(sent));
  }
  // The files without copies go out plain whatever the request accepts.
  for (std::string_view file : {kDigestFileName, kToolVersionFileName}) {
    auto response = client().Get(urlPath(file), {{"Accept-Encoding", "gzip, br"}});
    ASSERT_TRUE(response) << file;
    EXPECT_FALSE(response->has_header("Content-Encoding")) << file;
    EXPECT_EQ(response->body, zrv::test::readFile(published_.folder / file)) << file;
  }
  // A HEAD tells the same headers without the body.
  auto head = client().Head(urlPath(kDatabaseFileName), {{"Accept-Encoding", "gzip"}});
  ASSERT_TRUE(head);
  EXPECT_EQ(head->status, 200);
  EXPECT_EQ(head->get_header_value("Content-Encoding"), "gzip");
  EXPECT_EQ(head->body, "");
}

// A repository updated by copying a new zrv_words.db (and its digest) over the published one keeps
// the copies of the old bytes beside it; sent in its place, such a copy fails the new digest in
// every client. Times are set by hand, since two writes in a row can share one clock tick.
TEST_F(ServedRepository, SendsACopyOnlyWhileItIsAsNewAsThePlainFile) {
  using std::chrono::seconds;
  const std::filesystem::path plain = published_.folder / kDatabaseFileName;
  const std::string replaced(150'000, 'r');
  // Only the plain file changes; the copies still hold the published bytes, which
  // publishedFileWith names apart from the replacement.
  zrv::test::writeFile(plain, replaced);
  const std::filesystem::file_time_type plainTime = std::filesystem::last_write_time(plain);
  struct Case {
    const char* name;
    const char* acceptEncoding;
    seconds zst, br, gz;           // each copy's time, from the plain file's
    const char* expectedEncoding;  // "": the plain file
  };
  // A copy is usable when its time is not before the plain file's (offset 0 or more). A stale copy
  // is passed over for the next accepted encoding. When none is left the plain file goes out,
  // never a copy the request did not accept.
  const Case cases[] = {
      {"every copy as new", "gzip, deflate, br, zstd", seconds(0), seconds(0), seconds(0), "zstd"},
      {"every copy newer", "gzip, deflate, br, zstd", seconds(5), seconds(5), seconds(5), "zstd"},
      {"zstd copy older", "gzip, deflate, br, zstd", seconds(-2), seconds(0), seconds(0), "br"},
      {"only gzip as new", "gzip, deflate, br, zstd", seconds(-2), seconds(-2), seconds(1), "gzip"},
      {"every copy older", "gzip, deflate, br, zstd", seconds(-2), seconds(-2), seconds(-2), ""},
      {"the accepted copy older", "gzip", seconds(0), seconds(0), seconds(-1), ""},
      {"an hour older", "*", seconds(-3600), seconds(-3600), seconds(-3600), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All three times are set in every case, because the cases share the files and one case's
    // times would otherwise carry into the next.
    for (const auto& [suffix, offset] :
         {std::pair{".zst", c.zst}, std::pair{".br", c.br}, std::pair{".gz", c.gz}}) {
      std::filesystem::path copy = plain;
      copy += suffix;
      std::filesystem::last_write_time(copy, plainTime + offset);
    }
    const std::string encoding = c.expectedEncoding;
    const httplib::Headers headers{{"Accept-Encoding", c.acceptEncoding}};
    auto response = client().Get(urlPath(kDatabaseFileName), headers);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->get_header_value("Content-Encoding"), encoding);
    EXPECT_EQ(response->get_header_value("Vary"), "Accept-Encoding");
    // The body is named by the file it equals, so a stale copy sent by mistake shows up as its
    // name, not as 150,000 bytes of difference.
    EXPECT_EQ(publishedFileWith(response->body), fileSentWith(encoding));
    // HEAD must make the same freshness choice as GET.
    auto head = client().Head(urlPath(kDatabaseFileName), headers);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->get_header_value("Content-Encoding"), encoding);
  }
}

// Publishing again over a hand-replaced database writes the copies after the database, so the
// fresh copies are sent again.
TEST_F(ServedRepository, APublicationOverAHandReplacedDatabaseIsSentCompressedAgain) {
  const std::filesystem::path plain = published_.folder / kDatabaseFileName;
  const std::filesystem::path zstdCopy = plain.string() + ".zst";
  const std::string staleCopy = zrv::test::readFile(zstdCopy);
  zrv::test::writeFile(plain, std::string(150'000, 'r'));
  // The plain file is made 2 seconds newer than the zst copy, so that copy is stale and the zstd
  // request gets the plain file.
  std::filesystem::last_write_time(
      plain, std::filesystem::last_write_time(zstdCopy) + std::chrono::seconds(2));
  const httplib::Headers headers{{"Accept-Encoding", "zstd"}};
  auto handReplaced = client().Get(urlPath(kDatabaseFileName), headers);
  ASSERT_TRUE(handReplaced);
  EXPECT_EQ(handReplaced->get_header_value("Content-Encoding"), "");
  EXPECT_EQ(publishedFileWith(handReplaced->body), "zrv_words.db");

  zrv::test::writeFile(folder_ / "new.db", std::string(150'000, 'n'));
  std::string error;
  PublishReport again;
  ASSERT_TRUE(publishWordsDatabase(folder_ / "new.db", root(), "1.3.0", again, error)) << error;
  auto republished = client().Get(urlPath(kDatabaseFileName), headers);
  ASSERT_TRUE(republished);
  EXPECT_EQ(republished->get_header_value("Content-Encoding"), "zstd");
  EXPECT_EQ(publishedFileWith(republished->body), "zrv_words.db.zst");
  // The copy now holds the new database, so it differs from the copy read before the hand
  // replacement.
  EXPECT_NE(republished->body, staleCopy);
}

TEST_F(ServedRepository, ACopyIsNeverAKeyToFilesOutsideTheRoot) {
  zrv::test::writeFile(folder_ / "secret", "outside");
  // secret.gz lies beside secret outside the root, so a copy lookup that escaped the root with
  // gzip accepted would find it too.
  zrv::test::writeFile(folder_ / "secret.gz", "outside, compressed");
  // These are a plain .., one that climbs past the root from a subfolder, and a percent-encoded
  // one. Each must be refused, with no byte of either file in the body.
  for (const std::string& path : {std::string("/../secret"), std::string("/2.0/../../secret"),
                                  std::string("/%2e%2e/secret")}) {
    auto response = client().Get(path, {{"Accept-Encoding", "gzip"}});
    ASSERT_TRUE(response) << path;
    EXPECT_NE(response->status, 200) << path;
    EXPECT_EQ(response->body.find("outside"), std::string::npos) << path;
  }
}

TEST_F(ServedRepository, AnswersNotFoundForAnythingButAFile) {
  for (const std::string& path : {urlPath("missing.db"), std::string("/2.0/../../etc/passwd"),
                                  std::string("/nothing"), urlPath("zrv_words.db.publishing")}) {
    auto response = client().Get(path);
    ASSERT_TRUE(response) << path;
    EXPECT_NE(response->status, 200) << path;
  }
}

TEST_F(ServedRepository, ASecondServerCannotTakeTheSamePort) {
  StaticServer second;
  std::string error;
  // Binding a port that is already held fails, names the address and port, and leaves port() at 0.
  EXPECT_FALSE(second.bind(root(), server_.port(), error));
  EXPECT_EQ(error, "cannot bind 127.0.0.1:" + std::to_string(server_.port()));
  EXPECT_EQ(second.port(), 0);
}

TEST(StaticServer, ARootThatIsNoFolderCannotBeServed) {
  zrv::test::TempDir folder;
  StaticServer server;
  std::string error;
  // bind checks that the root is an existing folder and fails with this message when it is not.
  EXPECT_FALSE(server.bind(folder / "absent", 0, error));
  EXPECT_EQ(error, "no folder to serve at " + (folder / "absent").string());
}

}  // namespace
}  // namespace zrv::words_tool
