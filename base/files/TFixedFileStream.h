#pragma once
// Files of equal-length records whose first record (or header) carries the
// file label ("jmenovka"): plant, year, month, processing state, record
// length and the kind of file. Record 0 is the label; data records count
// from 1.

#include "core/recordlist/TListFileStream.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/files/FileLabel.h"
#include "base/files/S_Soubor.h"

namespace pel::base {

enum class TReadLockResult : std::uint8_t {
  Read = 0,          // read (and locked when asked)
  ReadButLocked = 1, // read, but another user holds the lock
  NotRead = 3,
};

class TFixedFileStream : public TCommonFileStream {
 public:
  TFixedFileStream(const std::string& path, const TOpenSpec& spec, std::int32_t record_length);
  ~TFixedFileStream() override;

  [[nodiscard]] static std::unique_ptr<TFixedFileStream> CreateForRead(const std::string& path,
                                                                       int mode,
                                                                       std::int32_t record_length);
  [[nodiscard]] static std::unique_ptr<TFixedFileStream> CreateNew(const std::string& path,
                                                                   int mode,
                                                                   std::int32_t record_length);
  [[nodiscard]] static std::unique_ptr<TFixedFileStream> CreateForUpdate(
      const std::string& path, int mode, std::int32_t record_length);
  [[nodiscard]] static std::unique_ptr<TFixedFileStream> CreateSharedReadWrite(
      const std::string& path, std::int32_t record_length, bool with_lock_file);

  [[nodiscard]] std::int32_t GetRecordLength() const { return record_length_; }
  void SetRecordLength(std::int32_t length) { record_length_ = length; }
  [[nodiscard]] std::int32_t GetRecordCount();
  [[nodiscard]] std::int64_t RecordOffset(std::int32_t n) const;
  bool SeekRecord(std::int32_t n);

  // One record at the current position; the buffer holds at least one record.
  bool ReadCurrentRecord(std::span<std::uint8_t> buffer);
  bool WriteCurrentRecord(std::span<const std::uint8_t> buffer);
  virtual bool ReadRawRecord(std::span<std::uint8_t> buffer, std::int32_t n);
  // Records first, first + 1 ... into the buffers (one record each, each at
  // least a record long) in one bulk read. The number of records read whole:
  // fewer than the buffers at the end of the file, before a piece of a
  // record or on a read error, so a caller reads the first record it did
  // not get on its own to learn why. From the disk the file's position
  // stays where it was (one system read a run, no seek before it).
  [[nodiscard]] std::int32_t ReadRawRecords(std::int32_t first,
                                            std::span<const std::span<std::uint8_t>> buffers);
  virtual bool WriteRawRecord(std::span<const std::uint8_t> buffer, std::int32_t n);
  [[nodiscard]] TReadLockResult ReadRecordAndLock(std::span<std::uint8_t> buffer, std::int32_t n);
  bool WriteRecordAndUnlock(std::span<const std::uint8_t> buffer, std::int32_t n);

  // New and listed records under lock.
  [[nodiscard]] bool LockNewRecord(std::int32_t& n, bool try_following);
  [[nodiscard]] bool LockRecordForSlot(std::size_t slot, std::int32_t& n, std::int32_t start,
                                       bool try_following);
  [[nodiscard]] bool LockRecordList(const std::vector<std::int32_t>& numbers);

  // The label.
  [[nodiscard]] TReadLockResult ReadFileLabel(char kind_letter, bool lock);
  virtual bool WriteFileLabel(char kind_letter, bool release);
  void GetLabelPeriod(std::uint8_t& month, std::uint16_t& year) const;
  [[nodiscard]] TFileLabel* Label() { return label_.get(); }
  [[nodiscard]] const TFileLabel* Label() const { return label_.get(); }
  // The in-memory label, created empty with the kind letter when there is none.
  TFileLabel& EnsureLabel(char kind_letter);

  [[nodiscard]] bool CheckFileLength(const std::string& name);
  [[nodiscard]] bool LabelMatchesParams(const TLabelParams& params, bool compare_state) const;
  void ReportLabelMismatch(const TLabelParams& params, const std::string& caption,
                           const std::string& name) const;
  [[nodiscard]] bool CheckFileLabel(char kind_letter, bool must_not_be_empty, bool compare_state);
  [[nodiscard]] bool CheckFileLabel(const TLabelParams& params, char kind_letter,
                                    bool must_not_be_empty, bool compare_state);

 private:
  [[nodiscard]] std::int32_t LabelBufferSize(char kind_letter) const;

  std::int32_t record_length_;
  std::unique_ptr<TFileLabel> label_;
};

// The stream class of every concrete record list.
class TExtFixedFileStream : public TFixedFileStream, public core::TListFileStream {
 public:
  using TFixedFileStream::TFixedFileStream;
  ~TExtFixedFileStream() override;

  void MarkEditMode() override { edit_mode_ = true; }
  [[nodiscard]] std::int32_t ListRecordCount() override { return GetRecordCount(); }
  void ClearEditMode() { edit_mode_ = false; }
  [[nodiscard]] bool IsInEditMode() const { return edit_mode_; }

 private:
  bool edit_mode_ = false;
};

}  // namespace pel::base
