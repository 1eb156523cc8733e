#include "filings/jmhz/writer/JmhzFilingWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>
#include <cstdlib>
#include <exception>
#include <set>
#include <span>
#include <utility>

#include "core/app/birth_numbers.h"
#include "core/app/message_box.h"
#include "core/codepages/code_pages.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "params/company/ParamLayout.h"
#include "params/company/Type_Param_obj.h"
#include "platform/files/fd_io.h"
#include "platform/files/filled_replace.h"
#include "platform/files/shared_file.h"
#include "xml/bindings/XmlBinding.h"
#include "xml/writers/FilingProgram.h"

#include <unistd.h>

namespace pel::filings::jmhz::writer {

namespace {

constexpr const char* kEmployee = "Zaměstnanec ID_zam.č.: ";

int WholeNumber(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end ? value : 0;
}

// One pass: a filing of thousands of forms holds thousands of them.
void RemoveAll(std::string& text, std::string_view what) {
  std::size_t at = text.find(what);
  if (at == std::string::npos) return;
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  for (; at != std::string::npos; at = text.find(what, from)) {
    out.append(text, from, at - from);
    from = at + what.size();
  }
  out.append(text, from, std::string::npos);
  text = std::move(out);
}

// Cuts a UTF-8 text after that many characters.
void CutToCharacters(std::string& text, std::size_t characters) {
  std::size_t seen = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
    if (seen == characters) {
      text.resize(at);
      return;
    }
    ++seen;
  }
}

}  // namespace

bool JmhzDisabledWageData(const params::Type_Param_obj& company) {
  return company.Record()[params::item::P301.offset] != 0;
}

int ItemNumberOfCode(std::string_view code) {
  const std::string head(code.substr(0, code.find('_')));
  return WholeNumber(head);
}

int PersonFormKind(std::string_view activity, std::string_view special_kind, std::string_view deferred_income) {
  if (!deferred_income.empty() && deferred_income != "0") return 7;
  if (activity == "10") return 3;
  if (activity == "12") return 5;
  if (activity == "11" || activity == "13" || activity == "14") return 6;
  if (activity == "M") return 4;
  if (activity.size() == 1 && std::string_view("KNOPQRS").find(activity[0]) != std::string_view::npos) return 1;
  if (activity.size() == 1 && activity[0] >= '1' && activity[0] <= '9') {
    if (special_kind == "2") return 2;
    if (special_kind == "3") return 1;
  }
  return 0;
}

namespace {

// Reading a child through the binding creates it, so a block that was
// reached but got nothing stands as an empty element; exactly these go, any
// other empty element stays. A birth number goes with an empty text too.
// A prisoner's record lines whose codes give none (a blank one, a tab) are
// no list, as without codes; the other forms' lists always get a line.
constexpr std::string_view kEmptyBlocks[] = {"rocniUhrny", "zvlastniSazbaDane", "vymerovaciZakladParagraf5",
                                             "vymerovaciZaklad", "zalohaNaDan", "eldpSeznam"};
constexpr std::string_view kEmptyOrBlank[] = {"rodneCislo"};
// The form kinds, each in the namespace of the person forms.
constexpr std::string_view kFormKinds[] = {"bezPriznaku", "pestoun", "cinnostKS", "vezen", "mezinarodniPronajemSily",
                                           "jinyPrijem", "ozpTpp", "odlozenyPrijem"};

// The part of the file before the forms: its byte-order mark and the
// frame's text up to where the forms go.
constexpr std::string_view kSignature = "\xEF\xBB\xBF";

}  // namespace

// The forms' text on its way into the filing's file: each form written
// into one buffer kept from form to form, the buffer written at its place
// in the file once a megabyte is there. Without a file (a filing that is
// not saved) the forms go through their checks and no text is made.
class TJmhzFormsOut {
 public:
  TJmhzFormsOut(int fd, std::uint64_t at) : fd_(fd), start_(at), at_(at), reserved_(at) {
    buffer_.resize(kChunk + kChunk / 4);
  }

