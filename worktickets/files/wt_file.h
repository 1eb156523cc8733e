#pragma once
// What every fixed-record file of the work-ticket module shares: the
// 13-byte file label, short texts (a length byte and blank-padded
// Kamenický characters; UTF-8 in memory), whole-file reading and writing,
// and the module's rounding. The records' fields are read and written
// through their kinds (records/layouts/<kind>.h, platform/bytes/record.h).
//
// The module's files are small (a few thousand records at most), so each
// is read whole and written whole through a temporary file and a rename:
// a failed write leaves the file as it was.

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pel::worktickets {

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be read or written whole; the text names the file.
class TWtFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The company values a label is built from.
struct TWtLabel {
  std::uint8_t PlantNumber = 0;
  std::uint16_t Year = 0;   // full year; the label keeps it modulo 100
  std::uint8_t Month = 0;
  bool Computed = false;    // the module's computed flag: state letter 'O', else 'I'
  // A state letter written as it stands (the company's own, stamped over a
  // file it checks); 0 writes the computed flag's letter.
  char StateLetter = 0;
};

// Writes the label into the first bytes of a record 0 through the fields of
// its kind (jmenovka): plant, year modulo 100, month, `record_length`, the
// kind letter and the state letter. The bytes each kind of file keeps for
// itself there stay as they are. A record shorter than the label is a
// logic error.
void PutLabel(std::span<std::uint8_t> record, const TWtLabel& label, std::size_t record_length, char kind);
// A label record of `record_length` bytes: the label, the rest zero; a
// gross wage hand-over's (kind 'H') keeps 6 in its kind's byte, as the
// period's own files of that kind do.
[[nodiscard]] Bytes MakeLabelRecord(const TWtLabel& label, std::size_t record_length, char kind);
// The record length a label holds; 0 for a buffer too short to hold it.
[[nodiscard]] std::uint16_t LabelRecordLength(const Bytes& file);
// Why a file that came from outside is no file of whole records of
// `record_length` bytes ("" when it is): its last record cut or, with
// `labelled`, empty, shorter than record 0 or its label giving another
// record length (a file without a label may hold no record). The text names the file and what it holds.
[[nodiscard]] std::string DescribeCutRecords(const std::string& path, const Bytes& file, std::size_t record_length,
                                             bool labelled);
// Puts the record length into the label at the start of a record 0; a
// record shorter than the label is a logic error.
void SetLabelRecordLength(std::span<std::uint8_t> record, std::uint16_t length);

// The whole file; nothing when it does not exist. Throws TWtFileError
// when it exists but cannot be read.
[[nodiscard]] std::optional<Bytes> ReadWholeFile(const std::string& path);
// Replaces the file's content at once; throws TWtFileError when it fails
// (the old content then stays).
void WriteWholeFile(const std::string& path, const Bytes& bytes);
// The whole file; a missing one is first made holding `initial`. Made
// only where no file is: one that another user made meanwhile (with
// records he saved into it) is never replaced but read. Throws
// TWtFileError when the file can be neither read nor made.
[[nodiscard]] Bytes ReadOrCreateWholeFile(const std::string& path, const Bytes& initial);
[[nodiscard]] bool FileExists(const std::string& path);

// A short text field read and written through a record's kind (a length
// byte and blank-padded Kamenický characters): the stored characters (after
// the length byte) as UTF-8 without trailing blanks, and the UTF-8 text as
// the `width` characters to store (cut when longer).
[[nodiscard]] std::string ShortTextFromStored(std::string_view stored);
[[nodiscard]] std::string StoredShortText(std::string_view utf8, std::size_t width);

// The module's rounding: the nearest whole number, halves to the even
// neighbour (the payroll's own rounding takes halves up).
[[nodiscard]] std::int64_t RoundWt(double x);
// To cents: RoundWt(x × 100) / 100.
[[nodiscard]] double RoundWtCents(double x);

// A number typed with a decimal comma or point ("7,5", "7.5", " 12 ") as
// whole hundredths; nothing for a text that is not a number. The empty
// text and "-" are 0.
[[nodiscard]] std::optional<std::int64_t> ParseHundredths(std::string_view text);

}  // namespace pel::worktickets
