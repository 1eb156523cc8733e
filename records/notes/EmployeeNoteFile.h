#pragma once
// The employees' notes (WP_PozZamest.DTA in the personnel module's data
// folder): one free text of up to 508 characters per employee, whatever the
// month. Record 0 is a header that tells when the file was last written and
// which notes the last ten writes touched, so that a screen of another user
// picks up just those.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/dates/S_DATE.h"
#include "core/recordlist/TExtObjectListStream.h"
#include "base/files/TFixedFileStream.h"
#include "platform/bytes/record.h"
#include "records/dfd/Data_obj.h"
#include "records/layouts/pozzam.h"

namespace pel::records {

inline constexpr std::int32_t kNoteRecordSize = static_cast<std::int32_t>(pozzam::kSize);
// A note, or the header (record 0), read and written through the pozzam
// constants.
using TNoteRecord = platform::ByteRecord<pozzam::kSize>;
inline constexpr int kNoteChangeEntries = pozzam::CHANGE_NUMBER.kDims[0].count;
// The characters a note holds (two stored parts of 254).
inline constexpr int kNoteMaxChars = 508;

void UnscrambleNoteTexts(TNoteRecord& record);
void ScrambleNoteTexts(TNoteRecord& record);
// Both texts masked: every character but the blank becomes "x".
void AnonymizeNoteRecord(TNoteRecord& record);

class Type_MzPoznZamestnanci_obj : public Type_Data_obj {
 public:
  Type_MzPoznZamestnanci_obj() = default;
  explicit Type_MzPoznZamestnanci_obj(const TNoteRecord& record) : record_(record) {}
  void SetRecord(const TNoteRecord& record) { record_ = record; }
  [[nodiscard]] const TNoteRecord& GetRecord() const { return record_; }
  [[nodiscard]] TNoteRecord& RecordBuffer() { return record_; }

  // 1 save time, 2 employee ID, 3 user number, 4 the note text.
  bool GetItem(std::string_view key, int code, double& value, std::string& text, int occurrence) override;
  [[nodiscard]] std::int32_t EmployeeId() const;
  [[nodiscard]] core::TDateTime SavedTime() const;
  [[nodiscard]] std::int32_t RecordNumber() const;
  // Both parts joined, without surrounding blanks.
  [[nodiscard]] std::string NoteText() const;
  // The text split into its two parts of 254 characters (more is lost).
  void SetNoteText(std::string_view utf8);

 private:
  TNoteRecord record_{};
};

class TMzPoznZamestnanciStream : public base::TExtFixedFileStream {
 public:
  TMzPoznZamestnanciStream(const std::string& path, const base::TOpenSpec& spec);
  [[nodiscard]] static std::unique_ptr<TMzPoznZamestnanciStream> CreateForRead(const std::string& path, int mode);
  [[nodiscard]] static std::unique_ptr<TMzPoznZamestnanciStream> CreateNew(const std::string& path, int mode);
  [[nodiscard]] static std::unique_ptr<TMzPoznZamestnanciStream> CreateForUpdate(const std::string& path, int mode);

  [[nodiscard]] bool ReadHeader(TNoteRecord& header);
  // Record n, which must carry its own number n; texts unscrambled.
  [[nodiscard]] bool ReadNote(std::int32_t n, TNoteRecord& record);
  [[nodiscard]] bool WriteRecord(std::int32_t n, const TNoteRecord& record);
};

class TExtObjectListMzPoznZamestnanci : public core::TExtObjectListStream {
 public:
  explicit TExtObjectListMzPoznZamestnanci(std::string file_name = {});
  ~TExtObjectListMzPoznZamestnanci() override;

  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  // Every note at its own number, then the header; false (after the message)
  // when any of them could not be written.
  [[nodiscard]] bool SaveAll() override;

  [[nodiscard]] Type_MzPoznZamestnanci_obj* RecordAt(int index) const;
  [[nodiscard]] Type_MzPoznZamestnanci_obj* FindByEmployeeId(std::int32_t id) const;
  [[nodiscard]] Type_MzPoznZamestnanci_obj* AddNote(std::int32_t user, std::int32_t employee, bool memory_only,
                                                    std::string_view text, core::TDateTime time);
  [[nodiscard]] bool WriteNote(const TNoteRecord& record, bool memory_only);

  // Saving an edited note of an existing entry against other users' saves.
  // The file is held for writing across reading the note as the file has
  // it now, comparing its save time with `seen_time` (the time of the note
  // the user edited; 0 none) and writing, so another user's save can never
  // fall between the check and the write. A note another user saved since
  // is put to `overwrite` with its stored text, outside the lock; after a
  // yes the check runs again under the lock, and a note saved once more
  // meanwhile is asked about again. A text longer than kNoteMaxChars is
  // refused, never cut.
  enum class TNoteSave { Saved, Unchanged, KeptStored, TooLong, Failed };
  [[nodiscard]] TNoteSave SaveNoteChecked(Type_MzPoznZamestnanci_obj& note, std::int32_t user, std::string_view text,
                                          core::TDateTime seen_time, bool check_others,
                                          const std::function<bool(const std::string& stored)>& overwrite);
  [[nodiscard]] core::LoadResult LoadHeader(TNoteRecord& header);
  [[nodiscard]] core::LoadResult ReloadChanged(const TNoteRecord& header);
  [[nodiscard]] core::LoadResult Reload();
  // True when the list is current (after picking up other users' notes).
  [[nodiscard]] bool RefreshIfChanged();
  // A new, empty notes file; false when it cannot be made (told) or when
  // another user has just made it (not told).
  [[nodiscard]] bool CreateFile();

  [[nodiscard]] const TNoteRecord& Header() const { return header_; }
  void ResetChangeCount() { change_count_ = 0; }

  [[nodiscard]] base::TExtFixedFileStream* GetFileStream() const override { return stream_.get(); }
  void OpenForRead() override;
  void CreateNewFile() override;
  void OpenForWrite() override;
  void CloseFile() override;

 private:
  void ResetHeader();
  void RecordChange(const TNoteRecord& record);
  // Opens for writing, waiting a little while another user writes.
  void OpenForWriteWaiting();
  // Appends the notes other users added since this list read the file.
  [[nodiscard]] bool CatchUpWithFile();
  [[nodiscard]] bool FileHoldsEmployee(std::int32_t employee);

  std::unique_ptr<TMzPoznZamestnanciStream> stream_;
  TNoteRecord header_{};
  int change_count_ = 0;
  // Notes the file held when read (a filtered load keeps fewer): a new note
  // is numbered after them, never over one the filter left out.
  std::int32_t file_notes_ = 0;
};

// Takes the old note field of the master records over into a new notes list,
// only when the program has none yet: every employee with an ID of at least
// 100 and a note (master items "Y1e" and "Y105") gets a note of user 0, in a
// new file. A file another user has made meanwhile is left as it is and
// `notes` stays empty: the caller loads that one.
void CreateNotesFromMaster(const core::TExtObjectList* master_list,
                           std::unique_ptr<TExtObjectListMzPoznZamestnanci>& notes);

}  // namespace pel::records