  // Begins the next form, two levels deep (the filing, its list of forms),
  // after the line end and indent that part it from the form before; its
  // text stands after the kept forms' until Keep, and the next Begin
  // writes over it when the form is not kept.
  TJmhzOut Begin(pel::xml::TXMLIndentedWriter& writer) {
    std::size_t at = used_;
    if (any_) {
      constexpr std::string_view kBetween = "\n    ";
      if (at + kBetween.size() > buffer_.size()) buffer_.resize(2 * buffer_.size());
      kBetween.copy(buffer_.data() + at, kBetween.size());
      at += kBetween.size();
    }
    form_at_ = at;
    return writer.Begin(buffer_, at, "formularOsoby", 2);
  }
  // The text of the form begun last, its elements closed.
  [[nodiscard]] std::string_view Form(pel::xml::TXMLIndentedWriter& writer) {
    const std::size_t end = writer.End();
    return std::string_view(buffer_).substr(form_at_, end - form_at_);
  }
  // The form begun last, its elements closed, stays.
  void Keep(pel::xml::TXMLIndentedWriter& writer) {
    used_ = writer.End();
    any_ = true;
    if (used_ >= kChunk) Flush();
  }
  // False once a write failed (a full disk among them); the forms after it
  // still go through their checks.
  bool Flush() {
    if (ok_ && used_ > 0) {
      // A large filing's blocks are set aside some megabytes ahead of the
      // writes (a full buffer tells one): reserved page by page as each
      // write goes and allocated at the sync, they cost a fifth of the
      // writing. The filing's final truncation gives back what its end
      // left over.
      constexpr std::uint64_t kReservedAhead = std::uint64_t{8} << 20;
      if (used_ >= kChunk && at_ + used_ > reserved_) {
        const std::uint64_t upto = std::max<std::uint64_t>(at_ + used_, reserved_ + kReservedAhead);
        platform::reserve_blocks_for_write(fd_, reserved_, static_cast<std::size_t>(upto - reserved_));
        reserved_ = upto;
      }
      ok_ = platform::write_all_at(fd_, reinterpret_cast<const std::uint8_t*>(buffer_.data()), used_, at_);
    }
    at_ += used_;
    used_ = 0;
    return ok_;
  }
  [[nodiscard]] bool Any() const { return any_; }
  // Where the forms begin and how long they are, all written.
  [[nodiscard]] std::uint64_t Start() const { return start_; }
  [[nodiscard]] std::uint64_t Size() const { return at_ - start_; }

 private:
  static constexpr std::size_t kChunk = std::size_t{1} << 20;
  int fd_;
  std::uint64_t start_;
  std::uint64_t at_;
  std::uint64_t reserved_;
  std::string buffer_;
  std::size_t used_ = 0;
  std::size_t form_at_ = 0;
  bool any_ = false;
  bool ok_ = true;
};

namespace {

// Moves `size` bytes of the file from `from` to `to` (the ranges may
// overlap), a megabyte at a time.
bool MoveInFile(int fd, std::uint64_t from, std::uint64_t to, std::uint64_t size) {
  if (from == to || size == 0) return true;
  std::vector<std::uint8_t> chunk(std::min<std::uint64_t>(size, std::uint64_t{1} << 20));
  for (std::uint64_t done = 0; done < size;) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), size - done));
    // Towards the start the bytes go first to last, towards the end last
    // to first, so none is overwritten before it is read.
    const std::uint64_t at = to < from ? done : size - done - n;
    if (!platform::read_exactly_at(fd, chunk.data(), n, from + at) ||
        !platform::write_all_at(fd, chunk.data(), n, to + at))
      return false;
    done += n;
  }
  return true;
}

}  // namespace

std::string PostProcessJmhzText(std::string text, bool summary, bool pvpoj) {
  for (std::string_view name : kEmptyBlocks) RemoveAll(text, "<" + std::string(name) + "/>");
  for (std::string_view name : kEmptyOrBlank) {
    RemoveAll(text, "<" + std::string(name) + "/>");
    RemoveAll(text, "<" + std::string(name) + "></" + std::string(name) + ">");
  }
  namespace jx = pel::filings::jmhz::xml;
  if (summary) text = pel::xml::InjectNamespace(text, "souhrn", jx::kJmhzSouhrnNamespace);
  if (pvpoj) text = pel::xml::InjectNamespace(text, "PVPOJ", jx::kJmhzPvpojNamespace);
  for (std::string_view kind : kFormKinds) text = pel::xml::InjectNamespace(text, kind, jx::kJmhzFormNamespace);
  return text;
}

TJMHZXml26::TJMHZXml26(IJmhzExportData* data, core::TExtInfotext& protocol, const IJmhzItemCatalogue& catalogue,
                       TJmhzBlockWriters blocks)
    : TXmlExportWriter(data, protocol), data_(data), catalogue_(catalogue), blocks_(std::move(blocks)) {}

void TJMHZXml26::Export(int export_kind, const std::string& file_name, const std::string& zip_name,
                        TJmhzExportSwitches switches) {
  export_kind_ = export_kind;
  switches_ = switches;
  other_parts_ = 0;
  TXmlExportWriter::Export(file_name, zip_name);
}

void TJMHZXml26::WriteCountLines() {
  AddInfo("Počet exportovaných položek zaměstnanců: " + std::to_string(ExportedCount()));
  const int sum = ExportedCount() + (FileWritten() ? other_parts_ : 0);
  const std::string line = "Počet exportovaných formulářů(balíků): " + std::to_string(sum);
  if (sum != 0) {
    AddInfo(line);
  } else {
    AddError(line);
  }
}

// ---- item checks ----

bool TJMHZXml26::LookUp(std::string_view code, TJmhzItemDefinition& definition) {
  definition = catalogue_.FindItem(code);
  if (definition.Code != kUnknownItemCode) return true;
  core::ShowInfoBox("Interní chyba vyhledávání TUdajeHlaseniMPSV : " + std::string(code), 'W');
  return false;
}

bool TJMHZXml26::IsItemEmpty(std::string_view value, std::string_view code, std::string& trimmed) {
  trimmed = core::TrimSpaces(value);
  return IsTrimmedItemEmpty(code, trimmed);
}

