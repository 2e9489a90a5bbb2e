#include "publish/publisher.h"

#include <brotli/encode.h>
#include <zlib.h>
#include <zstd.h>

#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include "sync/sha1/sha1wrapper.h"

namespace zrv::words_tool {
namespace {

// Measured on the full words database (88 MB): quality 7 gives 15.8% in about 20 s, quality 9
// 11.3% in about 50 s. The largest standard window; a larger one would need a decoder
// option that browsers and libcurl lack.
constexpr int kBrotliQuality = 7;
constexpr int kBrotliWindowBits = 24;

bool brotli(std::string_view bytes, std::string& compressed) {
  std::size_t size = BrotliEncoderMaxCompressedSize(bytes.size());
  if (size == 0) {
    return false;
  }
  compressed.resize(size);
  if (!BrotliEncoderCompress(kBrotliQuality, kBrotliWindowBits, BROTLI_MODE_GENERIC, bytes.size(),
                             reinterpret_cast<const std::uint8_t*>(bytes.data()), &size,
                             reinterpret_cast<std::uint8_t*>(compressed.data()))) {
    return false;
  }
  compressed.resize(size);
  return true;
}

// Measured on the full words database (154 MB): level 9 gives 9.4% in 1.6 s, level 3 11.5% in
// 0.5 s, level 19 8.3% in 58 s; each decodes in about 0.1 s. Its default window of 8 MiB stays
// within what every decoder accepts without an option.
constexpr int kZstdLevel = 9;

bool zstd(std::string_view bytes, std::string& compressed) {
  compressed.resize(ZSTD_compressBound(bytes.size()));
  const std::size_t size =
      ZSTD_compress(compressed.data(), compressed.size(), bytes.data(), bytes.size(), kZstdLevel);
  if (ZSTD_isError(size)) {
    return false;
  }
  compressed.resize(size);
  return true;
}

bool gzip(std::string_view bytes, std::string& compressed) {
  z_stream stream{};
  // 15 + 16: the largest window, with a gzip header and trailer instead of zlib's. Level 9 makes
  // the full database 0.1% smaller than the default level in twice the time.
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) !=
      Z_OK) {
    return false;
  }
  compressed.resize(deflateBound(&stream, static_cast<uLong>(bytes.size())));
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.next_out = reinterpret_cast<Bytef*>(compressed.data());
  int status = Z_OK;
  // avail_in and avail_out are 32 bits wide: feed a larger text in pieces.
  constexpr std::size_t kPiece = std::numeric_limits<uInt>::max();
  std::size_t inLeft = bytes.size();
  std::size_t outLeft = compressed.size();
  while (status == Z_OK) {
    stream.avail_in = static_cast<uInt>(std::min(inLeft, kPiece));
    stream.avail_out = static_cast<uInt>(std::min(outLeft, kPiece));
    const uInt inGiven = stream.avail_in;
    const uInt outGiven = stream.avail_out;
    status = deflate(&stream, inLeft <= kPiece ? Z_FINISH : Z_NO_FLUSH);
    inLeft -= inGiven - stream.avail_in;
    outLeft -= outGiven - stream.avail_out;
  }
  deflateEnd(&stream);
  if (status != Z_STREAM_END) {
    return false;
  }
  compressed.resize(compressed.size() - outLeft);
  return true;
}

bool readWhole(const std::filesystem::path& file, std::string& bytes) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream whole;
  whole << in.rdbuf();
  bytes = std::move(whole).str();
  return in.good() || in.eof();
}

}  // namespace

bool compressBytes(const PrecompressedFormat& format, std::string_view bytes,
                   std::string& compressed) {
  if (format.encoding == "zstd") {
    return zstd(bytes, compressed);
  }
  return format.encoding == "br" ? brotli(bytes, compressed) : gzip(bytes, compressed);
}

bool publishWordsDatabase(const std::filesystem::path& database, const std::filesystem::path& root,
                          std::string_view toolVersion, PublishReport& report, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(database, ec)) {
    error = "no database to publish at " + database.string();
    return false;
  }
  std::string bytes;
  if (!readWhole(database, bytes)) {
    error = "cannot read " + database.string();
    return false;
  }
  report.folder = root / kRepositoryFolder;
  std::filesystem::create_directories(report.folder, ec);
  if (ec) {
    error = "cannot create " + report.folder.string() + ": " + ec.message();
    return false;
  }
  // The digest is taken of the bytes that are written, so it names exactly what a reader gets.
  sha1wrapper sha1;
  report.digest = sha1.digestOfView(bytes);
  const std::filesystem::path published = report.folder / kDatabaseFileName;
  if (!writeFileAtomically(published, bytes, error)) {
    return false;
  }
  report.compressedSizes.clear();
  for (const PrecompressedFormat& format : kPrecompressedFormats) {
    std::string compressed;
    std::filesystem::path copy = published;
    copy += format.suffix;
    if (!compressBytes(format, bytes, compressed)) {
      error = "cannot compress " + database.string() + " for " + copy.string();
      return false;
    }
    if (!writeFileAtomically(copy, compressed, error)) {
      return false;
    }
    report.compressedSizes.push_back(compressed.size());
  }
  return writeFileAtomically(report.folder / kToolVersionFileName, std::string(toolVersion) + "\n",
                             error) &&
         writeFileAtomically(report.folder / kDigestFileName, report.digest + "\n", error);
}

}  // namespace zrv::words_tool
