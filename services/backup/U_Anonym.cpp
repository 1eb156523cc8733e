/*
 * Copies one company data file to a target while replacing the personal texts in its records. The
 * display name in the descriptor selects a row of the dispatch table, which gives the anonymiser,
 * its record length and whether the records are changed at all. Small adapters bring anonymisers
 * of other units to one signature, and the copy loop runs them on a single buffer that it reads,
 * changes in place and writes out. A name without a row, or a record length that differs from the
 * row's, stops the work before the target is touched.
 */
#include "services/backup/U_Anonym.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include "core/anonym/anon_placeholders.h"
#include "core/archive/stored_text_scrambler.h"
#include "core/codepages/code_pages.h"
#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "master/kmen/KmenAnonymise.h"
#include "master/pers/PersonalTexts.h"
#include "params/company/TParam.h"
#include "params/company/Type_Param_obj.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/record_sheets.h"
#include "payrolldata/accounting/insurer_change_notices.h"
#include "payrolldata/accounting/premium_rebates.h"
#include "payrolldata/errorlog/ErrorLog.h"
#include "payrolldata/functions/ItemKeys.h"
#include "payrolldata/reconciliation/TaxReconciliation.h"
#include "payrolldata/registrations/OlderNoticesAnonymised.h"
#include "payrolldata/sicknotices/SickNoticesAnonymised.h"
#include "payrolldata/taxstatements/TaxStatementAnonymised.h"
#include "platform/bytes/record.h"
#include "records/instr/AccountantInstructions.h"
#include "records/layouts/prijnova.h"
#include "records/layouts/sraz.h"
#include "records/logs/gdpr_log.h"
#include "records/notes/EmployeeNoteFile.h"

