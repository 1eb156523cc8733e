#pragma once
// What the tax filings' new/edited file pairs share: the edited file is
// read whenever it exists, and a new file saved by its editor takes the
// edited name when the editor lets it go.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "filings/tax/TaxFields.h"

namespace pel::base {
class TFixedFileStream;
}

namespace pel::filings::tax {

// The edited file when it exists (in any case of its name), else the new one.
[[nodiscard]] std::string ChooseCurrentFile(const std::string& new_path, const std::string& edited_path);
// Whether both paths name the same file.
[[nodiscard]] bool SameFile(const std::string& a, const std::string& b);
// Moves the new file onto the edited name; a failure is told as a
// non-critical error (the saved data stay in the new file, where the next
// load still finds them). True when moved.
bool FinishEditedMove(const std::string& new_path, const std::string& edited_path);

// Record n of the file into file, or file as record n; false (nothing
// raised) when the file layer failed, a file too short included.
[[nodiscard]] bool ReadTaxFileRecord(base::TFixedFileStream& stream, std::span<std::uint8_t> file, std::int32_t n);
[[nodiscard]] bool WriteTaxFileRecord(base::TFixedFileStream& stream, std::span<const std::uint8_t> file,
                                      std::int32_t n);

// One block of a file record: memory bytes [from, from + length) at file byte at.
struct TTaxFileBlock {
  std::size_t from;
  std::size_t length;
  std::size_t at;
};
// The memory record's blocks into the file record, zeros between; and back
// into a memory record cleared first.
void PackTaxFileBlocks(std::span<const TTaxFileBlock> blocks, std::span<const std::uint8_t> memory,
                       std::span<std::uint8_t> file);
void UnpackTaxFileBlocks(std::span<const TTaxFileBlock> blocks, std::span<const std::uint8_t> file,
                         std::span<std::uint8_t> memory);
// A memory record's field at its place in the file record: the block that
// keeps it moves it with itself. std::out_of_range for a field no block
// keeps whole, which the file record does not hold.
[[nodiscard]] TTaxField TaxFileField(std::span<const TTaxFileBlock> blocks, const TTaxField& f);

// The "Info" box of a file another user holds open for writing: "Soubor
// <subject> nelze otevřít v režimu pro zápis," and the hint.
void ShowTaxFileBusy(const std::string& subject, const std::string& hint);

// Runs open; false when the file layer refused it (its exception).
[[nodiscard]] bool TryOpenTaxFile(const std::function<void()>& open);

// The "Chyba" box of a file that could not be opened for reading:
// "Při otevírání {pro čtení} souboru : <subject> došlo k chybě".
void ShowTaxFileReadError(const std::string& subject);

// The new/edited pair of one record file and its open stream: which file
// is read, whether it is open for writing, and the move of a saved new file
// onto the edited name when the session ends.
template <class Stream>
class TTaxFileSession {
 public:
  TTaxFileSession() = default;
  TTaxFileSession(std::string new_path, std::string edited_path)
      : new_path_(std::move(new_path)), edited_path_(std::move(edited_path)) {}
  ~TTaxFileSession() {
    Close();
    if (saved_new_) (void)FinishEditedMove(new_path_, edited_path_);
  }
  TTaxFileSession(const TTaxFileSession&) = delete;
  TTaxFileSession& operator=(const TTaxFileSession&) = delete;

  void SetPaths(std::string new_path, std::string edited_path) {
    new_path_ = std::move(new_path);
    edited_path_ = std::move(edited_path);
  }
  // The edited file when there is one, else the new one.
  void ChooseFile() { path_ = ChooseCurrentFile(new_path_, edited_path_); }
  // Read-only from now; the file layer's exception reaches the caller.
  void OpenRead() {
    Close();
    read_only_ = true;
    stream_ = Stream::CreateForRead(path_, 0);
  }
  // False when the file layer refused (another writer, say).
  [[nodiscard]] bool TryOpenUpdate() {
    Close();
    return TryOpenTaxFile([this] {
      stream_ = Stream::CreateForUpdate(path_, 0);
      read_only_ = false;
    });
  }
  void Close() { stream_.reset(); }
  [[nodiscard]] bool Writable() const { return stream_ && !read_only_; }
  // After a successful write: a new file saved becomes the edited one later.
  void NoteSaved() {
    if (!saved_new_ && SameFile(path_, new_path_)) saved_new_ = true;
  }