bool TJMHZXml26::IsTrimmedItemEmpty(std::string_view code, std::string& trimmed) {
  if (trimmed.empty() || trimmed[0] == '#') return true;
  if (trimmed[0] != '0') return false;
  TJmhzItemDefinition definition;
  if (!LookUp(code, definition)) return false;
  const char letter = catalogue_.ObligationLetter(form_kind_, ItemNumberOfCode(code));
  if (letter == 'N' || letter == 'Z') {
    trimmed.clear();
    return true;
  }
  return definition.DataType == "číselník" || definition.DataType == "příznak";
}

void TJMHZXml26::MissingMandatory(std::string_view code, bool filing_item) {
  TJmhzItemDefinition definition;
  if (!LookUp(code, definition)) return;
  const std::string what = std::string(code) + "(" + definition.Title + ")";
  if (filing_item) {
    AddError("Podání - chyba, nevyplněněná povinná položka : " + what);
  } else {
    AddError(kEmployee + std::to_string(employee_id_) + " - chyba, nevyplněněná povinná položka : " + what);
  }
  CountError(std::to_string(employee_id_));
  // A header item left out: the schema refuses the filing. (The summary's,
  // PVPOJ's and an employee's items decide by their element: see
  // RequiredPartItem and RequiredItem.)
  if (filing_item) filing_incomplete_ = true;
}

bool TJMHZXml26::RequiredPartItem(std::string& out, std::string_view code) {
  if (HeaderItem(out, code, true, false)) return true;
  filing_incomplete_ = true;
  return false;
}

bool TJMHZXml26::CheckItem(std::string& out, std::string_view value, std::string_view code, bool mandatory,
                           bool filing_item) {
  std::string trimmed;
  if (!IsItemEmpty(value, code, trimmed)) {
    out = std::move(trimmed);
    return true;
  }
  if (mandatory) MissingMandatory(code, filing_item);
  return false;
}

bool TJMHZXml26::CheckIntItem(std::int32_t& out, std::string_view value, std::string_view code, bool mandatory) {
  out = 0;
  std::string trimmed;
  if (IsItemEmpty(value, code, trimmed)) {
    if (mandatory) MissingMandatory(code, false);
    return false;
  }
  constexpr std::int32_t kFailed = -999999;
  std::int32_t number = kFailed;
  const char* end = trimmed.data() + trimmed.size();
  const auto [ptr, ec] = std::from_chars(trimmed.data(), end, number);
  if (ec != std::errc() || ptr != end) number = kFailed;
  if (number == kFailed) {
    BadNumber(trimmed, code, mandatory);
    return false;
  }
  out = number;
  return true;
}

void TJMHZXml26::BadNumber(const std::string& text, std::string_view code, bool mandatory) {
  // An employee's item is told with the employee, as a missing one is.
  AddError((record_ != &kNoRecord ? EmployeePrefix() : std::string()) + "Chyba, Chybněná platná číselná hodnota(" +
           text + ") : " + std::string(code));
  // Told is counted: the run never ends as a success after it.
  CountError(std::to_string(employee_id_));
  // A required element left out for it makes the form one the schema refuses.
  if (mandatory) refused_ = true;
}

bool TJMHZXml26::CheckFloatItem(double& out, std::string_view value, std::string_view code, bool mandatory) {
  out = 0;
  std::string trimmed;
  if (IsItemEmpty(value, code, trimmed)) {
    if (mandatory) MissingMandatory(code, false);
    return false;
  }
  constexpr double kFailed = -999999.99;
  const std::string dotted = core::CommaToDot(trimmed);
  // Read with "." whatever the machine's locale.
  double number = kFailed;
  const auto [end, error] = std::from_chars(dotted.data(), dotted.data() + dotted.size(), number);
  if (error != std::errc{} || end != dotted.data() + dotted.size()) number = kFailed;
  if (number == kFailed) {
    BadNumber(trimmed, code, mandatory);
    return false;
  }
  out = number;
  return true;
}

std::string TJMHZXml26::EmployeePrefix() const { return kEmployee + std::to_string(employee_id_) + " - "; }

const TJMHZHlasRec TJMHZXml26::kNoRecord;

std::uint64_t TJmhzItemPlace::Pack(const TJmhzField* field) {
  constexpr std::uint64_t kFound = std::uint64_t{1} << 62;
  constexpr std::uint64_t kKnown = std::uint64_t{1} << 63;
  if (field == nullptr) return kKnown;
  return kKnown | kFound | (static_cast<std::uint64_t>(field->Kind) << 48) |
         (static_cast<std::uint64_t>(static_cast<std::uint16_t>(field->Capacity)) << 32) |
         static_cast<std::uint32_t>(field->Offset);
}

