#pragma once
// The writer of the JMHZ monthly employer report filing to ČSSZ: the
// document head with the producing program, the submission header, the
// employer's summary and the premium statement when asked, and one person
// form per employee of the export selection in the body of its kind. Every
// item goes through the item checks, which report each finding in the
// protocol, count the errors and collect the IDs of the employees whose
// forms failed.
//
// The file is written only once the document is complete: through a
// temporary file renamed over the target, so a failed save keeps the old
// file, is counted as an error and the export ends "s chybami".

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "filings/jmhz/writer/JmhzBlockWriters.h"
#include "filings/jmhz/writer/JmhzExportData.h"
#include "filings/jmhz/writer/JmhzItemCatalogue.h"
#include "filings/jmhz/xml/JmhzPodani.h"
#include "filings/records/JmhzRecords.h"
#include "xml/writers/XmlExportWriter.h"

namespace pel::params {
class Type_Param_obj;
}

namespace pel::filings::jmhz::writer {

namespace jx = pel::filings::jmhz::xml;

// The company parameter that asks for the disabled persons' wage data in
// the net wage (a yes/no number): true when it is not zero.
[[nodiscard]] bool JmhzDisabledWageData(const params::Type_Param_obj& company);

// The export kind that corrects the discount indications: the filing and
// every form go as corrections ("O") whatever the data say.
inline constexpr int kJmhzDiscountCorrection = 14;
// The published schema of the filing, in the installation's schema folder.
inline constexpr const char* kJmhzSchemaName = "cssz/jmhz-1.4.3.4/jmhzPodani.xsd";

// Which parts the user asked for.
struct TJmhzExportSwitches {
  bool Pvpoj = false;
  bool AnnualSettlement = false;
  bool Summary = false;
  bool PersonForms = false;
};

// The person-form kind of an employee (also the column of the obligation
// letters): 0 ordinary, 1 KS activity, 2 prisoner, 3 preparation of a
// disabled person, 4 foster parent, 5 international hiring-out, 6 other
// income, 7 deferred income.
[[nodiscard]] int PersonFormKind(std::string_view activity, std::string_view special_kind,
                                 std::string_view deferred_income);

// The saved text's post-processing: the seven empty forms of reached but
// unfilled blocks removed, then the parts' default namespaces declared.
[[nodiscard]] std::string PostProcessJmhzText(std::string text, bool summary, bool pvpoj);

class TJmhzFormsOut;

// Where an item stands in the record, what the item reads take of its
// field, packed in a word: found or not, the kind, the capacity of a text
// and the offset (a field's own record holds them a cache line further).
struct TJmhzItemPlace {
  bool found = false;
  TJmhzFieldKind kind = TJmhzFieldKind::Text;
  std::uint16_t capacity = 0;
  std::uint32_t offset = 0;

  [[nodiscard]] static std::uint64_t Pack(const TJmhzField* field);
  [[nodiscard]] static TJmhzItemPlace Unpack(std::uint64_t packed) {
    TJmhzItemPlace place;
    place.found = (packed >> 62 & 1) != 0;
    place.kind = static_cast<TJmhzFieldKind>(packed >> 48 & 0xFF);
    place.capacity = static_cast<std::uint16_t>(packed >> 32);
    place.offset = static_cast<std::uint32_t>(packed);
    return place;
  }
};

// An item code as the block writers name it: its text and, for a code
// written as a literal ("10053"_item), a slot of its own that holds the
// record's field of it once found (the same for every form, writer and
// thread); a code made at run time is found through the writer's table.
class TJmhzItemCode {
 public:
  // The field's place packed (JmhzItemPlace), 0 before it is found.
  using Slot = std::atomic<std::uint64_t>;
  TJmhzItemCode(std::string_view code) : text_(code) {}
  TJmhzItemCode(const char* code) : text_(code) {}
  TJmhzItemCode(const std::string& code) : text_(code) {}
  TJmhzItemCode(std::string_view code, Slot* slot) : text_(code), slot_(slot) {}
  [[nodiscard]] std::string_view Text() const { return text_; }
  operator std::string_view() const { return text_; }
  [[nodiscard]] Slot* FieldSlot() const { return slot_; }

