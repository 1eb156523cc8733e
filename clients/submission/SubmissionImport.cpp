#include "clients/submission/SubmissionImport.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "clients/submission/GovTalkEnvelope.h"
#include "core/files/file_utils.h"
#include "core/codepages/code_pages.h"
#include "core/files/base64.h"
#include "clients/submission/SubmissionText.h"

namespace pel::clients::submission {

namespace {

// "AAA" is the clients' mark of a value the user did not give.
bool BlankOrUnset(std::string_view text) {
  const std::string trimmed = TrimWhiteSpace(text);
  return trimmed.empty() || trimmed == "AAA";
}

std::tm LocalTime(std::chrono::system_clock::time_point at) {
  const std::time_t t = std::chrono::system_clock::to_time_t(at);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

std::string DateTimeText(std::chrono::system_clock::time_point at) {
  const std::tm tm = LocalTime(at);
  char text[96];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900,
                tm.tm_hour, tm.tm_min, tm.tm_sec);
  return text;
}

// Days since 1 January 2000 of the local date.
long DayNumber(std::chrono::system_clock::time_point at) {
  const std::tm tm = LocalTime(at);
  using namespace std::chrono;
  const sys_days day = year_month_day{year{tm.tm_year + 1900}, month{static_cast<unsigned>(tm.tm_mon + 1)},
                                      std::chrono::day{static_cast<unsigned>(tm.tm_mday)}};
  const sys_days base = year_month_day{year{2000}, January, std::chrono::day{1}};
  return (day - base).count();
}

std::string Hex(long value, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%0*lX", digits, value);
  return text;
}

std::string ListingFile(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += core::FromUtf8(core::CodeTable::Windows1250, line) + "\r\n";
  return text;
}

}  // namespace

TSubmissionImport::TSubmissionImport(TClientVariant variant, TSubmissionImportSeams seams, bool interactive)
    : variant_(variant), seams_(std::move(seams)), interactive_(interactive || variant == TClientVariant::ESubmission) {}

std::chrono::system_clock::time_point TSubmissionImport::Now() const {
  return seams_.now ? seams_.now() : std::chrono::system_clock::now();
}

bool TSubmissionImport::LabourOffice() const { return KindInfo(variant_, recognition_.kind).labour_office; }

std::string TSubmissionImport::Utf8Text() const {
  return input_.windows1250 ? core::ToUtf8(core::CodeTable::Windows1250, input_.bytes) : input_.bytes;
}

void TSubmissionImport::Say(const std::string& text, char kind) {
  if (interactive_ && seams_.dialogs != nullptr) {
    seams_.dialogs->Message(text, kind);
    return;
  }
  // A hidden run shows nothing: the box's text goes to the result list.
  Line(kind == 'E' ? TResultLevel::Error : kind == 'W' ? TResultLevel::Warning : TResultLevel::Ok, text);
}

void TSubmissionImport::SayWithLine(const std::string& box, const std::string& line) {
  if (interactive_ && seams_.dialogs != nullptr) seams_.dialogs->Message(box, 'E');
  Line(TResultLevel::Error, line);
}

bool TSubmissionImport::AskUser(const std::string& question) {
  if (!interactive_ || seams_.dialogs == nullptr) return false;  // a hidden run answers "Ne"
  return seams_.dialogs->Ask(question);
}

bool TSubmissionImport::LoadInput() {
  // Nothing of an earlier run may reach this one's hand-over.
  loaded_ = false;
  ready_ = false;
  results_.Clear();
  std::fill(steps_done_.begin(), steps_done_.end(), false);
  document_.reset();
  recognition_ = TRecognition{};
  details_ = TListingResult{};
  employees_ = TListingResult{};
  signature_.clear();
  encrypted_.clear();
  digest_.clear();
  envelope_.clear();
  file_ident_.clear();
  std::string bytes;
  if (has_stream_) {
    bytes = stream_bytes_;
  } else {
    if (!core::ReadFileBytes(input_path_, bytes)) {
      const std::string name = std::filesystem::path(input_path_).filename().string();
      if (interactive_ && seams_.dialogs != nullptr)
        seams_.dialogs->Message("Chyba při načítání souboru ( " + name + " ) !!!", 'E');
      Line(TResultLevel::Error, "Chyba při načítání souboru");
      return false;
    }
  }
  input_ = LoadSubmissionBytes(variant_, std::move(bytes));
  loaded_ = true;
  steps_done_[0] = true;
  return true;
}

int TSubmissionImport::RunImportSteps() {
  if (!loaded_) return 1;
  ready_ = false;
  for (int step = 1; step <= 8; ++step) {
    bool ok = false;
    try {
      switch (step) {
        case 1: ok = Step1Parse(); break;
        case 2: ok = Step2Recognize(); break;
        case 3: ok = Step3SigningCertificate(); break;
        case 4: ok = Step4Signature(); break;
        case 5: ok = Step5EncryptionCertificate(); break;
        case 6: ok = Step6Encrypt(); break;
        case 7: ok = Step7Envelope(); break;
        default: ok = true; break;
      }
    } catch (const std::exception&) {
      return step;
    }
    if (!ok) {
      if (interactive_ && seams_.dialogs != nullptr) seams_.dialogs->Message("Import dat přerušen !!!", 'E');
      Line(TResultLevel::Error, "import dat přerušen");
      return step;
    }
    steps_done_[static_cast<std::size_t>(step)] = true;
  }
  ready_ = true;
  return 0;
}

bool TSubmissionImport::Step1Parse() {
  std::vector<std::string> errors;
  document_ = TSubmissionDocument::Parse(input_, errors);
  if (document_) return true;
  for (const auto& error : errors) Line(TResultLevel::Error, error);
  return false;
}

bool TSubmissionImport::Step2Recognize() {
  recognition_ = RecognizeSubmission(variant_, *document_);
  if (recognition_.kind == 0) {
    // No eType belongs to an unrecognised filing, so it cannot be sent.
    Line(TResultLevel::Ok, "Neznámý Xml soubor - nelze odeslat.");
    return false;
  }
  for (const auto& line : recognition_.info_lines) Line(TResultLevel::Ok, line);
  if (!ConfirmVariableNumber()) return false;
  if (variant_ == TClientVariant::ESubmission && LabourOffice()) return ConfirmIco();
  return true;
}

bool TSubmissionImport::ConfirmVariableNumber() {
  if (!TrimWhiteSpace(settings_.variable_number).empty()) return true;
  if (!interactive_ || seams_.dialogs == nullptr) {
    Line(TResultLevel::Error, "Nebylo vyplněno var. číslo !!!");
    return false;
  }
  std::string answer;
  for (;;) {
    const auto given = seams_.dialogs->Input(
        "Var. číslo organizace",
        "Vyplňte či potvrďte variabilní číslo organizace ( organizace, za kterou se provádí elektr. podání ): ",
        recognition_.variable_number);
    if (!given) {
      seams_.dialogs->Message("Nebylo vyplněno var. číslo !!!", 'E');
      return false;
    }
    answer = TrimWhiteSpace(*given);
    if (!answer.empty()) break;
  }
  if (seams_.dialogs->Ask("Uložit var. číslo do nastavení ?")) {
    if (settings_.save_variable_number) settings_.save_variable_number(answer);
  } else {
    Line(TResultLevel::Warning, "není uloženo var. číslo");
  }
  settings_.variable_number = answer;
  return true;
}

bool TSubmissionImport::ConfirmIco() {
  std::string ico = BlankOrUnset(settings_.ico) ? "" : TrimWhiteSpace(settings_.ico);
  bool asked = false;
  while (ico.empty()) {
    if (seams_.dialogs == nullptr) return false;
    const auto given = seams_.dialogs->Input(
        "IČ organizace", "Vyplňte IČ organizace ( organizace, za kterou se provádí elektr. podání ): ", "");
    if (!given) {
      seams_.dialogs->Message("Nebylo vyplněno IČ organizace !!!", 'E');
      return false;
    }
    ico = BlankOrUnset(*given) ? "" : TrimWhiteSpace(*given);
    asked = true;
  }
  if (asked) {
    if (seams_.dialogs->Ask("Uložit IČ do nastavení ?")) {
      if (settings_.save_ico) settings_.save_ico(ico);
    } else {
      Line(TResultLevel::Warning, "není uloženo IČ organizace");
    }
  }
  settings_.ico = ico;
  settings_.sender_id = ico;
  return true;
}

bool TSubmissionImport::CheckLocated(const TLocatedCertificate& found, bool signing) {
  using S = TLocatedCertificate::TStatus;
  const std::string role = signing ? "podpisový" : "šifrovací";
  switch (found.status) {
    case S::FileMissing:
      SayWithLine("Nenalezen soubor ( " + found.file + ") s " + (signing ? "podpisovým" : "šifrovacím") +
                      " certifikátem!!!",
                  "nenalezen soubor ( " + found.file + ")");
      return false;
    case S::NotFound:
    case S::NotConfigured:
      SayWithLine("Nenalezen " + role + " certifikát!!!", "Nenalezen " + role + " certifikát");
      return false;
    case S::Unloadable:
      SayWithLine("Nelze načíst " + role + " certifikát!!!", "nelze načíst " + role + " certifikát");
      return false;
    case S::Found:
      break;
  }
  if (!TrimWhiteSpace(found.configured_serial).empty() && AsciiUpper(TrimWhiteSpace(found.configured_serial)) != AsciiUpper(TrimWhiteSpace(found.serial))) {
    std::string question;
    if (!found.from_file) {
      question = "Sériové číslo nalezeného certifikátu se neshoduje s nastaveným certifikát, chcete pokračovat ? !!!";
    } else if (variant_ == TClientVariant::ESubmission) {
      question = "Seriové číslo nalezeného certifikátu se nechoduje s nastaveným certifikát, chcete pokračovat ? !!!";
    } else {
      question = "Seriové číslo nalezeného certifikátu se nechoduje s nastaveným certifikátem, chcete pokračovat ? !!!";
    }
    if (!AskUser(question)) return false;
    Line(TResultLevel::Warning, "sériové číslo nalezeného certifikátu se nechoduje s nastaveným");
  }
  if (signing && found.not_after < Now()) {
    const std::string until = DateTimeText(found.not_after);
    if (!AskUser("Certifikát již není platný ( do " + until + " ), chcete pokračovat ? !!!")) return false;
    Line(TResultLevel::Warning, "Certifikát má již ukončenou platnost ( do " + until + " ).");
  }
  return true;
}

bool TSubmissionImport::Step3SigningCertificate() {
  if (seams_.certificates == nullptr) return false;
  const TLocatedCertificate found = seams_.certificates->LocateSigning();
  signing_found_ = found;
  if (found.status == TLocatedCertificate::TStatus::NotConfigured) {
    SayWithLine("Není nastaven podpisový certifikát!!!", "není nastaven podpisový certifikát");
    return false;
  }
  return CheckLocated(found, true);
}

bool TSubmissionImport::Step4Signature() {
  const std::string text = Utf8Text();
  details_ = seams_.list_details ? seams_.list_details(input_.bytes, recognition_.kind) : TListingResult{};
  employees_ = seams_.list_employees ? seams_.list_employees(input_.bytes, recognition_.kind) : TListingResult{};
  if (details_.error || employees_.error) {
    SayWithLine("Chyba při sekundarní kontrole dat!!!", "Chyba při sekundarní kontrole dat!!!");
    return false;
  }
  if (variant_ == TClientVariant::ESubmission && settings_.show_data_to_sign) {
    if (!seams_.approve_signature || !seams_.approve_signature(text, details_, employees_)) return false;
  }
  if (seams_.crypto == nullptr) return false;
  const bool outside_signer = variant_ == TClientVariant::ESubmission && LabourOffice();
  const std::string& bytes = input_.bytes;
  auto job = [this, &bytes, outside_signer]() { return seams_.crypto->Sign(bytes, true, outside_signer); };
  const std::optional<std::string> signature = seams_.signing_worker ? seams_.signing_worker(job) : job();
  if (!signature || signature->empty()) {
    SayWithLine("Chyba při podepisování dat!!!", "Chyba při podepisování dat!!!");
    return false;
  }
  signature_ = *signature;
  // The digest only finds duplicates; without it the import goes on.
  const auto digest = seams_.crypto->TextDigestMd5Hex(text);
  if (digest) {
    digest_ = *digest;
  } else {
    digest_.clear();
    Line(TResultLevel::Warning, "Chyba při tvorbe otisku dat!!!");
  }
  return true;
}

bool TSubmissionImport::Step5EncryptionCertificate() {
  if (variant_ == TClientVariant::ESubmission && LabourOffice()) return true;
  if (seams_.certificates == nullptr) return false;
  const auto fall_back = [this](bool with_box) {
    if (seams_.certificates->UseDefaultEncryption()) return true;
    if (with_box && variant_ == TClientVariant::SickLeave && interactive_ && seams_.dialogs != nullptr)
      seams_.dialogs->Message("Není nastaven šifrovací certifikát!!!", 'E');
    Line(TResultLevel::Error, "není nastaven šifrovací certifikát");
    return false;
  };
  const TLocatedCertificate found = seams_.certificates->LocateEncryption();
  if (found.status == TLocatedCertificate::TStatus::NotConfigured) return fall_back(true);
  if (!CheckLocated(found, false)) return false;
  const bool accepted = !(found.not_after < Now()) && AsciiUpper(found.subject).find("CSSZ") != std::string::npos;
  if (accepted) return true;
  if (!fall_back(false)) return false;
  Line(TResultLevel::Warning, "Chybně nastavený šifrovací certifikát - program si sám přenastavil na základní.");
  return true;
}

bool TSubmissionImport::Step6Encrypt() {
  if (variant_ == TClientVariant::ESubmission && LabourOffice()) {
    // The labour office takes the filing signed but not encrypted.
    encrypted_ = core::EncodeBase64Standard(input_.bytes);
    return true;
  }
  const auto encrypted = seams_.crypto != nullptr ? seams_.crypto->EncryptForAuthority(input_.bytes, false)
                                                  : std::optional<std::string>{};
  if (!encrypted || encrypted->empty()) {
    SayWithLine("Chyba při šifrování dat!!!", "Chyba při šifrování dat!!!");
    return false;
  }
  encrypted_ = *encrypted;
  return true;
}

bool TSubmissionImport::Step7Envelope() {
  const TSubmissionKindInfo& info = KindInfo(variant_, recognition_.kind);
  TEnvelopeResult built;
  if (variant_ == TClientVariant::ESubmission && info.labour_office) {
    if (BlankOrUnset(settings_.sender_id)) {
      Say("Chyba, pro podáná na ÚP nutno vyplnit ič firmy, v nastavení si doplňte...Import dat přerušen !!!", 'E');
      return false;
    }
    if (BlankOrUnset(settings_.email)) {
      Say("Chyba, pro podáná na ÚP nutno vyplnit email uživatele, v nastavení si doplňte...Import dat přerušen !!!", 'E');
      return false;
    }
    TLabourOfficeEnvelopeValues values;
    values.certificate_base64 = seams_.certificates != nullptr ? seams_.certificates->SigningCertificateBase64() : "";
    values.email = settings_.email;
    values.ico = settings_.sender_id;
    values.signature_base64 = signature_;
    values.data_base64 = encrypted_;
    built = BuildLabourOfficeEnvelope(values);
  } else {
    TCsszEnvelopeValues values;
    values.govtalk_class = info.govtalk_class;
    values.etype = info.etype;
    values.sender_id = settings_.sender_id;
    values.email = BlankOrUnset(settings_.email) ? "" : settings_.email;
    values.variable_number = settings_.variable_number;
    values.form_count = recognition_.form_count;
    values.signature_base64 = signature_;
    values.data_base64 = encrypted_;
    built = BuildCsszEnvelope(values);
  }
  if (!built.error.empty()) {
    SayWithLine(built.error, built.error);
    return false;
  }
  envelope_ = std::move(built.bytes);
  return true;
}

std::optional<std::string> TSubmissionImport::NewItemFileIdent(const THandOverOptions& options) {
  const std::string prefix = options.company_prefix + Hex(DayNumber(Now()), 4);
  for (int i = 1; i <= 254; ++i) {
    const std::string counter = prefix + Hex(i, 2);
    const std::string candidate =
        options.name_hint.empty() ? counter : options.name_hint + " (" + counter + ")";
    bool taken = false;
    if (variant_ == TClientVariant::SickLeave) {
      taken = seams_.store->FileExists(TStoreFolder::Rep, "R" + candidate + ".Rep");
    } else {
      taken = seams_.store->FileExists(TStoreFolder::In, "I" + candidate + ".Xml") ||
              seams_.store->FileExists(TStoreFolder::Out, "O" + candidate + ".Xml") ||
              seams_.store->FileExists(TStoreFolder::Rep, "R" + candidate + ".Rep") ||
              seams_.store->FileExists(TStoreFolder::Rep, "E" + candidate + ".Rep") ||
              seams_.store->FileExists(TStoreFolder::Rep, "C" + candidate + ".Rep");
    }
    if (taken) continue;
    // The reserving files keep the identifier taken even when the hand-over
    // fails after this point.
    const std::string empty_line = "\r\n";
    bool reserved = true;
    if (variant_ == TClientVariant::ESubmission) {
      reserved = seams_.store->Save(TStoreFolder::Rep, "R" + candidate + ".Rep", empty_line) &&
                 seams_.store->Save(TStoreFolder::Rep, "E" + candidate + ".Rep", empty_line);
    }
    reserved = reserved && seams_.store->Save(TStoreFolder::Rep, "C" + candidate + ".Rep", empty_line);
    if (!reserved) {
      Line(TResultLevel::Error, "Chyba při zápisu souboru: C" + candidate + ".Rep");
      return std::nullopt;
    }
    return candidate;
  }
  const std::string text =
      "Překročen maximální počet souborů importovatelných v jednom dnu( max 255 )!!! - import přerušen";
  if (interactive_ && seams_.dialogs != nullptr) seams_.dialogs->Message(text, 'E');
  if (variant_ == TClientVariant::SickLeave) Line(TResultLevel::Error, text);
  return std::nullopt;
}

bool TSubmissionImport::HandOver(const THandOverOptions& options) {
  if (!ready_ || envelope_.empty() || seams_.store == nullptr || !seams_.add_item) return false;
  if (!options.automatic && seams_.digest_known && seams_.digest_known(digest_)) {
    Line(TResultLevel::Warning, "Položka se stejnými daty je již importována.");
    // Asked in a hidden run too: a duplicate must not go out unasked.
    const bool go_on = seams_.dialogs != nullptr &&
                       seams_.dialogs->Ask("Položka se stejnými daty je již importována, chcete pokračovat ? !!!");
    if (!go_on) {
      Line(TResultLevel::Warning, "Předání přerušeno.");
      return false;
    }
  }
  const THandOverOptions effective = [&] {
    THandOverOptions o = options;
    if (variant_ == TClientVariant::ESubmission) o.name_hint.clear();
    return o;
  }();
  const auto ident = NewItemFileIdent(effective);
  if (!ident) return false;
  file_ident_ = *ident;

  std::string name = file_ident_;
  if (!options.automatic && interactive_ && seams_.dialogs != nullptr) {
    const auto given = seams_.dialogs->Input("Název Xml položky",
                                             "Název položky pro Xml soubor(default:" + file_ident_ + " )",
                                             file_ident_ + "_" + input_caption_);
    if (given && !TrimWhiteSpace(*given).empty()) name = TrimWhiteSpace(*given);
  }

  const TSubmissionKindInfo& info = KindInfo(variant_, recognition_.kind);
  TNewQueryItem item;
  item.name = name;
  item.created = Now();
  item.state_text = "Připravena k odeslání";
  item.state = 2;
  item.file_ident = file_ident_;
  item.digest = digest_;
  item.next_time = item.created;
  item.type_number = recognition_.kind;
  if (has_stream_) {
    item.file_size = "100";
  } else {
    std::error_code error;
    const auto size = std::filesystem::file_size(input_path_, error);
    item.file_size = error ? "0" : std::to_string(size);
  }
  if (variant_ == TClientVariant::SickLeave) {
    item.type_text = info.description;
    item.error_number = "0";
  } else {
    item.company = recognition_.employer_name;
    item.ident = info.labour_office ? details_.request_id : "-";
    item.note = recognition_.name_suffix;
    item.type_text = info.description + " " + recognition_.annotation;
  }

  // The files are written before the item exists: an item is never posted
  // without its envelope.
  Line(TResultLevel::Ok, "Zápis konfiguračních souborů: " + input_path_);
  if (!seams_.store->Save(TStoreFolder::Out, "O" + file_ident_ + ".Xml", envelope_)) {
    Line(TResultLevel::Error, "Chyba při zápisu souboru: O" + file_ident_ + ".Xml");
    return false;
  }
  if (variant_ == TClientVariant::SickLeave) {
    if (options.verbose_answer_log && has_stream_)
      (void)seams_.store->Save(TStoreFolder::In, "I" + file_ident_ + ".Xml", input_.bytes);
  } else {
    bool listings = true;
    if (document_) {
      listings = seams_.store->Save(TStoreFolder::In, "P" + file_ident_ + ".TXT", ListingFile(details_.lines)) &&
                 seams_.store->Save(TStoreFolder::In, "S" + file_ident_ + ".TXT", ListingFile(employees_.lines));
    }
    if (!listings) Line(TResultLevel::Warning, "Chyba při kopírování souboru: " + input_path_);
    if (!seams_.store->Save(TStoreFolder::In, "I" + file_ident_ + ".Xml", input_.bytes)) {
      Line(TResultLevel::Warning, "Chyba při kopírování souboru: " + input_path_);
    }
  }
  if (!seams_.add_item(item)) {
    Line(TResultLevel::Error, "Položku nelze uložit do seznamu dotazů.");
    return false;
  }

  const bool keep = variant_ == TClientVariant::SickLeave ? options.verbose_answer_log : options.keep_input_marker;
  if (options.delete_input && !has_stream_ && !input_path_.empty() && !keep) {
    std::error_code ignored;
    std::filesystem::remove(input_path_, ignored);
  }
  return true;
}

TAutomaticImportResult ImportAutomatically(TSubmissionImport& run, std::string bytes, THandOverOptions options) {
  TAutomaticImportResult result;
  run.SetInputBytes(std::move(bytes));
  if (!run.LoadInput()) {
    result.failed_step = 1;
    return result;
  }
  result.failed_step = run.RunImportSteps();
  if (result.failed_step != 0) return result;
  options.automatic = true;
  result.handed_over = run.HandOver(options);
  return result;
}

}  // namespace pel::clients::submission