TJmhzItemPlace TJMHZXml26::FindPlace(const TJmhzItemCode& item) const {
  if (TJmhzItemCode::Slot* slot = item.FieldSlot()) {
    std::uint64_t known = slot->load(std::memory_order_relaxed);
    if (known == 0) {
      known = TJmhzItemPlace::Pack(FindJmhzEmployeeField(item.Text()));
      slot->store(known, std::memory_order_relaxed);
    }
    return TJmhzItemPlace::Unpack(known);
  }
  const std::string_view code = item.Text();
  // The literals passed as plain texts lie a few bytes apart, the row codes
  // in a deque's blocks: the address is mixed so that neither kind takes
  // the other's slots.
  const std::uint64_t mixed = (static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(code.data())) ^ code.size()) *
                              0x9E3779B97F4A7C15ULL;
  SeenField& seen = seen_fields_[(mixed >> 32) % seen_fields_.size()];
  if (seen.place != 0 && seen.data == code.data() && seen.size == code.size()) [[likely]] {
    // A code is a few characters: compared inline rather than by a call.
    bool same = true;
    for (std::size_t i = 0; i < code.size(); ++i) same &= seen.text[i] == code[i];
    if (same) return TJmhzItemPlace::Unpack(seen.place);
  }
  const std::uint64_t place = TJmhzItemPlace::Pack(FindJmhzEmployeeField(code));
  // A code the record lacks is remembered too: it is asked for form after form.
  if (code.size() <= seen.text.size()) {
    seen.data = code.data();
    seen.size = static_cast<std::uint8_t>(code.size());
    code.copy(seen.text.data(), code.size());
    seen.place = place;
  }
  return TJmhzItemPlace::Unpack(place);
}

std::string TJMHZXml26::Raw(const TJmhzItemCode& code) const {
  return core::ToUtf8(core::CodeTable::Windows1250, RawBytes(code));
}

std::string TJMHZXml26::TrimmedRaw(const TJmhzItemCode& code) const {
  return core::ToUtf8(core::CodeTable::Windows1250, core::TrimSpacesView(RawBytes(code)));
}

core::TYPDATUM TJMHZXml26::Date(const TJmhzItemCode& code) const {
  const TJmhzItemPlace place = PlaceOf(code);
  if (!place.found || place.kind != TJmhzFieldKind::Date) return record_->Date(code);
  // As the record's DateAt reads it.
  core::TYPDATUM d;
  d.DEN = record_->U8(place.offset);
  d.MES = record_->U8(place.offset + 1);
  d.ROK = record_->U16(place.offset + 2);
  return d;
}

bool TJMHZXml26::ConvertedItem(std::string& out, std::string_view bytes, const TJmhzItemCode& code, bool mandatory) {
  if (!bytes.empty() && bytes[0] != '#' && bytes[0] != '0') {
    out = core::ToUtf8(core::CodeTable::Windows1250, bytes);
    return true;
  }
  std::string text = core::ToUtf8(core::CodeTable::Windows1250, bytes);
  if (!IsTrimmedItemEmpty(code, text)) {
    out = std::move(text);
    return true;
  }
  if (mandatory) MissingMandatory(code, false);
  return false;
}

void TJMHZXml26::EmployeeError(const std::string& line) {
  AddError(line);
  CountError(std::to_string(employee_id_));
}

void TJMHZXml26::RefuseEmployee(const std::string& line) {
  EmployeeError(line);
  refused_ = true;
}

bool TJMHZXml26::CheckedIkMpsv(std::string_view code, std::string_view value) {
  if (value.size() == 10 && core::DigitsDivisibleBy11(value)) return true;
  RefuseEmployee(EmployeePrefix() + "chybné IK MPSV (" + std::string(code) + " = \"" + std::string(value) +
                 "\", kontrola modulo 11).");
  return false;
}

bool TJMHZXml26::CheckedBirthNumber(std::string_view code, std::string_view value) {
  if (core::FilingBirthNumberValid(value)) return true;
  RefuseEmployee(EmployeePrefix() + "chybné rodné číslo (" + std::string(code) + " = \"" + std::string(value) +
                 "\", kontrola modulo 11).");
  return false;
}

void TJMHZXml26::CountedError(const std::string& line) {
  AddError(line);
  CountErrorWithoutItem();
}

// ---- the filing ----

bool TJMHZXml26::HeaderItem(std::string& out, std::string_view code, bool mandatory, bool filing_item) {
  const std::string raw = core::ToUtf8(core::CodeTable::Windows1250, header_.Text(code));
  return CheckItem(out, raw, code, mandatory, filing_item);
}

