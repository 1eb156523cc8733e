#pragma once
// The end-of-sick-leave notice filing (HZUPN20, Windows-1250): one form per
// selected case with the employer's confirmation of the return to work and
// the days worked during the incapacity. One writer serves both generations
// of the sick-leave cases: they differ in their item codes and in whether
// the confirmation needs the employer to report the end. A case the
// filing's schema would refuse (no decision number, names, birth number
// nor date of birth, date of return; a malformed birth number; the company's office code,
// variable symbol, ID or name) is refused with its line and counted.

#include <string>

#include "sickleave/xml/CaseItems.h"
#include "xml/writers/XmlExportWriter.h"

namespace pel::sickleave::xml {

// The item codes of one generation.
struct HuPNItemCodes {
  int case_id;
  int issued;
  int employer_reports;
  int decision;
  int corrective;
  int titles;
  int returned;
  int reason;
  int return_date;
  int hours_last_day;
  int shift_last_day;
  int interval_from;  // the first of twelve
  int interval_to;    // the first of twelve
  // The 2025 cases write the confirmation only when the employer reports.
  bool confirmation_needs_report;
};
// The codes both generations share.
inline constexpr int kHuPNEmployeeName = 2999;
inline constexpr int kHuPNFirstName = 378;
inline constexpr int kHuPNSurname = 377;
inline constexpr int kHuPNBirthNumber = 2995;
inline constexpr int kHuPNBirthDate = 6;

inline constexpr HuPNItemCodes kHuPNCodes20{11548, 11553, 11551, 11504, 11554, 11555, 11556,
                                            11557, 11558, 11559, 11560, 11561, 11573, false};
inline constexpr HuPNItemCodes kHuPNCodes25{12301, 12401, 12399, 12306, 12402, 12403, 12404,
                                            12405, 12406, 12408, 12407, 12413, 12425, true};

class THuPNXml : public pel::xml::TXmlExportWriter {
 public:
  THuPNXml(IFilingCases* cases, core::TExtInfotext& protocol, FilingCompany company, const HuPNItemCodes& codes)
      : TXmlExportWriter(cases, protocol), cases_(cases), company_(std::move(company)), codes_(codes) {}

 protected:
  [[nodiscard]] std::string HeadingLine() const override { return "- Export ukončení DPN (HUZPN) -"; }
  [[nodiscard]] bool WriteFiling(const std::string& file_name) override;
  void WriteCountLines() override;
  [[nodiscard]] bool SuccessNeedsContent() const override { return false; }

 private:
  // Why the case cannot be filed (a protocol line), empty when it can.
  [[nodiscard]] std::string Refusal(const IFilingCase& c) const;
  // The decision number without its dashes.
  [[nodiscard]] std::string DecisionNumber(const IFilingCase& c) const;

  IFilingCases* cases_;
  FilingCompany company_;
  HuPNItemCodes codes_;
};

class THuPNXml20 : public THuPNXml {
 public:
  THuPNXml20(IFilingCases* cases, core::TExtInfotext& protocol, FilingCompany company)
      : THuPNXml(cases, protocol, std::move(company), kHuPNCodes20) {}
};
class THuPNXml25 : public THuPNXml {
 public:
  THuPNXml25(IFilingCases* cases, core::TExtInfotext& protocol, FilingCompany company)
      : THuPNXml(cases, protocol, std::move(company), kHuPNCodes25) {}
};

}  // namespace pel::sickleave::xml