  [[nodiscard]] Stream* OpenStream() const { return stream_.get(); }
  [[nodiscard]] const std::string& Path() const { return path_; }
  [[nodiscard]] bool IsReadOnly() const { return read_only_; }
  [[nodiscard]] const std::string& NewPath() const { return new_path_; }
  [[nodiscard]] const std::string& EditedPath() const { return edited_path_; }

 private:
  std::string new_path_;
  std::string edited_path_;
  std::string path_;
  std::unique_ptr<Stream> stream_;
  bool read_only_ = true;
  bool saved_new_ = false;
};

// What Load answers when the file could not be opened for reading.
inline constexpr std::uint8_t kTaxPairNotOpened = 4;

// A one-record filing kept in a new/edited file pair, as the statement of
// withheld tax and the settlement of withholding tax keep theirs: the load
// reads the edited file when there is one, the open for writing falls back
// to reading (and tells who holds the file) when another user has it, and the
// save writes under that open. Base is the memory record (RecordBuffer()),
// Stream its file stream (ReadRecord and WriteRecord of a Base).
template <class Base, class Stream>
class TTaxPairRecord : public Base {
 public:
  // subject names the file in the messages ("Vyúčtování DP").
  TTaxPairRecord(std::string subject, std::string new_path, std::string edited_path)
      : subject_(std::move(subject)), file_(std::move(new_path), std::move(edited_path)) {}
  ~TTaxPairRecord() override = default;
  TTaxPairRecord(const TTaxPairRecord&) = delete;
  TTaxPairRecord& operator=(const TTaxPairRecord&) = delete;

  // 0 loaded, 3 read failed (the record as it was), 4 not opened.
  [[nodiscard]] std::uint8_t Load() {
    file_.ChooseFile();
    if (!OpenForRead()) return kTaxPairNotOpened;
    return file_.OpenStream()->ReadRecord(*this);
  }
  [[nodiscard]] bool OpenForRead() {
    if (TryOpenTaxFile([this] { file_.OpenRead(); })) return true;
    ShowTaxFileReadError(subject_);
    return false;
  }
  // 0 open for writing; otherwise the "Info" message with the note, then 1
  // open for reading or 8 not open. Without a load first the current file
  // of the pair is chosen here.
  [[nodiscard]] std::uint8_t OpenForWrite(const std::string& note) {
    if (file_.Path().empty()) file_.ChooseFile();
    if (file_.TryOpenUpdate()) return 0;
    ShowTaxFileBusy(subject_, note);
    return OpenForRead() ? 1 : 8;
  }
  // Only under an open for writing; the stream's checks may refuse it.
  [[nodiscard]] bool WriteRecord() {
    if (!file_.Writable()) return false;
    Base copy;
    copy.RecordBuffer() = this->RecordBuffer();
    if (!file_.OpenStream()->WriteRecord(copy)) return false;
    file_.NoteSaved();
    return true;
  }
  void CloseFile() { file_.Close(); }

  [[nodiscard]] const std::string& FilePath() const { return file_.Path(); }
  [[nodiscard]] bool IsReadOnly() const { return file_.IsReadOnly(); }
  [[nodiscard]] const std::string& NewFilePath() const { return file_.NewPath(); }
  [[nodiscard]] const std::string& EditedFilePath() const { return file_.EditedPath(); }

 protected:
  void SetPaths(std::string new_path, std::string edited_path) {
    file_.SetPaths(std::move(new_path), std::move(edited_path));
  }

 private:
  std::string subject_;
  TTaxFileSession<Stream> file_;
};

}  // namespace pel::filings::tax