bool TJMHZXml26::WriteHeader(jx::TXMLJmhzType& root) {
  auto& head = root.Get_hlavicka();
  std::string value;
  if (HeaderItem(value, "10001", true, true)) head.Set_idPodani(value);
  if (export_kind_ == kJmhzDiscountCorrection) {
    head.Set_typPodani("O");
  } else {
    if (!HeaderItem(value, "10007", true, true)) {
      AddError("Není zadán typ podání(řádné/opravné/storno)...údaj 10007, export přerušen.");
      return false;
    }
    head.Set_typPodani(value);
    if (value == "S") {
      const std::string month = core::TrimSpaces(core::ToUtf8(core::CodeTable::Windows1250, header_.Text("10010")));
      std::string warning = "POZOR !!!, tímto podáním stornujete celé dosavadní podání JMHZ za měsíc " + month;
      CutToCharacters(warning, 74);
      Protocol().AddLine(" ", core::kLineHeading);
      Protocol().AddLine(warning, core::kLineHeading);
      Protocol().AddLine(
          "Pro podání dalšího nového řádného podání, bude potřeba vytvořit nové GUID všech formulářů !!!.",
          core::kLineHeading);
      Protocol().AddLine(" ", core::kLineHeading);
      other_parts_ = 1;
      if (switches_.PersonForms) {
        Protocol().AddLine("Při stornu se jiné údaje, jako formuláře zaměstnanců se už dál neexportují.",
                           core::kLineHeading);
      }
    }
  }
  if (HeaderItem(value, "10221", true, true)) head.Set_variabilniSymbol(value);
  if (HeaderItem(value, "10010", true, true)) head.Set_mesic(value);
  if (HeaderItem(value, "10011", true, true)) head.Set_rok(value);
  std::string stamp = core::DateTimeToIsoTextWithZone(core::NowDateTime());
  if (stamp.size() > 30) stamp.resize(30);
  header_.SetText("10005", stamp);
  value.clear();
  if (HeaderItem(value, "10005", true, true)) head.Set_datumVyplneni(value);
  AddInfo("Datum : " + value);
  head.Set_balikPoradi("1");
  head.Set_balikyPocet("1");
  head.Set_formularePocetVBaliku("1");
  head.Set_formularePocetCelkem(1);
  month_ = WholeNumber(core::TrimSpaces(head.Get_mesic()));
  year_ = WholeNumber(core::TrimSpaces(head.Get_rok()));
  return true;
}

void TJMHZXml26::WriteSummary(jx::TXMLJmhzType& root) {
  ++other_parts_;
  AddInfo("Export souhnrných dat. ");
  auto& summary = root.Get_souhrn();
  std::string value;
  if (RequiredPartItem(value, "10034")) summary.Get_danUdajeMesic().Set_danZalohaPoSleve(value);
  if (HeaderItem(value, "10035", false, false)) summary.Get_danUdajeMesic().Set_danBonus(value);
  if (switches_.AnnualSettlement && month_ >= 1 && month_ <= 3) {
    if (HeaderItem(value, "10036", false, false)) summary.Get_danUdajeRok().Set_danPreplatek(value);
    if (HeaderItem(value, "10037", false, false)) summary.Get_danUdajeRok().Set_danBonusDoplatek(value);
  }
  if (month_ == 12) {
    auto& year = summary.Get_zamestnavatelUdajeRok();
    if (RequiredPartItem(value, "10220")) year.Set_formaVlastnictvi(value);
    const auto raw = [this](const char* code) {
      return core::CommaToDot(core::ToUtf8(core::CodeTable::Windows1250, header_.Text(code)));
    };
    auto& disabled = year.Get_zamestnavaniOzp();
    disabled.Set_zecPocetPrepRok(raw("10038"));
    disabled.Set_zecPocetPrepOzpRok(raw("10039"));
    disabled.Set_podilZamZtp(raw("10452"));
    if (RequiredPartItem(value, "10214")) year.Get_kolektivniSmlouvy().Add().Set_typKolektSmlouvy(value);
  }
  // The report is built with the type "0" for a month without a specific
  // fact; the filing then carries none (the element wants a dated type).
  // The element wants its date: a fact without one stays out, reported.
  if (HeaderItem(value, "10408", false, false) && value != "0") {
    const core::TYPDATUM date = header_.Date("10409");
    if (date.DEN == 0) {
      // Left out whole, so the summary stays one the schema takes.
      const bool incomplete = filing_incomplete_;
      MissingMandatory("10409", true);
      filing_incomplete_ = incomplete;
    } else {
      summary.Get_specifickaSkutecnost().Set_typ(value);
      summary.Get_specifickaSkutecnost().Set_datum(core::DateToTextMask(date, "RRRR-MM-DD", false));
    }
  }
}

