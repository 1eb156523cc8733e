/*
 * Turns the chosen foreigner notices into XML files, one document per notice, and reports on them
 * in the caller's protocol. Export resets the run's state, WriteNotices walks the selection and
 * names the files, and WriteDocument fills a fresh document and saves it. The selection joins a
 * notice with its employee into a TForeignerFacts, from which the document is filled. Errors,
 * missing values included, go through AddError, so its counter decides the closing line of the
 * protocol. Export does not set the selection back; the caller does that with RestoreSelection.
 */
#include "filings/foreigners/CizInformaceXml.h"

#include <filesystem>
#include <system_error>

#include "core/app/message_box.h"
#include "filings/foreigners/ForeignerCodeTables.h"
#include "filings/foreigners/ForeignerDocuments.h"
#include "filings/foreigners/ForeignerValues.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "params/company/TParam.h"
#include "params/users/user_rights.h"
#include "payrolldata/foreignnotices/ForeignNotices.h"
#include "xml/bindings/XmlBinding.h"

namespace pel::filings::foreigners {

namespace fs = std::filesystem;

namespace {

constexpr const char* kNoData = " Neexistují data pro výstup...export ukončen";
constexpr const char* kInternalError = "Interni chyba vytváření xml souboru.";

}  // namespace

bool IsInformationCardKind(int kind) { return kind == 1 || kind == 2; }
// The fallback when the chosen file name has no dot; see WriteNotices.
const char* DefaultBaseName(int kind) { return IsInformationCardKind(kind) ? "UP_CizinecIK" : "UP_CizinecS"; }

// ---- the notice list as the selection ----------------------------------------

TForeignerNoticeListSelection::TForeignerNoticeListSelection(payrolldata::TExtObjectListNastVystCiz& notices,
                                                             master::TExtObjectListKmen& employees,
                                                             params::Type_Param_obj* company,
                                                             params::Type_Uziv_obj* user, int saved_index)
    : notices_(notices), employees_(employees), company_(company), user_(user), saved_index_(saved_index) {}

int TForeignerNoticeListSelection::CurrentCount() const { return notices_.CountOf(notices_.PrectiIndexOL()); }

// The index comes from the list's own record of the previous one; saved_index_ only decides,
// through HasIndexToRestore, whether this is called.
void TForeignerNoticeListSelection::RestoreIndex() { notices_.NastavAktualIndexOL(notices_.PreviousIndexOL()); }

// Null for an index outside the current list, for a missing list and, through the dynamic_cast,
// for an item of another type.
payrolldata::Type_NastVystCiz_obj* TForeignerNoticeListSelection::Notice(int index) const {
  core::TExtObjectList* current = notices_.GetIndexList(notices_.PrectiIndexOL());
  if (current == nullptr || index < 0 || index >= current->Count()) return nullptr;
  return dynamic_cast<payrolldata::Type_NastVystCiz_obj*>(current->Items(index));
}

std::int32_t TForeignerNoticeListSelection::NoticeEmployeeId(int index) {
  const payrolldata::Type_NastVystCiz_obj* notice = Notice(index);
  return notice != nullptr ? notice->EmployeeId() : 0;
}

// A bad index and an employee missing from the master list both give nullopt, so the writer treats
// them alike.
std::optional<TForeignerFacts> TForeignerNoticeListSelection::NoticeFacts(int index) {
  payrolldata::Type_NastVystCiz_obj* notice = Notice(index);
  if (notice == nullptr) return std::nullopt;
  master::Type_Kmen_obj* employee = employees_.FindById(notice->EmployeeId());
  if (employee == nullptr) return std::nullopt;
  return ForeignerFactsOf(*notice, *employee, company_, user_);
}

std::unique_ptr<IForeignerNoticeSelection> SessionNoticeSelection(payrolldata::TExtObjectListNastVystCiz& notices,
                                                                  master::TExtObjectListKmen& employees,
                                                                  int saved_index) {
  // The selection keeps references to both lists, so they must outlive it.
  return std::make_unique<TForeignerNoticeListSelection>(notices, employees, params::CompanyParamsOrNull(),
                                                         params::LoggedInUser(), saved_index);
}

// ---- the writer ------------------------------------------------------------------

TCizInformaceXml::TCizInformaceXml(IForeignerNoticeSelection* selection, core::TExtInfotext& protocol)
    : selection_(selection), protocol_(protocol) {
  if (selection_ == nullptr || selection_->CurrentCount() <= 0) {
    RestoreSelection();
    core::ShowInfoBox(kNoData, 'W');
    has_data_ = false;
  }
}

// Also called from the constructor before any check has passed, hence the test for a null
// selection.
void TCizInformaceXml::RestoreSelection() {
  if (selection_ != nullptr && selection_->HasIndexToRestore()) selection_->RestoreIndex();
}

// Line and counter change together, so the count at the end matches the error lines. WriteDocument
// hands this to the Fill functions as their error sink.
void TCizInformaceXml::AddError(const std::string& line) {
  protocol_.AddLine(line, core::kLineError);
  ++error_count_;
}

void TCizInformaceXml::Export(const std::string& path, int kind) {
  written_.clear();
  error_count_ = 0;
  // protocol_ is a reference, so this empties the caller's own object; it has to come before the
  // first heading.
  protocol_ = core::TExtInfotext();
  AddBold(IsInformationCardKind(kind) ? "Cizinec(EU) - informační karty"
          : kind == 3                 ? "Cizinec - sdělení nástupu"
                                      : "Cizinec - sdělení ukončení");
  // False comes only from an older file that could not be removed. The closing lines still follow,
  // and files saved before that point stay in written_.
  if (!WriteNotices(path, kind))
    core::ShowInfoBox("Chyba v převáděných datech , převod dat bude přerušen.", 'E');
  protocol_.AddLine(" ", core::kLinePlain);
  if (FilesWritten() > 1)
    protocol_.AddLine("Počet exportovaných položek : " + std::to_string(FilesWritten()), core::kLinePlain);
  // Missing values count too: a run can save each file and still end with the line about errors.
  if (error_count_ > 0) {
    protocol_.AddLine("Export do XML byl proveden s chybami.", core::kLineErrorEmphasised);
    protocol_.AddLine("Počet Chyb :" + std::to_string(error_count_), core::kLineErrorEmphasised);
  } else {
    protocol_.AddLine("Export do XML byl úspěšně proveden.", core::kLineInfoEmphasised);
  }
}

bool TCizInformaceXml::WriteNotices(const std::string& path, int kind) {
  const bool card = IsInformationCardKind(kind);
  const fs::path chosen(path);
  std::string folder = chosen.parent_path().string();
  // parent_path drops the separator, so it is put back. A bare file name has an empty folder,
  // which stays empty and so means the current directory.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  const std::string name = chosen.filename().string();
  // The first dot ends the base name: "UP.2026.xml" gives "UP". A name without a dot is not used
  // at all; the default name of the kind takes its place.
  const std::size_t dot = name.find('.');
  const std::string base = dot == std::string::npos ? DefaultBaseName(kind) : name.substr(0, dot);

  const int n = selection_ != nullptr ? selection_->CurrentCount() : 0;
  if (n <= 0) return true;
  if (n > 1) {
    protocol_.AddLine("Exportní adresář : " + folder, core::kLinePlain);
    protocol_.AddLine("Název souboru je upravován automaticky", core::kLinePlain);
  }
  for (int i = 0; i < n; ++i) {
    const std::optional<TForeignerFacts> facts = selection_->NoticeFacts(i);
    if (!facts) {
      // A notice whose employee is gone from the master file: its data cannot
      // be trusted to belong to anyone, and the export ends here.
      core::ShowInfoBox("Interni chyba .... Idzam nenalezen.", 'E');
      AddError("Interni chyba .... Idzam nenalezen..export ukončen.");
      // True keeps Export from showing a second box. The error just counted already rules out the
      // success line, and files written earlier in the loop stay.
      return true;
    }
    const TForeignerFacts& f = *facts;
    const std::string id = std::to_string(f.employee_id);
    AddBold((card ? "XML export zaměstnance : " : "XML export zaměstnance :") + f.name + " Id_zam: " + id);
    // The surname comes from the master data; it names a file only inside the folder.
    const std::string file_name =
        n < 2 ? base + ".xml" : base + "_" + PlainFileNamePart(f.surname) + "_" + id + ".xml";
    // With one notice and base "UP" this is "UP.xml" in the folder. With several, the surname part
    // and the employee ID are added, so two employees with the same surname get different names.
    const std::string file = folder + file_name;
    // With several notices the folder was already printed above, so the bare name is enough.
    const std::string shown = n < 2 ? file : file_name;
    AddBold((card ? "Exportován do souboru : " : "Exportován do souboru :") + shown);

    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone counts as existing
    // too, and remove takes away the link, not its target. A failure here stops the whole run,
    // unlike the failures further down, which cost one notice.
    if (fs::exists(fs::symlink_status(file, ec)) && !fs::remove(file, ec)) {
      AddError("Chyba, soubor : " + shown + "je již vytvořen a nelze smazat.... export byl přerušen.");
      return false;
    }
    // The card and the start notice carry the identity document; the end notice does not, so it
    // needs no personal record. Only this notice is skipped.
    if ((card || kind == 3) && !f.has_personal_record) {
      AddError("Chyba, u zaměstnance " + f.name + " Id_zam: " + id +
               " se nenačetli personální data - xml výstup přerušen.");
      continue;
    }
    // A failed document is left out of written_ and the loop goes on with the next notice.
    if (WriteDocument(f, kind, file)) written_.push_back(file);
  }
  return true;
}

bool TCizInformaceXml::WriteDocument(const TForeignerFacts& f, int kind, const std::string& file) {
  const ErrorLineSink error = [this](const std::string& line) { AddError(line); };
  // Set by a failed save or from the exception text. It stays empty for CodeTableError, whose
  // handler must stand first because that class derives from std::exception.
  std::string reason;
  try {
    auto document = xml::TXMLDocument::Create();
    if (IsInformationCardKind(kind))
      FillCizInformace(GetCizInformace(*document, namespace_), f, error);
    else if (kind == 3)
      FillCizSdeleniNastup(GetCizSdeleniNastup(*document, namespace_), f, error);
    else
      FillCizSdeleniUkonceni(GetCizSdeleniUkonceni(*document, namespace_), f, error);
    // Added after the fill, so it closes the lines about this notice's missing values; when the
    // fill throws, it is not printed.
    protocol_.AddLine("------------------------------------------", core::kLinePlain);
    document->SetDeclaration("1.0", "UTF-8");
    // Saved through a temporary file renamed into place: an interrupted save
    // never leaves half a document under the notice's name.
    if (document->SaveToFile(file, true, &reason)) return true;
  } catch (const CodeTableError&) {
    // A stray code-table index: the box says it all.
  } catch (const std::exception& e) {
    reason = e.what();
  }
  core::ShowInfoBox(kInternalError, 'E');
  // Counted as well, so that a run without this file never ends as a success.
  AddError(kInternalError + (reason.empty() ? std::string() : " " + reason));
  return false;
}

}  // namespace pel::filings::foreigners
