// The preview's stored reports: the export into a container the user
// chooses (optionally with a password), the hand-over to the stored-report
// viewer through the installation's temporary folder, and the mail
// hand-over of an exported file.

#include <QApplication>

#include <cmath>
#include <filesystem>
#include <thread>

#include "params/users/user_rights.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/process/process.h"
#include "printtemplates/StoredReports.h"
#include "printtemplates/ViewerStart.h"
#include "reportdesigner/preview/SestPrev.h"
#include "reportengine/output/SestVystup.h"

namespace pel::reportdesigner {

using printtemplates::TByteStream;
using printtemplates::THeaderList;
using printtemplates::TQJFFileSetObject;
using printtemplates::TQJOFileSetObject;

namespace {

constexpr const char* kQjoFilter = "Soubor QJO (*.qjo)|*.QJO|Všechny soubory (*.*)|*.*";
// Above this many bytes of pages the hand-over asks first.
constexpr double kLargeViewerReport = 30'000'000;

// Falls back to "Nezadán" when nobody is logged in, when the lookup of "Ucetni" fails, or when it
// yields empty text. The number the lookup also fills in is ignored.
std::string SenderOfReports() {
  params::Type_Uziv_obj* user = params::LoggedInUser();
  std::string text;
  double value = 0;
  if (user && user->GetItemByKey("Ucetni", text, value) && !text.empty()) return text;
  return "Nezadán";
}

// Shows the wait cursor for the lifetime of the object, so early returns and exceptions restore it
// too. Qt keeps override cursors on a stack, so each set needs exactly one restore: on_ remembers
// whether one was set, and copying is barred because a copy would restore a second time.
class WaitCursor {
 public:
  WaitCursor() : on_(qApp != nullptr) {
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

// Null means the page could not be written as a metafile. The callers differ here: ExportQjo gives
// up the whole export, WriteViewerFile leaves the page out.
std::unique_ptr<TByteStream> PageStream(const reportengine::TSestVystup& output, int page) {
  std::string emf;
  if (!output.WritePageMetafile(emf, page, true)) return nullptr;
  return std::make_unique<TByteStream>(emf.begin(), emf.end());
}

std::string TheProgramFolder(const std::string& given) {
  if (!given.empty()) return given;
  return platform::own_program_path().parent_path().string();
}

}  // namespace

// Returns the first of ses1.qjo to ses<count>.qjo that does not exist or whose old file can be
// deleted, so names are reused. If ses1.qjo cannot be deleted, the result is ses2.qjo. An empty
// result means the user has already been told why.
std::string FreeViewerFileName(const std::string& folder_in, int count) {
  std::string folder = folder_in.empty() || folder_in.back() == '/' ? folder_in : folder_in + "/";
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    std::filesystem::create_directories(folder, ec);
    // The folder is tested again instead of trusting the result of create_directories, which also
    // returns false when there was nothing to create.
    if (!std::filesystem::is_directory(folder, ec)) {
      platform::show_message(platform::kInfoCaption, "Chyba - předlohu nelze uložit do adresáře :\n\r(" + folder + ")",
                             'W');
      return {};
    }
  }
  std::string name;
  for (int n = 1; n <= count; ++n) {
    name = folder + "ses" + std::to_string(n) + ".qjo";
    if (!std::filesystem::exists(name, ec) || std::filesystem::remove(name, ec)) return name;
  }
  platform::show_message(platform::kInfoCaption, "Chyba - nelze vytvořit soubor předlohy :\n\r(" + name + ")", 'W');
  return {};
}

void TFormSestP::ExportQjo(bool current_only, std::string& file_name) {
  // Cleared first and set only after a successful save, so a non-empty name tells the caller that
  // the file was written.
  file_name.clear();
  if (!output_ || output_->PageCount() == 0) return;
  std::string file = AskSaveFile(kQjoFilter, ".qjo", true, !current_only);
  if (file.empty()) return;
  try {
    TQJOFileSetObject qjo;
    int pages = 0;
    // A single page is stored as the bare metafile stream, whereas all pages are first gathered
    // into a file set that becomes the content. A null single page is caught by the check after
    // both branches.
    if (current_only) {
      qjo.Content = PageStream(*output_, current_);
      pages = 1;
    } else {
      TQJFFileSetObject set;
      for (int i = 0; i < output_->PageCount(); ++i) {
        std::unique_ptr<TByteStream> page = PageStream(*output_, i);
        if (!page || !set.AddStream(std::move(page))) throw printtemplates::QjoError("page");
      }
      qjo.Content = std::make_unique<TByteStream>();
      if (!set.WriteToStream(*qjo.Content, false, true)) throw printtemplates::QjoError("set");
      pages = output_->PageCount();
    }
    if (!qjo.Content) throw printtemplates::QjoError("page");
    qjo.OutputFile = file;
    const bool encipher = platform::ask("Export do QJO souboru", "Chcete výstupní QJO soubor zašifrovat ?", 'Q',
                                        platform::Buttons::YesNo, platform::Answer::No) == platform::Answer::Yes;
    if (encipher) {
      platform::TextRequest r;
      r.caption = "Zadání hesla";
      r.prompt = "Zadejte prosím heslo pro zašifrování souboru";
      r.secret = true;
      // A cancelled question and an empty password end the same way: the export stops before
      // anything is saved, and file_name stays empty.
      std::string password = platform::dialog_host().ask_text(r).value_or("");
      if (password.empty()) {
        platform::show_message("Export do QJO souboru", "Export přerušen.", 'W');
        return;
      }
      qjo.Password = password;
    }
    // The answer governs header and content together, while packing and the enciphered checksum
    // apply whether or not a password was given.
    qjo.HeaderEnciphered = encipher;
    qjo.ContentEnciphered = encipher;
    qjo.HeaderPacked = qjo.ContentPacked = qjo.ChecksumEnciphered = true;
    qjo.Extension = ".emf";
    qjo.Header = std::make_unique<THeaderList>();
    qjo.Header->Add("QJONAME=Tiskový výstup");
    qjo.Header->Add("QJOOWNER=Nezadán");
    qjo.Header->Add("QJOOPOZN=");
    qjo.Header->Add("QJOOPCNT=" + std::to_string(pages));
    qjo.Header->Add("QJOFROM=" + SenderOfReports());
    // Created only after the questions, so they appear with the normal cursor. If saving throws,
    // it is destroyed before the handler shows its message.
    WaitCursor wait;
    if (!qjo.Save()) throw printtemplates::QjoError("save");
    file_name = file;
  } catch (const reportengine::TPageUnreadable&) {
    throw;  // told by the command, with the page
  } catch (const std::exception&) {
    platform::show_message("Chyba", "Výstupní soubor se nepodařilo uložit.", 'E');
  }
}

// Writes the pages for the viewer and returns true only once the container is saved. An older file
// of that name is deleted first, and failure to delete it ends the call.
bool TFormSestP::WriteViewerFile(const std::string& file_name, bool current_only) {
  std::error_code ec;
  if (std::filesystem::exists(file_name, ec) && !std::filesystem::remove(file_name, ec)) return false;
  if (!output_) return false;
  try {
    WaitCursor wait;
    TQJFFileSetObject set;
    const int n = output_->PageCount();
    int stored = 0;
    for (int i = 0; i < n; ++i) {
      if (current_only && i != current_) continue;
      std::unique_ptr<TByteStream> page = PageStream(*output_, i);
      if (!page) continue;
      // Estimates the total from the first page, so the question comes at most once and before the
      // other pages are rendered. With 100 pages of 400,000 bytes the estimate is 40,000,000 and
      // the user is asked; reports of one or two pages never ask. The product is taken in double
      // so that it cannot overflow an int.
      if (i == 0 && n >= 3 && !current_only && double(n) * double(page->size()) > kLargeViewerReport &&
          platform::ask("Zpracování pro externí prohlížeč",
                        "Zpracování bude výpočetně náročné (více než 5 min).Chcete opravdu použít externí prohlížeč?",
                        'Q', platform::Buttons::YesNo, platform::Answer::No) != platform::Answer::Yes)
        return false;
      if (!set.AddStream(std::move(page))) {
        platform::show_message("Chyba", "Chyba ukládání souboru.", 'E');
        return false;
      }
      // Counts the pages really stored, which QJOOPCNT reports: if one page of five was skipped,
      // it says 4.
      ++stored;
    }
    TQJOFileSetObject qjo;
    qjo.Content = std::make_unique<TByteStream>();
    if (!set.WriteToStream(*qjo.Content, false, false)) throw printtemplates::QjoError("set");
    qjo.OutputFile = file_name;
    qjo.HeaderPacked = true;
    qjo.HeaderEnciphered = false;
    // Depends on the page count of the whole report, even when only the current page is stored:
    // one page out of a six-page report is packed, one out of five is not.
    qjo.ContentPacked = n > 5;
    qjo.ContentEnciphered = false;
    qjo.ChecksumEnciphered = true;
    qjo.Extension = ".emf";
    std::string name = output_->title;
    if (current_only) {
      // The caption list may be shorter than the report, so the index is checked. With the caption
      // "Novák Jan [101]" and the title "Mzdy" the name becomes "Novák Jan [101] Mzdy"; without a
      // caption the title stands alone.
      const std::string caption =
          current_ < static_cast<int>(output_->captions.size()) ? output_->captions[static_cast<std::size_t>(current_)]
                                                                : std::string();
      if (!caption.empty()) name = caption + " " + name;
    }
    qjo.Header = std::make_unique<THeaderList>();
    qjo.Header->Add("QJONAME=" + name);
    qjo.Header->Add("QJOOWNER=Nezadán");
    // The zoom goes over as a whole percentage, 1.25 as 125. Rounding keeps a product just under a
    // whole number from being cut to the percentage below.
    qjo.Header->Add("QJOSCALE=" + std::to_string(static_cast<int>(std::lround(zoom_ * 100))));
    qjo.Header->Add("QJOOPOZN=..");
    qjo.Header->Add("QJOOPCNT=" + std::to_string(stored));
    qjo.Header->Add("QJOFROM=" + SenderOfReports());
    if (!qjo.Save()) throw printtemplates::QjoError("save");
    return true;
  } catch (const reportengine::TPageUnreadable&) {
    // Handlers are tried in order, so this one stands before the general one, whose message names
    // no page.
    throw;  // told by the command, with the page
  } catch (const std::exception&) {
    platform::show_message("Chyba", "Výstupní soubor se nepodařilo uložit.", 'E');
    return false;
  }
}

// Checks that the viewer exists before touching the temporary folder, then picks a name, writes
// the file and starts the viewer on it.
void TFormSestP::PrevedDoProhlizecky(bool current_only) {
  const std::string program_folder = TheProgramFolder(ProgramFolder);
  const std::string viewer = printtemplates::StoredReportViewerPath(program_folder);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(viewer, ec)) {
    platform::show_message(platform::kInfoCaption,
                           "Chyba - nenalezen Kovra viewer VIEWORA ...kontaktujte firmu Kovra\n\r(" + viewer + ")", 'W');
    return;
  }
  // <root>/KOVRA/Spol/Viewora: the temporary folder is <root>/KOVRA/Temp/.
  const std::string temp = std::filesystem::path(viewer).parent_path().parent_path().string() + "/Temp/";
  const std::string file = FreeViewerFileName(temp, 10);
  if (file.empty()) return;
  // Disabled while the file is written and the viewer started. The two failure returns below
  // enable it again because the window stays open; after a successful start the window closes
  // instead.
  MnSpustitSestDoProhl->setEnabled(false);
  if (!WriteViewerFile(file, current_only)) {
    MnSpustitSestDoProhl->setEnabled(true);
    return;
  }
  if (!printtemplates::StartStoredReportViewer(program_folder, file)) {
    MnSpustitSestDoProhl->setEnabled(true);
    return;
  }
  done(1);
}

}  // namespace pel::reportdesigner
