#pragma once
// The one pattern of the smaller payroll data files: a record class that
// answers items, a stream that reads and writes the file's fixed-length
// records under its label, and a list that loads the whole file, finds,
// changes and saves it.
//
// A file's unit describes its file once (TPayrollFileSpec), derives its
// stream from TPayrollFileStream only when it needs more than the
// description gives, and derives its list from TPayrollRecordList<Record>,
// filling in the two conversions between the file record and the record
// object (ReadRecord, WriteRecord). Calling order for a change:
//   list.Load(filter) -> edit records in memory -> BeginEdit -> SaveAll -> EndEdit.
// Readers that only display do Load and let the list go.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/recordlist/TExtObjectListStream.h"
#include "base/files/TFixedFileStream.h"

namespace pel::payrolldata {

// What a file's trio says about its file.
struct TPayrollFileSpec {
  // The name as the table of data-file names spells it ("MZ_ZALOH.DTA").
  std::string file_name{};
  // Bytes of one file record.
  std::int32_t record_length = 0;
  // Kind letter of the label record; 0 for a file without a label, whose
  // records start at position 0.
  char label_kind = 0;
  // The file in the nominative, genitive and dative, for the file layer's
  // messages ("Změny záloh", "Změn záloh", "Změnám záloh").
  std::array<std::string, 3> display_names{"Soubor", "Souboru", "Souboru"};
  // The file's own words for a record that cannot be read or written.
  std::string error_caption = "Chyba";
  std::string read_error_text{};
  std::string write_error_text{};
  // Whether the read stream stays open after Load.
  bool keep_open_after_load = true;
};

// The files' words for a record that cannot be read or written, by what
// their brackets name: "Chyba čtení dat z disku (útvary) nebo nekonzistence
// dat.\rInformujte prosím naši firmu", and "Chyba zápisu dat na disk (...".
[[nodiscard]] std::string InconsistentReadText(std::string_view what);

// Opens a list's file for reading (created when missing) and checks that it
// holds whole records, `length_name` naming them in the file layer's
// message; false, the file closed again, after the message.
[[nodiscard]] bool OpenWholeFileForRead(core::TExtObjectListStream& list, const std::string& length_name);
[[nodiscard]] std::string InconsistentWriteText(std::string_view what);

// Rewrites a whole file through its stream open for update: `write` puts
// the new content in (true when it could), then it replaces the file in one
// step, so a save that fails or is killed half-way leaves the old file as it
// was. The stream keeps others from writing the whole time. False after any
// failure (exceptions included); the caller tells the user.
[[nodiscard]] bool RewriteWholeFile(base::TCommonFileStream& stream, const std::function<bool()>& write);

// Renews the label of the period's file after the company parameters
// changed: a missing file is left alone, an empty one is deleted (both
// true); otherwise the length must be whole records (the file layer says
// otherwise, with `length_name`), the label must be readable (else "Chyba"
// with `failure_text`), and the label is written again with the file's kind,
// record length and the plant number of the company period; with_period also
// moves it to the period's year, month and state. True when written.
[[nodiscard]] bool RenewPeriodFileLabel(const TPayrollFileSpec& spec, const std::string& length_name,
                                        const std::string& failure_text, bool with_period);

class TPayrollFileStream : public base::TExtFixedFileStream {
 public:
  TPayrollFileStream(const TPayrollFileSpec& spec, const std::string& path, const base::TOpenSpec& open);
  ~TPayrollFileStream() override;

  // Read only (mode 0 shared, 1 exclusive).
  [[nodiscard]] static std::unique_ptr<TPayrollFileStream> CreateForRead(
      const TPayrollFileSpec& spec, const std::string& path, int mode);
  // Create or rewrite (mode 1), or a new file only (mode 0).
  [[nodiscard]] static std::unique_ptr<TPayrollFileStream> CreateNew(
      const TPayrollFileSpec& spec, const std::string& path, int mode);
  // Read-write, writing denied to others; mode 1 creates a missing file.
  [[nodiscard]] static std::unique_ptr<TPayrollFileStream> CreateForUpdate(
      const TPayrollFileSpec& spec, const std::string& path, int mode);

  [[nodiscard]] std::string GetDisplayName() const override { return spec_.display_names[0]; }
  [[nodiscard]] std::string GetDisplayNameGenitive() const override {
    return spec_.display_names[1];
  }
  [[nodiscard]] std::string GetDisplayNameDative() const override {
    return spec_.display_names[2];
  }

  // Fills the label from the company period (base::CompanyPeriod(): year,
  // month, state, plant) with the kind and the record length, then writes it
  // as record 0. Without a period a label read earlier keeps its period.
  bool WriteFileLabel(char kind_letter, bool release) override;
  // WriteFileLabel with the file's own kind; true for a file without label.
  bool WriteLabel();

  [[nodiscard]] const TPayrollFileSpec& Spec() const { return spec_; }

 private:
  const TPayrollFileSpec& spec_;
};

// The list of one payroll file, with the file-backed operations every file
// shares. Items are record objects (core::TObject) of the file's record class.
class TPayrollFileList : public core::TExtObjectListStream {
 public:
  explicit TPayrollFileList(TPayrollFileSpec spec);
  ~TPayrollFileList() override;

