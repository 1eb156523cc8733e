#pragma once
// The ONZ filing of the employee registration notices (ONZ2022 schema of
// ČSSZ): the notices of the older layout copied into numbered item slots,
// checked item by item, and written as one Windows-1250 document. A notice
// without a submission kind or with findings is left out and its personal
// number goes to the error list, which the export menu marks; only a
// foreigner's missing birth number is counted and the notice still written. The file is written through a temporary file renamed over the
// target, so a failed save keeps the old file and is counted as an error.

#include <array>
#include <cstdint>
#include <string>

#include "core/dates/S_DATE.h"
#include "core/protocol/ExtInfotext.h"
#include "payrolldata/registrations/OlderNotices.h"
#include "xml/writers/XmlExportWriter.h"

namespace pel::xml {
class TXMLDocument;
}

namespace pel::filings::cssz::onz {

class TXMLOnzType;
class TXMLEmployeeType;

// The caller's notices: the older-layout list with its current index list
// as the rows, and the header record of the file (the employer).
class TOnzNoticeSelection : public pel::xml::IExportSelection {
 public:
  // header: the list's own when null. saved_index: the index list the
  // caller made current for the export (the list's previous one is made
  // current again afterwards); -1 when there is none to set back.
  TOnzNoticeSelection(payrolldata::TExtObjectListSocPO* list, payrolldata::Type_ParSocPO_obj* header = nullptr,
                      int saved_index = -1);
  [[nodiscard]] int CurrentCount() const override;
  [[nodiscard]] bool HasIndexToRestore() const override { return list_ != nullptr && saved_index_ != -1; }
  void RestoreIndex() override;
  // The notice at a position of the current index list; nullptr outside.
  [[nodiscard]] payrolldata::Type_SocPO_obj* NoticeAt(int position) const;
  [[nodiscard]] payrolldata::Type_ParSocPO_obj* Header() const;

 private:
  payrolldata::TExtObjectListSocPO* list_;
  payrolldata::Type_ParSocPO_obj* header_;
  int saved_index_;
};

// Files above this size are attached with a warning: the office will
// probably refuse them.
inline constexpr std::uintmax_t kOnzAttachmentWarnBytes = 2048000;
inline constexpr int kOnzCheckedItems = 66;
inline constexpr int kOnzSlots = 109;

class TPrihXml_09 : public pel::xml::TXmlExportWriter {
 public:
  // Not ready without a selection; with one that has no rows after the
  // box " Neexistují data pro výstup...export ukončen".
  TPrihXml_09(TOnzNoticeSelection* holder, core::TExtInfotext& protocol);

  // One export into the file; the caller then reads ErrorCount and
  // ErrorItems (the personal numbers of the notices with findings).
  void ExportToFile(const std::string& path);
  // The date that chooses the schema version; today while unset (year 0).
  void SetExportDate(core::TYPDATUM date) { export_date_ = date; }
  // "1.3" from 1 July 2024, "1.2" before.
  [[nodiscard]] static std::string VersionForDate(core::TYPDATUM date);

  // ---- the item checks over the slots of the loaded notice ----
  bool CheckSubmissionKind(const std::string& kind_text);
  [[nodiscard]] bool IsItemRequired(int item) const;
  [[nodiscard]] bool IsItemPresentOrOptional(int item) const;
  bool CheckItemLength(int item);
  bool CheckItemValue(int item);
  [[nodiscard]] bool CheckItemCodeList(int item, const std::string& value) const;
  // True when clean; a notice with findings is refused unless the only one
  // is a foreigner's missing birth number (see NoticeRefused).
  bool CheckNoticeItems();
  // The last check found what keeps the notice out of the file.
  [[nodiscard]] bool NoticeRefused() const { return refused_; }

  // The slot as the checks and the output see it (leading zeros of the
  // variable symbols removed, the pension kind "0" and a foreign insurer
  // insurer details without a country empty, the record version "2").
  [[nodiscard]] std::string GetItemSlot(int item) const;
  // The text written for the slot; empty when the attribute is left out.
  [[nodiscard]] std::string GetItemValue(int item) const;
  // Tests and the checks fill slots directly.
  void SetSlot(int item, std::string text) { slots_.at(static_cast<std::size_t>(item)) = std::move(text); }
  [[nodiscard]] const std::string& SubmissionKind() const { return kind_; }
  [[nodiscard]] const std::string& ErrorText() const { return error_text_; }

 protected:
  [[nodiscard]] std::string HeadingLine() const override { return {}; }
  [[nodiscard]] std::string SchemaName() const override { return "cssz/ONZ2022_20230616.xsd"; }
  [[nodiscard]] bool WriteFiling(const std::string& file_name) override;
  void WriteCountLines() override;
  [[nodiscard]] bool SuccessNeedsContent() const override { return false; }

 private:
  bool BuildAndSave(const std::string& path, int minor_version);
  void LoadEmployerItems(payrolldata::Type_ParSocPO_obj& header);
  void ClearNoticeItems();
  bool LoadNoticeItems(payrolldata::Type_SocPO_obj& notice, int position);
  [[nodiscard]] bool UnemploymentBlockApplies() const;
  void LoadUnemploymentItems(payrolldata::Type_SocPO_obj& notice);
  // The notice written last is taken by the published schema; else its
  // findings are told and it is taken out again.
  [[nodiscard]] bool NoticeAccepted(pel::xml::TXMLDocument& document, TXMLOnzType& root);
  void WriteEmployee(TXMLOnzType& root);
  void WriteAttachments(TXMLEmployeeType& employee);
  void AverageEarningsWarning();
  // A counted finding of the loaded notice; its personal number goes to the
  // error list once.
  void Finding(const std::string& text);
  [[nodiscard]] std::string EmployeeLine() const;

  TOnzNoticeSelection* holder_;
  std::string personal_number_;
  std::array<std::string, kOnzSlots + 1> slots_{};
  std::string kind_ = "0";
  std::string error_text_;
  bool notice_listed_ = false;
  bool refused_ = false;
  core::TYPDATUM export_date_{};
};

}  // namespace pel::filings::cssz::onz