 private:
  std::string_view text_;
  Slot* slot_ = nullptr;
};

namespace item_code_detail {
template <std::size_t N>
struct Literal {
  char text[N];
  constexpr Literal(const char (&code)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = code[i];
  }
};
template <Literal L>
inline TJmhzItemCode::Slot slot{0};
}  // namespace item_code_detail

template <item_code_detail::Literal L>
TJmhzItemCode operator""_item() {
  return TJmhzItemCode(std::string_view(L.text, sizeof L.text - 1), &item_code_detail::slot<L>);
}

class TJMHZXml26 : public pel::xml::TXmlExportWriter {
 public:
  // Without export data, or with a selection without rows, the writer is
  // not ready (HasData false; the latter after the warning box). The
  // catalogue must outlive the writer.
  TJMHZXml26(IJmhzExportData* data, core::TExtInfotext& protocol, const IJmhzItemCatalogue& catalogue,
             TJmhzBlockWriters blocks);

  // Writes the filing under `file_name`; `zip_name`, when not empty,
  // stands for it in the protocol lines.
  void Export(int export_kind, const std::string& file_name, const std::string& zip_name,
              TJmhzExportSwitches switches);

  [[nodiscard]] int ExportedForms() const { return ExportedCount(); }
  [[nodiscard]] int OtherPartsCount() const { return other_parts_; }

  // ---- item checks (the employee being written, its form kind) ----
  // Trims the value; true when it counts as empty. A value beginning with
  // "0" is judged by the catalogue: an item not obliged in the form kind
  // ("N", "Z") loses it, a code list or flag counts it empty.
  bool IsItemEmpty(std::string_view value, std::string_view code, std::string& trimmed);
  // True with the trimmed value when filled; a missing mandatory item is
  // reported and counted. `filing_item`: the submission's own item.
  bool CheckItem(std::string& out, std::string_view value, std::string_view code, bool mandatory,
                 bool filing_item = false);
  bool CheckIntItem(std::int32_t& out, std::string_view value, std::string_view code, bool mandatory);
  bool CheckFloatItem(double& out, std::string_view value, std::string_view code, bool mandatory);
  [[nodiscard]] std::string EmployeePrefix() const;

