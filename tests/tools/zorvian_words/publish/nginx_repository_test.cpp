// The program against a repository folder that zorvian-words published and Debian's nginx serves
// as a user would host it: plain static files, the precompressed copies sent by gzip_static and
// brotli_static. The first run downloads and verifies the database through nginx, the next finds
// it current, and the database travels compressed.

#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "files.h"
#include "program_runner.h"
#include "publish/publisher.h"
#include "repository_server.h"
#include "small_sources.h"
#include "transcripts.h"

namespace zrv::words_tool {
namespace {

using test::writeDataFolder;

const std::filesystem::path kTool = ZRV_WORDS_EXECUTABLE;
constexpr const char* kLoopback = "127.0.0.1";
// A path that nothing is published at, asked until nginx answers.
constexpr const char* kProbePath = "/is-nginx-up";
constexpr const char* kBrotliStaticModule =
    "/usr/lib/nginx/modules/ngx_http_brotli_static_module.so";

/// Where Debian installs nginx, or the first nginx on PATH; empty when there is none.
std::filesystem::path nginxExecutable() {
  std::vector<std::filesystem::path> candidates = {"/usr/sbin/nginx"};
  if (const char* path = std::getenv("PATH")) {
    std::istringstream folders(path);
    for (std::string folder; std::getline(folders, folder, ':');) {
      candidates.push_back(std::filesystem::path(folder) / "nginx");
    }
  }
  for (const std::filesystem::path& candidate : candidates) {
    if (access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
  }
  return {};
}

/// `text` with every `name` replaced by `value`.
std::string replaced(std::string text, const std::string& name, const std::string& value) {
  for (std::size_t at = text.find(name); at != std::string::npos;
       at = text.find(name, at + value.size())) {
    text.replace(at, name.size(), value);
  }
  return text;
}

/// A repository host configured as docs/publishing.md shows, on loopback, with every file nginx
/// writes in `folder`. One process (master_process off), so that it dies with the test process
/// even when that is killed, and no worker can be left holding the port.
std::string nginxConfig(const std::filesystem::path& folder, const std::filesystem::path& root,
                        int port, bool brotli) {
  const std::string config = R"(@BROTLI_MODULE@
master_process off;
pid @FOLDER@/nginx.pid;
error_log @FOLDER@/error.log;
events { worker_connections 16; }
http {
  log_format encodings '$request_method $uri $status $sent_http_content_encoding';
  access_log @FOLDER@/access.log encodings;
  client_body_temp_path @FOLDER@/client_body;
  proxy_temp_path @FOLDER@/proxy;
  fastcgi_temp_path @FOLDER@/fastcgi;
  uwsgi_temp_path @FOLDER@/uwsgi;
  scgi_temp_path @FOLDER@/scgi;
  types { text/plain sha1 txt; }
  default_type application/octet-stream;
  server {
    listen @ADDRESS@;
    root @ROOT@;
    gzip off;
    gzip_static on;
    gzip_vary on;
    @BROTLI_STATIC@
    location / { add_header Cache-Control "no-cache"; }
  }
}
)";
  std::string text = replaced(config, "@FOLDER@", folder.string());
  text = replaced(text, "@ROOT@", root.string());
  text = replaced(text, "@ADDRESS@", std::string(kLoopback) + ":" + std::to_string(port));
  text = replaced(text, "@BROTLI_MODULE@",
                  brotli ? "load_module " + std::string(kBrotliStaticModule) + ";" : "");
  return replaced(text, "@BROTLI_STATIC@", brotli ? "brotli_static on;" : "");
}

/// nginx in the foreground as a child of the test: started by the constructor, stopped by stop()
/// or, whatever happens to the test, by the destructor.
class NginxProcess {
 public:
  NginxProcess(const std::filesystem::path& nginx, const std::filesystem::path& folder)
      : folder_(folder) {
    const std::string prefix = folder.string() + "/";
    const std::string errorLog = (folder / "error.log").string();
    const std::string config = (folder / "nginx.conf").string();
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
      // Killed with the test process, so no nginx outlives a test that was killed itself.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (getppid() != parent) {
        _exit(127);
      }
      execl(nginx.c_str(), nginx.c_str(), "-p", prefix.c_str(), "-e", errorLog.c_str(), "-c",
            config.c_str(), "-g", "daemon off;", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~NginxProcess() { stop(); }
  NginxProcess(const NginxProcess&) = delete;
  NginxProcess& operator=(const NginxProcess&) = delete;

  /// Whether nginx answers a GET of kProbePath on loopback `port` within ten seconds; false at
  /// once when it has exited, with what it logged in `why`.
  bool waitUntilAnswering(int port, std::string& why) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      if (!running()) {
        why = "nginx exited: " + errorLog();
        return false;
      }
      httplib::Client client(kLoopback, port);
      client.set_connection_timeout(1);
      client.set_read_timeout(2);
      if (client.Get(kProbePath)) {
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    why = "nginx did not answer within ten seconds: " + errorLog();
    return false;
  }

  /// Asks nginx to stop (SIGQUIT: the requests under way end first) and waits for it; kills it
  /// when it has not ended after ten seconds. Returns its exit status, -1 when killed.
  int stop() {
    if (pid_ <= 0) {
      return status_;
    }
    kill(pid_, SIGQUIT);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() >= deadline) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    pid_ = -1;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return status_;
  }