namespace pel::services {
namespace {
namespace fs = std::filesystem;

// Has to be spelled like its row in the dispatch table: the row finds the anonymiser, while this
// name decides whether the company parameters are set aside during the copy.
constexpr const char* kParamFileName = "Parametry";
// The table repeats this name as well; a match here leads to the removal of MZ_INSTR.SES after the
// copy.
constexpr const char* kInstructionFileName = "Instrukce mzdové účtárně";

// ---- length-prefixed texts of a record ----------------------------------------
std::string stored_text(std::span<const std::uint8_t> record, std::size_t offset, std::size_t max) {
  // max counts the bytes of the text alone, without the length byte in front of them.
  return core::AnonFieldBytes(record, offset, max);
}
void store_text(std::span<std::uint8_t> record, std::size_t offset, std::size_t max, std::string_view bytes) {
  core::AnonPutField(record, offset, max, bytes);
}
// A field holding nothing but spaces counts as empty and therefore gets no placeholder.
bool anonymBlank(std::string_view bytes) { return core::TrimSpaces(bytes).empty(); }

// Windows-1250 bytes of a UTF-8 text, padded with spaces to the width.
std::string padded_1250(const std::string& utf8, std::size_t width) {
  // Converted before padding, because the width counts stored bytes: "Číslo dokladu 12" has 18
  // bytes in UTF-8 but 16 in Windows-1250, so a width of 20 adds 4 spaces. A longer text is
  // returned uncut.
  std::string bytes = core::FromUtf8(core::CodeTable::Windows1250, utf8);
  if (bytes.size() < width) bytes.append(width - bytes.size(), ' ');
  return bytes;
}

// ---- adapters of the record anonymisers the other units own -------------------
template <std::size_t N>
std::span<std::uint8_t, N> fixed(std::span<std::uint8_t> record) {
  // first<N>() needs at least N bytes; a shorter buffer would be undefined behaviour.
  // AnonymizujSoubor compares the descriptor's length with the dispatch row before any buffer is
  // made, so the row has to carry the same N.
  return record.first<N>();
}

// The dispatch table holds plain function pointers taking a span of bytes, so anonymisers that
// want a fixed-size span, a raw pointer or a record object are wrapped in functions like this one.
void param_record(std::span<std::uint8_t> r) { params::AnonymizeParamRecord(fixed<params::kParamFileRecordSize>(r)); }
void master_record(std::span<std::uint8_t> r) {
  // The bytes are copied into a real object and back, since the buffer promises nothing about the
  // alignment of a StoredKmenRecord. Without the second copy the changes would be lost.
  master::StoredKmenRecord stored;
  std::memcpy(&stored, r.data(), sizeof stored);
  master::AnonymiseMasterRecord(stored);
  std::memcpy(r.data(), &stored, sizeof stored);
}
// The anonymiser gets a bare pointer and cannot see the length, so the 149 in the two rows using
// this adapter is what fixes how many bytes stand behind it.
void insurer_notice(std::span<std::uint8_t> r) { payrolldata::AnonymizeChangeNoticeRecord(r.data()); }
void instruction(std::span<std::uint8_t> r) {
  records::TVETAMZINSTR rec;
  // Reads rec.size() bytes whatever the length of the buffer, so the row's length must not fall
  // below the size of this type.
  std::memcpy(rec.data(), r.data(), rec.size());
  records::AnonymizeInstructionRecord(rec);
  std::memcpy(r.data(), rec.data(), rec.size());
}
void record_sheet(std::span<std::uint8_t> r) {
  payrolldata::TEvListFileRecord rec;
  std::memcpy(rec.data(), r.data(), rec.size());
  payrolldata::AnonymizeSheet(rec);
  std::memcpy(r.data(), rec.data(), rec.size());
}
void personnel(std::span<std::uint8_t> r) { master::AnonymisePersonalRecord(r.data()); }
void gdpr_log(std::span<std::uint8_t> r) { records::AnonymizeGdprLogRecord(fixed<records::kGdprLogRecordSize>(r)); }
void employee_note(std::span<std::uint8_t> r) {
  records::TNoteRecord rec{platform::ForOverwrite{}};
  // Fills all kSize bytes before the anonymiser sees them, so nothing of the object's initial
  // content can reach the file.
  std::memcpy(rec.Bytes().data(), r.data(), rec.kSize);
  records::AnonymizeNoteRecord(rec);
  std::memcpy(r.data(), rec.Bytes().data(), rec.kSize);
}
void discount_list(std::span<std::uint8_t> r) { payrolldata::AnonymizePremiumRebateRecord(r.data()); }
void calc_info(std::span<std::uint8_t> r) {
  payrolldata::AnonymizeCalcInfoRecord(fixed<payrolldata::kErrorLogEntryLength>(r));
}
void sick_notice(std::span<std::uint8_t> r) {
  payrolldata::dpn::AnonymiseStoredNotice(fixed<payrolldata::kDpnFileRecordLength>(r));
}
void sick_notice_25(std::span<std::uint8_t> r) {
  payrolldata::dpn25::AnonymiseStoredNotice(fixed<payrolldata::kDpn25FileRecordLength>(r));
}
void registration(std::span<std::uint8_t> r) {
  payrolldata::AnonymizeSocPOOldFileRecord(fixed<payrolldata::kSocPOOldFileRecordLength>(r));
}
void tax_statement(std::span<std::uint8_t> r) {
  payrolldata::AnonymiseTaxStatementRecord(fixed<payrolldata::kTaxStatementFileRecordLength>(r));
}
void tax_annex_2(std::span<std::uint8_t> r) {
  payrolldata::AnonymiseTaxStatementAnnex2Row(fixed<payrolldata::kTaxStatementAnnexRowLength>(r));
}
// Shares the record length of tax_statement, so the length check cannot tell the two kinds apart;
// the display name alone, DPz or DPs, picks the right anonymiser.
void withholding_settlement(std::span<std::uint8_t> r) {
  payrolldata::AnonymizeWithholdingSettlementRecord(fixed<payrolldata::kTaxStatementFileRecordLength>(r));
}
// The ISP statistics parameter record (MZ_PISP.TAB): the responsible
// person, the e-mail and the phone become fixed placeholders; empty fields
// stay empty.
constexpr std::size_t kIspParamRecordLength = 223;
void isp_params(std::span<std::uint8_t> r) {
  // Each text is a length byte followed by its bytes, which gives the offsets: 0 + 1 + 40 = 41 and
  // 41 + 1 + 40 = 82. The last text ends at 82 + 1 + 28 = 111, and the bytes from there up to 223
  // stay as they are.
  const std::span<std::uint8_t, kIspParamRecordLength> record = fixed<kIspParamRecordLength>(r);
  if (core::AnonFieldFilled(record, 0, 40))
    core::AnonPutField(record, 0, 40, core::AnonResponsiblePersonPlaceholder(true, 0));
  if (core::AnonFieldFilled(record, 41, 40)) core::AnonPutField(record, 41, 40, core::AnonEmailPlaceholder(0));
  if (core::AnonFieldFilled(record, 82, 28)) core::AnonPutField(record, 82, 28, core::AnonPhonePlaceholder(0));
}

constexpr auto kTaxStatementLength = static_cast<std::int32_t>(payrolldata::kTaxStatementFileRecordLength);
constexpr auto kTaxAnnexLength = static_cast<std::int32_t>(payrolldata::kTaxStatementAnnexRowLength);
constexpr auto kRegistrationLength = static_cast<std::int32_t>(payrolldata::kSocPOOldFileRecordLength);

// The record length is kept here apart from the descriptor, as the size the anonymiser works on,
// so a row and its adapter have to change together.
struct DispatchRow {
  std::string_view name;
  AnonDispatch::Kind kind;
  RecordAnonymiser anonymiser;
  std::int32_t record_length;
};

// A personal file without a row here is refused rather than copied with
// its personal data.
constexpr DispatchRow kDispatch[] = {
    {"Parametry", AnonDispatch::Records, param_record, params::kParamFileRecordSize},
    {"Kmen", AnonDispatch::Records, master_record, 16381},
    {"Kmen (archív)", AnonDispatch::Records, master_record, 16381},
    {"Změny kmenových údajů", AnonDispatch::Records, AnonymizeChangeLogRecord, 101},
    {"Hlášení ZP (N)", AnonDispatch::Records, insurer_notice, 149},
    {"Hlášení ZP (E)", AnonDispatch::Records, insurer_notice, 149},
    {"Srážky", AnonDispatch::Records, AnonymizeDeductionRecord, 401},
    {"Zálohy", AnonDispatch::Records, AnonymizeDeductionRecord, 401},
    {"Instrukce mzdové účtárně", AnonDispatch::Records, instruction, records::kInstrRecordSize},
    {"Evidenční listy (N)", AnonDispatch::Records, record_sheet, payrolldata::kEvListFileRecordLength},
    {"Evidenční listy (E)", AnonDispatch::Records, record_sheet, payrolldata::kEvListFileRecordLength},
    {"Výpočet info (W)", AnonDispatch::Records, calc_info, payrolldata::kErrorLogEntryLength},
    {"Parametry ISP", AnonDispatch::Records, isp_params, static_cast<std::int32_t>(kIspParamRecordLength)},
    {"Podklady RZD", AnonDispatch::Records, payrolldata::AnonymizeReconciliationRecord, payrolldata::kRzdFileRecordLength},
    {"Vypočtené RZD", AnonDispatch::Records, payrolldata::AnonymiseRefundRecord,
     static_cast<std::int32_t>(payrolldata::kVypRzdFileRecordLength)},
    {"ONZ (N1)", AnonDispatch::Records, registration, kRegistrationLength},
    {"ONZ (N2)", AnonDispatch::Records, registration, kRegistrationLength},
    {"ONZ (N3)", AnonDispatch::Records, registration, kRegistrationLength},
    {"ONZ (N4)", AnonDispatch::Records, registration, kRegistrationLength},
    {"ONZ (N5)", AnonDispatch::Records, registration, kRegistrationLength},
    {"ONZ (N6)", AnonDispatch::Records, registration, kRegistrationLength},
    {"ONZ (N7)", AnonDispatch::Records, registration, kRegistrationLength},
    {"ONZ (N8)", AnonDispatch::Records, registration, kRegistrationLength},
    {"ONZ (E1)", AnonDispatch::Records, registration, kRegistrationLength},
    {"ONZ (E2)", AnonDispatch::Records, registration, kRegistrationLength},
    {"ONZ (E3)", AnonDispatch::Records, registration, kRegistrationLength},
    {"ONZ (E4)", AnonDispatch::Records, registration, kRegistrationLength},
    {"ONZ (E5)", AnonDispatch::Records, registration, kRegistrationLength},
    {"ONZ (E6)", AnonDispatch::Records, registration, kRegistrationLength},
    {"ONZ (E7)", AnonDispatch::Records, registration, kRegistrationLength},
    {"ONZ (E8)", AnonDispatch::Records, registration, kRegistrationLength},
    {"Vyúčtování DPz (N)", AnonDispatch::Records, tax_statement, kTaxStatementLength},
    {"Vyúčtování DPz (E)", AnonDispatch::Records, tax_statement, kTaxStatementLength},
    {"Vyúčtování DPz, přiloha č. 2 (N)", AnonDispatch::Records, tax_annex_2, kTaxAnnexLength},
    {"Vyúčtování DPz, přiloha č. 2 (E)", AnonDispatch::Records, tax_annex_2, kTaxAnnexLength},
    {"Vyúčtování DPs (N)", AnonDispatch::Records, withholding_settlement, kTaxStatementLength},
    {"Vyúčtování DPs (E)", AnonDispatch::Records, withholding_settlement, kTaxStatementLength},
    {"Tabulka příjemců", AnonDispatch::Records, AnonNotePlaceholder, 401},
    {"Archív příjemců", AnonDispatch::Records, AnonNotePlaceholder, 401},
    {"Kmen personální", AnonDispatch::Records, personnel, static_cast<std::int32_t>(master::kPersFileRecordSize)},
    {"LOG Gdpr", AnonDispatch::Records, gdpr_log, records::kGdprLogRecordSize},
    {"Poznámky o zaměstnanci (PD)", AnonDispatch::Records, employee_note, records::kNoteRecordSize},
    {"e-Neschopenky", AnonDispatch::Records, sick_notice, static_cast<std::int32_t>(payrolldata::kDpnFileRecordLength)},
    {"e-Neschopenky 2025", AnonDispatch::Records, sick_notice_25,
     static_cast<std::int32_t>(payrolldata::kDpn25FileRecordLength)},
    {"Seznam zaměstnanců-sleva PVPOJ(N)", AnonDispatch::Records, discount_list, 327},
    {"Seznam zaměstnanců-sleva PVPOJ(E)", AnonDispatch::Records, discount_list, 327},
    {"Kmen2", AnonDispatch::Unchanged, nullptr, 16013},
    {"Kmen2 (archív)", AnonDispatch::Unchanged, nullptr, 16013},
};
// master_record copies sizeof(StoredKmenRecord) bytes to and from a buffer of the row's length. If
// the struct grew and the rows did not follow, those copies would run past the buffer; the build
// stops here instead.
static_assert(sizeof(master::StoredKmenRecord) == 16381);

std::string missing_text(std::string_view name) {
  return "Anonymizace souborů DTA. Soubor " + std::string(name) + " není uveden\r" +
         "[U_Anonym.AnonymizujSoubor]";
}

// Copies the records through the anonymiser; throws on a read or write error.
void copy_records(const std::string& source, const std::string& target, const base::TObecSouborIndikRec& d,
                  const AnonDispatch& how) {
  std::ifstream in(source, std::ios::binary);
  if (!in) throw std::runtime_error("open");
  in.seekg(0, std::ios::end);
  const auto size = static_cast<std::uint64_t>(in.tellg());
  in.seekg(0);
  // The remainder and the division below need a length other than zero. The caller has already
  // found it equal to the length in the dispatch row.
  const std::uint64_t length = d.RecordLength;
  // A piece of a record at the end is a damaged file, not one to copy short.
  if (size % length != 0) throw std::runtime_error("Chyba čtení z disku");
  // With records of 101 bytes a file of 505 bytes gives 5 records, while 506 bytes are refused
  // above. An empty file without a label passes with a count of 0 and gives an empty target.
  const std::uint64_t count = size / length;
  // With Flag set the first record is a label, so at least that one must exist. This is tested
  // before the target is opened, because opening it with trunc wipes what was there.
  if (d.Flag && count == 0) throw std::runtime_error("no label");
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("create");
  std::vector<std::uint8_t> buffer(length);
  for (std::uint64_t n = 0; n < count; ++n) {
    if (!in.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(length)))
      throw std::runtime_error("Chyba čtení z disku");
    // The label is copied byte for byte; an anonymiser would take its bytes for the fields of a
    // data record. In a labelled file of 5 records, only records 1 to 4 are changed.
    const bool label = d.Flag && n == 0;
    // The kind is tested before the call because Unchanged rows carry a null anonymiser.
    if (!label && how.kind == AnonDispatch::Records) how.anonymiser(buffer);
    if (!out.write(reinterpret_cast<const char*>(buffer.data()), static_cast<std::streamsize>(length)))
      throw std::runtime_error("write");
  }
  // Buffered bytes may fail only on their way to the disk, and the destructor would not report
  // that, so the stream is flushed and its state checked once more.
  out.flush();
  if (!out) throw std::runtime_error("write");
}

}  // namespace

