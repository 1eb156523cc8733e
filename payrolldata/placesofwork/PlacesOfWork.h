#pragma once
// The company's code list of places of work (MZ_MVPZUJ.DTA of the period
// data folder: 499-byte records from the first byte on, no label): the
// number of the place, its municipality and address, and the ZÚJ code of
// the municipality, resolved through the built-in municipality table.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/recordlist/TExtObjectListStream.h"
#include "base/files/TFixedFileStream.h"
#include "payrolldata/pattern/payroll_record.h"

namespace pel::payrolldata {

inline constexpr std::int32_t kMvpZujFileRecordLength = 499;
inline constexpr std::size_t kMvpZujRecordLength = 304;
inline constexpr std::size_t kMvpZujStoredLength = 300;
inline constexpr int kMvpZujDfdFile = 87;

inline constexpr int kMvpNumber = 8601;
inline constexpr int kMvpMunicipality = 8602;
inline constexpr int kMvpZujCode = 8603;
inline constexpr int kMvpAddress = 8604;
inline constexpr int kMvpZujDescription = 8699;

class Type_MvpZuj_obj : public TFixedStdRec_obj<kMvpZujRecordLength> {
 public:
  Type_MvpZuj_obj();
  explicit Type_MvpZuj_obj(const Buffer& record);

  // Sets the record and looks its ZÚJ code up again.
  void SetRecord(const Buffer& record);

  [[nodiscard]] std::int32_t Number() const;
  [[nodiscard]] std::int32_t ZujCode() const;
  [[nodiscard]] std::string MunicipalityName() const;
  void SetMunicipalityName(const std::string& text);
  [[nodiscard]] std::string Address() const;
  void SetAddress(const std::string& text);
  // The record's place in the file; -1 for the built-in "none" entry.
  [[nodiscard]] std::int32_t RecordNumber() const;
  void SetRecordNumber(std::int32_t n);

  // From the municipality table; empty (0) when the code is not in it.
  [[nodiscard]] int ZujIndex() const { return zuj_index_; }
  [[nodiscard]] std::string ZujName() const;
  [[nodiscard]] int ZujDistrictCode() const;
  [[nodiscard]] std::string ZujDistrictName() const;
  [[nodiscard]] std::string ZujDescription() const;

  [[nodiscard]] std::uint16_t GetTag() const { return tag_; }
  void SetTag(std::uint16_t tag) { tag_ = tag; }

  // Item 8699 is the ZÚJ description cut to 50 characters.
  bool GetItem(std::string_view key, int code, double& value, std::string& text, int occurrence) override;
  // Looks the ZÚJ code up again after item 8603 changed.
  bool SetItemByCode(int code, int occurrence, std::string_view text) override;

 private:
  void LookUpZuj();

  int zuj_index_ = -1;
  std::uint16_t tag_ = 0;
};

// Item 8601 not 0 (leaves out the "none" entry).
[[nodiscard]] bool HasPlaceOfWorkNumber(const Type_MvpZuj_obj& place);

class TMvpZujStream : public base::TExtFixedFileStream {
 public:
  TMvpZujStream(const std::string& path, const base::TOpenSpec& spec)
      : base::TExtFixedFileStream(path, spec, kMvpZujFileRecordLength) {}
  // 0 read, 3 not read (the record zeroed). Texts trimmed at both ends.
  [[nodiscard]] int ReadPlace(Type_MvpZuj_obj& place, std::int32_t n);
  // At the record's place; the "none" entry and a place numbered 0 are not
  // written (true). False on a failed write.
  [[nodiscard]] bool WritePlace(const Type_MvpZuj_obj& place);
};

class TExtObjectListMvpZuj : public core::TExtObjectListStream {
 public:
  // folder: the period data folder when empty.
  explicit TExtObjectListMvpZuj(std::string folder = {});
  ~TExtObjectListMvpZuj() override;

  // The "none" entry, then the file's places (the file is created when
  // missing); the file is closed afterwards. NotLoaded when a record cannot
  // be read, and after the message on an unexpected failure.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;

  [[nodiscard]] Type_MvpZuj_obj* GetItem(int index) const;
  [[nodiscard]] Type_MvpZuj_obj* FindByNumber(std::int32_t number) const;
  [[nodiscard]] int IndexOfNumber(std::int32_t number) const;
  // All empty when the number is not found.
  void GetPlaceTexts(std::int32_t number, std::string& municipality, std::string& zuj_code,
                     std::string& address) const;
  // Empty for 0 and an unknown number.
  [[nodiscard]] std::string GetMunicipalityName(std::int32_t number) const;
  // Entry i: number, "...", municipality, " - ", address, " - ", ZÚJ description.
  void BuildCodeList();
  // One line per place: number, " [", municipality, " - ", ZÚJ description, "]".
  [[nodiscard]] std::vector<std::string> BuildSummaryList() const;

  [[nodiscard]] base::TExtFixedFileStream* GetFileStream() const override { return stream_.get(); }
  void OpenForRead() override;
  void CreateNewFile() override;
  void OpenForWrite() override;
  void CloseFile() override;
  // The places numbered other than 0, in list order, as records 0, 1, ...;
  // the file is replaced in one step (between BeginEdit and EndEdit), so a
  // failed save leaves it as it was.
  [[nodiscard]] bool SaveAll() override;

  [[nodiscard]] std::string Path() const;

 private:
  std::string folder_;
  std::unique_ptr<TMvpZujStream> stream_;
};

}  // namespace pel::payrolldata
