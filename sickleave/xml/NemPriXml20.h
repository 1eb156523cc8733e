#pragma once
// The writer of the employer's attachment to benefit claims in the 2020
// schema, for the sick-leave cases of the older layout; saved in
// Windows-1250. The twin of TNemPriXml25 on the same export frame.

#include <string>

#include "sickleave/xml/CaseItems.h"
#include "xml/writers/XmlExportWriter.h"

namespace pel::sickleave::xml {

// "NEM", "OCR" ... the 2020 codes (row 2 is "OCR").
[[nodiscard]] std::string BenefitKindText20(int kind, bool code_form, bool zero_is_sickness);

class TNemPriXml20 : public pel::xml::TXmlExportWriter {
 public:
  TNemPriXml20(IFilingCases* cases, core::TExtInfotext& protocol, FilingCompany company)
      : TXmlExportWriter(cases, protocol), cases_(cases), company_(std::move(company)) {}

  void ExportToFile(const std::string& file_name) { Export(file_name); }

 protected:
  [[nodiscard]] std::string HeadingLine() const override { return "- Export přílohy k DPN (NEMPRI)-"; }
  [[nodiscard]] bool WriteFiling(const std::string& file_name) override;
  void WriteCountLines() override;
  [[nodiscard]] bool SuccessNeedsContent() const override { return false; }

 private:
  IFilingCases* cases_;
  FilingCompany company_;
};

}  // namespace pel::sickleave::xml