  std::string errorLog() const {
    std::error_code ec;
    return std::filesystem::exists(folder_ / "error.log", ec)
               ? test::readFile(folder_ / "error.log")
               : "(no error log)";
  }

 private:
  bool running() {
    int status = 0;
    if (pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return pid_ > 0;
  }

  std::filesystem::path folder_;
  pid_t pid_ = -1;
  int status_ = -1;
};

std::string withSecondsMasked(const std::string& console) {
  static const std::regex seconds("(completed in )[0-9.e+-]+(s, )");
  return std::regex_replace(console, seconds, "$1<seconds>$2");
}

TEST(RepositoryServedByNginx, FirstRunDownloadsACompressedDatabaseSecondFindsItCurrent) {
  const std::filesystem::path nginx = nginxExecutable();
  std::error_code ec;
  const bool brotli = std::filesystem::exists(kBrotliStaticModule, ec);
  const char* ci = std::getenv("CI");
  if (ci != nullptr && std::string(ci) == "true") {
    // CI runs scripts/install-deps.sh, which installs both: their absence is a fault there.
    ASSERT_FALSE(nginx.empty()) << "nginx is not installed";
    ASSERT_TRUE(brotli) << "the brotli static module of nginx is not installed";
  } else if (nginx.empty()) {
    GTEST_SKIP() << "nginx is not installed (scripts/install-deps.sh installs it)";
  }

  test::TempDir folder;
  ASSERT_NO_FATAL_FAILURE(test::publishSmallRepository(folder.path(), kTool));
  const std::filesystem::path published = folder / "repo" / kRepositoryFolder;
  const std::string database = test::readFile(published / kDatabaseFileName);

  const int port = test::RepositoryServer::defaultPort();
  std::filesystem::create_directories(folder / "nginx");
  test::writeFile(folder / "nginx/nginx.conf",
                  nginxConfig(folder / "nginx", folder / "repo", port, brotli));
  NginxProcess server(nginx, folder / "nginx");
  std::string why;
  ASSERT_TRUE(server.waitUntilAnswering(port, why)) << why;

  const std::filesystem::path work = folder / "work";
  std::filesystem::create_directories(work / "output");
  std::filesystem::create_directories(work / "unknown_words");
  test::writeFile(work / "input.txt", "The cat sat.");
  const test::ProgramResult first = test::runProgram(work, test::runStartAnswers('y'));
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(withSecondsMasked(first.out),
            test::bannerText() +
                "\n"
                "[INFO] Checking for Words Database updates...\n"
                "[INFO] No Words Database found locally. Downloading the latest version...\n"
                "[INFO] Words Database download complete.\n"
                "\n" +
                test::inputFileQuestionText() + test::accentMenuText({}, "4") +
                test::accentChosenText("zrv_words_us_midland") + test::countAndStartText(12) +
                "[INFO] Current Progress: 8.33333% (1/12)\n"
                "[INFO] Current Progress: 16.6667% (2/12)\n"
                "[INFO] Current Progress: 25% (3/12)\n"
                "[INFO] Current Progress: 33.3333% (4/12)\n"
                "[INFO] Current Progress: 41.6667% (5/12)\n"
                "[INFO] Current Progress: 50% (6/12)\n"
                "[INFO] Current Progress: 58.3333% (7/12)\n"
                "[INFO] Current Progress: 66.6667% (8/12)\n"
                "[INFO] Current Progress: 75% (9/12)\n"
                "[INFO] Current Progress: 83.3333% (10/12)\n"
                "[INFO] Current Progress: 91.6667% (11/12)\n"
                "[INFO] Current Progress: 100% (12/12)\n"
                "\n"
                "[INFO] Transliteration completed in <seconds>s, and written to input_output.txt "
                "in the output folder.\n"
                "\n");
  EXPECT_TRUE(test::readFile(work / "zrv_words.db") == database)
      << "the stored database differs from the published one";

  const test::ProgramResult second = test::runProgram(work, "");
  EXPECT_EQ(second.status, 1);
  EXPECT_EQ(second.out, test::bannerText() + test::upToDateText() + test::inputFileQuestionText() +
                            test::inputEndedText());
  EXPECT_TRUE(test::readFile(work / "zrv_words.db") == database);

  // Each copy goes to a client that accepts its encoding, byte for byte as published.
  struct Case {
    const char* acceptEncoding;
    const char* encoding;
    const char* file;
  };
  std::vector<Case> cases = {{"gzip", "gzip", "zrv_words.db.gz"}, {"identity", "", "zrv_words.db"}};
  if (brotli) {
    cases.push_back({"br", "br", "zrv_words.db.br"});
  }
  httplib::Client client(kLoopback, port);
  client.set_decompress(false);
  client.set_read_timeout(10);
  const std::string databasePath = test::RepositoryServer::resourcePath(kDatabaseFileName);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.acceptEncoding);
    auto response = client.Get(databasePath, {{"Accept-Encoding", c.acceptEncoding}});
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->get_header_value("Content-Encoding"), c.encoding);
    EXPECT_EQ(response->get_header_value("Vary"), "Accept-Encoding");
    EXPECT_TRUE(response->body == test::readFile(published / c.file)) << "not " << c.file;
  }
  EXPECT_EQ(server.stop(), 0) << server.errorLog();

  // libcurl offers every encoding it decodes: nginx sends the database as brotli, or as gzip
  // without the module, and only once; the digest and the version go plain.
  const auto logLine = [](std::string_view file, std::string_view encoding) {
    return "GET " + test::RepositoryServer::resourcePath(file) + " 200 " +
           std::string(encoding.empty() ? "-" : encoding) + "\n";
  };
  std::string expectedLog = logLine(kDigestFileName, "") +
                            logLine(kDatabaseFileName, brotli ? "br" : "gzip") +
                            logLine(kToolVersionFileName, "") + logLine(kDigestFileName, "") +
                            logLine(kToolVersionFileName, "");
  for (const Case& c : cases) {
    expectedLog += logLine(kDatabaseFileName, c.encoding);
  }
  std::istringstream log(test::readFile(folder / "nginx/access.log"));
  std::string requests;
  for (std::string line; std::getline(log, line);) {
    if (line.rfind(std::string("GET ") + kProbePath + " ", 0) != 0) {
      requests += line + "\n";
    }
  }
  EXPECT_EQ(requests, expectedLog);
}

}  // namespace
}  // namespace zrv::words_tool