void TJMHZXml26::WritePvpoj(jx::TXMLJmhzType& root) {
  ++other_parts_;
  AddInfo("Export PVPOJ. ");
  auto& statement = root.Get_PVPOJ();
  using Setter = void (*)(jx::TXMLPrehledType_pvpoj&, const std::string&);
  struct Row {
    const char* code;
    Setter set;
  };
  static const Row kRows[] = {
      {"10023", [](jx::TXMLPrehledType_pvpoj& s, const std::string& v) { s.Get_pojistne().Set_zakladZamestnavateleA(v); }},
      {"10024", [](jx::TXMLPrehledType_pvpoj& s, const std::string& v) { s.Get_pojistne().Set_pojistneZamestnavateleA(v); }},
      {"10025", [](jx::TXMLPrehledType_pvpoj& s, const std::string& v) { s.Get_pojistne().Set_zakladZamestnavateleB(v); }},
      {"10026", [](jx::TXMLPrehledType_pvpoj& s, const std::string& v) { s.Get_pojistne().Set_pojistneZamestnavateleB(v); }},
      {"10483", [](jx::TXMLPrehledType_pvpoj& s, const std::string& v) { s.Get_pojistne().Set_zakladZamestnavateleC(v); }},
      {"10484", [](jx::TXMLPrehledType_pvpoj& s, const std::string& v) { s.Get_pojistne().Set_pojistneZamestnavateleC(v); }},
      {"10027", [](jx::TXMLPrehledType_pvpoj& s, const std::string& v) { s.Get_pojistne().Set_pojistneZamestnavateleCelkem(v); }},
      {"10028", [](jx::TXMLPrehledType_pvpoj& s, const std::string& v) { s.Get_pojistne().Set_pojistneZamestnance(v); }},
      {"10029", [](jx::TXMLPrehledType_pvpoj& s, const std::string& v) { s.Get_pojistne().Set_pojistneCelkem(v); }},
      {"10030", [](jx::TXMLPrehledType_pvpoj& s, const std::string& v) { s.Get_slevaZamestnavatele().Set_pocetZamestnancu(v); }},
      {"10031", [](jx::TXMLPrehledType_pvpoj& s, const std::string& v) { s.Get_slevaZamestnavatele().Set_uhrnVymerovacichZakladu(v); }},
      {"10032", [](jx::TXMLPrehledType_pvpoj& s, const std::string& v) { s.Get_slevaZamestnavatele().Set_pojistneSleva(v); }},
      {"10485", [](jx::TXMLPrehledType_pvpoj& s, const std::string& v) { s.Get_slevyZamestnancu().Set_pocetZamestnancu(v); }},
      {"10486", [](jx::TXMLPrehledType_pvpoj& s, const std::string& v) { s.Get_slevyZamestnancu().Set_uhrnVymerovacichZakladu(v); }},
      {"10487", [](jx::TXMLPrehledType_pvpoj& s, const std::string& v) { s.Get_slevyZamestnancu().Set_pojistneSleva(v); }},
      {"10543", [](jx::TXMLPrehledType_pvpoj& s, const std::string& v) { s.Get_slevyZamestnancuOvoZel().Set_pocetZamestnancu(v); }},
      {"10544",
       [](jx::TXMLPrehledType_pvpoj& s, const std::string& v) { s.Get_slevyZamestnancuOvoZel().Set_uhrnVymerovacichZakladu(v); }},
      {"10545", [](jx::TXMLPrehledType_pvpoj& s, const std::string& v) { s.Get_slevyZamestnancuOvoZel().Set_pojistneSleva(v); }},
      {"10033", [](jx::TXMLPrehledType_pvpoj& s, const std::string& v) { s.Set_pojistneUhrada(v); }},
  };
  // The totals the schema requires, and the discount groups, which it
  // takes whole or not at all.
  static const std::string_view kRequired[] = {"10027", "10028", "10029", "10033"};
  static const std::array<std::string_view, 3> kGroups[] = {
      {"10030", "10031", "10032"}, {"10485", "10486", "10487"}, {"10543", "10544", "10545"}};
  std::set<std::string_view> given;
  std::string value;
  for (const Row& row : kRows) {
    if (HeaderItem(value, row.code, true, false)) {
      row.set(statement, value);
      given.insert(row.code);
    } else if (std::find(std::begin(kRequired), std::end(kRequired), row.code) != std::end(kRequired)) {
      filing_incomplete_ = true;
    }
  }
  for (const auto& group : kGroups) {
    const auto n = std::count_if(group.begin(), group.end(), [&given](std::string_view c) { return given.count(c) > 0; });
    if (n > 0 && n < 3) filing_incomplete_ = true;
  }
}

bool TJMHZXml26::WriteEmployee(const std::string& filing_type, TJmhzOut form) {
  const std::string id = std::to_string(employee_id_);
  {
    // Made in one string: each "+" made one more (a line for every form).
    const std::string surname = Raw("10053"_item);
    const std::string name = Raw("10054"_item);
    std::string line;
    line.reserve(std::char_traits<char>::length(kEmployee) + id.size() + surname.size() + name.size() + 6);
    line.append(kEmployee).append(id).append(" ( ").append(surname).append(" ").append(name).append(" )");
    AddInfo(line);
  }
  const std::string activity = TrimmedRaw("10239"_item);
  const std::string deferred = TrimmedRaw("10548"_item);
  if (activity.empty() || activity == "0") {
    EmployeeError(kEmployee + id + " chyba -  nebude exportován, nemá vyplněn druh činnosti pro ČSSZ 62m");
    return false;
  }
  if (activity == "10" && !deferred.empty() && deferred != "0") {
    EmployeeError(kEmployee + id + " chyba - nebude exportován, nesmí mít druh činnosti = 10 a odložený příjem");
    return false;
  }
  const bool correction = export_kind_ == kJmhzDiscountCorrection;
  std::string value;
  if (!correction && !Item(value, "10016"_item, true)) {
    EmployeeError(kEmployee + id + " - nebude exportován, doplňte typ formuláře(10016).");
    return false;
  }
  const TJmhzOut head = form.Child("hlavicka");
  if (Item(value, "10012"_item, true)) head.Set("idFormulare", value);
  std::string form_type = "O";
  if (correction) {
    head.Set("typFormulare", form_type);
  } else if (Item(form_type, "10016"_item, true)) {
    head.Set("typFormulare", form_type);
    if ((form_type == "O" || form_type == "S") && filing_type == "R") {
      CountedError(kEmployee + id + " chyba - Podání (1007) musí být opravné, když posíláte formulář s typem " +
                   form_type + " (10016)");
    }
  }
  form_kind_ = PersonFormKind(activity, TrimmedRaw("10502"_item), deferred);
  if (Item(value, "10495"_item, form_kind_ != 3)) {
    primary_ = value == "A";
    head.Set("primarniPpv", primary_);
  } else {
    CountedError(kEmployee + id + " chyba -  nebude exportován, nemá indikaci hlavního pracovního poměru");
    return false;
  }
  if (!correction && form_type == "S") {
    Protocol().AddLine(kEmployee + id + " POZOR !!!, posíláte storno formulář zaměstnance. ", core::kLineHeading);
  } else if (form_kind_ == 4) {
    EmployeeError(kEmployee + id + " chyba -  nebude exportován, - pěstoun není podporován.");
    return false;
  } else {
    WritePersonFormBody(*this, form);
  }
  // A form without what the schema wants is refused by the portal with
  // the whole filing: the employee stays out, the others go.
  if (refused_) {
    AddError(kEmployee + id + " chyba - nebude exportován, formulář nemá všechny povinné údaje (viz výše).");
    return false;
  }
  return true;
}