// Names are compared exactly, so case, diacritics and a suffix such as (N) or (E) all count.
// Without a match the default AnonDispatch comes back: Missing, no anonymiser, length 0.
AnonDispatch FindAnonDispatch(std::string_view display_name) {
  for (const DispatchRow& row : kDispatch)
    if (row.name == display_name) return {row.kind, row.anonymiser, row.record_length};
  return {};
}

// The item key at the start of the record decides: both texts are masked when it is in the
// combined key table, otherwise the record stays as it is. The fields follow one another with
// their length bytes, 0 + 1 + 5 = 6 and 6 + 1 + 40 = 47.
void AnonymizeChangeLogRecord(std::span<std::uint8_t> record) {
  // Unscrambled first and trimmed second, because the search below compares whole strings and a
  // padded key would not be found.
  const std::string key = core::TrimSpaces(core::UnscrambleStoredText(stored_text(record, 0, 5)));
  const auto& codes = payrolldata::ItemKeyTables().combined;
  if (std::find(codes.begin(), codes.end(), key) == codes.end()) return;
  // Both texts are replaced even when they were empty, and they go back scrambled, like the key.
  store_text(record, 6, 40, core::ScrambleStoredText("###"));
  store_text(record, 47, 40, core::ScrambleStoredText("***"));
}

