#include "sync/remote_fetch.h"

#include <strings.h>

#include <cstring>
#include <ostream>

#include "app/messages.h"
#include "app/run_state.h"
#include "sync/transfer_limits.h"

namespace zrv {

namespace {

bool isHttps(const std::string& url) {
  constexpr std::string_view kScheme = "https://";
  return url.size() >= kScheme.size() &&
         strncasecmp(url.c_str(), kScheme.data(), kScheme.size()) == 0;
}

void pointAt(CURL* handle, Transfer& transfer) {
  curl_easy_setopt(handle, CURLOPT_URL, transfer.url.c_str());
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT, transfer.maxSeconds);
  // An address that begins encrypted stays so. libcurl checks the protocol of every address it is
  // sent on to, after its own reading of the Location header, so no spelling of that header
  // (blanks, control bytes, case) can step down to http.
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR,
                   isHttps(transfer.url) ? "https" : "http,https");
}

}  // namespace

bool TextSink::take(std::string_view piece) {
  if (text_.size() + piece.size() > maxBytes_) {
    return false;
  }
  // No exception may cross libcurl's C frames: a text that cannot grow fails the transfer.
  try {
    text_.append(piece);
  } catch (...) {
    return false;
  }
  return true;
}

void TextSink::restart() {
  std::string().swap(text_);
}

PhaseResult openCurlHandle(RunState& state) {
  state.curlHandle = curl_easy_init();
  if (state.curlHandle == nullptr) {
    state.console.out << kHaltCurlSetup << std::endl;
    return PhaseResult::kHalt;
  }
  return PhaseResult::kGoOn;
}

CurlHandleOwner::~CurlHandleOwner() {
  if (state_.curlHandle != nullptr) {
    curl_easy_cleanup(state_.curlHandle);
    state_.curlHandle = nullptr;
  }
}

void configureAndFetch(RunState& state, Transfer& transfer) {
  CURL* handle = state.curlHandle;
  const TransferLimits& limits = builtTransferLimits();
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, curlWriteCallback);
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, state.curlErrorBuffer);
  // Older libcurl follows redirects without limit, so a redirect loop would never end; 30 is
  // what newer libcurl does by default.
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 30L);
  // A server that stops sending, or trickles, would hold the run for ever; failing the transfer
  // lets the retries try again.
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, limits.stallBytesPerSecond);
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, state.repository.stallSeconds);
  // Without it a host that never answers the connection costs the system's own time-out (over
  // two minutes) per attempt.
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, limits.connectSeconds);
  // Only the web, also after a redirect: libcurl would otherwise follow one to ftp:// and more.
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  // An error page (a 404 for a moved file, a 500 from a failing server) is no published file: it
  // fails the transfer, which the retry rule then treats as any other failure.
  curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
  // Every encoding this libcurl can decode; the body arrives decoded, so the digest and the
  // store see the same bytes whichever the server sends.
  curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
  pointAt(handle, transfer);
  state.curlResult = curl_easy_perform(handle);
}

void fetchInto(RunState& state, Transfer& transfer) {
  pointAt(state.curlHandle, transfer);
  state.curlResult = curl_easy_perform(state.curlHandle);
}

void repeatFetch(RunState& state) {
  state.curlResult = curl_easy_perform(state.curlHandle);
}

void reportTransferError(RunState& state) {
  const char* text = state.curlErrorBuffer;
  const void* end = std::memchr(text, '\0', sizeof state.curlErrorBuffer);
  const std::size_t length =
      end == nullptr ? sizeof state.curlErrorBuffer : static_cast<const char*>(end) - text;
  std::ostream& out = state.console.out;
  out << kCurlErrorPrefix;
  out.write(text, static_cast<std::streamsize>(length));
  if (length > 0 && text[length - 1] == '\n') {
    out << std::flush;
  } else {
    out << std::endl;
  }
}

std::size_t curlWriteCallback(char* data, std::size_t size, std::size_t count, void* transfer) {
  const std::size_t bytes = size * count;
  BodySink& sink = *static_cast<Transfer*>(transfer)->sink;
  return sink.take(std::string_view(data, bytes)) ? bytes : 0;
}

}  // namespace zrv