  // ---- the employee being written ----
  [[nodiscard]] const TJMHZHlasRec& Record() const { return *record_; }
  // The record's raw text of an item ("" for a code the record lacks).
  [[nodiscard]] std::string Raw(const TJmhzItemCode& code) const;
  // core::TrimSpaces(Raw(code)), trimmed on the record's bytes before the
  // conversion: a blank is the same byte in both code tables, and no other
  // character converts to one.
  [[nodiscard]] std::string TrimmedRaw(const TJmhzItemCode& code) const;
  // The record's bytes of an item (Windows-1250), where the record holds
  // them ("" for a code the record lacks).
  [[nodiscard]] std::string_view RawBytes(const TJmhzItemCode& code) const {
    const TJmhzItemPlace place = PlaceOf(code);
    if (!place.found || place.kind != TJmhzFieldKind::Text) return {};
    // The field found once: the record's own look-up by code would find it again.
    return record_->RawTextView(place.offset, place.capacity);
  }
  // Raw(code) == ascii, and the same with the raw text's spaces off both
  // ends, told on the record's bytes: an ASCII text is the same bytes in
  // both code tables, and no other character converts to one of them.
  [[nodiscard]] bool RawIs(const TJmhzItemCode& code, std::string_view ascii) const { return RawBytes(code) == ascii; }
  [[nodiscard]] bool TrimmedRawIs(const TJmhzItemCode& code, std::string_view ascii) const {
    std::string_view bytes = RawBytes(code);
    while (!bytes.empty() && bytes.front() == ' ') bytes.remove_prefix(1);
    while (!bytes.empty() && bytes.back() == ' ') bytes.remove_suffix(1);
    return bytes == ascii;
  }
  // True when the record's text of the item is blank or missing: asked
  // before a row of items is converted, most rows of a form being empty.
  [[nodiscard]] bool Blank(const TJmhzItemCode& code) const {
    // A blank is the same byte in both code tables: no conversion is needed.
    for (const char c : RawBytes(code))
      if (c != ' ') return false;
    return true;
  }
  // The record's date of an item (as the record's Date, its field found
  // again by where the code's text stands).
  [[nodiscard]] core::TYPDATUM Date(const TJmhzItemCode& code) const;
  // CheckItem over the record's text of the item. Read inline where the
  // blocks read it, a form's some 150 items: a filled plain ASCII text that
  // begins with neither "#" nor "0" (the catalogue is asked only about
  // those) goes into `out` where the record holds it.
  bool Item(std::string& out, const TJmhzItemCode& code, bool mandatory) {
    // A blank is the same byte in both code tables, so the text is trimmed
    // before it is converted.
    std::string_view bytes = RawBytes(code);
    while (!bytes.empty() && bytes.front() == ' ') bytes.remove_prefix(1);
    while (!bytes.empty() && bytes.back() == ' ') bytes.remove_suffix(1);
    if (!bytes.empty() && bytes[0] != '#' && bytes[0] != '0') [[likely]] {
      unsigned char high = 0;
      for (const char c : bytes) high |= static_cast<unsigned char>(c);
      if (high < 0x80) [[likely]] {
        out.assign(bytes);
        return true;
      }
    }
    return ConvertedItem(out, bytes, code, mandatory);
  }
  // A mandatory item whose element the schema requires: missing, it is
  // counted as Item counts it and the employee's form stays out.
  bool RequiredItem(std::string& out, const TJmhzItemCode& code) {
    if (Item(out, code, true)) return true;
    refused_ = true;
    return false;
  }
  [[nodiscard]] std::int32_t EmployeeId() const { return employee_id_; }
  [[nodiscard]] int FormKind() const { return form_kind_; }
  [[nodiscard]] bool PrimaryRelation() const { return primary_; }
  [[nodiscard]] bool AnnualSettlement() const { return switches_.AnnualSettlement; }
  // The filing month and year of the header (0 when not a number).
  [[nodiscard]] int FilingMonth() const { return month_; }
  [[nodiscard]] int ReportYear() const { return year_; }
  // The company parameter that asks for the disabled persons' wage data
  // (JmhzDisabledWageData of the open company); off unless set.
  void SetDisabledWageData(bool on) { disabled_wage_data_ = on; }
  [[nodiscard]] bool DisabledWageData() const { return disabled_wage_data_; }
  [[nodiscard]] jx::TXMLJmhzType& Root() { return *root_; }
  [[nodiscard]] const TJmhzBlockWriters& Blocks() const { return blocks_; }

  // A finding of the employee: the error line, its ID to the list, +1.
  void EmployeeError(const std::string& line);
  // A finding that leaves the form without what the schema wants: counted
  // as EmployeeError, and the employee stays out of the filing.
  void RefuseEmployee(const std::string& line);
  // The authority checks an IK MPSV and a birth number by modulo 11: a
  // number that fails refuses the employee's form, told with the item and
  // the value; true when it passes.
  bool CheckedIkMpsv(std::string_view code, std::string_view value);
  bool CheckedBirthNumber(std::string_view code, std::string_view value);
  // An error line counted without the ID.
  void CountedError(const std::string& line);
  void Error(const std::string& line) { AddError(line); }
  void Info(const std::string& line) { AddInfo(line); }

 protected:
  [[nodiscard]] std::string HeadingLine() const override { return {}; }
  [[nodiscard]] std::string SchemaName() const override { return kJmhzSchemaName; }
  [[nodiscard]] bool WriteFiling(const std::string& file_name) override;
  [[nodiscard]] int OtherParts() const override { return other_parts_; }
  void WriteCountLines() override;

