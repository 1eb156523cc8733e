// The preview's file exports: text, RTF, HTML, metafiles and spreadsheets,
// the PDF export with its password, signing and ZIP packing, and the
// filing of PDF files into the company's and the employees' documents.
// Every file is built in memory and put in place whole, so a failed export
// leaves no half file behind and says so.

#include <QApplication>
#include <QFileDialog>

#include <filesystem>

#include "core/archive/zip_helpers.h"
#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/drives/drives.h"
#include "reportdesigner/preview/SestPrev.h"
#include "reportdesigner/preview/SestPrintDlg.h"
#include "reportdesigner/settings/sest_lib.h"
#include "printtemplates/forms/PdfSignForm.h"
#include "reportengine/definition/ExportPasswords.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/definition/SestavaTyp.h"
#include "reportengine/output/PdfExport.h"
#include "reportengine/output/PrintPlan.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/progress/TFormInfo.h"

namespace pel::reportdesigner {

using reportengine::TSestVystup;

namespace {

constexpr const char* kSaveFailed = "Výstupní soubor se nepodařilo uložit.";
// Each filter is a row of caption and pattern pairs parted by '|'. ChooseSaveFile gets it
// unchanged, while Qt's dialog gets it through QtFilter.
constexpr const char* kTextFilter = "Textový soubor (*.txt)|*.TXT|Všechny soubory (*.*)|*.*";
constexpr const char* kRtfFilter = "Soubor RTF (*.rtf)|*.RTF|Všechny soubory (*.*)|*.*";
constexpr const char* kHtmlFilter = "Soubor HTML (*.html)|*.HTML|Všechny soubory (*.*)|*.*";
constexpr const char* kMetafileFilter = "Enhanced meta file (*.emf)|*.EMF|Windows meta file (*.wmf)|*.WMF";
constexpr const char* kXlsFilter = "Soubor XLS (*.xls)|*.XLS|Všechny soubory (*.*)|*.*";
constexpr const char* kXlsxFilter = "Soubor XLSX (*.xlsx)|*.XLSX|Všechny soubory (*.*)|*.*";
constexpr const char* kPdfFilter = "Soubor PDF (*.pdf)|*.PDF|Všechny soubory (*.*)|*.*";

void SaveFailed() { platform::show_message("Chyba", kSaveFailed, 'E'); }

// The failure is told here, so a caller only has to stop; a second message from it would double
// the first.
bool Save(const std::string& file, const std::string& bytes) {
  if (reportengine::WriteReportFile(file, bytes)) return true;
  SaveFailed();
  return false;
}

// "Text (*.txt)|*.TXT|All (*.*)|*.*" as Qt's "Text (*.txt);;All (*.*)".
QString QtFilter(const std::string& filter) {
  QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
  QStringList names;
  // Steps over the pattern halves at the odd places; Qt reads the patterns from the parentheses
  // inside the captions.
  for (int i = 0; i < parts.size(); i += 2) names << parts[i];
  return names.join(QStringLiteral(";;"));
}

// "/tmp/a.xls" gives "/tmp/"; a bare "a.xls" gives an empty string, so names joined to it stay
// relative.
std::string FolderOf(const std::string& file) {
  std::filesystem::path p(file);
  return p.has_parent_path() ? p.parent_path().string() + "/" : std::string();
}

// Only the last extension goes: "report.v2.html" gives "report.v2".
std::string StemOf(const std::string& file) { return std::filesystem::path(file).stem().string(); }

// An empty folder stays empty, because a lone "/" would turn a relative path into one from the
// root.
std::string WithDelimiter(const std::string& folder) {
  return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

// The wait cursor for the duration of an export.
class WaitCursor {
 public:
  // Qt keeps override cursors on a stack, so on_ remembers whether one was really pushed. Copying
  // is forbidden below for the same reason: two destructors would pop twice for one push.
  explicit WaitCursor(bool on) : on_(on && qApp) {
    if (on_) QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~WaitCursor() {
    if (on_) QApplication::restoreOverrideCursor();
  }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  bool on_;
};

// The logged-in user's accountant name, the author of an exported PDF.
std::string AuthorOfExports() {
  // Without a logged-in user or the item the author is empty, and the export goes on.
  params::Type_Uziv_obj* user = params::LoggedInUser();
  if (!user) return {};
  std::string text;
  double value = 0;
  return user->GetItemByKey("Ucetni", text, value) ? core::TrimSpaces(text) : std::string();
}

// Signing after the export counts only where the signing settings exist.
bool SignExportedPdfs() {
  if (!PrintSettings().DotaznaPodpisPdf) return false;
  base::TParamSpust_obj* sp = base::StartParamsOrNull();
  std::error_code ec;
  // With the error code overload a path that cannot be examined counts as no settings file instead
  // of throwing.
  return sp && std::filesystem::exists(sp->GetGlobalWinDir() + "PdfSignSet.ini", ec);
}

// A secret input offering the current password; nullopt when cancelled.
std::optional<std::string> AskSecret(const std::string& prompt, const std::string& offered) {
  // Both callers turn a cancelled input into an empty string, so cancelling and leaving the field
  // blank end the same way there.
  platform::TextRequest r;
  r.caption = "Zadání hesla";
  r.prompt = prompt;
  r.initial = offered;
  r.max_length = 40;
  r.secret = true;
  return platform::dialog_host().ask_text(r);
}

}  // namespace

// ---- the save dialog ----

std::string TFormSestP::AskSaveFile(const char* filter, const char* extension, bool overwrite_prompt,
                                    bool whole_report, const std::string& folder) {
  // Returns the chosen path, or an empty string when the user cancelled. ChooseSaveFile, when set,
  // takes the place of Qt's dialog and gets the same request.
  TSaveFileRequest request;
  request.filter = filter;
  request.default_extension = extension;
  request.title = "Výběr souboru";
  request.overwrite_prompt = overwrite_prompt;
  std::error_code ec;
  // A folder that does not exist is dropped, so the dialog opens without it.
  if (!folder.empty() && std::filesystem::is_directory(folder, ec)) request.folder = folder;
  std::string key;
  // -1 asks for the name of the whole report, any other value for that of one page counted from 0.
  // The key is of no use here.
  if (output_) output_->DefaultFileName(whole_report ? -1 : current_, request.file_name, key);
  std::string chosen;
  if (ChooseSaveFile) {
    chosen = ChooseSaveFile(request);
  } else {
    QFileDialog dialog(this, QString::fromStdString(request.title),
                       QString::fromStdString(request.folder + request.file_name), QtFilter(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Drops the leading dot, so ".pdf" is passed as "pdf".
    dialog.setDefaultSuffix(QString::fromStdString(request.default_extension).mid(1));
    // The exports that write page by page pass false: the chosen name is only the base from which
    // they derive their files, so asking about that one name would say little about the files to
    // be written.
    if (!overwrite_prompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      chosen = dialog.selectedFiles().first().toStdString();
  }
  // A name typed without an extension gets the command's own.
  if (!chosen.empty() && std::filesystem::path(chosen).extension().empty()) chosen += request.default_extension;
  return chosen;
}

// Brings the window back to the page the user was looking at before a walk over the pages.
// ShowPage also refreshes the page buttons and the search marks.
void TFormSestP::RestorePageAfterExport(int page) {
  if (output_) output_->SetCurrentPage(page);
  ShowPage(page);
}

// ---- text, RTF, HTML, metafiles ----

void TFormSestP::ExportText() {
  std::string file = AskSaveFile(kTextFilter, ".txt", true, true);
  if (file.empty() || !output_) return;
  std::string out;
  if (!output_->WriteText(out, 1, output_->PageCount(), 1, {})) return SaveFailed();
  (void)Save(file, out);
}

void TFormSestP::ExportRtf() {
  std::string file = AskSaveFile(kRtfFilter, ".rtf", true, true);
  if (file.empty() || !output_) return;
  std::string out;
  output_->WriteRtf(out);
  (void)Save(file, out);
}

void TFormSestP::ExportPageHtml() {
  std::string file = AskSaveFile(kHtmlFilter, ".html", true, false);
  if (file.empty() || !output_) return;
  std::string out;
  // TPageUnreadable is caught ahead of the general handler so that it travels on to
  // TellingUnreadablePages, which shows its own text. Any other exception ends here with the
  // common message, before a file is written.
  try {
    output_->BeginHtml(out);
    output_->WriteHtmlPage(out, FolderOf(file), current_, StemOf(file));
    output_->EndHtml(out);
  } catch (const reportengine::TPageUnreadable&) {
    throw;  // told by the command, with the page
  } catch (const std::exception&) {
    return SaveFailed();
  }
  (void)Save(file, out);
}

void TFormSestP::ExportAllHtml() {
  std::string file = AskSaveFile(kHtmlFilter, ".html", false, true);
  if (file.empty() || !output_) return;
  const int shown = current_;
  // One file is written for each page, numbered from 1 while the pages are indexed from 0. The
  // first failure ends the loop, and files already written stay.
  for (int i = 0; i < output_->PageCount(); ++i) {
    std::string name = reportengine::NumberedFileName(file, i + 1);
    std::string out;
    try {
      output_->BeginHtml(out);
      output_->WriteHtmlPage(out, FolderOf(name), i, std::filesystem::path(name).filename().string());
      output_->EndHtml(out);
    } catch (const reportengine::TPageUnreadable&) {
      throw;
    } catch (const std::exception&) {
      SaveFailed();
      break;
    }
    if (!Save(name, out)) break;
  }
  RestorePageAfterExport(shown);
}

void TFormSestP::ExportPageMetafile() {
  std::string file = AskSaveFile(kMetafileFilter, ".wmf", true, false);
  if (file.empty() || !output_) return;
  std::string out;
  // The chosen file name decides between the two metafile formats.
  if (!output_->WritePageMetafile(out, current_, reportengine::WantsEnhancedMetafile(file))) return SaveFailed();
  (void)Save(file, out);
}

void TFormSestP::ExportAllMetafiles() {
  std::string file = AskSaveFile(kMetafileFilter, ".wmf", false, true);
  if (file.empty() || !output_) return;
  const int shown = current_;
  // Settled once from the chosen name, so all pages get the same format.
  const bool enhanced = reportengine::WantsEnhancedMetafile(file);
  for (int i = 0; i < output_->PageCount(); ++i) {
    std::string out;
    if (!output_->WritePageMetafile(out, i, enhanced)) {
      SaveFailed();
      break;
    }
    if (!Save(reportengine::NumberedFileName(file, i + 1), out)) break;
  }
  RestorePageAfterExport(shown);
}

// ---- spreadsheets ----

namespace {

// The rows to omit and whether the first page loses them too; false when
// the question was cancelled.
bool AskRowsToOmit(std::vector<std::string>& rows, bool& also_first) {
  platform::TextRequest r;
  r.caption = "Výběr vynechaných řádků";
  r.prompt = "Zadejte prosím řádky, které se mají do exportu vynechat( například 1,3, 10..15 atd )";
  std::optional<std::string> answer = platform::dialog_host().ask_text(r);
  // Only a cancelled input stops the export; an empty answer goes on to the second question.
  if (!answer) return false;
  also_first = platform::ask(platform::kInfoCaption, "Chcete vynechat řádky i z první stránky ?", 'I',
                             platform::Buttons::YesNo, platform::Answer::No) == platform::Answer::Yes;
  rows = reportengine::ParseRowList(*answer);
  return true;
}

}  // namespace

// A negative page means the whole report, otherwise it is an index from 0. The rows are asked for
// before the file name, so cancelling that question ends the command without opening the save
// dialog.
void TFormSestP::ExportXls(int page, bool with_list) {
  if (!output_) return;
  std::vector<std::string> rows;
  bool also_first = false;
  if (with_list && !AskRowsToOmit(rows, also_first)) return;
  std::string file = AskSaveFile(kXlsFilter, ".xls", true, page < 0);
  if (file.empty()) return;
  std::string out;
  // A sheet that stopped at a cell it could not take is not saved as if
  // it were the whole report.
  if (!output_->WriteXls(out, page, rows, also_first)) return SaveFailed();
  (void)Save(file, out);
}

void TFormSestP::ExportXlsPages() {
  // A released window may outlive its definition.
  if (!output_ || !modal_ || report_ == nullptr || report_->output.get() != output_) return;
  std::string file = AskSaveFile(kXlsFilter, ".xls", false, true);
  if (file.empty()) return;
  const std::string name = std::filesystem::path(file).filename().string();
  // This export runs through the definition instead of output_, which is why the check above
  // demands that both mean the same output.
  if (report_->SaveXlsPages(FolderOf(file), name, name) != reportengine::TSestError::seOK) SaveFailed();
}

// Takes the same steps as ExportXls, but the writer puts the file in place itself, so Save is not
// used.
void TFormSestP::ExportXlsx(int page, bool with_list) {
  if (!output_) return;
  std::vector<std::string> rows;
  bool also_first = false;
  if (with_list && !AskRowsToOmit(rows, also_first)) return;
  std::string file = AskSaveFile(kXlsxFilter, ".xlsx", true, page < 0);
  if (file.empty()) return;
  // The writer tells the user itself why a workbook was not made.
  (void)output_->SaveXlsx(file, page, rows, also_first, CellvaneLibrary);
}

// ---- PDF ----

bool TFormSestP::AskPdfPassword(const std::string& file, std::string& password) {
  // True means go on, and an empty password then means a file without encryption; false means the
  // export is to be dropped.
  password.clear();
  if (!PrintSettings().PdfDotaznaHeslo) return true;
  if (platform::ask("Export do PDF souboru", "Chcete výstupní PDF soubor " + file + " zašifrovat ?", 'Q',
                    platform::Buttons::YesNo, platform::Answer::No) != platform::Answer::Yes)
    return true;
  // The stored password is offered as the initial text. Once the user has asked for encryption,
  // cancelling or entering only blanks ends the export rather than writing an unencrypted file.
  std::string answer =
      core::TrimSpaces(AskSecret("Zadejte prosím heslo pro zašifrování souboru", reportengine::ExportPdfPassword()).value_or(""));
  if (answer.empty()) {
    platform::show_message("Export do PDF souboru " + file, "Export přerušen.", 'W');
    return false;
  }
  std::string refused = core::ListDisallowedPasswordChars(answer);
  if (!refused.empty()) {
    platform::show_message("Export přerušen.", "Heslo pro pdf nesmí obsahovat znaky " + refused, 'W');
    return false;
  }
  password = answer;
  return true;
}

void TFormSestP::ExportPdf(bool ask, bool cursor, const std::string& folder, bool current_only, int page,
                           bool as_images, std::string& file_name) {
  // file_name is also the sign of success: it stays empty unless the file was written, and the
  // mail, ZIP and document commands test it before going on.
  file_name.clear();
  if (!output_) return;
  // For a report of one page this switches the suggested name from the report's to the page's.
  if (output_->PageCount() == 1) current_only = true;
  // Set before any name is made, because AskSaveFile and the branch below both take the default
  // name from this output.
  if (report_) output_->no_captions_in_file_names = report_->document_storing_withheld;
  const int chosen_page = page < 0 ? current_ : page;
  std::string file;
  if (ask) {
    file = AskSaveFile(kPdfFilter, ".pdf", true, !current_only, folder);
    if (file.empty()) return;
  } else {
    std::string name, key;
    output_->DefaultFileName(current_only ? chosen_page : -1, name, key);
    // The folder is joined as it stands and must bring its closing delimiter, as
    // CompanyDocumentsFolder and SavePageToEmployeeDocuments see to: "docs/Firma/" and "list" give
    // "docs/Firma/list.pdf".
    file = folder + name + ".pdf";
  }
  if (output_->PageCount() == 0) return;
  // Has to be known before writing, since WritePdfFile passes it on as for_signing; the same value
  // then decides whether the file is signed.
  sign_pdf_ = SignExportedPdfs();
  std::string password;
  if (!AskPdfPassword(file, password)) return;
  if (chosen_page < 0 || chosen_page >= output_->PageCount()) {
    platform::show_message("Chyba", "Výstupní soubor se nepodařilo vytvořit.", 'E');
    return;
  }
  // A file that was not written is neither signed nor handed on.
  if (!WritePdfFile(cursor, file, password, current_only, chosen_page, as_images)) return SaveFailed();
  file_name = file;
  if (sign_pdf_) (void)printtemplates::SignExportedPdf(file, password);
}

bool TFormSestP::WritePdfFile(bool cursor, const std::string& file_name, const std::string& password,
                              bool current_only, int page, bool as_images) {
  if (!output_) return false;
  // Its destructor gives the cursor back on each way out, an exception included.
  WaitCursor wait(cursor);
  reportengine::TPdfExportSettings s;
  if (current_only) {
    s.pages = {page};
  } else {
    for (int i = 0; i < output_->PageCount(); ++i) s.pages.push_back(i);
  }
  s.as_images = as_images;
  s.password = password;
  s.for_signing = sign_pdf_;
  const auto& ps = reportengine::PageSettings();
  s.landscape = ps.orientation == 1;
  s.left_margin = ps.left;
  s.top_margin = ps.top;
  s.author = AuthorOfExports();
  std::string key;
  // The subject is the default name of the whole report, even when a single page is exported.
  output_->DefaultFileName(-1, s.subject, key);
  std::string bytes;
  // The document is complete in memory before the file is touched. Both kinds of failure return
  // false, and ExportPdf shows one message for them.
  if (!reportengine::WritePdfExport(*output_, s, bytes)) return false;
  return reportengine::WriteReportFile(file_name, bytes);
}

void TFormSestP::ExportZippedPdf(bool current_only, bool as_images) {
  std::string pdf;
  ExportPdf(true, true, {}, current_only, -1, as_images, pdf);
  std::error_code ec;
  // An empty name means that the PDF was cancelled or failed, so there is nothing to pack.
  if (pdf.empty() || !std::filesystem::exists(pdf, ec)) return;
  // The archive lies beside the PDF: "a/list.pdf" becomes "a/list.zip".
  std::string zip = std::filesystem::path(pdf).replace_extension(".zip").string();
  std::string password;
  if (PrintSettings().ZipDotaznaHeslo &&
      platform::ask("Export do Zip souboru", "Chcete výstupní ZIP soubor zašifrovat ?", 'Q', platform::Buttons::YesNo,
                    platform::Answer::No) == platform::Answer::Yes) {
    password = core::TrimSpaces(
        AskSecret("Zadejte prosím heslo pro zašifrování ZIP souboru", reportengine::ExportZipPassword()).value_or(""));
    if (password.empty()) {
      platform::show_message("Export do ZIP souboru", "Export archivu přerušen.", 'W');
      // Giving up here leaves the finished PDF on disk, without an archive.
      return;
    }
  }
  // The archive is AES-256 encrypted when a password is given.
  if (!core::ZipFiles(zip, pdf, false, false, true, password)) return;
  // The PDF is removed only once the archive exists; a failed packing returns above and keeps it.
  std::filesystem::remove(pdf, ec);
  platform::show_message(platform::kInfoCaption, "Soubor " + zip + " byl vytvořen.", 'I');
}

void TFormSestP::RunForAllPages(const std::function<void()>& all, const std::function<void()>& single,
                                bool always_all) {
  // The commands open dialogs, which run their own event loops, so a second command could start
  // while the first still works; busy_ turns it away.
  if (busy_ || !output_) return;
  busy_ = true;
  // A page that could not be read stops the export on its way out.
  struct Done {
    bool& busy;
    ~Done() { busy = false; }
  } done{busy_};
  // A report of one page takes the single variant unless always_all is set. Only the branch over
  // all pages has to return to the page shown before.
  if (output_->PageCount() < 2 && !always_all) {
    single();
  } else {
    const int shown = current_;
    all();
    if (output_) RestorePageAfterExport(shown);
  }
}

// ---- documents ----

bool TFormSestP::SavePageToEmployeeDocuments(int page) {
  if (!output_) return false;
  std::string name, key;
  output_->DefaultFileName(page, name, key);
  key = core::TrimSpaces(key);
  std::string folder = WithDelimiter(GetDocumentsFolder());
  // The key comes from the report's text; it may name one folder below the
  // documents, never a path that leads elsewhere.
  if (!key.empty()) folder += key + "/";
  std::error_code ec;
  // The key is tested first and || stops there, so a refused key never reaches the creation of a
  // folder. With documents in "/data/docs" and the key "0012" the PDF goes to "/data/docs/0012/".
  if ((!key.empty() && !platform::is_plain_name(key)) ||
      (!std::filesystem::is_directory(folder, ec) && !std::filesystem::create_directories(folder, ec))) {
    platform::show_message("Chyba", "Exportní cesta " + folder + " nenalezena.", 'E');
    return false;
  }
  std::string file;
  // No dialog asks for the name, but the password question may still come if the print settings
  // want it.
  ExportPdf(false, false, folder, true, page, false, file);
  return !file.empty();
}

void TFormSestP::SaveAllPagesToEmployeeDocuments() {
  if (!output_) return;
  reportengine::TFormInfo info;
  info.ShowSavingReport();
  // Every page, the first one included, counted from 1 as the user sees them.
  for (int i = 0; i < output_->PageCount() && !info.Cancelled(); ++i) {
    info.ShowPreparingExportPage(i + 1);
    if (!SavePageToEmployeeDocuments(i)) {
      platform::show_message("Chyba", "Ukládání přerušeno. ", 'E');
      break;
    }
  }
}

}  // namespace pel::reportdesigner
