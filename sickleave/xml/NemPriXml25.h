#pragma once
// The writer of the employer's attachment to benefit claims, schema version
// 2025: one data record per sick-leave case of the caller's selection, in
// the order of its current index list, with a protocol of every case and
// finding, the count of errors and the identifiers of the failed cases.

#include <cstdint>
#include <string>

#include "xml/writers/XmlExportWriter.h"

namespace pel::sickleave::xml {

// One case as the writer reads it: the case's attachment items by code
// (texts trimmed), and the linked master record's items by key.
class INemPriCase25 {
 public:
  virtual ~INemPriCase25() = default;
  [[nodiscard]] virtual std::string ItemText(int code) const = 0;
  [[nodiscard]] virtual double ItemValue(int code) const = 0;
  [[nodiscard]] virtual bool HasMasterRecord() const = 0;
  [[nodiscard]] virtual std::string MasterText(const std::string& key) const = 0;
  [[nodiscard]] virtual double MasterValue(const std::string& key) const = 0;
  [[nodiscard]] virtual std::int32_t InternalId() const = 0;
};

// The selected cases: the frame's selection plus the case at a position of
// the current index list.
class INemPriCases25 : public pel::xml::IExportSelection {
 public:
  [[nodiscard]] virtual const INemPriCase25& CaseAt(int position) const = 0;
};

// The company parameters the attachment needs.
struct NemPriCompany {
  std::string name;                // P001
  std::string ico;                 // P002
  int year = 0;                    // P015
  int month = 0;                   // P016, 13 the annual close
  std::string ossz_code;           // P059, "0" when not filled in
  std::string variable_symbol;     // P088
  bool distraint_note = false;     // P407
};

// "NEM"/"Nemocenská" ... for the kinds 0 (with zero_is_sickness) to 6.
[[nodiscard]] std::string BenefitKindText(int kind, bool code_form, bool zero_is_sickness);
// " - karanténa", " - izolace" or "" by the ČSSZ notes of a case.
[[nodiscard]] std::string QuarantineIsolationSuffix(const std::string& text);
// The item's date text ("D.M.RRRR") as "RRRR-MM-DD"; "" for an empty or
// unreadable date.
[[nodiscard]] std::string NemPriDateText(const std::string& item_text);

class TNemPriXml25 : public pel::xml::TXmlExportWriter {
 public:
  TNemPriXml25(INemPriCases25* cases, core::TExtInfotext& protocol, NemPriCompany company)
      : TXmlExportWriter(cases, protocol), cases_(cases), company_(std::move(company)) {}

  // The file is written and then its protocol; the attachment size above
  // which a file draws a warning.
  void ExportToFile(const std::string& file_name) { Export(file_name); }
  static constexpr std::uintmax_t kLargeAttachment = 2048000;

 protected:
  [[nodiscard]] std::string HeadingLine() const override { return "- Export přílohy k DPN (NEMPRI)-"; }
  [[nodiscard]] bool WriteFiling(const std::string& file_name) override;
  void WriteCountLines() override;
  [[nodiscard]] bool SuccessNeedsContent() const override { return false; }

 private:
  INemPriCases25* cases_;
  NemPriCompany company_;
};

}  // namespace pel::sickleave::xml
