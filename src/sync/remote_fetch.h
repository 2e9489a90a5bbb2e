#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/phase_result.h"

namespace zrv {

struct RunState;

/// Where the body of a transfer goes, piece by piece, decoded from whatever encoding the server
/// chose.
class BodySink {
 public:
  virtual ~BodySink() = default;
  /// Takes the next piece of the body. False fails the transfer: the body is too long, or the
  /// piece cannot be kept.
  virtual bool take(std::string_view piece) = 0;
  /// Drops every piece taken so far, before the transfer is repeated.
  virtual void restart() = 0;
};

/// A body kept whole in memory, up to `maxBytes`: the digest and the tool version, a line each.
class TextSink : public BodySink {
 public:
  TextSink(std::string& text, std::uint64_t maxBytes) : text_(text), maxBytes_(maxBytes) {}
  /// Appends the piece to the text; false when the text would grow past the bound or cannot grow.
  bool take(std::string_view piece) override;
  /// Empties the text and gives its memory back.
  void restart() override;

 private:
  std::string& text_;
  std::uint64_t maxBytes_;
};

/// One remote resource: its address, where its body goes and how long its transfer may take. The
/// handle points at it for every repeat, so it must live until the next fetch.
struct Transfer {
  std::string url;
  BodySink* sink = nullptr;
  long maxSeconds = 0;  // the longest the whole transfer may take; 0: no bound
};

/// Creates state.curlHandle. When libcurl gives no handle, prints the cURL set-up halt line and
/// returns kHalt (there is then nothing to release).
PhaseResult openCurlHandle(RunState& state);

/// Owns state.curlHandle for one scope: releases it when the scope ends, on every path.
class CurlHandleOwner {
 public:
  explicit CurlHandleOwner(RunState& state) : state_(state) {}
  ~CurlHandleOwner();
  CurlHandleOwner(const CurlHandleOwner&) = delete;
  CurlHandleOwner& operator=(const CurlHandleOwner&) = delete;

 private:
  RunState& state_;
};

/// Configures state.curlHandle once (address, redirects, write callback, target, error buffer,
/// then the bounds: redirects, speed, connect time, protocols, error statuses, accepted
/// encodings) and performs the first transfer of `transfer`. Sets state.curlResult. The settings
/// stay on the handle for every later transfer.
///
/// A transfer fails, beside the network's own failures, when the response has an error status
/// (400 and above), when it is redirected to anything but http or https, and, when its address is
/// https, when it is redirected to anything but https.
void configureAndFetch(RunState& state, Transfer& transfer);

/// Points the configured handle at `transfer` and performs it. Sets state.curlResult.
void fetchInto(RunState& state, Transfer& transfer);

/// Performs the transfer again with the address and target already set. Sets state.curlResult.
void repeatFetch(RunState& state);

/// Prints "[ERROR] cURL: " and the error text of the last failed transfer on
/// state.console.out, ending the line unless the text already ends with a line break.
void reportTransferError(RunState& state);

/// libcurl's write callback for a Transfer at `transfer`: hands size * count bytes to its sink and
/// returns size * count, or 0, which fails the transfer, when the sink refuses them.
std::size_t curlWriteCallback(char* data, std::size_t size, std::size_t count, void* transfer);

}  // namespace zrv
