#pragma once
// Rights revisions: the file "REVZRQ.EXE" that names, per user and task
// kind, the company numbers the user works on. A kind with at least one
// entry of the logged-in user narrows every task of that kind on another
// company number to no rights; kinds without entries are left to the rights
// file. The launcher only reads the file.
//
// Each 13-byte record stores its fields as constant - value + multiplier *
// record number; the constants and multipliers are a setting shared with
// the file's writer ("REVZRQ.INI" in GLOBAL\WIN, section "Encoding").

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/recordlist/TExtObjectListStream.h"
#include "base/files/TFixedFileStream.h"
#include "records/dfd/Data_obj.h"

namespace pel::base {
class TParamSpust_obj;
}

namespace pel::launcher {

inline constexpr std::int32_t kRevWRightStoredSize = 13;
inline constexpr const char* kRightsRevisionFileName = "REVZRQ.EXE";
inline constexpr const char* kRevisionSettingsFileName = "REVZRQ.INI";

// The revision kinds in the order of their index lists: bank orders, funds,
// payroll, communication client, gross wages.
inline constexpr std::array<std::uint8_t, 5> kRevisionKinds = {3, 5, 15, 16, 17};
// The index list of a kind; -1 for a kind that is not revised.
[[nodiscard]] int RevisionIndexList(int kind);

struct TRevisionField {
  std::int64_t constant = 0;
  std::int64_t multiplier = 0;
};
struct TRevisionEncoding {
  TRevisionField user{1987654321, 7919};
  TRevisionField kind{255, 0};
  TRevisionField company{65535, 0};
};
// The encoding of the installation: the settings file's values, the
// defaults for a file or key that is missing.
[[nodiscard]] TRevisionEncoding LoadRevisionEncoding(const std::string& settings_path);
[[nodiscard]] std::string RevisionSettingsPath(const base::TParamSpust_obj& sp);
[[nodiscard]] std::string RightsRevisionFilePath(const base::TParamSpust_obj& sp);

// The decoded record.
struct TRevWRightRecord {
  std::int32_t UsrID = 0;
  std::uint8_t Uloha = 0;
  std::uint16_t Multi = 0;
  std::int32_t Fpos = 0;
};

// Stored bytes of record n -> the record; core::RangeError when the kind or
// the company number falls outside 0-255 / 0-65535.
[[nodiscard]] TRevWRightRecord DecodeRevisionRecord(const std::array<std::uint8_t, kRevWRightStoredSize>& stored,
                                                    std::int32_t n, const TRevisionEncoding& encoding);

class Type_RevWRight_obj : public records::Type_Data_obj {
 public:
  Type_RevWRight_obj() = default;
  explicit Type_RevWRight_obj(const TRevWRightRecord& r) : record_(r) {}
  void LoadRecord(const TRevWRightRecord& r) { record_ = r; }
  void StoreRecord(TRevWRightRecord& r) const { r = record_; }
  [[nodiscard]] const TRevWRightRecord& Record() const { return record_; }
  // "UsrID", "Uloha", "Multi", "Fpos": the number and its text; any other
  // key 0 and an empty text.
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;

 private:
  TRevWRightRecord record_;
};

class TRevWRightStream : public base::TExtFixedFileStream {
 public:
  TRevWRightStream(const std::string& path, const base::TOpenSpec& spec);
  [[nodiscard]] std::string GetDisplayName() const override { return "Soubor revizí práv"; }
  [[nodiscard]] std::string GetDisplayNameGenitive() const override { return "Souboru revizí práv"; }
  [[nodiscard]] std::string GetDisplayNameDative() const override { return "Souboru revizí práv"; }
};

class TExtObjectListRevWRight : public core::TExtObjectListStream {
 public:
  TExtObjectListRevWRight();
  ~TExtObjectListRevWRight() override;

  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  [[nodiscard]] core::TListFileStream* GetFileStream() const override;
  void OpenForRead() override;
  void CreateNewFile() override;
  void OpenForWrite() override;
  void CloseFile() override;

  void SetEncoding(const TRevisionEncoding& encoding) { encoding_ = encoding; }
  // The file could not be read whole (cut, or a field out of range): the
  // revisions then narrow every kind (see RevisionNarrows).
  [[nodiscard]] bool Damaged() const { return damaged_; }
  void SetDamaged() { damaged_ = true; }

 private:
  std::unique_ptr<TRevWRightStream> stream_;
  TRevisionEncoding encoding_;
  bool damaged_ = false;
};

// Frees the list held, makes a new one with the five index lists and, for a
// user other than 1 when the file exists, fills it with the user's records.
// A damaged file is reported ("Chyba") and leaves the list damaged. True.
bool LoadRevisions(std::unique_ptr<TExtObjectListRevWRight>& list, std::int32_t user, const base::TParamSpust_obj& sp);
// Whether the revisions take every right of a task of the kind on the
// company number: the kind has entries and none names the number. A
// damaged list narrows everything; no list nothing.
[[nodiscard]] bool RevisionNarrows(TExtObjectListRevWRight* list, int kind, int company_number);

}  // namespace pel::launcher