 private:
  bool WriteHeader(jx::TXMLJmhzType& root);
  void WriteSummary(jx::TXMLJmhzType& root);
  void WritePvpoj(jx::TXMLJmhzType& root);
  // The kept forms' text, indented as they stand in the filing, into the
  // file (none: the forms' checks only); false when no form was kept.
  [[nodiscard]] bool WritePersonForms(jx::TXMLJmhzType& root, TJmhzFormsOut* out);
  // The employee's form, in the frame alone, taken by the published
  // schema; else its findings are told and counted with the employee.
  [[nodiscard]] bool FormAccepted(std::string_view form);
  // The finished file taken by the schema; else told and not kept.
  [[nodiscard]] bool FileAccepted(int fd);
  // One employee; false when the form is to be removed again.
  // `form` is the employee's element, written as it is set; `filing_type`
  // the filing's kind (typPodani).
  bool WriteEmployee(const std::string& filing_type, TJmhzOut form);
  bool HeaderItem(std::string& out, std::string_view code, bool mandatory, bool filing_item);
  void BadNumber(const std::string& text, std::string_view code, bool mandatory);
  void MissingMandatory(std::string_view code, bool filing_item);
  // A mandatory item of the summary whose element the schema requires:
  // missing, it is counted and no file is written.
  bool RequiredPartItem(std::string& out, std::string_view code);
  bool LookUp(std::string_view code, TJmhzItemDefinition& definition);
  // IsItemEmpty of a text already trimmed.
  bool IsTrimmedItemEmpty(std::string_view code, std::string& trimmed);
  // Item of trimmed bytes that need the conversion or the catalogue.
  bool ConvertedItem(std::string& out, std::string_view bytes, const TJmhzItemCode& code, bool mandatory);
  // The frame's saved text post-processed and indented as the filing
  // holds it.
  [[nodiscard]] static std::string FrameText(std::string text, bool summary, bool pvpoj);
  // The frame's text before and after the empty form that marks where the
  // forms go (`forms`; else all of it before); false, with `failure`, when
  // the mark is missing.
  [[nodiscard]] static bool SplitFrame(const std::string& frame, bool forms, std::string& before, std::string& after,
                                       std::string& failure);
  // The byte-order mark and the frame's text into the file around the
  // forms' `forms` bytes, which stand right after `before`; the file is cut
  // where the filing ends.
  [[nodiscard]] static bool PutFrame(int fd, std::string_view before, std::uint64_t forms, std::string_view after);

  IJmhzExportData* data_;
  const IJmhzItemCatalogue& catalogue_;
  TJmhzBlockWriters blocks_;
  TJmhzExportSwitches switches_;
  int export_kind_ = 0;
  int other_parts_ = 0;
  // The frame's text around the forms, while they are written.
  std::string frame_before_;
  std::string frame_after_;
  bool file_refused_ = false;
  TParJMHZHlasRec header_;
  // The export data's record of the employee being written (it stands
  // until the next is asked for), no copy of it.
  const TJMHZHlasRec* record_ = &kNoRecord;
  static const TJMHZHlasRec kNoRecord;
  // The record's field of an item code (or none), found once and then
  // again by where the code's text stands (the same literals form after
  // form), checked against a copy of the text it was found for.
  struct SeenField {
    const char* data = nullptr;
    std::uint8_t size = 0;
    std::array<char, 23> text{};
    std::uint64_t place = 0;
  };
  [[nodiscard]] TJmhzItemPlace PlaceOf(const TJmhzItemCode& code) const {
    // A literal's slot, found once for the process: the fields stand as
    // long as it does.
    if (TJmhzItemCode::Slot* slot = code.FieldSlot()) {
      const std::uint64_t known = slot->load(std::memory_order_relaxed);
      if (known != 0) [[likely]]
        return TJmhzItemPlace::Unpack(known);
    }
    return FindPlace(code);
  }
  // PlaceOf the first time for a literal, and for a code made at run time.
  [[nodiscard]] TJmhzItemPlace FindPlace(const TJmhzItemCode& code) const;
  mutable std::array<SeenField, 2048> seen_fields_{};
  std::int32_t employee_id_ = 0;
  int form_kind_ = 0;
  bool primary_ = false;
  int month_ = 0;
  int year_ = 0;
  bool disabled_wage_data_ = false;
  bool refused_ = false;
  // A required item of the filing's own parts (header, summary, PVPOJ) is
  // missing: no file is written.
  bool filing_incomplete_ = false;
  jx::TXMLJmhzType* root_ = nullptr;
};

// The body of the writer's current form kind (0, 1, 2, 3, 5, 6, 7; kind 4
// has none and writes nothing). The bodies (JmhzPersonForms.cpp) read every
// item through the writer's checks above, so they include the writer and
// not the other way round.
void WritePersonFormBody(TJMHZXml26& w, TJmhzOut form);

}  // namespace pel::filings::jmhz::writer