// Replaces up to three texts by a label and the number in ID_ZAM, so records with the same number
// get the same texts. For 12 a filled note becomes "Poznámka 12", padded to the field.
void AnonymizeDeductionRecord(std::span<std::uint8_t> record) {
  namespace sraz = payrolldata::sraz;
  const std::string n = std::to_string(platform::ConstByteView(record).i32(sraz::ID_ZAM));
  struct Field {
    std::size_t offset;
    std::size_t max;
    const char* label;
  };
  // Each text without its closing zero.
  for (const Field& f : {Field{sraz::CISDOKL.kOffset, sraz::CISDOKL.kWidth - 1, "Číslo dokladu "},
                         Field{sraz::DOPLNENI.kOffset, sraz::DOPLNENI.kWidth - 1, "Doplnění "},
                         Field{sraz::POZNAMKA.kOffset, sraz::POZNAMKA.kWidth - 1, "Poznámka "}}) {
    // An empty field skips only itself; the others are still checked.
    if (anonymBlank(stored_text(record, f.offset, f.max))) continue;
    // Padding to the full width keeps the length of the former text from showing, and it comes
    // before the scrambling so that the spaces are scrambled too.
    store_text(record, f.offset, f.max, core::ScrambleStoredText(padded_1250(f.label + n, f.max)));
  }
}

