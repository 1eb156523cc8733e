#pragma once
// The employees with a rebate on the social-insurance premium of a period:
// MZ_NSSPpvpoj.DTA as generated, MZ_ESSPpvpoj.DTA once edited (327-byte
// records from the first byte on, no label), and the built-in list of the
// eight rebate reasons.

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

inline constexpr std::int32_t kSezSlevZamRecordLength = 327;

// ---- rebate reasons -------------------------------------------------------------

struct TWVetaDuvodSlevaPoj {
  std::string Kod;
  int Cislo = 0;
};

class Type_DuvodSlevaPoj_obj : public records::Type_Data_obj {
 public:
  Type_DuvodSlevaPoj_obj(std::string code, int number) : record_{std::move(code), number} {}
  // "DuvodSlevaPojKod", "DuvodSlevaPojTxt", "DuvodSlevaPojZkratka".
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  [[nodiscard]] std::string ReasonCode() const { return record_.Kod; }
  [[nodiscard]] std::string ReasonShortText() const;

 private:
  TWVetaDuvodSlevaPoj record_;
};

class TObjectListDuvodSlevaPoj {
 public:
  TObjectListDuvodSlevaPoj();
  [[nodiscard]] int Count() const { return static_cast<int>(items_.size()); }
  [[nodiscard]] Type_DuvodSlevaPoj_obj* ItemAt(int index) const;
  // Exact: "c" finds reason 3, "C" nothing.
  [[nodiscard]] Type_DuvodSlevaPoj_obj* FindByCode(std::string_view code) const;
  [[nodiscard]] std::vector<std::string> CodeList() const;

 private:
  std::vector<std::unique_ptr<Type_DuvodSlevaPoj_obj>> items_;
};

// The sort characters of reasons: "c" and "C" alike ("u"), others a blank.
[[nodiscard]] std::string ReasonSortText(std::string_view text);

// ---- employees with a rebate --------------------------------------------------------

struct TWVetaSezSlevZam {
  std::int32_t IDZam = 0;
  std::string RodCis{};
  core::TYPDATUM DatZmeny{};
  std::string Prijmeni{}, Jmeno{};
  core::TYPDATUM Narozen{}, DatumOd{}, DatumDo{};  // answered as Y2abc, Y65j, Y65k
  std::int32_t VymerovaciZaklad = 0;
  char DuvodSlevy = 0;
  double KratsiPracovniDoba = 0;
};

class Type_SezSlevZamPVPOJ_obj : public records::Type_Data_obj {
 public:
  Type_SezSlevZamPVPOJ_obj() = default;
  explicit Type_SezSlevZamPVPOJ_obj(TWVetaSezSlevZam record) : record_(std::move(record)) {}

  void SetRecord(const TWVetaSezSlevZam& record) { record_ = record; }
  void CopyRecordTo(TWVetaSezSlevZam& record) const { record = record_; }
  [[nodiscard]] const TWVetaSezSlevZam& Record() const { return record_; }
  void SetMasterRecord(master::Type_Kmen_obj* master) { master_ = master; }
  void SetReasonRecord(Type_DuvodSlevaPoj_obj* reason) { reason_ = reason; }
  [[nodiscard]] master::Type_Kmen_obj* MasterRecord() const { return master_; }
  [[nodiscard]] std::int32_t EmployeeId() const { return record_.IDZam; }

  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  bool SetItemByKey(std::string_view key, std::string_view text) override;

 private:
  TWVetaSezSlevZam record_;
  master::Type_Kmen_obj* master_ = nullptr;
  Type_DuvodSlevaPoj_obj* reason_ = nullptr;
};

void RebateFromFileRecord(const std::uint8_t* file, TWVetaSezSlevZam& record);
// core::RangeError for a shortened working time outside 0-655.35 hours.
void RebateToFileRecord(const Type_SezSlevZamPVPOJ_obj& rebate, std::uint8_t* file);

// Replaces a non-empty birth number of a file record by the replacement
// birth number of the employee's person (the anonymised copy of the data).
void AnonymizePremiumRebateRecord(std::uint8_t* file);

[[nodiscard]] int CompareRebatesByName(core::TObject* a, core::TObject* b);
[[nodiscard]] int CompareRebatesByNameAndDate(core::TObject* a, core::TObject* b);
[[nodiscard]] int CompareRebatesByDateNameAndReason(core::TObject* a, core::TObject* b);

class TSezSlevZamPVPOJStream : public TLabelledEntryStream<TSezSlevZamPVPOJStream, kSezSlevZamRecordLength> {
 public:
  using TLabelledEntryStream::TLabelledEntryStream;
  // Record n (0-based): 0, or 3 when the file layer could not read it.
  [[nodiscard]] int ReadRecord(TWVetaSezSlevZam& record, std::int32_t n);
};

class TExtObjectListSezSlevZamPVPOJ : public core::TExtObjectListStream {
 public:
  explicit TExtObjectListSezSlevZamPVPOJ(std::int32_t mode = 0);
  ~TExtObjectListSezSlevZamPVPOJ() override;

  void InitSortFunctions() override;
  // As the change notices: a record that cannot be read ends the load; a
  // file cut off inside a record is not loaded at all.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  [[nodiscard]] TSezSlevZamPVPOJStream* GetFileStream() const override { return stream_.get(); }
  void OpenForRead() override;
  void OpenForWrite() override;
  void CloseFile() override;
  // Through a temporary file: a failed write keeps the old file. Refused for
  // a filtered list and for a record the file cannot hold.
  [[nodiscard]] bool SaveAll() override;

  [[nodiscard]] Type_SezSlevZamPVPOJ_obj* RecordAt(int index, int number = -1);
  [[nodiscard]] std::int32_t Mode() const { return mode_; }

 private:
  std::unique_ptr<TSezSlevZamPVPOJStream> stream_;
  std::int32_t mode_;
  bool filtered_ = false;
};

}  // namespace pel::payrolldata
