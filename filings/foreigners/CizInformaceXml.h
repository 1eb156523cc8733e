#pragma once
// One XML export of the chosen foreigner notices: a document per notice
// (information card, start or end notice by the notice kind), saved as one
// file each in the chosen folder, and a protocol of what was written and of
// every missing value.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "filings/foreigners/ForeignerNoticeFacts.h"
#include "filings/foreigners/ForeignerXmlBinding.h"
#include "xml/writers/XmlExportWriter.h"

namespace pel::master {
class TExtObjectListKmen;
}
namespace pel::payrolldata {
class TExtObjectListNastVystCiz;
}

namespace pel::filings::foreigners {

// Notice kinds of an export: 1 and 2 the information card at the start and
// end of the work of an EU/EEA citizen, 3 the start notice of a foreigner,
// any other the end notice.
[[nodiscard]] bool IsInformationCardKind(int kind);
// "UP_CizinecIK" for cards, "UP_CizinecS" for notices.
[[nodiscard]] const char* DefaultBaseName(int kind);

// The notices the user chose, in list order.
class IForeignerNoticeSelection : public xml::IExportSelection {
 public:
  // What the document of the chosen notice is filled from; nullopt when the
  // notice's employee has no master record.
  [[nodiscard]] virtual std::optional<TForeignerFacts> NoticeFacts(int index) = 0;
  // The employee ID the notice names (for the message when it has no master record).
  [[nodiscard]] virtual std::int32_t NoticeEmployeeId(int index) = 0;
};

// The chosen notices as the current index list of the notice list, their
// employees found in the master list by ID. The master records carry their
// personal records (identity documents) when the caller linked them.
class TForeignerNoticeListSelection : public IForeignerNoticeSelection {
 public:
  // saved_index: the index list to make current again afterwards (-1 none).
  TForeignerNoticeListSelection(payrolldata::TExtObjectListNastVystCiz& notices, master::TExtObjectListKmen& employees,
                                params::Type_Param_obj* company, params::Type_Uziv_obj* user, int saved_index);
  [[nodiscard]] int CurrentCount() const override;
  [[nodiscard]] bool HasIndexToRestore() const override { return saved_index_ != -1; }
  void RestoreIndex() override;
  [[nodiscard]] std::optional<TForeignerFacts> NoticeFacts(int index) override;
  [[nodiscard]] std::int32_t NoticeEmployeeId(int index) override;

 private:
  payrolldata::Type_NastVystCiz_obj* Notice(int index) const;
  payrolldata::TExtObjectListNastVystCiz& notices_;
  master::TExtObjectListKmen& employees_;
  params::Type_Param_obj* company_;
  params::Type_Uziv_obj* user_;
  int saved_index_;
};

// The same over the session's company parameters and logged-in user: what
// the notices list screen hands the export menu.
[[nodiscard]] std::unique_ptr<IForeignerNoticeSelection> SessionNoticeSelection(
    payrolldata::TExtObjectListNastVystCiz& notices, master::TExtObjectListKmen& employees, int saved_index);

class TCizInformaceXml {
 public:
  // Without a selection or without chosen notices: the selection is set
  // back, the warning box " Neexistují data pro výstup...export ukončen"
  // and HasData false; the caller then runs nothing.
  TCizInformaceXml(IForeignerNoticeSelection* selection, core::TExtInfotext& protocol);

  [[nodiscard]] bool HasData() const { return has_data_; }
  // The target namespace of the documents (the ministry's by default).
  void SetNamespace(std::string ns) { namespace_ = std::move(ns); }

  // One run: clears the protocol, writes a file per chosen notice of the
  // kind, and ends the protocol with the counts.
  void Export(const std::string& path, int kind);
  void RestoreSelection();

  [[nodiscard]] int FilesWritten() const { return static_cast<int>(written_.size()); }
  // The paths of the files written, in order: what a hand-over must name.
  [[nodiscard]] const std::vector<std::string>& WrittenFiles() const { return written_; }
  [[nodiscard]] int ErrorCount() const { return error_count_; }

 private:
  bool WriteNotices(const std::string& path, int kind);
  void AddError(const std::string& line);
  void AddBold(const std::string& line) { protocol_.AddLine(line, core::kLineHeading); }
  // Builds the notice's document and saves it; false when nothing was saved.
  bool WriteDocument(const TForeignerFacts& facts, int kind, const std::string& file);

  IForeignerNoticeSelection* selection_;
  core::TExtInfotext& protocol_;
  std::string namespace_ = kDefaultForeignerNamespace;
  bool has_data_ = true;
  std::vector<std::string> written_;
  int error_count_ = 0;
};

}  // namespace pel::filings::foreigners