// Replaces the note alone, by a text built from the record's own KOD, so the placeholder still
// points to its record. A blank note stays blank.
void AnonNotePlaceholder(std::span<std::uint8_t> record) {
  namespace prijnova = kontroly::prijnova;
  constexpr std::size_t kNote = prijnova::POZN.kOffset;
  constexpr std::size_t kNoteLength = prijnova::POZN.kWidth - 1;  // without its closing zero
  if (anonymBlank(stored_text(record, kNote, kNoteLength))) return;
  const std::string code = std::to_string(platform::ConstByteView(record).i32(prijnova::KOD));
  store_text(record, kNote, kNoteLength, core::BuildAnonPlaceholder("Poznámka ", code, true, kNoteLength));
}

// The refusals come first, so a wrong descriptor or folder leaves the parameters and the target
// file alone. Then the copy runs, the parameters go back and the old report is removed.
bool AnonymizujSoubor(const std::string& source, const std::string& target, const base::TObecSouborIndikRec& descriptor,
                      const base::TParamSpust_obj* target_start) {
  const std::string_view name = descriptor.Description;
  const AnonDispatch how = FindAnonDispatch(name);
  // A file the suite cannot anonymise is left out: copying it unchanged would
  // put its personal data in the clear into the anonymised copy.
  if (how.kind == AnonDispatch::Missing ||
      static_cast<std::int32_t>(descriptor.RecordLength) != how.record_length) {
    // A length mismatch ends here too: a "Srážky" descriptor of 400 bytes would give a 401-byte
    // anonymiser a buffer one byte short.
    core::InformOk("Interní chyba", missing_text(name));
    return false;
  }
  const std::string folder = fs::path(target).parent_path().string();
  // The error code only keeps create_directories from throwing. The is_directory test judges the
  // outcome, so a folder that already existed passes.
  std::error_code ec;
  if (!folder.empty()) fs::create_directories(folder, ec);
  if (!folder.empty() && !fs::is_directory(folder)) {
    core::InformOk("Chyba", "Nepodařilo se vytvořit adresář: " + folder + "\r" + "Anonymizace nebude provedena");
    return false;
  }
  // The parameter file is rewritten while the program-wide parameters are
  // away, and they are put back whatever the copy did.
  std::unique_ptr<params::TParam> held;
  const bool params_file = name == kParamFileName;
  // held owns the parameters for the length of the copy; when it is null there is nothing to put
  // back.
  if (params_file) held = params::SetCompanyParams(nullptr);
  bool ok = true;
  try {
    copy_records(source, target, descriptor, how);
  } catch (const std::exception&) {
    // The exception's own text is dropped, so a failure in any step of the copy shows this one
    // message. There is no return here because the parameters still have to be restored.
    core::InformOk("Neupřesněná chyba", "Anonymizace souborů DTA\r[AnonymizujSoubor]");
    ok = false;
  }
  if (params_file && held) (void)params::SetCompanyParams(std::move(held));
  // The old instruction report of the target period names the real persons.
  if (name == kInstructionFileName && target_start) {
    const std::string report = target_start->GetPeriodSesDir() + "MZ_INSTR.SES";
    // Reached whether or not the copy succeeded, and the outcome of the removal does not change
    // the result.
    if (fs::exists(report)) (void)core::RemoveFileForce(report);
  }
  return ok;
}

}  // namespace pel::services
