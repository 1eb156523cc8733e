#pragma once
// Raw deflate (RFC 1951: no zlib or gzip wrapper) of byte buffers, as the
// stored-report containers and data sets keep their blocks.
//
// Inflating is bounded: a stream that would give more than the limit, that
// ends early or that is not deflate data at all is an error, never a hang
// or an exhausted memory.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pel::core {

class DeflateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What an inflate gives at most unless the caller says otherwise (the
// numbers of the containers stay below 2^32 anyway).
inline constexpr std::size_t kMaxInflatedBytes = std::size_t{1} << 30;

// Throws DeflateError only when zlib itself fails.
[[nodiscard]] std::vector<std::uint8_t> DeflateRaw(const std::uint8_t* data, std::size_t size,
                                                   int level = 6);
// The same stream, put in `out` in place of what it held (a page packed as
// the text the data set keeps, without a copy between).
void DeflateRawInto(const std::uint8_t* data, std::size_t size, int level, std::string& out);
// Whether a series reads and searches its buffers in the wide steps of the
// processor where it has them (AVX2; on by default there); off, it takes
// the narrow steps every x86-64 processor has, which give the same bytes.
// Answers the setting before; a processor without the wide steps keeps
// them off.
bool SetDeflateWideSteps(bool on);

// What the writer of a page knows of it beside the page it wrote before:
// stretches it copied from there as they stood, `at` in the page, `was` in
// `before`, in the page's order and apart. A series packing the page after
// `before` reads those bytes as the same without reading them; given with a
// page after any other, they are of no account.
struct TKnownSame {
  std::size_t at = 0, was = 0, size = 0;
};
struct TKnownSameAsBefore {
  const std::string* before = nullptr;
  std::vector<TKnownSame> spans;
};

// Raw deflate at the fastest level of a run of buffers much alike (a data
// set's pages: the form and most of the text the same on each), every
// buffer still a stream of its own that any inflater reads alone. At that
// level a buffer packed alone gets Huffman codes made for it, which costs
// about a third of its packing; here the codes are made once, of the first
// buffer, and each further one is coded with them, about as small. A buffer
// the codes fit badly (it packs much worse than the one they were made of)
// gets codes of its own, which the buffers after it are then coded with.
// Buffers that begin alike after a short head of their own (a page's
// header, then the form drawn the same on every page) have that beginning
// packed once, a block ending on a byte that each such stream copies
// behind its head; only the rest is packed for each (a few hundredths
// larger, as the rest looks back no further than itself). A buffer that is
// mostly the one before with some bytes changed (a page's texts) is coded
// with them (one block, or for TUse::Joined more, see below): the
// stretches it keeps of the one before have their
// codes made once and copied bit for bit, so only the changed bytes and
// their edges are packed for each (a stretch's codes copy bytes before it
// only where those stayed with it from the buffer before to this one, in
// runs as far off from the buffer before as its own, and are copied into a
// later buffer only where they still are the same there).
// One series is used by one thread at a time.
class TRawDeflateSeries {
 public:
  // What the streams are for: each read on its own (a PDF page's content),
  // or also one after the other in one stream that codes their repeats as
  // copies (the members of a data set's file, TRawDeflateStream::
  // WritePacked). For the latter a long stretch kept of the buffer before
  // begins a block of its own on a byte, so that it is the same bytes in
  // every stream: a head more for it (an eighth of it at most), where the
  // joined stream holds it as a copy.
  enum class TUse { Alone, Joined };
  explicit TRawDeflateSeries(TUse use = TUse::Alone);
  ~TRawDeflateSeries();
  TRawDeflateSeries(const TRawDeflateSeries&) = delete;
  TRawDeflateSeries& operator=(const TRawDeflateSeries&) = delete;
  // The buffer's stream, put in `out` in place of what it held. Throws
  // DeflateError as DeflateRawInto does.
  void PackInto(const std::uint8_t* data, std::size_t size, std::string& out);
  // The same stream where the series made it, for a caller that appends it
  // at once (a PDF page's content): valid until the series' next call or
  // its end, so a caller that holds it longer copies it (PackInto).
  [[nodiscard]] std::string_view Pack(const std::uint8_t* data, std::size_t size);
  // The same for a page the caller shares and never changes while anyone
  // holds it: the series holds the page itself to read the next one
  // beside, where it kept a copy of the bytes (a line more or less on a
  // page shifts the rest behind it, and the copy was a tenth of the
  // packing). It
  // lets go of the page at its next call or its end, on the thread that
  // packs.
  void PackInto(std::shared_ptr<const std::string> page, std::string& out);
  [[nodiscard]] std::string_view Pack(std::shared_ptr<const std::string> page);
  // The same with what the page's writer knows of it beside the page
  // before (the bytes come out the same as without it).
  void PackInto(std::shared_ptr<const std::string> page, std::string& out, const TKnownSameAsBefore& known);

 private:
  // The buffer packed; `page`, where not null, holds its bytes and is held
  // in place of a copy of them.
  [[nodiscard]] std::string_view PackKeeping(const std::uint8_t* data, std::size_t size,
                                             std::shared_ptr<const std::string> page,
                                             const TKnownSameAsBefore* known = nullptr);
  // What Pack gave, put in `out`.
  void HandOver(std::string_view packed, std::string& out);
  // A buffer much like the one packed before, coded as one block whose
  // stretches kept from that one are copied as codes; 0 when it is not
  // like it (or the codes fit it badly).
  std::size_t PackLikeBefore(const std::uint8_t* data, std::size_t size, std::uint8_t* into,
                             const TKnownSameAsBefore* known);
  struct State;
  std::unique_ptr<State> state_;
};

// Raw deflate of bytes given piece by piece, the output handed to the sink
// as it comes, so that a long output is never held whole. However the
// bytes are cut into pieces, the output is the same stream, and it inflates
// to the bytes joined. Levels 1 to 3 are igzip's stream at its levels: 1
// is three to four times as fast as zlib's level 1 and about as small on
// text, 3 some six times as fast and smaller than zlib's level 1 on pages
// packed already (where igzip's 1 gives 8 % more). Higher levels are
// zlib's. Neither is byte for byte DeflateRaw's, which packs a whole buffer
// its own way. A sink answering false (a failed write) fails that call and
// every later one. Throws DeflateError only when the deflate itself fails.
class TRawDeflateStream {
 public:
  using TSink = std::function<bool(const std::uint8_t* data, std::size_t size)>;
  TRawDeflateStream(int level, TSink sink);
  ~TRawDeflateStream();
  TRawDeflateStream(const TRawDeflateStream&) = delete;
  TRawDeflateStream& operator=(const TRawDeflateStream&) = delete;
  [[nodiscard]] bool Write(const std::uint8_t* data, std::size_t size);
  // Bytes packed already (deflate streams of their own, as a data set's
  // pages are): deflating them again gains next to nothing but their
  // repeats of the bytes before them within deflate's window (the form
  // coded alike on every page), so only those are looked for, from places
  // their own bytes choose (one in 64 of bytes as good as random, found
  // sixteen at a step), and coded as copies; the rest goes into the stream
  // as it stands (stored blocks, or literals between two copies). A
  // month's 93 MB of pages so take some 18 ms where igzip's second level
  // took 133, for a file 1-2 % larger that inflates several times as fast. However they are cut into pieces, packed bytes written
  // one after the other give the same stream. The level's own deflate ends
  // its part before them on a byte with its history dropped, and what
  // Write gives after them it deflates anew, looking back at nothing
  // before them.
  [[nodiscard]] bool WritePacked(const std::uint8_t* data, std::size_t size);
  // The packed bytes written and not coded yet (a chunk's worth at most),
  // the last of those written; valid until the next call.
  [[nodiscard]] std::span<const std::uint8_t> PackedWaiting() const;
  // What the stream would code of the packed bytes waiting before any
  // other bytes, handed to `sink` and not to the stream's own, the stream
  // left as it was: packed bytes coded so far, this and a stream of the
  // level's own after them (a fresh one) make the stream the same bytes
  // would have made. False when the sink answers false.
  [[nodiscard]] bool CodePackedWaiting(const TSink& sink);
  // Ends the stream; nothing may be written after.
  [[nodiscard]] bool Finish();

 private:
  // The level's own deflate ended on a byte, its history dropped (before
  // packed bytes), where it was given bytes since.
  [[nodiscard]] bool EndDeflatePart();
  // The packed bytes waiting coded behind the stream, and the window kept;
  // with `aside`, coded to it alone, the window, places and waiting bytes
  // left as they were.
  [[nodiscard]] bool CodePacked(const TSink* aside = nullptr);
  // zlib's levels: `data` deflated with zlib's `flush`.
  [[nodiscard]] bool Run(const std::uint8_t* data, std::size_t size, int flush);
  // igzip's levels: `data` given to igzip with its `flush`, and the end
  // of the stream with `end`; what was gathered of a chunk so given.
  [[nodiscard]] bool Feed(const std::uint8_t* data, std::size_t size, int flush, bool end);
  [[nodiscard]] bool Gathered(int flush, bool end);
  struct State;
  std::unique_ptr<State> state_;
  TSink sink_;
  bool failed_ = false;
  bool finished_ = false;
};

// A whole file deflated (raw) as one stream, with the CRC-32 and the
// length of what was read.
struct TDeflatedFile {
  std::vector<std::uint8_t> bytes;
  std::uint32_t crc = 0;
  std::uint64_t size = 0;
};
// The open file `fd` from its start to the length it has now, deflated at
// `level` in pieces of 256 KiB side by side on up to `threads` threads:
// each piece is primed with the 32 KiB before it and ends on a byte
// boundary, so the pieces joined are one stream that any inflater reads as
// one, about as small as a single deflate gives (level 1 by igzip, the
// others by zlib). Only a few pieces are in
// memory at a time besides the output. Throws DeflateError when zlib fails
// and FileReadError when the file cannot be read whole.
class FileReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// The buffers of the pieces, kept from one file to the next by a caller
// that deflates many (allocated and cleared once, not per file).
struct TDeflateScratch;
struct TDeflateScratchDeleter {
  void operator()(TDeflateScratch* s) const;
};
using TDeflateScratchPtr = std::unique_ptr<TDeflateScratch, TDeflateScratchDeleter>;
[[nodiscard]] TDeflateScratchPtr MakeDeflateScratch();
[[nodiscard]] TDeflatedFile DeflateFileRawInPieces(int fd, int level, unsigned threads,
                                                   TDeflateScratch* scratch = nullptr);

// Stretches of what a raw deflate stream inflates to, the stream read from
// where it lies through `source` (up to `room` bytes from the stream's
// byte `at` into `into`; how many, 0 past what there is, negative when it
// could not read), which may grow between two reads (a stream still being
// written). A stretch after the one read last is inflated on from there,
// one before it from the stream's start: a stream's stretches read in
// their order cost one inflate of it.
class TRawInflateCursor {
 public:
  using TSourceAt = std::function<std::ptrdiff_t(std::uint64_t at, std::uint8_t* into, std::size_t room)>;
  explicit TRawInflateCursor(TSourceAt source);
  ~TRawInflateCursor();
  TRawInflateCursor(const TRawInflateCursor&) = delete;
  TRawInflateCursor& operator=(const TRawInflateCursor&) = delete;
  // The inflated bytes from `at` on into `into`, `size` of them; false when
  // the stream gives fewer, cannot be read or is damaged (the next read
  // then begins at the stream's start).
  [[nodiscard]] bool Read(std::uint64_t at, std::uint8_t* into, std::size_t size);

 private:
  void Restart();
  struct State;
  std::unique_ptr<State> state_;
};

// Throws DeflateError for damaged, truncated or oversized input. Bytes
// behind the end of the deflate stream are ignored.
[[nodiscard]] std::vector<std::uint8_t> InflateRaw(const std::uint8_t* data, std::size_t size,
                                                   std::size_t limit = kMaxInflatedBytes);

// The same checks for a stream read piece by piece and handed on as it
// comes (a file inflated into another without being held whole): `source`
// puts up to `room` bytes at `into` and answers how many, 0 at the end of
// the input, negative when it could not read (a DeflateError then too);
// `sink` takes the inflated bytes in order and answers false to stop, and
// the call then answers false. Bytes behind the end of the stream are
// ignored.
using TInflateSource = std::function<std::ptrdiff_t(std::uint8_t* into, std::size_t room)>;
[[nodiscard]] bool InflateRawPieces(const TInflateSource& source, const TRawDeflateStream::TSink& sink,
                                    std::uint64_t limit = kMaxInflatedBytes);

}  // namespace pel::core
