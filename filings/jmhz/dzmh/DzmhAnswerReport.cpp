/*
 * Turns an XML answer about a filing into data for a main report and a detail report. Loading
 * parses the bytes, binds the typed answer and flattens its protocols into rows_, one row per
 * error or a single row for a protocol without errors. The reports then pull the data through
 * callbacks: a step moves the cursor or reports an end, and a fill copies the current values into
 * the captions. Loading resets the rows and both cursors, so it has to come before the reports
 * run. The free functions shorten dates, flatten text and turn state codes into Czech advice.
 */
#include "filings/jmhz/dzmh/DzmhAnswerReport.h"

#include <libxml/tree.h>

#include <stdexcept>

#include "core/text/utf8.h"
#include "filings/jmhz/xml/DzmhOdpoved.h"
#include "reportengine/run/TSestava.h"
#include "xml/bindings/XmlBinding.h"

namespace pel::filings::jmhz::dzmh {

using reportengine::TStepDir;
using reportengine::TStepResult;

// The order is a contract with TDZMHRow::Values(), since names and values are matched only by
// position. A new column must go into the same place in both.
const std::vector<std::string>& DzmhRowFieldNames() {
  static const std::vector<std::string> names = {
      "ROW_LABEL", "PROTO_INDEX", "DATUM_PROTOKOLU", "DATUM_PODANI", "ID_KONKRETNIHO_PODANI", "STAV_KOD",
      "STAV_NAZEV", "POCET_CHYB", "CHYBA_PORADI", "CHYBA_CELKEM", "CHYBA_KOD", "TYP_CHYBY",
      "CAST_PODANI", "ID_FORMULARE", "CHYBA_ID", "POPIS_LINE", "CHYBA_CIS", "IDZAM",
      "JMENO", "PRIJMENI", "OpravaChyby", "ByloHlaseno"};
  return names;
}

// Must keep the same order and length as the list returned by MainValues().
const std::vector<std::string>& DzmhMainFieldNames() {
  static const std::vector<std::string> names = {
      "VS", "ID_PODANI", "MESIC", "ROK", "STAV_MH_KOD", "STAV_MH_NAZEV", "DATUM_ZPRACOVANI",
      "POCET_PROTOKOLU", "OpravaChybyPodani", "PodaniOK"};
  return names;
}

std::vector<std::string> TDZMHRow::Values() const {
  return {ROW_LABEL, std::to_string(PROTO_INDEX), DATUM_PROTOKOLU, DATUM_PODANI, ID_KONKRETNIHO_PODANI,
          STAV_KOD, STAV_NAZEV, POCET_CHYB, CHYBA_PORADI, CHYBA_CELKEM, CHYBA_KOD, TYP_CHYBY,
          CAST_PODANI, ID_FORMULARE, CHYBA_ID, POPIS_LINE, CHYBA_CIS, IDZAM, JMENO, PRIJMENI,
          OpravaChyby, ByloHlaseno};
}

namespace {

// The search resumes behind the inserted text, so a replacement that contains the searched text
// cannot loop. The searched text must not be empty, because an empty one matches at every
// position.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

// Cuts a timestamp to day, hour and minute, 16 characters. The offset is dropped, not applied, so
// the hour stays as sent.
std::string DzmhShortDateTime(std::string_view text) {
  std::string s = TrimControls(text);
  if (const auto t = s.find('T'); t != std::string::npos) s[t] = ' ';
  // Needed for a day without a time: ten characters plus "+01:00" make exactly 16, so the cut
  // below would leave the offset in place.
  if (const auto plus = s.find('+'); plus != std::string::npos) s.erase(plus);
  if (const auto z = s.find('Z'); z != std::string::npos) s.erase(z, 1);
  if (s.size() >= 16) s.resize(16);
  return s;
}

// One pass over a run of spaces only shortens it, as each search starts behind the space just
// written: five become three, then two, then one. Hence the loop until no pair is left.
std::string DzmhOneLine(std::string_view text) {
  std::string s = TrimControls(text);
  ReplaceAll(s, "\r\n", " ");
  ReplaceAll(s, "\r", " ");
  ReplaceAll(s, "\n", " ");
  while (s.find("  ") != std::string::npos) ReplaceAll(s, "  ", " ");
  return s;
}

// Both subtractions can apply to one code: 60012 becomes 20012 and then 12, while 345 stays as it
// is. Zero and negative codes give an empty text.
std::string DzmhErrorNumber(std::int32_t code) {
  std::int64_t n = code;
  if (n != 0) {
    if (n > 40000) n -= 40000;
    if (n > 20000) n -= 20000;
    if (n < 0) n = 0;
  }
  return n == 0 ? std::string() : std::to_string(n);
}

// Covers the states that need action, while DzmhStateOk covers 1 and 5. No state has a text in
// both, so at most one of the last two main columns is filled; an unknown state leaves both empty.
std::string DzmhStateAdvice(std::int32_t state) {
  switch (state) {
    case 2: return "Neznámé podání ( možná se ptáte mo brzo, nebo bylo stornováno ).";
    case 3: return "Řešení - opravit a poslat celé nové řádné podání, včetně formulářů, vše nové GUID.";
    case 4: return "Řešení - opravit chyby a poslat jako opravné podání.";
    case 6: return "Řešení - opravit propustné chyby a poslat jako opravné podání.";
    default: return {};
  }
}

std::string DzmhStateOk(std::int32_t state) {
  switch (state) {
    case 1: return "OK - přijato";
    case 5: return "Čeká se na zpracování.";
    default: return {};
  }
}

// The context is handed on when rows are built, so it must still be valid at every load.
TDZMHPravelProvider::TDZMHPravelProvider(const TJmhzAnswerContext* context) : context_(context) {}
TDZMHPravelProvider::~TDZMHPravelProvider() = default;

void TDZMHPravelProvider::LoadFromXml(const std::string& path) {
  std::string bytes;
  // A failed read throws before anything is reset, so an answer loaded earlier stays in place.
  if (!xml::ReadFileToText(path, bytes)) throw std::runtime_error("Soubor nelze číst: " + path);
  LoadFromBytes(bytes);
}

void TDZMHPravelProvider::LoadFromBytes(std::string_view bytes) {
  // The old answer is dropped before its document is replaced. If parsing or binding throws, the
  // provider is left with no answer and no rows, and MainValues() returns blanks.
  answer_ = nullptr;
  rows_.clear();
  protocol_count_ = 0;
  document_ = pel::xml::TXMLDocument::Create();
  document_->LoadFromBytes(bytes);
  if (document_->DomDocument() == nullptr || xmlDocGetRootElement(document_->DomDocument()) == nullptr) {
    throw std::runtime_error("XML nemá DocumentElement");
  }
  try {
    answer_ = &xml::GetDzmhOdpoved(*document_);
  } catch (const pel::xml::XmlError&) {
    throw std::runtime_error("Nepodařilo se navázat DZMHOdpoved");
  }
  // Without this reset a second load would find the main record already delivered.
  FMainDone = false;
  FRowIndex = -1;
  BuildRows();
}

// A missing list element counts as zero, the same as an empty one.
int TDZMHPravelProvider::ProtocolCount() {
  if (answer_ == nullptr) return 0;
  auto* list = answer_->FindChildAs<xml::TXMLDzmhOdpovedType_protokoly>("protokoly");
  return list == nullptr ? 0 : list->Count();
}

// The index is zero-based, unlike PROTO_INDEX; one out of range gives 0.
int TDZMHPravelProvider::ErrorCount(int protocol) {
  if (answer_ == nullptr || protocol < 0 || protocol >= ProtocolCount()) return 0;
  xml::TXMLProtokolType& p = answer_->Get_protokoly().Get_Item(protocol);
  auto* errors = p.FindChildAs<xml::TXMLProtokolType_chybySeznam>("chybySeznam");
  return errors == nullptr ? 0 : errors->Count();
}

// Two protocols with 0 and 3 errors give 1 + 3 = 4 rows. The protocol's own values are repeated on
// each of its rows, so a row can be printed alone.
void TDZMHPravelProvider::BuildRows() {
  rows_.clear();
  FRowIndex = -1;
  protocol_count_ = ProtocolCount();
  for (int i = 0; i < protocol_count_; ++i) {
    xml::TXMLProtokolType& p = answer_->Get_protokoly().Get_Item(i);
    TDZMHRow base;
    base.PROTO_INDEX = i + 1;
    base.DATUM_PROTOKOLU = DzmhShortDateTime(p.Get_datumProtokolu());
    base.DATUM_PODANI = DzmhShortDateTime(p.Get_datumPodani());
    base.ID_KONKRETNIHO_PODANI = TrimControls(p.Get_idKonkretnihoPodani());
    base.STAV_KOD = std::to_string(p.Get_kod());
    base.STAV_NAZEV = TrimControls(p.Get_nazev());
    const int errors = ErrorCount(i);
    // The placeholder row keeps a protocol without errors visible in the detail report.
    if (errors == 0) {
      TDZMHRow row = base;
      row.ROW_LABEL = "PROTOKOL";
      row.POCET_CHYB = "0";
      row.POPIS_LINE = "Bez chyb";
      rows_.push_back(std::move(row));
      continue;
    }
    for (int j = 0; j < errors; ++j) {
      xml::TXMLChybaType& e = p.Get_chybySeznam().Get_Item(j);
      TDZMHRow row = base;
      row.ROW_LABEL = "CHYBA";
      row.POCET_CHYB = row.CHYBA_CELKEM = std::to_string(errors);
      row.CHYBA_PORADI = std::to_string(j + 1);
      const std::int32_t code = e.Get_kod();
      row.CHYBA_KOD = std::to_string(code);
      row.TYP_CHYBY = TrimControls(e.Get_typChyby());
      row.CAST_PODANI = TrimControls(e.Get_castPodani());
      row.ID_FORMULARE = TrimControls(e.Get_idFormulare());
      row.CHYBA_ID = TrimControls(e.Get_id());
      row.POPIS_LINE = DzmhOneLine(e.Get_popis());
      row.CHYBA_CIS = DzmhErrorNumber(code);
      if (!row.ID_FORMULARE.empty()) {
        std::int32_t id = 0;
        // The whole label goes into JMENO. IDZAM stays blank when the lookup leaves the id at 0.
        row.JMENO = EmployeeLabelOfFormGuid(context_, row.ID_FORMULARE, &id);
        if (id != 0) row.IDZAM = std::to_string(id);
      }
      const std::string upper = core::utf8_upper(row.POPIS_LINE);
      std::string advice;
      // The leading space in the second pattern keeps it from matching inside "NEPROPUSTNÁ)".
      // DzmhOneLine has already turned line breaks into spaces, so a word that began a new line is
      // still found.
      if (upper.find("NEPROPUSTNÁ)") != std::string::npos) {
        advice = "Opravit a poslat nový rádný formulář s novým GUID ";
      } else if (upper.find(" PROPUSTNÁ)") != std::string::npos) {
        advice = "Opravit a poslat jako opravný ";
      }
      if (!advice.empty()) {
        // Only the last protocol's errors are shown as something to fix. Of three protocols,
        // errors in the third fill OpravaChyby, and those in the first two fill ByloHlaseno.
        if (row.PROTO_INDEX == protocol_count_) {
          row.OpravaChyby = "Řešení - " + advice;
        } else {
          row.ByloHlaseno = "Doporučeno - " + advice;
        }
      }
      rows_.push_back(std::move(row));
    }
  }
}

std::vector<std::string> TDZMHPravelProvider::MainValues() {
  // Without an answer the result still has one blank per column, so values and names stay aligned.
  if (answer_ == nullptr) return std::vector<std::string>(kDzmhMainFieldCount);
  protocol_count_ = ProtocolCount();
  auto& state = answer_->Get_stavMH();
  const std::int32_t code = state.Get_kod();
  return {TrimControls(answer_->Get_variabilniSymbol()), TrimControls(answer_->Get_idPodani()),
          TrimControls(answer_->Get_mesic()), TrimControls(answer_->Get_rok()), std::to_string(code),
          TrimControls(state.Get_nazev()), TrimControls(state.Get_datumZpracovani()),
          std::to_string(protocol_count_), DzmhStateAdvice(code), DzmhStateOk(code)};
}

// The callbacks capture this, so the provider must stay at the same address and outlive every run
// of both reports.
void TDZMHPravelProvider::AttachReports(reportengine::TSestava& main, reportengine::TSestava& detail,
                                        reportengine::TSestava* extra) {
  main.SetFieldNames(DzmhMainFieldNames());
  main.OnGetData = [this](reportengine::TSestava& r) { FillMain(r); };
  main.OnStepData = [this](reportengine::TSestava&, TStepDir d) { return StepMain(d); };
  detail.SetMaster(&main);
  detail.SetFieldNames(DzmhRowFieldNames());
  detail.OnGetData = [this](reportengine::TSestava& r) { FillRow(r); };
  detail.OnStepData = [this](reportengine::TSestava&, TStepDir d) { return StepRow(d); };
  if (extra != nullptr) extra->SetMaster(nullptr);
}

void TDZMHPravelProvider::FillMain(reportengine::TSestava& report) { report.field_captions = MainValues(); }

// There is a single main record whatever the direction: the first call after a load yields it, and
// later calls report both ends at once.
TStepResult TDZMHPravelProvider::StepMain(TStepDir) {
  if (!FMainDone) {
    FMainDone = true;
    return TStepResult::srOK;
  }
  return TStepResult::srBoth;
}

void TDZMHPravelProvider::FillRow(reportengine::TSestava& report) {
  // Clearing first keeps the previous row's captions from showing when the cursor is outside the
  // rows.
  report.field_captions.clear();
  if (FRowIndex >= 0 && FRowIndex < RowCount()) report.field_captions = rows_[FRowIndex].Values();
}

// The cursor may rest one step outside the rows, so the opposite step returns to the edge row:
// with four rows, next from 3 gives 4 and srEof, and prior then gives 3 again.
TStepResult TDZMHPravelProvider::StepRow(TStepDir dir) {
  switch (dir) {
    case TStepDir::sdFirst: FRowIndex = 0; break;
    case TStepDir::sdPrior: --FRowIndex; break;
    case TStepDir::sdNext: ++FRowIndex; break;
    case TStepDir::sdLast: FRowIndex = RowCount() - 1; break;
  }
  // Has to precede the range checks, or an empty list would report only one end.
  if (rows_.empty()) return TStepResult::srBoth;
  if (FRowIndex < 0) return TStepResult::srBof;
  if (FRowIndex < RowCount()) return TStepResult::srOK;
  return TStepResult::srEof;
}

}  // namespace pel::filings::jmhz::dzmh