bool TJMHZXml26::FormAccepted(std::string_view form) {
  // The form checked in the frame it goes into, alone, so that what the
  // schema refuses is told of the employee whose form it is.
  std::string document;
  document.reserve(frame_before_.size() + form.size() + frame_after_.size());
  document.append(frame_before_).append(form).append(frame_after_);
  const std::string id = std::to_string(employee_id_);
  if (SchemaAccepts(document, kEmployee + id, id)) return true;
  AddError(kEmployee + id + " chyba - nebude exportován, formulář neodpovídá schématu podání (viz výše).");
  return false;
}

bool TJMHZXml26::WritePersonForms(jx::TXMLJmhzType& root, TJmhzFormsOut* out) {
  // Each form's text is written as its elements are set, as the whole
  // filing's save would write it: the run holds neither a tree of all the
  // forms (some 70 KB a form) nor their text, which goes into the file as
  // it comes.
  const std::string filing_type = root.Get_hlavicka().Get_typPodani();
  bool any = false;
  const int count = data_->CurrentCount();
  pel::xml::TXMLIndentedWriter writer;
  // The same edits as on the filing's text, made as each form is written.
  writer.SetEdits(kEmptyBlocks, kEmptyOrBlank, kFormKinds, jx::kJmhzFormNamespace);
  // Without a file the forms' text is made and dropped, form by form.
  std::string scratch;
  for (int position = 0; position < count; ++position) {
    bool keep = false;
    try {
      const TJMHZHlasRec* record = data_->RecordAt(position);
      if (record == nullptr || record->Idzam() == 0) continue;
      // Its items are read all over its 10 KB: the lines are asked for at
      // once rather than each when its first item is read.
      const std::span<const std::uint8_t> bytes = record->Span();
      for (std::size_t at = 0; at < bytes.size(); at += 64) __builtin_prefetch(bytes.data() + at);
      record_ = record;
      employee_id_ = record_->Idzam();
      form_kind_ = 0;
      primary_ = false;
      refused_ = false;
      const TJmhzOut form = out != nullptr ? out->Begin(writer) : writer.Begin(scratch, 0, "formularOsoby", 2);
      keep = WriteEmployee(filing_type, form);
    } catch (const std::exception&) {
      EmployeeError("Chyba při načítání dat zaměstnance.");
      keep = false;
    }
    if (!keep) continue;
    if (out == nullptr) {
      any = true;
      CountExported();
      continue;
    }
    // A text XML cannot carry fails the filing's save, as the whole
    // document's would.
    if (writer.Refused()) throw pel::xml::XmlError("Soubor není platný dokument XML.");
    if (!FormAccepted(out->Form(writer))) continue;
    any = true;
    CountExported();
    out->Keep(writer);
  }
  if (out != nullptr) (void)out->Flush();
  record_ = &kNoRecord;
  return any;
}

