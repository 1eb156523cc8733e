#pragma once
// The company's texts with up to three translations (LANGSTR.DTA in the
// "LangSet" folder of its year: 1068-byte records from the first byte on,
// no label) and the translation of a printed text through them. Printing in
// Czech adds every text the table does not know yet, so the table collects
// what remains to be translated.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/recordlist/TExtObjectListStream.h"
#include "base/files/TFixedFileStream.h"
#include "payrolldata/pattern/payroll_record.h"
#include "payrolldata/accounting/label_record_stream.h"

namespace pel::payrolldata {

inline constexpr std::int32_t kLangStrFileRecordLength = 1068;
inline constexpr std::size_t kLangStrRecordLength = 1028;
inline constexpr int kLangStrDfdFile = 95;

using TLangStrRecord = std::array<std::uint8_t, kLangStrRecordLength>;

class Type_LangStr_obj : public TFixedStdRec_obj<kLangStrRecordLength> {
 public:
  Type_LangStr_obj() : TFixedStdRec_obj<kLangStrRecordLength>(kLangStrDfdFile) {}
  explicit Type_LangStr_obj(const TLangStrRecord& record) : Type_LangStr_obj() { SetRecord(record); }

  void CopyFromRecord(const TLangStrRecord& record) { SetRecord(record); }
  void CopyToRecord(TLangStrRecord& record) const { GetRecord(record); }

  [[nodiscard]] std::int32_t Number() const;
  [[nodiscard]] std::string BaseText() const;
  [[nodiscard]] std::string Text1() const;
  [[nodiscard]] std::string Text2() const;
  [[nodiscard]] std::string Text3() const;
};

class TLangStrStream : public TLabelledEntryStream<TLangStrStream, kLangStrFileRecordLength> {
 public:
  using TLabelledEntryStream::TLabelledEntryStream;

  // Position 0-based; the four texts without trailing blanks.
  bool ReadString(std::int32_t position, TLangStrRecord& record);
  // At the record's own position, texts without trailing blanks.
  bool WriteString(const TLangStrRecord& record);
  [[nodiscard]] std::int32_t StringCount() { return EntryCount(); }
};

class TExtObjectListLangStr : public core::TExtObjectListStream {
 public:
  TExtObjectListLangStr();
  ~TExtObjectListLangStr() override;

  // 1 by number, 2 by the Czech text in Czech order.
  void InitSortFunctions() override;
  // Every record (no filter applies), ordered by number. NotLoaded (after
  // the message, the list empty) when a record cannot be read.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;

  [[nodiscard]] TLangStrStream* GetFileStream() const override { return stream_.get(); }
  void OpenForRead() override;
  void OpenForWrite() override;
  void CreateNewFile() override;
  void CloseFile() override;
  // The records in list order at positions 0, 1 ...; the file is cut after
  // them. False when a record cannot be written.
  [[nodiscard]] bool SaveAll() override;

  [[nodiscard]] Type_LangStr_obj* RecordAt(int index) const {
    return static_cast<Type_LangStr_obj*>(core::TExtObjectList::RecordAt(index));
  }

 private:
  std::unique_ptr<TLangStrStream> stream_;
};

// Appends a record with the text (number 0) and saves the table; false,
// as the callers expect nothing of it.
bool AddKey(TExtObjectListLangStr& list, std::string_view text);

// The text in language 1-3 (0: Czech, the text itself when the table knows
// it, else the text is added to the table). A text the table does not hold
// is looked up by its word part and gets its number part back ("Mzda
// 12/2026" -> "Wage 12/2026"); empty when nothing is found.
[[nodiscard]] std::string Translate(TExtObjectListLangStr& list, std::string_view text, int language);

}  // namespace pel::payrolldata
