#pragma once
// The change notices to the health insurers of a period: MZ_HLASP.DTA as
// the month's computation generates them, MZ_HLEZP.DTA once a user has
// edited them (149-byte records from the first byte on, no label, texts in
// Kamenický padded with blanks), and the built-in list of the 23 change codes.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates/S_DATE.h"
#include "core/recordlist/TExtObjectListStream.h"
#include "base/files/TFixedFileStream.h"
#include "records/dfd/Data_obj.h"
#include "payrolldata/accounting/label_record_stream.h"

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::payrolldata {

inline constexpr std::int32_t kHlaseniZmenRecordLength = 149;

// ---- change codes -----------------------------------------------------------

struct TWVetaHrOzZamS {
  std::string KodHOZ;
  std::string ZkrHOZ;
  std::string TxtHOZ;
};

class Type_HrOzZamS_obj : public records::Type_Data_obj {
 public:
  // The entry of the built-in table at the index 1-23.
  explicit Type_HrOzZamS_obj(int table_index);
  [[nodiscard]] char CodeLetter() const;
  [[nodiscard]] const std::string& ShortText() const { return record_.ZkrHOZ; }
  // "KodHOZ", "ZkrHOZ", "TxtHOZ"; other keys an empty text and true.
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;

 private:
  TWVetaHrOzZamS record_;
};

class TObjectListHrOzZamS {
 public:
  TObjectListHrOzZamS();
  [[nodiscard]] int Count() const { return static_cast<int>(items_.size()); }
  [[nodiscard]] Type_HrOzZamS_obj* ItemAt(int index) const;
  // Upper-cased first; nullptr for the character 0 or a code not in the table.
  [[nodiscard]] Type_HrOzZamS_obj* FindByCode(char code) const;

 private:
  std::vector<std::unique_ptr<Type_HrOzZamS_obj>> items_;
};

// The sort characters of change codes: "x" and "X" alike, an unknown code a blank.
[[nodiscard]] std::string ChangeCodeSortText(std::string_view text);

// ---- notices ----------------------------------------------------------------

struct TWVetaHlaseniZmen {
  std::int32_t IDZam = 0;
  std::string RodCis{};
  std::uint16_t Poj = 0;
  char KodZmeny = 0;
  core::TYPDATUM DatZmeny{};
  std::string Ulice{}, Obec{}, Psc{};
  std::string Prijmeni{}, Jmeno{};
  std::uint8_t IndikZavedMinMes = 0;
  bool Editovano = false;
};

class Type_HlaseniZmen_obj : public records::Type_Data_obj {
 public:
  Type_HlaseniZmen_obj() = default;
  explicit Type_HlaseniZmen_obj(TWVetaHlaseniZmen record) : record_(std::move(record)) {}

  void SetRecord(const TWVetaHlaseniZmen& record) { record_ = record; }
  void CopyRecordTo(TWVetaHlaseniZmen& record) const { record = record_; }
  [[nodiscard]] const TWVetaHlaseniZmen& Record() const { return record_; }

  void SetMasterRecord(master::Type_Kmen_obj* master) { master_ = master; }
  void SetChangeCodeRecord(Type_HrOzZamS_obj* code) { change_code_ = code; }
  void SetInsurerRecord(records::Type_Data_obj* insurer) { insurer_ = insurer; }
  [[nodiscard]] master::Type_Kmen_obj* MasterRecord() const { return master_; }

  [[nodiscard]] std::int32_t EmployeeId() const { return record_.IDZam; }
  [[nodiscard]] bool Edited() const { return record_.Editovano; }

  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  // Always true; keys it does not store are accepted without effect.
  bool SetItemByKey(std::string_view key, std::string_view text) override;

 private:
  TWVetaHlaseniZmen record_;
  master::Type_Kmen_obj* master_ = nullptr;
  records::Type_Data_obj* insurer_ = nullptr;
  Type_HrOzZamS_obj* change_code_ = nullptr;
};

// The two conversions. A notice is written with the employee's current
// master data when its master record is attached, else with its own.
void NoticeFromFileRecord(const std::uint8_t* file, TWVetaHlaseniZmen& record);
void NoticeToFileRecord(const Type_HlaseniZmen_obj& notice, std::uint8_t* file);

// Overwrites the personal texts of a file record (those not blank) with the
// placeholders of the employee's person, for the anonymised copy of the data.
void AnonymizeChangeNoticeRecord(std::uint8_t* file);

[[nodiscard]] int CompareNoticesByInsurerAndName(core::TObject* a, core::TObject* b);
[[nodiscard]] int CompareNoticesByInsurerNameAndDate(core::TObject* a, core::TObject* b);
[[nodiscard]] int CompareNoticesByInsurerDateAndCode(core::TObject* a, core::TObject* b);

class THlaseniZmenStream : public TLabelledEntryStream<THlaseniZmenStream, kHlaseniZmenRecordLength> {
 public:
  using TLabelledEntryStream::TLabelledEntryStream;
  // Record n (0-based): 0, or 3 when the file layer could not read it.
  [[nodiscard]] int ReadRecord(TWVetaHlaseniZmen& record, std::int32_t n);
};

class TExtObjectListHlaseniZmen : public core::TExtObjectListStream {
 public:
  explicit TExtObjectListHlaseniZmen(std::int32_t mode = 0);
  // Closes the file; a list that saved the generated file makes it the edited one.
  ~TExtObjectListHlaseniZmen() override;

  void InitSortFunctions() override;
  // Every notice the filter accepts. A missing file raises; a notice that
  // cannot be read ends the load (NotLoaded, after the message) instead of
  // being loaded empty and saved back so.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;

  [[nodiscard]] THlaseniZmenStream* GetFileStream() const override { return stream_.get(); }
  void OpenForRead() override;
  void OpenForWrite() override;
  void CloseFile() override;
  // Writes the notices in list order through a temporary file renamed over
  // the old one: a failed write keeps the old file. Refused for a list
  // loaded through a filter that left notices out.
  [[nodiscard]] bool SaveAll() override;

  [[nodiscard]] Type_HlaseniZmen_obj* RecordAt(int index, int number = -1);
  [[nodiscard]] std::int32_t Mode() const { return mode_; }

 private:
  std::unique_ptr<THlaseniZmenStream> stream_;
  std::int32_t mode_;
  bool filtered_ = false;
};

}  // namespace pel::payrolldata