  // Reads every data record in file order into the list (after clearing
  // it); a filter decides which records stay. The file name is the period
  // data folder + the file's name unless one was set before; a missing file
  // is created with its label. NotLoaded after the file's message when the
  // file cannot be opened or a record cannot be read.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;

  [[nodiscard]] TPayrollFileStream* GetFileStream() const override { return stream_.get(); }
  void OpenForRead() override;
  void CreateNewFile() override;
  void OpenForWrite() override;
  void CloseFile() override;
  void WriteNewFileHeader() override;
  // Writes every item in list order as records 1, 2, ...; an item that
  // cannot be written gets the file's message and is left out (the next one
  // takes its number); the file is cut after the last record written and
  // replaced in one step (RewriteWholeFile). The stream must be open for
  // writing (BeginEdit); false when it is not or the file cannot be replaced.
  [[nodiscard]] bool SaveAll() override;
  // Writes the label through the open stream.
  bool WriteLabel();

  // How a list that is about to be edited stands against its file.
  enum class TEditStart : std::uint8_t {
    Current,   // the file holds what the list was read from (or last saved)
    Reloaded,  // another user had saved it since: the records were read again
    Refused,   // the file could not be taken, or it changed under pending changes
  };
  // BeginEdit (the file taken for update: no other user writes it until
  // EndEdit), then makes sure a save builds on what the file holds now:
  // records another user saved since the list was read are read again
  // through the held stream, with the filter of the last Load. With
  // `changes_pending` (the caller holds changes made over the old records)
  // such a file is let go again and the answer is Refused.
  [[nodiscard]] TEditStart BeginEditOnCurrentFile(bool changes_pending);

  [[nodiscard]] const TPayrollFileSpec& Spec() const { return spec_; }
  // The file of the period data folder (an empty text without start parameters).
  [[nodiscard]] std::string DefaultFilePath() const;

 protected:
  // Record n of the file as a new record object; nullptr when it cannot be
  // read, converted or its references resolved. Exceptions of the file layer
  // count as a failed read.
  [[nodiscard]] virtual std::unique_ptr<core::TObject> ReadRecord(TPayrollFileStream& stream,
                                                                  std::int32_t n) = 0;
  // Converts the item into a zero-filled file record and writes it as
  // record n; false on failure.
  [[nodiscard]] virtual bool WriteRecord(TPayrollFileStream& stream, std::int32_t n,
                                         core::TObject& item) = 0;
  // Rewrites the whole file with the items `keep` accepts, as records 1,
  // 2, ... in list order (RewriteWholeFile): an item that cannot be written
  // fails the save, the old file stays and the file's write error is shown.
  // False without a word when the stream is not open for writing.
  [[nodiscard]] bool SaveKeptItems(const std::function<bool(core::TObject&)>& keep);

 private:
  [[nodiscard]] std::unique_ptr<core::TObject> ReadGuarded(std::int32_t n);
  // The records 1 .. as the stream reads them from the file now.
  [[nodiscard]] std::string StoredRecords();
  // The records of the open stream into the list; false after the message.
  [[nodiscard]] bool ReadItems();
  core::TItemFilter load_filter_;
  // The file's records as the list last read or wrote them.
  std::string loaded_records_;
  bool loaded_records_known_ = false;
  [[nodiscard]] bool WriteGuarded(std::int32_t n, core::TObject& item);
  void Report(const std::string& text) const;

  TPayrollFileSpec spec_;
  std::unique_ptr<TPayrollFileStream> stream_;
};

// The list typed to its record class.
template <class Record>
class TPayrollRecordList : public TPayrollFileList {
 public:
  using TPayrollFileList::TPayrollFileList;

  // The item at the position of the list; nullptr after the out-of-range
  // message for a position outside it.
  [[nodiscard]] Record* RecordAt(int index) const {
    if (index < 0) index = Count();  // never a valid position: the same message
    return static_cast<Record*>(core::TExtObjectList::RecordAt(index));
  }
  // The first record in list order for which the test holds; nullptr when none.
  template <class Pred>
  [[nodiscard]] Record* FindFirst(Pred test) const {
    for (int i = 0; i < Count(); ++i)
      if (auto* r = static_cast<Record*>(Items(i)); test(*r)) return r;
    return nullptr;
  }
};

// ---- conversions shared by the files --------------------------------------

// A ShortString field (length byte, then at most max_chars bytes) read in
// the given code table (core/codepages numbers) as UTF-8; a length byte
// beyond the field counts as the field's length.
[[nodiscard]] std::string GetShortString(std::span<const std::uint8_t> record, std::size_t offset,
                                         std::size_t max_chars, int code_table);
// Stores the text in the code table, cut to the field's length, never beyond.
void PutShortString(std::span<std::uint8_t> record, std::size_t offset, std::size_t max_chars,
                    std::string_view text, int code_table);

// Puts the bytes in place of the list's file in one step and reopens it
// for update; false (after the file's message) with the old file kept when
// the list is not open for update or the write fails.
[[nodiscard]] bool ReplaceListFile(TPayrollFileList& list, const std::vector<std::uint8_t>& bytes);
// The same for a list with a stream of its own: a failure is shown under
// `caption` as `failure_text`, the file's name and the cause.
[[nodiscard]] bool ReplaceListFile(core::TExtObjectListStream& list, const std::vector<std::uint8_t>& bytes,
                                   const std::string& caption, const std::string& failure_text);

}  // namespace pel::payrolldata
