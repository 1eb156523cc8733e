#pragma once
// The rights of the suite's users per user, company and task: the records of
// the rights file "ZRQ.EXE" that the launcher's user administration writes,
// their stream and list, the lookup of one user's rights, the texts of the
// rights levels and the test of one right that every guarded action makes.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/recordlist/TExtObjectList.h"
#include "base/files/TFixedFileStream.h"
#include "platform/bytes/record.h"
#include "records/dfd/Data_obj.h"
#include "records/layouts/wright.h"
#include "records/layouts/wrightmem.h"

namespace pel::params {

// One stored rights record: 20 bytes, no file label.
inline constexpr std::int32_t kWrightStoredSize = static_cast<std::int32_t>(wright::kSize);
using TWrightStored = platform::ByteRecord<wright::kSize>;
// The record as the program keeps it (wrightmem), with its place in the file.
inline constexpr std::size_t kWrightRecordSize = wrightmem::kSize;
using TWrightRecord = platform::ByteRecord<wrightmem::kSize>;

// The rights bits; each level of the suite adds one to the one before.
inline constexpr std::int16_t kRightStart = 1;
inline constexpr std::int16_t kRightViewOutputs = 2;
inline constexpr std::int16_t kRightViewInputs = 4;
inline constexpr std::int16_t kRightReports = 8;
inline constexpr std::int16_t kRightEdit = 16;
inline constexpr std::int16_t kRightCompute = 32;
inline constexpr std::int16_t kRightNewMonth = 64;
inline constexpr std::int16_t kAllRights = -1;

// The old task codes 0 and 1 stand for 15 (payroll) and 17 (gross wages).
[[nodiscard]] int NormalizeRightsTask(int task);
// Whether a task's rights are kept as a graded mask (0, 3, 15, 16); the other
// tasks have all rights or none.
[[nodiscard]] bool TaskHasGradedRights(int task);
// The word a stored mask gives for a task: the mask itself for graded tasks,
// otherwise -1 for -1 and 0 for anything else.
[[nodiscard]] std::int16_t EffectiveRightsWord(int task, std::int16_t mask);

class Type_Wright_obj : public records::Type_Data_obj {
 public:
  explicit Type_Wright_obj(const TWrightRecord& record);  // CreateFromRecord
  ~Type_Wright_obj() override = default;

  void LoadRecord(const TWrightRecord& record) { record_ = record; }
  void StoreRecord(TWrightRecord& record) const { record = record_; }
  [[nodiscard]] const TWrightRecord& Record() const { return record_; }

  [[nodiscard]] std::int32_t UsrID() const;
  [[nodiscard]] std::int32_t IC() const;
  [[nodiscard]] std::uint8_t Diviz() const;
  [[nodiscard]] std::uint8_t Uloha() const;
  [[nodiscard]] std::int16_t StoredPrava() const;
  [[nodiscard]] bool NoPre() const;
  [[nodiscard]] std::int32_t Fpos() const;
  // "Prava": the word that counts for the record's task.
  [[nodiscard]] std::int16_t Prava() const { return EffectiveRightsWord(Uloha(), StoredPrava()); }

  // "UsrID", "IC", "Diviz", "Uloha", "Fpos", "Prava", "NoPre"; any other key
  // an empty text and 0. Always true.
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;

 private:
  TWrightRecord record_{};
};

// The stored 20 bytes -> the kept record at position n.
[[nodiscard]] TWrightRecord WrightRecordFromStored(std::span<const std::uint8_t> stored,
                                                   std::int32_t n);
// A kept record of the given values.
[[nodiscard]] TWrightRecord MakeWrightRecord(std::int32_t user, std::int32_t company, std::uint8_t division,
                                             std::uint8_t task, std::int16_t rights, bool no_pre,
                                             std::int32_t position);

// The one rule of both the launcher and the programs it starts: the rights
// record of a user, company and task gives its word (EffectiveRightsWord);
// without a record the user has every right - the administration restricts
// a user by writing a record, as its window shows ("Plná práva").
[[nodiscard]] std::int16_t UserRightsWord(const Type_Wright_obj* record, int task);

// The file without records stands for "every right" only in a fresh
// installation. Once the rights file has held a record, the marker
// "ZRQ.ZAP" beside it says so, and a rights file that is missing or empty
// afterwards (deleted, emptied, lost in a copy) grants nothing. The marker
// is made by every write of a rights record and by every read that finds
// records (installations from before the marker); it shares the rights
// file's name stem, so the year's copy of the user files takes it along.
inline constexpr const char* kRightsWrittenMarkerName = "ZRQ.ZAP";
[[nodiscard]] std::string RightsWrittenMarkerPath(const std::string& rights_path);
[[nodiscard]] bool RightsWereWritten(const std::string& rights_path);
// Makes the marker when it is missing; false when it cannot be made.
bool MarkRightsWritten(const std::string& rights_path);

// The kept record -> the stored 20 bytes (bytes 13-19 are not kept and are zero).
[[nodiscard]] std::array<std::uint8_t, kWrightStoredSize> WrightStoredFromRecord(
    const TWrightRecord& record);

class TWrightStream : public base::TFixedFileStream {
 public:
  TWrightStream(const std::string& path, const base::TOpenSpec& spec);
  ~TWrightStream() override;

