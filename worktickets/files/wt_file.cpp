/*
 * Builds and checks file labels, reads and writes files whole, and converts short texts and
 * decimal numbers for the module's records. PutLabel does the label writing for MakeLabelRecord,
 * and DescribeCutRecords checks a file against the length that LabelRecordLength finds in it.
 * ReadOrCreateWholeFile joins the plain read with a creation step that yields to a file already
 * there, while WriteWholeFile replaces the content. File failures surface as TWtFileError with a
 * text naming the path.
 */
#include "worktickets/files/wt_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/codepages/code_pages.h"
#include "platform/bytes/record.h"
#include "platform/files/shared_file.h"
#include "records/dfd/Udaj_spec.h"
#include "base/layouts/jmenovka.h"

namespace pel::worktickets {

namespace jmenovka = base::jmenovka;

void PutLabel(std::span<std::uint8_t> record, const TWtLabel& label, std::size_t record_length, char kind) {
  if (record.size() < jmenovka::kSize) throw std::logic_error("label record shorter than the label");
  platform::ByteView l(record.first(jmenovka::kSize));
  l.set(jmenovka::ZAVODOZNAC, label.PlantNumber);
  // Only two digits are kept: 2015 is stored as 15.
  l.set(jmenovka::ROKZPRAC, static_cast<std::uint8_t>(label.Year % 100));
  l.set(jmenovka::MESZPRAC, label.Month);
  l.set(jmenovka::DELKAVETY, static_cast<std::uint16_t>(record_length));
  l.set(jmenovka::IDENTSOUBORU, kind);
  // An explicit state letter takes precedence over the computed flag.
  l.set(jmenovka::MZDYIO, label.StateLetter != 0 ? label.StateLetter : (label.Computed ? 'O' : 'I'));
}

Bytes MakeLabelRecord(const TWtLabel& label, std::size_t record_length, char kind) {
  Bytes r(record_length, 0);
  // Throws when record_length is smaller than the label, so no shorter record is ever returned.
  PutLabel(r, label, record_length, kind);
  if (kind == 'H' && r.size() >= jmenovka::kSize)
    platform::ByteView(std::span<std::uint8_t>(r).first(jmenovka::kSize)).set(jmenovka::REZERVA2, std::uint8_t{6});
  return r;
}

std::uint16_t LabelRecordLength(const Bytes& file) {
  // The view covers at most the label's bytes, and holds() then tells whether the length field
  // lies inside it; a file cut within the label gives 0 instead of a read past its end.
  const platform::ConstByteView label(std::span<const std::uint8_t>(file).first(std::min(file.size(), jmenovka::kSize)));
  return label.holds(jmenovka::DELKAVETY) ? label.u16(jmenovka::DELKAVETY) : 0;
}

// The checks run from the coarsest to the finest, and the first one that fails gives the text. For
// records of 97 bytes, a labelled file of 200 bytes whose label says 97 passes the first three and
// fails the last, as 200 leaves a remainder of 6.
std::string DescribeCutRecords(const std::string& path, const Bytes& file, std::size_t record_length,
                               bool labelled) {
  const std::string damaged = "Soubor " + path + " je poškozen - ";
  if (labelled && file.empty()) return damaged + "soubor je prázdný.";
  // Whichever is larger counts, so that the label's length field can be relied on to be present in
  // the next check.
  if (labelled && file.size() < std::max(record_length, jmenovka::kSize))
    return damaged + "soubor (" + std::to_string(file.size()) + " bajtů) nemá celou větu se jmenovkou.";
  if (labelled && LabelRecordLength(file) != record_length)
    return damaged + "jmenovka udává délku věty " + std::to_string(LabelRecordLength(file)) + ", věta má " +
           std::to_string(record_length) + " bajtů.";
  if (file.size() % record_length != 0)
    return damaged + "poslední věta je neúplná (" + std::to_string(file.size()) + " bajtů není násobek délky věty " +
           std::to_string(record_length) + ").";
  return {};
}

void SetLabelRecordLength(std::span<std::uint8_t> record, std::uint16_t length) {
  if (record.size() < jmenovka::kSize) throw std::logic_error("label record shorter than the label");
  platform::ByteView(record.first(jmenovka::kSize)).set(jmenovka::DELKAVETY, length);
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  // The error code keeps this from throwing: a path that cannot be examined counts as no file, and
  // so does a directory.
  return std::filesystem::is_regular_file(path, ec);
}

std::optional<Bytes> ReadWholeFile(const std::string& path) {
  if (!FileExists(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw TWtFileError("Nelze číst soubor " + path);
  Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw TWtFileError("Nelze číst soubor " + path);
  return bytes;
}

void WriteWholeFile(const std::string& path, const Bytes& bytes) {
  std::string error;
  if (!platform::write_file_atomically(path, bytes, &error, platform::FileModeRule::DataFile)) {
    throw TWtFileError("Nelze zapsat soubor " + path + (error.empty() ? "" : ": " + error));
  }
}

namespace {

// Puts a new file with `bytes` at `path` unless a file is there: written
// whole beside it first (under the name a stopped whole-file write leaves,
// so the same clean-up finds it), then linked to the name, which fails when
// the name is taken: a reader never sees a half-made file and nobody's file
// is overwritten. False when the name was taken.
bool MakeWholeFileWhereNoneIs(const std::string& path, const Bytes& bytes) {
  const auto cut = path.find_last_of('/');
  // The temporary file lies in the target's own folder, because a hard link or rename cannot cross
  // file systems. For "data/MzSezHr.DAT" the template is "data/.MzSezHr.DAT.tmpXXXXXX", whose last
  // six characters mkostemp fills in.
  std::string temp = (cut == std::string::npos ? std::string() : path.substr(0, cut + 1)) + "." +
                     path.substr(cut == std::string::npos ? 0 : cut + 1) + ".tmpXXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) throw TWtFileError("Nelze vytvořit soubor " + path);
  std::size_t done = 0;
  // mkostemp creates the file for its owner alone, so the mode of data files has to be set
  // explicitly.
  bool ok = ::fchmod(fd, platform::kDataFileMode) == 0;
  // write may store only part of the bytes, so the loop continues from what is done; an
  // interrupted call is repeated, and a result of 0 counts as a failure.
  while (ok && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  // The content is forced to disk before the file gets its final name, so that the name does not
  // appear ahead of its data.
  ok = ok && ::fsync(fd) == 0;
  // close stands first in the condition so that the descriptor is released even after an earlier
  // failure.
  ok = ::close(fd) == 0 && ok;
  if (!ok) {
    ::unlink(temp.c_str());
    throw TWtFileError("Nelze vytvořit soubor " + path);
  }
  if (::link(temp.c_str(), path.c_str()) == 0) {
    ::unlink(temp.c_str());
    return true;
  }
  // errno still belongs to the failed link here; no other call may be put between them.
  if (errno == EEXIST) {
    ::unlink(temp.c_str());
    return false;
  }
  // A file system without hard links (some network shares): look, then
  // rename; only there a file made in between can still be replaced.
  struct stat there {};
  // lstat does not follow links, so even a symbolic link pointing nowhere counts as a taken name.
  if (::lstat(path.c_str(), &there) == 0) {
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) == 0) return true;
  ::unlink(temp.c_str());
  throw TWtFileError("Nelze vytvořit soubor " + path);
}

}  // namespace

Bytes ReadOrCreateWholeFile(const std::string& path, const Bytes& initial) {
  if (auto bytes = ReadWholeFile(path)) return std::move(*bytes);
  if (MakeWholeFileWhereNoneIs(path, initial)) return initial;
  // Reached when the name was taken between the first read and the creation; the other file's
  // content is returned, not `initial`.
  if (auto bytes = ReadWholeFile(path)) return std::move(*bytes);
  // The name is taken, yet there is no regular file to read, for example because it is a
  // directory.
  throw TWtFileError("Nelze číst soubor " + path);
}

std::string ShortTextFromStored(std::string_view stored) {
  while (!stored.empty() && stored.back() == ' ') stored.remove_suffix(1);
  return core::ToUtf8(core::CodeTable::Kamenicky, std::string(stored));
}

std::string StoredShortText(std::string_view utf8, std::size_t width) {
  // Converted before it is cut, because the width counts stored characters: "č" is two bytes in
  // UTF-8 but one in the record.
  std::string stored = core::FromUtf8(core::CodeTable::Kamenicky, utf8);
  stored.resize(width, ' ');
  return stored;
}

std::int64_t RoundWt(double x) {
  // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  return static_cast<std::int64_t>(records::RoundHalfEven(static_cast<long double>(x)));
}

// For example 0.125 becomes 12.5, then 12, and returns 0.12, while 0.375 returns 0.38.
double RoundWtCents(double x) { return static_cast<double>(RoundWt(x * 100.0)) / 100.0; }

// Collects the whole part and two decimals as integers, so no binary fraction takes part. "7,5"
// gives whole 7 and frac 5, padded to 50, hence 750. Digits are optional on either side of the
// separator, but at least one must be present: ",5" is 50, while "," or "+" alone is no number.
std::optional<std::int64_t> ParseHundredths(std::string_view text) {
  std::string t(text);
  while (!t.empty() && t.front() == ' ') t.erase(t.begin());
  while (!t.empty() && t.back() == ' ') t.pop_back();
  if (t.empty() || t == "-") return 0;
  bool negative = false;
  std::size_t i = 0;
  if (t[0] == '-' || t[0] == '+') {
    negative = t[0] == '-';
    i = 1;
  }
  std::int64_t whole = 0;
  std::int64_t frac = 0;
  int frac_digits = 0;
  bool any_digit = false;
  bool in_frac = false;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c == ',' || c == '.') {
      if (in_frac) return std::nullopt;
      in_frac = true;
    } else if (c >= '0' && c <= '9') {
      any_digit = true;
      if (!in_frac) {
        whole = whole * 10 + (c - '0');
        // The limit is tested after each digit, which keeps both the next multiplication by 10 and
        // the final one by 100 far from overflowing 64 bits.
        if (whole > (std::int64_t{1} << 40)) return std::nullopt;
      } else if (frac_digits < 2) {
        frac = frac * 10 + (c - '0');
        ++frac_digits;
      } else if (frac_digits == 2) {
        // A third decimal rounds the cents, halves to even as the module does.
        const int third = c - '0';
        // "0,125" stays at 12 and "0,135" becomes 14. The carry may bring frac to 100, which the
        // final sum absorbs: "1,996" gives 100 + 100 = 200. Digits after the third do not change
        // the value.
        if (third > 5 || (third == 5 && (frac % 2 == 1))) ++frac;
        ++frac_digits;
      }
    } else {
      return std::nullopt;
    }
  }
  if (!any_digit) return std::nullopt;
  while (frac_digits < 2) {
    frac *= 10;
    ++frac_digits;
  }
  const std::int64_t value = whole * 100 + frac;
  // The sign is applied last, so negative numbers round by their magnitude just like positive
  // ones.
  return negative ? -value : value;
}

}  // namespace pel::worktickets
