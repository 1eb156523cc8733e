#pragma once
// The writer of the employer's attachment to benefit claims, schema version
// 2025: one data record per sick-leave case of the caller's selection, in
// the order of its current index list, with a protocol of every case and
// finding, the count of errors and the identifiers of the failed cases.

#include <cstdint>
#include <string>

#include "sickleave/xml/CaseItems.h"
#include "xml/writers/XmlExportWriter.h"

namespace pel::sickleave::xml {

// "NEM"/"Nemocenská" ... for the kinds 0 (with zero_is_sickness) to 6.
[[nodiscard]] std::string BenefitKindText(int kind, bool code_form, bool zero_is_sickness);
// " - karanténa", " - izolace" or "" by the ČSSZ notes of a case.
[[nodiscard]] std::string QuarantineIsolationSuffix(const std::string& text);

class TNemPriXml25 : public pel::xml::TXmlExportWriter {
 public:
  TNemPriXml25(IFilingCases* cases, core::TExtInfotext& protocol, FilingCompany company)
      : TXmlExportWriter(cases, protocol), cases_(cases), company_(std::move(company)) {}

  // The file is written and then its protocol.
  void ExportToFile(const std::string& file_name) { Export(file_name); }

 protected:
  [[nodiscard]] std::string HeadingLine() const override { return "- Export přílohy k DPN (NEMPRI)-"; }
  [[nodiscard]] bool WriteFiling(const std::string& file_name) override;
  void WriteCountLines() override;
  [[nodiscard]] bool SuccessNeedsContent() const override { return false; }
  [[nodiscard]] std::string SchemaName() const override { return "cssz/nempri25-1.0/NEMPRI25.xsd"; }

 private:
  IFilingCases* cases_;
  FilingCompany company_;
};

}  // namespace pel::sickleave::xml
