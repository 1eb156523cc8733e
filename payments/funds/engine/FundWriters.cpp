/*
 * Turns the deductions of one fund into its payment files. CreateFundWriter picks the class, whose
 * constructor passes on a fund number, and that number then selects the symbols, file names and
 * summary fields in the switches of the semicolon writers; fund 17 has its own fixed-width format.
 * The collective symbols have to be composed before the file names and summary records, since some
 * of these contain them. Target 1 stands for the employees' part and target 2 for the employer's
 * part. Both kinds of writer fill a new parameter record through ApplyFundDefaults, which may also
 * take over an old parameter file.
 */
#include "payments/funds/engine/FundWriters.h"

#include <filesystem>
#include <optional>
#include <type_traits>
#include <vector>

#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/protocol/ExtInfotext.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/files/TFixedFileStream.h"
#include "payrolldata/accounting/fund_table.h"
#include "payrolldata/banks/PayeeTables.h"
#include "platform/bytes/record.h"
#include "platform/drives/drives.h"
#include "records/layouts/konkrf.h"
#include "records/layouts/konkrfold_aepf.h"
#include "records/layouts/konkrfold_cpf.h"
#include "records/layouts/konkrfold_cpz.h"
#include "records/layouts/konkrfold_csos.h"
#include "records/layouts/konkrfold_gen.h"
#include "records/layouts/konkrfold_ing.h"
#include "records/layouts/konkrfold_kbf.h"
#include "records/layouts/konkrfold_spf.h"
#include "records/layouts/konkrfold_wint.h"