  // Shared reading.
  [[nodiscard]] static std::unique_ptr<TWrightStream> CreateForRead(const std::string& path);
  // Read-write, writes denied to others; the file must exist.
  [[nodiscard]] static std::unique_ptr<TWrightStream> CreateForUpdate(const std::string& path);

  [[nodiscard]] std::string GetDisplayName() const override { return "Soubor práv uživatelů"; }
  [[nodiscard]] std::string GetDisplayNameGenitive() const override {
    return "Souboru práv uživatelů";
  }
  [[nodiscard]] std::string GetDisplayNameDative() const override {
    return "Souboru práv uživatelů";
  }

  // Reads record n (at byte 20 n) without a lock. 0 read; 3 after a short
  // read, whose message is shown and the record left as it was. Other
  // exceptions pass to the caller.
  [[nodiscard]] int ReadRecord(TWrightRecord& record, std::int32_t n);
};

void SetWrightUserFilter(std::int32_t user);
// True when the record's "UsrID" is the filter's user.
[[nodiscard]] bool WrightFilterByUser(const Type_Wright_obj& record);

class TExtObjectListWright : public core::TExtObjectList {
 public:
  TExtObjectListWright();
  ~TExtObjectListWright() override;

  // Loads the records of one user (-1: all users, with the file opened for
  // update). True.
  bool SetUserFilter(std::int32_t user);
  // Appends the records of the rights file that the filter accepts. The file
  // layer's exception passes to the caller when the file cannot be opened.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;

  // The first record (in the index list's order) for the user, company,
  // division and task; the tasks 0 and 15, and 1 and 17, are the same.
  [[nodiscard]] Type_Wright_obj* FindRights(std::int32_t user, std::int32_t company,
                                            int division, int task, int index_list = -1);

  // The rights file; the start parameters' one unless set.
  void SetFileName(std::string path) { file_name_ = std::move(path); }

  [[nodiscard]] bool AllUsers() const { return all_users_; }
  // Records of the last load that could not be read whole (they are left out).
  [[nodiscard]] int UnreadRecords() const { return unread_records_; }
  [[nodiscard]] TWrightStream* Stream() const { return stream_.get(); }
  // The rights file holds no record (or is missing) although rights were
  // written (RightsWereWritten): a record not found then grants nothing.
  [[nodiscard]] bool RightsLost() const;

  // The writes of the administration (the list loaded for all users, which
  // holds the file for update). Each refuses, after "Kritická chyba", a file
  // whose length is not whole records, and shows the file layer's message
  // when the write fails; false then and the file is left as it was.
  // The record at its "Fpos".
  [[nodiscard]] bool WriteRights(const Type_Wright_obj& record);
  // A new record at the end of the file (its "Fpos" set there), added to the
  // list; nullptr when it could not be written.
  Type_Wright_obj* AppendRights(TWrightRecord record);
  // Removes every record of the user from the file (rewritten whole in one
  // step) and loads the list again.
  [[nodiscard]] bool DeleteUserRights(std::int32_t user);

 private:
  [[nodiscard]] bool CheckWritable();
  std::unique_ptr<TWrightStream> stream_;
  std::string file_name_;
  bool all_users_ = true;
  int unread_records_ = 0;
};

// The text of a rights level; the text is left unchanged for any other mask.
void RightsLevelText(std::int16_t mask, std::string& text);

// True when the rights and the bit share a bit; otherwise, when asked, shows
// "Pro tuto akci nemáte přidělena administrátorem úlohy příslušná práva"
// under "Info".
[[nodiscard]] bool HasRightBit(std::int16_t rights, std::int16_t bit, bool show_message);

}  // namespace pel::params