bool TJMHZXml26::WriteFiling(const std::string& file_name) {
  auto document = pel::xml::TXMLDocument::Create();
  auto& root = jx::GetJmhz(*document);
  root_ = &root;
  filing_incomplete_ = false;
  file_refused_ = false;
  employee_id_ = 0;
  form_kind_ = 0;
  primary_ = false;
  month_ = 0;
  year_ = 0;
  root.Set_verze("1.0");
  root.Get_VENDOR().Set_productVersion(pel::xml::FilingProductVersion());
  root.Get_VENDOR().Set_productName(pel::xml::kFilingProductName);
  if (!data_->ReReadHeader(header_)) {
    AddError("Hlavičku hlášení nelze načíst ze souboru, export přerušen.");
    return false;
  }
  if (!WriteHeader(root)) return false;
  const bool storno = root.Get_hlavicka().Get_typPodani() == "S" && export_kind_ != kJmhzDiscountCorrection;
  if (!storno) {
    if (switches_.Summary) WriteSummary(root);
    if (switches_.Pvpoj) WritePvpoj(root);
  }
  const bool forms = !storno && switches_.PersonForms;
  // The list of forms stands where the forms' writing reaches it first;
  // an empty form in it marks where their text goes.
  if (forms) root.Get_formulareOsob().Add();
  if (filing_incomplete_) {
    // The portal refuses the whole filing for its own part incomplete; the
    // forms still go through their checks.
    if (forms) (void)WritePersonForms(root, nullptr);
    AddError("Soubor " + file_name +
             " nebyl uložen: podání nemá všechny povinné údaje (viz výše), doplňte je a export opakujte.");
    root_ = nullptr;
    return true;
  }
  // The frame's text with the count of its parts (the header holds it, the
  // forms follow it): first with as many forms as there are rows, while
  // the forms are written after it into the file, then with the forms
  // written, put in before them.
  const bool counted = !storno && (switches_.PersonForms || other_parts_ > 0);
  std::string failure;
  const auto frame = [&](int forms_count, bool any_form, std::string& before, std::string& after) {
    if (counted) {
      const int parts = forms_count + other_parts_;
      root.Get_hlavicka().Set_formularePocetVBaliku(std::to_string(parts));
      root.Get_hlavicka().Set_formularePocetCelkem(static_cast<std::uint32_t>(parts));
    }
    // Every form refused: no empty list of forms in the filing.
    if (forms && !any_form) (void)root.RemoveChildElement("formulareOsob");
    document->SetDeclaration("1.0", "UTF-8");
    try {
      return SplitFrame(FrameText(document->SaveToBytes(false), switches_.Summary && !storno, switches_.Pvpoj && !storno),
                        forms && any_form, before, after, failure);
    } catch (const std::exception& e) {
      failure = e.what();
      return false;
    }
  };
  bool filled = false;
  bool nothing = false;
  std::string error;
  const bool written = platform::write_file_atomically_from(
      file_name,
      [&](int fd) {
        filled = true;
        std::string before;
        std::string after;
        if (!forms) return frame(0, false, before, after) && PutFrame(fd, before, 0, after) && FileAccepted(fd);
        if (!frame(data_->CurrentCount(), true, before, after)) {
          (void)WritePersonForms(root, nullptr);
          return false;
        }
        frame_before_ = before;
        frame_after_ = after;
        TJmhzFormsOut out(fd, kSignature.size() + before.size());
        const bool any_form = WritePersonForms(root, &out);
        // Every form refused and nothing else to file: no file at all.
        if (!any_form && other_parts_ == 0) {
          nothing = true;
          return false;
        }
        if (!out.Flush() || !frame(ExportedCount(), any_form, before, after)) return false;
        const std::uint64_t start = kSignature.size() + before.size();
        return MoveInFile(fd, out.Start(), start, out.Size()) && PutFrame(fd, before, out.Size(), after) &&
               FileAccepted(fd);
      },
      &error);
  root_ = nullptr;
  frame_before_.clear();
  frame_after_.clear();
  // No temporary file could be made: the forms still go through their
  // checks before the failure is told.
  if (!filled && forms) (void)WritePersonForms(root, nullptr);
  if (nothing) return NothingToSave(file_name);
  if (file_refused_) {
    AddError("Soubor " + file_name + " nebyl uložen: schéma podání ho odmítá (viz výše).");
    return false;
  }
  if (!written) {
    SaveFailed(!failure.empty() ? failure : !error.empty() ? error : std::string("formulareOsob"));
    return false;
  }
  return true;
}

bool TJMHZXml26::FileAccepted(int fd) {
  // The whole file as it is to be kept; refused, the temporary file goes.
  file_refused_ = !SchemaAcceptsFile(fd);
  return !file_refused_;
}

std::string TJMHZXml26::FrameText(std::string text, bool summary, bool pvpoj) {
  // Post-processed, re-read and written indented, UTF-8.
  text = PostProcessJmhzText(std::move(text), summary, pvpoj);
  pel::xml::TXMLDocument formatted;
  formatted.LoadFromBytes(text);
  formatted.SetDeclaration("1.0", "UTF-8");
  return formatted.SaveToBytes(true);
}

bool TJMHZXml26::SplitFrame(const std::string& frame, bool forms, std::string& before, std::string& after,
                            std::string& failure) {
  // The forms' text goes in place of the empty form that marks it.
  constexpr std::string_view kMark = "<formularOsoby/>";
  const std::size_t mark = forms ? frame.find(kMark) : std::string::npos;
  if (forms && mark == std::string::npos) {
    failure = "formulareOsob";
    return false;
  }
  before = mark == std::string::npos ? frame : frame.substr(0, mark);
  after = mark == std::string::npos ? std::string() : frame.substr(mark + kMark.size());
  return true;
}

bool TJMHZXml26::PutFrame(int fd, std::string_view before, std::uint64_t forms, std::string_view after) {
  const auto put = [fd](std::string_view bytes, std::uint64_t at) {
    return platform::write_all_at(fd, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), at);
  };
  const std::uint64_t end = kSignature.size() + before.size() + forms;
  // A frame shorter than the one the forms were first placed after leaves
  // the file longer than the filing.
  return put(kSignature, 0) && put(before, kSignature.size()) && put(after, end) &&
         ::ftruncate(fd, static_cast<off_t>(end + after.size())) == 0;
}

}  // namespace pel::filings::jmhz::writer