namespace pel::payments {

using namespace fundtext;

namespace {

namespace spf = konkrfold_spf;
namespace wint = konkrfold_wint;
namespace cpf = konkrfold_cpf;
namespace kbf = konkrfold_kbf;
namespace ing = konkrfold_ing;
namespace csos = konkrfold_csos;
namespace gen = konkrfold_gen;
namespace cpz = konkrfold_cpz;
namespace aepf = konkrfold_aepf;

// The defaults of a new parameter record and where the earlier generation
// kept the settings: its parameter file, a record of one of the old files'
// kinds, whose switch, folder and own items the new record takes over.
using OldSwitch = platform::FieldOf<std::remove_cvref_t<decltype(spf::ZALOHA)>::codec>;
using OldText = platform::FieldOf<std::remove_cvref_t<decltype(spf::ADRZALOHA)>::codec>;
// One own item to copy from the old record; width is the number of characters kept, and longer
// text is cut.
struct TOwnImport {
  int item;  // 1 or 2
  OldText field;
  std::size_t width;
};
// Describes one old parameter file. The length has to match the layout from which flag, folder and
// own items are taken, because the record is read as a block of exactly that size.
struct TOldFile {
  const char* name;
  std::size_t length;  // its kind's
  OldSwitch flag;
  OldText folder;
  std::vector<TOwnImport> own;
  const char* message_codes;  // "SPF z původních parametrů SPF"
};
struct TDefaults {
  int fund;
  const char* company_id;  // F0006
  const char* text;        // F0007
  std::optional<TOldFile> old = std::nullopt;
};

// Built once and never changed, so the pointers DefaultsOf hands out stay valid. Funds 11 and 13
// read their own files with the wint layout. A row without an old file just sets the company ID
// and text.
const std::vector<TDefaults>& DefaultsTable() {
  static const std::vector<TDefaults> k = {
      {2, "61672033", "ČSPS",
       TOldFile{"SPF_F.TAB", spf::kSize, spf::ZALOHA, spf::ADRZALOHA, {}, "SPF z původních parametrů SPF"}},
      {4, "61859818", "AXAPP",
       TOldFile{"WINT_F.TAB", wint::kSize, wint::ZALOHA, wint::ADRZALOHA, {{1, wint::OWN, 2}},
                "AXP z původních parametrů AXP"}},
      {5, "61858692", "PF České pojišťovny",
       TOldFile{"CPF_F.TAB", cpf::kSize, cpf::ZALOHA, cpf::ADRZALOHA, {{1, cpf::OWN, 5}},
                "CPF z původních parametrů CPF"}},
      {6, "61860018", "PFKB",
       TOldFile{"KBF_F.TAB", kbf::kSize, kbf::ZALOHA, kbf::ADRZALOHA, {{1, kbf::OWN, 5}},
                "KBF z původních parametrů KBF"}},
      // Fund 7's own item joins two texts (ImportOldFile).
      {7, "63078074", "NN PF",
       TOldFile{"ING_F.TAB", ing::kSize, ing::ZALOHA, ing::ADRZALOHA, {}, "NN z původních parametrů ING"}},
      {9, "61859265", "CSOBPFS",
       TOldFile{"CSOS_F.TAB", csos::kSize, csos::ZALOHA, csos::ADRZALOHA, {{1, csos::OWN, 4}},
                "CSOS z původních parametrů CSOS"}},
      {11, "25612603", "AZPS",
       TOldFile{"APF_F.TAB", wint::kSize, wint::ZALOHA, wint::ADRZALOHA, {{1, wint::OWN, 2}},
                "APF z původních parametrů APF"}},
      {13, "47115971", "AZP",
       TOldFile{"AZP_F.TAB", wint::kSize, wint::ZALOHA, wint::ADRZALOHA,
                {{1, wint::AZP_OWN1, 10}, {2, wint::OWN, 2}}, "AZP z původních parametrů AZP"}},
      {16, "63998475", "Generali PF",
       TOldFile{"GEN_F.TAB", gen::kSize, gen::ZALOHA, gen::ADRZALOHA, {{1, gen::OWN, 4}},
                "GEN z původních parametrů GEN"}},
      {17, "", "",
       TOldFile{"CPZ_F.TAB", cpz::kSize, cpz::ZALOHA, cpz::ADRZALOHA, {{1, cpz::OWN, 10}},
                "CPZ z původních parametrů CPZ"}},
      {20, "27916430", "CPS",
       TOldFile{"AEPF_F.TAB", aepf::kSize, aepf::ZALOHA, aepf::ADRZALOHA, {{1, aepf::OWN, 5}},
                "AEPF z původních parametrů AEPF"}},
      {21, "29131251", "RPS"},
      {22, "27916430", "CPS"},
      {23, "61859818", "AXAPS"},
      {24, "61859265", "CSOBPS"},
      {25, "61858692", "PS České pojišťovny"},
      {26, "61860018", "KB PS"},
      {27, "61672033", "ČSPS"},
      {28, "09701125", "Rentea"},
  };
  return k;
}

const TDefaults* DefaultsOf(int fund) {
  for (const TDefaults& d : DefaultsTable())
    if (d.fund == fund) return &d;
  return nullptr;
}

bool IsOneOfFondWriters(int n, std::initializer_list<int> set) {
  for (int x : set)
    if (x == n) return true;
  return false;
}

// The text left-padded with "0" to the width; a longer one is kept whole.
std::string PadZeros(const std::string& text, std::size_t width) {
  // Counts characters, not bytes, so accented text gets the right number of zeros: "7" at width 2
  // becomes "07", and "123" at width 2 stays "123".
  const std::size_t n = core::utf8_length(text);
  return n >= width ? text : std::string(width - n, '0') + text;
}

}  // namespace

// Takes over the settings of the earlier generation's parameter file, when
// it is there; a file shorter than its record is told, and the defaults
// stand.
static void ImportOldFile(TKonkrF& writer, const TOldFile& old_file, const std::string& tab_dir) {
  // The folder and the name are joined without a separator, so tab_dir has to end with one.
  const std::string path = platform::resolve_path_case(tab_dir + old_file.name);
  if (!std::filesystem::exists(path)) return;
  try {
    auto stream = base::TFixedFileStream::CreateForRead(path, 0, static_cast<std::int32_t>(old_file.length));
    std::vector<std::uint8_t> bytes(old_file.length, 0);
    // Nothing has been set in the new record at this point, so a file that is too short leaves the
    // defaults as they were.
    if (!stream->ReadRawRecord(bytes, 0)) throw std::runtime_error("short");
    const platform::ConstByteView old(bytes);
    const auto text = [&](const OldText& field) { return core::TrimSpaces(old.text(field)); };
    (void)writer.SetItemByKey("F0001", core::utf8_upper(std::string(1, old.get(old_file.flag))) == "A" ? "1" : "0");
    (void)writer.SetItemByKey("F0002", core::utf8_substr(text(old_file.folder), 0, 40));
    for (const TOwnImport& own : old_file.own)
      writer.SetOwnItem(own.item, core::utf8_substr(text(own.field), 0, own.width));
    // Fund 7 kept its item in two pieces: head "7" and tail "123" become "070123". The fixed
    // widths matter, because ComposeSymbols later cuts the item apart again after the second
    // character.
    if (writer.FundNumber() == 7)
      writer.SetOwnItem(1, PadZeros(text(ing::OWN_HEAD), 2) + PadZeros(text(ing::OWN_TAIL), 4));
  } catch (const std::exception&) {
    (void)core::InformOk("Info", std::string("Nepodařilo se nám převést nastavení ") + old_file.message_codes + "\r" +
                                     "Vyplňte si prosím v parametrech znovu");
  }
}

// The common part of every writer's defaults: the general ones, the
// fund's company ID and text, and the settings of the old parameter file.
static void ApplyFundDefaults(TKonkrF& writer, Type_KonkrF_obj::Buffer& record, const std::string& tab_dir) {
  // The caller has already run the base class's defaults. The fund's own values go over them, and
  // the old file comes last, so imported settings win over the defaults. The record has to be the
  // writer's own, since the fund number is stored in it directly while the other items go through
  // SetItemByKey.
  const TDefaults* d = DefaultsOf(writer.FundNumber());
  if (!d) return;
  platform::ByteView(record).set(konkrf::FOND, static_cast<std::uint8_t>(writer.FundNumber()));
  (void)writer.SetItemByKey("F0006", d->company_id);
  (void)writer.SetItemByKey("F0007", d->text);
  if (d->old) ImportOldFile(writer, *d->old, tab_dir);
}

// ---- the semicolon family ------------------------------------------------------------

TSemicolonFundWriter::TSemicolonFundWriter(int fund, const TFundEnvironment& env) : TKonkrF(fund, env) {
  // A field error is kept as the symbol error instead of leaving the constructor, so the writer
  // still comes into being. The call reaches this class's ComposeSymbols even for derived writers,
  // because their part is not yet constructed.
  try {
    ComposeSymbols();
  } catch (const TFundFieldError& e) {
    SetSymbolError(e.what());
  }
}

// Decides how files are opened and copied, how many summaries are written and whether the sums are
// split. A number added here also needs two different names in OutputFileName, or both parts would
// get the same file.
bool TSemicolonFundWriter::WritesTwoFiles() const { return IsOneOfFondWriters(fund_, {11, 13, 16}); }

// Works with the writer's own number and ignores the one passed in.
void TSemicolonFundWriter::InitDefaultParams(int fund) {
  TKonkrF::InitDefaultParams(fund_);
  (void)fund;
  ApplyFundDefaults(*this, record_, env_.tab_dir);
}

std::string TSemicolonFundWriter::FirstFundItemText() {
  return IsOneOfFondWriters(fund_, {9, 13, 16, 20, 24}) ? OwnItem(1) : "";
}

// Starts from the ten-character company ID with an empty second symbol, and the cases replace what
// their fund has differently; funds 9, 21 and 24 keep the start values. An exception on the way
// leaves before SetSymbols, so no half-composed pair is stored.
void TSemicolonFundWriter::ComposeSymbols() {
  const std::string& id = env_.company_id;
  const std::string mm = TwoDigits(env_.PaymentMonth());
  const std::string own = OwnItem(1);
  std::string vs = CompanyIdText(id, 10);
  std::string ss;
  switch (fund_) {
    case 2: case 27: ss = "0000000000"; break;
    case 4: case 23: vs = CompanyIdNumber(id, 8) + WithoutBlanksAndZeros(own); break;
    case 5: case 25:
      // With the own item 1234567 in March the first symbol is 1234567030: seven digits, the month
      // and a closing 0.
      vs = ZeroPadded(own, 7, OwnItemCode(1)) + mm + "0";
      ss = CompanyIdText(id, 8) + "90";
      break;
    case 6: case 26: case 20:
      vs = own;
      ss = CompanyIdText(id, 8);
      break;
    case 7: {
      // The own item 123456 in May 2024 gives 9345640512: the 9, the last four digits 3456, the
      // year's last digit 4, the month 05 and the leading 12.
      const std::string f = core::PadLeftToWidth("0", own, 6);
      vs = "9" + core::utf8_substr(f, 2, 4) + std::to_string(env_.PaymentYear() % 10) + mm + core::utf8_substr(f, 0, 2);
      break;
    }
    case 11: vs = CompanyIdText(id, 8); break;
    case 13: vs = own; break;
    // The fixed six digits and a four-digit own item make ten: 1234 gives 9190001234.
    case 16: vs = "919000" + ZeroPadded(own, 4, OwnItemCode(1)); break;
    case 22:
      // Joins the company ID and the second own item, the division number, before padding, so both
      // together have to fit ten characters. The second symbol is the period, 202405 for May 2024.
      vs = ZeroPadded(core::TrimSpaces(id) + OwnItem(2), 10, "IČO firmy s číslem divize");
      ss = std::to_string(env_.PaymentYear()) + mm;
      break;
    case 28: vs = CompanyIdText(id, 8) + "99"; break;
    default: break;
  }
  SetSymbols(1, vs, ss);
  SetSymbols(2, vs, ss);
}

// The target matters only for the funds with two files; the others answer the same name for both.
// A number without a case gives an empty name.
std::string TSemicolonFundWriter::OutputFileName(int target) {
  const std::string mm = TwoDigits(env_.PaymentMonth());
  const std::string yyyymm = std::to_string(env_.PaymentYear()) + mm;
  const std::string own = OwnItem(1);
  // A function rather than a value, so the company ID is converted only for the funds whose name
  // contains it.
  const auto i8 = [&] { return CompanyIdNumber(env_.company_id, 8); };
  // The letter and the first seven digits of the company ID make the eight characters before the
  // dot, so the eighth digit is left out: 12345678 with B starts B1234567. The extension is the
  // month from HexMonth followed by the branch, where 7 becomes 07.
  const auto branch_name = [&](const char* letter, const std::string& branch) {
    return letter + core::utf8_substr(i8(), 0, 7) + "." + HexMonth(env_.PaymentMonth()) + PadZeros(branch, 2);
  };
  switch (fund_) {
    case 2: return "SPF_" + mm + ".TXT";
    case 4: return "PP" + i8() + WithoutBlanksAndZeros(own) + "_" + yyyymm + ".TXT";
    case 5: return "TF" + own + mm + "0.HPA";
    case 6: return "PFKB" + own + yyyymm + ".TXT";
    // The name is the first collective symbol, as in part for fund 22, so the symbols have to be
    // composed before the file is named.
    case 7: return Symbol1(1) + ".CSV";
    case 9: return i8() + "_TF" + "." + mm;
    case 11: return branch_name(target == 2 ? "A" : "B", own);
    case 13: return branch_name(target == 2 ? "A" : "B", OwnItem(2));
    case 16:
      return "919000" + PadZeros(own, 4) + "_" + yyyymm + "_" + (target == 2 ? "PRISP" : "SRAZ") + ".TXT";
    case 20: return "CPS" + own + yyyymm + ".TXT";
    case 21: return branch_name("C", own);
    case 22: return Symbol1(1) + "." + mm + ".TXT";
    case 23: return "DPS" + i8() + WithoutBlanksAndZeros(own) + "_" + yyyymm + ".TXT";
    case 24: return i8() + "_DPS" + "." + mm;
    case 25: return "UF" + own + mm + "0.HPA";
    case 26: return "K" + own + yyyymm + ".TXT";
    case 27: return "SPPS_" + mm + ".TXT";
    case 28: return "RENTEA_" + core::TrimSpaces(env_.company_id) + "_" + mm + std::to_string(env_.PaymentYear()) + ".TXT";
    default: return "";
  }
}

bool TSemicolonFundWriter::OpenOutputFile() { return WritesTwoFiles() ? CreateBothOutputFiles() : CreateOutputFile(); }

bool TSemicolonFundWriter::CopyToMedium() { return WritesTwoFiles() ? CopyFilesToMedia() : CopyFileToMedium(1); }

// Composes the line without writing it. It needs list_ to be set, as the sums and counts come from
// there, while a missing company is allowed. The variables f2 to f10 are named after their
// position in the line, with the letter S as the first field.
std::string TSemicolonFundWriter::SummaryRecord(int target) {
  const std::string& id = env_.company_id;
  const auto i10 = [&] { return CompanyIdNumber(id, 10); };
  const auto i8 = [&] { return CompanyIdNumber(id, 8); };
  const std::string own = OwnItem(1);
  const bool two = WritesTwoFiles();

  std::string f2 = IsOneOfFondWriters(fund_, {2, 5, 7, 9, 24, 25, 27}) ? i10() : fund_ == 28 ? core::TrimSpaces(id) : i8();
  std::string f3 = IsOneOfFondWriters(fund_, {5, 6, 7, 9, 16, 20, 24, 25, 26}) ? own : IsOneOfFondWriters(fund_, {2, 27}) ? i10() : "";
  std::string f5 = FundCompanyId();
  if (IsOneOfFondWriters(fund_, {11, 13, 16})) f5 = ZeroPadded(f5, 8, "IČO fondu");
  // A fund with two files states just the part of this file; a fund with one file states both
  // parts together, whatever the target.
  const std::int64_t amount = two ? list_->PartSum(target) : list_->TotalAmount();
  const int count = two ? list_->PartCount(target) : list_->TotalCount();
  // The first payee belongs to the employees' file of a two-file fund. The employer's file and the
  // single file of the other funds take the second payee. Without a company the constant symbol is
  // built from 0.
  const payrolldata::Type_BankPrij_obj* payee =
      company_ ? (two && target == 1 ? company_->Entry().Payee1 : company_->Entry().Payee2) : nullptr;
  const std::string constant =
      ZeroPadded(payee ? std::to_string(payee->ConstantSymbol()) : "0", 4, "Konstantní symbol příjemce fondu");
  std::string f9 = Symbol1(target);
  std::string f10 = Symbol2(target);
  // Some funds want other values in the summary than the symbols set by ComposeSymbols. Fund 20,
  // for one, has its own item and the eight-digit company ID here, and funds not listed keep their
  // symbols.
  switch (fund_) {
    case 2: case 27: f9 = i10(); f10 = "0000000000"; break;
    case 9: case 24: f9 = i10(); f10 = ""; break;
    case 11: f9 = i8(); f10 = ""; break;
    case 13: f10 = ""; break;
    case 20: f9 = own; f10 = i8(); break;
    case 21: f9 = i8(); f10 = "666"; break;
    default: break;
  }
  // Cut to 50 characters first and trimmed afterwards, so a blank left at the cut disappears too.
  const std::string name = core::TrimSpaces(core::utf8_substr(env_.company_name, 0, 50));
  return "S;" + f2 + ";" + f3 + ";" + name + ";" + f5 + ";" + SummaryText() + ";" + Amount(amount) + ";" + constant +
         ";" + f9 + ";" + f10 + ";" + std::to_string(env_.PaymentYear()) + TwoDigits(env_.PaymentMonth()) + ";1;" +
         std::to_string(count);
}

// The record is composed in full before WriteLine is called, so a bad field leaves no partial
// line. The second file is not attempted after the first fails. Both messages are error lines, and
// an error line in the protocol withholds the copies. Only field errors are caught here; other
// exceptions pass to the caller.
bool TSemicolonFundWriter::WriteSummaryRecord() {
  const int files = WritesTwoFiles() ? 2 : 1;
  for (int t = 1; t <= files; ++t) {
    try {
      WriteLine(t, SummaryRecord(t));
    } catch (const TFundFieldError& e) {
      Protocol().AddLine(FundCode() + ": " + e.what(), core::kLineError);
      Protocol().AddLine("Nepodařila zapsat sumační věta do souboru " + OutputPath(t), core::kLineError);
      return false;
    }
  }
  return true;
}

// A part that is zero or less writes no line, so one employee may give two lines, one or none.
bool TFondKBFo::WriteContributionLines(const Type_FondDSes_obj& r) {
  const auto line = [&](const char* letter, std::int32_t amount) {
    return std::string(letter) + ";;" + core::TrimSpaces(r.FCsml) + ";" + core::TrimSpaces(r.FPrij) + ";" +
           core::TrimSpaces(r.FKres) + ";" + Amount(amount) + ";;";
  };
  if (r.FSraz > 0) WriteLine(1, line("U", r.FSraz));
  if (r.FPris > 0) WriteLine(2, line("Z", r.FPris));
  return true;
}

// ---- the life insurance --------------------------------------------------------------

TFondCPZo::TFondCPZo(const TFundEnvironment& env) : TKonkrF(17, env) {
  // Keeps the first symbol as the base class left it and sets just the second, which tells the two
  // parts apart. The same two numbers stand in ComposeSymbols and OutputFileName and have to
  // agree.
  SetSymbols(1, Symbol1(1), "3333355555");
  SetSymbols(2, Symbol1(2), "4444466666");
  // Cancelling and typing something that is not a date give the same empty answer; the question is
  // not repeated.
  asker_ = []() -> std::optional<core::TYPDATUM> {
    bool ok = false;
    const std::string text = core::InputTextDialog("Datum splatnosti pro CPZ: ", "Zadejte datum", 10, ok);
    core::TYPDATUM date{};
    if (!ok || !core::TypedDotTextToDate(text, false, date)) return std::nullopt;
    return date;
  };
}

void TFondCPZo::InitDefaultParams(int fund) {
  TKonkrF::InitDefaultParams(fund_);
  (void)fund;
  ApplyFundDefaults(*this, record_, env_.tab_dir);
}

// The first eight characters of the own item and "00" make the symbol: 12345678 gives 1234567800,
// and further characters are dropped.
void TFondCPZo::ComposeSymbols() {
  const std::string vs = core::utf8_substr(OwnItem(1), 0, 8) + "00";
  SetSymbols(1, vs, "3333355555");
  SetSymbols(2, vs, "4444466666");
}

// Has to run before the files are named, because the name contains the due date. With payment per
// employee nothing is asked and due_ keeps its previous value, zero at first. Without a date the
// export is refused with an error line.
bool TFondCPZo::ConfirmExportParams() {
  if (PaysPerEmployee()) return true;
  if (const std::optional<core::TYPDATUM> date = asker_ ? asker_() : std::nullopt) {
    due_ = *date;
    return true;
  }
  Protocol().AddLine("Pro CPZ nebylo zadáno datum splatnosti", core::kLineError);
  return false;
}

// Blanks are removed before padding and cutting, so they do not use up the eight places. For 15
// May 2024 and the item "1234 5678" the employees' file is 15052024_1234567800_3333355555_CZK.CBD.
std::string TFondCPZo::OutputFileName(int target) {
  std::string contract;
  for (char c : OwnItem(1))
    if (c != ' ') contract += c;
  contract = core::utf8_substr(PadZeros(contract, 8), 0, 8);
  return TwoDigits(due_.DEN) + TwoDigits(due_.MES) + PadZeros(std::to_string(due_.ROK), 4) + "_" + contract + "00_" +
         (target == 2 ? "4444466666" : "3333355555") + "_CZK.CBD";
}

// The widths add up to 278 as long as no text exceeds its field: 10 + 10 + 2 + 8 + 3 + 15 + 35 +
// 35 + 160. A change to one field has to be balanced elsewhere to keep the later columns in place.
std::string TFondCPZo::Line(const Type_FondDSes_obj& r, std::int64_t amount) {
  CheckAmountRange(amount);
  // The amount is in whole crowns, and the "00" added to it below stands for the hellers: 1500
  // becomes 000000150000.
  const std::string crowns = ZeroPadded(std::to_string(amount), 10, "Částka");
  return core::PadRightToWidth(" ", core::TrimSpaces(r.FCsml), 10) + crowns + "00" + std::string(8, ' ') + "000" +
         std::string(15, ' ') + core::PadRightToWidth(" ", r.FKres, 35) + core::PadRightToWidth(" ", r.FPrij, 35) +
         std::string(20 + 140, ' ');
}

// Both contract checks come before the first write, so a refused record does not leave one part in
// its file without the other. When the first check fails the second is not made.
bool TFondCPZo::WriteContributionLines(const Type_FondDSes_obj& r) {
  if (!r.CheckContract(1, Protocol()) || !r.CheckContract(2, Protocol())) return false;
  if (r.FSraz > 0) WriteLine(1, Line(r, r.FSraz));
  if (r.FPris > 0) WriteLine(2, Line(r, r.FPris));
  return true;
}

// ---- the writer table ----------------------------------------------------------------

std::unique_ptr<TKonkrF> CreateFundWriter(int fund, const TFundEnvironment& env) {
  // The number in each case has to equal the one the class passes to its base, since the rules
  // follow that number and not the class. Gaps such as 3 or 8 give nullptr, so the caller has to
  // test the result.
  switch (fund) {
    case 2: return std::make_unique<TFondSPFo>(env);
    case 4: return std::make_unique<TFondAXPo>(env);
    case 5: return std::make_unique<TFondCPFo>(env);
    case 6: return std::make_unique<TFondKBFo>(env);
    case 7: return std::make_unique<TFondNNo>(env);
    case 9: return std::make_unique<TFondCSOSo>(env);
    case 11: return std::make_unique<TFondAPFo>(env);
    case 13: return std::make_unique<TFondAZPo>(env);
    case 16: return std::make_unique<TFondGENo>(env);
    case 17: return std::make_unique<TFondCPZo>(env);
    case 20: return std::make_unique<TFondCQPFo>(env);
    case 21: return std::make_unique<TFondRPSo>(env);
    case 22: return std::make_unique<TFondCQPSo>(env);
    case 23: return std::make_unique<TFondAXSo>(env);
    case 24: return std::make_unique<TFondCOPSo>(env);
    case 25: return std::make_unique<TFondCPPSo>(env);
    case 26: return std::make_unique<TFondKBPSo>(env);
    case 27: return std::make_unique<TFondSPPSo>(env);
    case 28: return std::make_unique<TFondREPSo>(env);
    default: return nullptr;
  }
}

}  // namespace pel::payments
