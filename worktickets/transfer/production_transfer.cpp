/*
 * Turns the period's stored production file, binary records or DBF summary rows, into the
 * gross-wage hand-over. One long function carries the work: questions and refusals first, then the
 * lock on the master file, one pass that appends accepted records to a buffer in memory, and last
 * the writes. The text helpers and ParseIferRow bring a DBF row into the record form of the binary
 * file, so the pass treats both alike. It relies on ascending personal numbers, because an
 * employee's header is completed when the number changes.
 */
#include "worktickets/transfer/production_transfer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <span>

#include "core/app/message_box.h"
#include "core/protocol/ExtInfotext.h"
#include "payrolldata/dbf/AttendanceRows.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/emv_conversion.h"
#include "payrolldata/grosswages/GrossWages.h"
#include "payrolldata/wageitems/WageItems.h"
#include "platform/bytes/record.h"
#include "platform/dialogs/dialog_host.h"
#include "records/layouts/dazud.h"
#include "worktickets/files/report_set.h"
#include "worktickets/transfer/hmz_import.h"
#include "worktickets/transfer/hmz_transfer.h"

namespace pel::worktickets {

namespace dazud = payrolldata::dazud;

namespace production_transfer_detail {

// Marks a value that could not be read or is too large, in the same integer that otherwise carries
// crowns, hundredths of an hour or days. ParseIferRow refuses a row in which it finds this mark.
constexpr std::int64_t kNotParsed = -99999;

// Strips blanks and tabs from both ends; a text of nothing else becomes empty, which both number
// readers below refuse.
std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  const auto first = text.find_first_not_of(" \t");
  return first == std::string::npos ? std::string{} : text.substr(first);
}

// The whole trimmed text must be the number: "12" gives 12, while "12a", "1.5", "+5" and an empty
// text give none, as does a value beyond 64 bits.
std::optional<std::int64_t> IntegerText(const std::string& in) {
  const std::string text = Trimmed(in);
  std::int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

// The DBF texts carry "." or "," as they were read; neither follows the
// machine's locale here.
std::optional<double> DecimalText(const std::string& in) {
  std::string text = Trimmed(in);
  std::replace(text.begin(), text.end(), ',', '.');
  // std::from_chars accepts a minus but no plus sign, so a leading plus is dropped first: "+12,5"
  // is read as 12.5.
  if (!text.empty() && text.front() == '+') text.erase(text.begin());
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars also reads "inf" and "nan" as numbers; isfinite keeps them out of the rounding and
  // the casts that follow.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Scales before rounding: "7,25" hours with factor 100 become 725. The bound of 2e9 lies below the
// int32 maximum of 2147483647, so callers can cast the result to 32 bits without overflow.
std::int64_t RoundedOr(const std::optional<double>& v, double factor) {
  if (!v || std::fabs(*v * factor) > 2e9) return kNotParsed;
  return RoundWt(*v * factor);
}

// Cuts the decimals off. An item without a readable number gives 0, so a check on the result
// cannot tell an empty item from a zero.
int ItemNumber(master::Type_Kmen_obj& e, std::string_view key) {
  const auto v = DecimalText(e.ItemText(key));
  return v ? static_cast<int>(*v) : 0;
}

// Hours with two decimals and a point, whatever the machine's locale.
std::string HoursText(std::int64_t value, int per_hour) {
  // Tenths are brought to hundredths first: 75 tenths become 750 and print as 7.50.
  const std::int64_t hundredths = per_hour == 10 ? value * 10 : value;
  // The sign is printed on its own, since -5 hundredths divided by 100 give 0 and would lose it;
  // the text is -0.05.
  const std::int64_t magnitude = hundredths < 0 ? -hundredths : hundredths;
  char b[32];
  std::snprintf(b, sizeof b, "%s%lld.%02lld", hundredths < 0 ? "-" : "", static_cast<long long>(magnitude / 100),
                static_cast<long long>(magnitude % 100));
  return b;
}

// The activities whose hours count against the agreement limit and that may carry wage type 61.
// Activity 1, which wage type 60 requires, is not among them.
bool IsAgreement(int activity) { return activity == 2 || activity == 22; }

// What the pass gathers for one employee ID until finish writes it into the header. The header is
// kept as a record number and not as a pointer, because the buffer moves as it grows.
struct TEmployeeRun {
  std::int32_t Header = 0;  // record number of the header (the label is 0)
  std::int32_t Items = 0;
  std::int64_t Sum = 0;
  // Starts from the employee's Y42b and grows with the hours of this run, so the limit covers both
  // together.
  std::int64_t AgreementHours = 0;  // hundredths
  std::int32_t PersonalNumber = 0;
};

// Holds references, so the transfer's data and the protocol must outlive it.
class TTransferRun {
 public:
  TTransferRun(const TProductionTransfer& t, core::TExtInfotext& protocol) : t_(t), protocol_(protocol) {}

  void Error(const std::string& text) { protocol_.AddLine(text, core::kLineError); }
  void Heading(const std::string& text) { protocol_.AddLine(text, core::kLineHeading); }
  void Plain(const std::string& text) { protocol_.AddLine(text, core::kLinePlain); }
  // Reports why the run ends; the caller still has to return, as nothing here leaves the transfer.
  void Stop(const std::string& why) {
    Error(why);
    Error("Import byl přerušen.");
  }

  // A finding about a record (all but 9 show its values).
  void Finding(int code, std::int32_t personal_number, const std::string& text, int wage_type = 0,
               std::int64_t amount = 0, std::int64_t hours = 0, int per_hour = 100, std::int64_t days = 0) {
    // Codes 6 to 9 are tolerated findings that do not keep a record out. With the other codes the
    // caller skips the record.
    const std::string prefix = code >= 6 && code <= 9 ? "Přípustná chyba -" : "Chyba -";
    Error(prefix + " zaměstnanec os.číslo " + std::to_string(personal_number) + text);
    if (code != 9)
      Error(" ( Druh:" + std::to_string(wage_type) + "  Kč:" + std::to_string(amount) +
            "  Hodiny:" + HoursText(hours, per_hour) + "  Dny:" + std::to_string(days) + " )");
    Error("");
  }

  const TProductionTransfer& t_;
  core::TExtInfotext& protocol_;
};

// A new zeroed record at the end of the hand-over, to be filled through its fields.
platform::ByteView AppendRecord(Bytes& file) {
  // The view points into the vector's storage, so the next append may leave it dangling. Fill the
  // record before another is added.
  file.resize(file.size() + kGrossWageRecordLength, 0);
  return platform::ByteView(std::span<std::uint8_t>(file).last(kGrossWageRecordLength));
}

}  // namespace production_transfer_detail

namespace ptd = production_transfer_detail;

// Reads the five fields before judging them, so the error text can quote the row as it came. The
// personal number is kept even when another field is bad, since the transfer uses it to pass over
// the employee's following rows.
TParsedSummaryRow ParseIferRow(const payrolldata::Type_IferDbf_obj& row) {
  const std::string worker = row.Text(8304), code = row.Text(8305), amount = row.Text(8306), hours = row.Text(8307),
                    days = row.Text(8308);
  TParsedSummaryRow out;
  const auto pn = ptd::IntegerText(worker);
  const auto wage = ptd::IntegerText(code);
  const bool pn_ok = pn && *pn >= std::numeric_limits<std::int32_t>::min() && *pn <= std::numeric_limits<std::int32_t>::max();
  // A code the record's 16 bits cannot hold counts as no code.
  const bool code_ok = wage && *wage >= std::numeric_limits<std::int16_t>::min() && *wage <= 0xFFFF &&
                       (*wage & 0xFFFF) != 0xFFFF;
  const std::int64_t crowns = ptd::RoundedOr(ptd::DecimalText(amount), 1);
  const std::int64_t hundredths = ptd::RoundedOr(ptd::DecimalText(hours), 100);
  const std::int64_t day_count = ptd::RoundedOr(ptd::DecimalText(days), 1);
  out.Record.PersonalNumber = pn_ok ? static_cast<std::int32_t>(*pn) : -1;
  // Codes from 32768 up are stored by bit pattern: 40000 becomes -25536, and the transfer reads it
  // back through uint16 as 40000. The pattern 0xFFFF is refused above because -1 marks a row
  // without a code.
  out.Record.WageCode = code_ok ? static_cast<std::int16_t>(static_cast<std::uint16_t>(*wage)) : -1;
  out.Record.Amount = static_cast<std::int32_t>(crowns);
  out.Record.Hours = static_cast<std::int32_t>(hundredths);
  const bool days_fit = day_count >= std::numeric_limits<std::int16_t>::min() &&
                        day_count <= std::numeric_limits<std::int16_t>::max();
  // The record has 16 bits for days; a count beyond them is stored as 0 and the row is refused
  // below through days_fit.
  out.Record.Days = days_fit ? static_cast<std::int16_t>(day_count) : 0;
  if (!pn_ok || !code_ok || crowns == ptd::kNotParsed || hundredths == ptd::kNotParsed ||
      day_count == ptd::kNotParsed || !days_fit)
    out.Error = " Chybný import ( Pracovník:" + worker + " Druh:" + code + "  Kč:" + amount + "  Hodiny:" + hours +
                "  Dny:" + days + " )";
  return out;
}

// A missing table, wage items that do not load and an exception end alike in an empty result, so
// the transfer has one case to refuse.
std::optional<TPayrollWageTypeOf> PeriodWageConversion() {
  try {
    if (!FileExists(base::StartParams().GetPrevTablePath())) return std::nullopt;
    auto items = std::make_shared<payrolldata::TExtObjectListNazMPol>();
    if (items->Load(nullptr) != core::LoadResult::Loaded) return std::nullopt;
    // The table works on a raw pointer to the wage items, so the returned function keeps both
    // alive. They are shared pointers because std::function needs a callable that can be copied.
    auto table = std::make_shared<payrolldata::TObjectListEmv>(items.get());
    return TPayrollWageTypeOf([items, table](int code) {
      // The cast would cut a code outside 16 bits down to another code, so such a code counts as
      // having no wage type.
      return code < 0 || code > 0xFFFF ? 0 : table->WageItemForEmvCode(static_cast<std::uint16_t>(code));
    });
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The order of the stages matters: refusals, lock, pass in memory, hand-over, positions, report
// set, consolidation. A return before the end leaves Completed false, while the counts may already
// have grown.
TProductionTransferResult TransferProductionToPayroll(const TProductionTransfer& t,
                                                      master::TExtObjectListKmen* employees,
                                                      core::TExtInfotext& protocol) {
  TProductionTransferResult result;
  if (t.StateOut) {
    core::ShowInfoBox(kStateInOnlyMessage, 'E');
    return result;
  }
  const std::string hand_over = t.PeriodFolder + "MZ_DAZUD.DTA";
  if (FileExists(hand_over) &&
      core::AskYesNoInfo("Chcete znovu převést soubor výroby do mezd ? ") != platform::Answer::Yes)
    return result;
  ptd::TTransferRun run(t, protocol);
  if (!t.WageTypeOf) {
    run.Error("Neexistuje tabulka převodu mezd EMV -> MZDY, import byl přerušen.");
    return result;
  }
  const bool summary = t.Kind == TProductionSource::SummaryDbf;
  const TFoundProductionFile found = FindProductionFile(t.Kind, t.PeriodFolder, t.StateOut, t.Period);
  if (found.Path.empty()) {
    run.Stop("Nenalezen soubor hrubých mezd z výroby...proveďte přenos souboru.");
    return result;
  }
  std::vector<TProductionRecord> records;
  if (!summary) {
    try {
      records = LoadProductionRecords(found.Path);
    } catch (const TWtFileError&) {
      run.Stop("Soubor " + found.Path + " není regulerní vstupní soubor !!!");
      return result;
    }
    // The pass needs the records of one employee next to each other; the summary rows get their
    // order from SortByWorker.
    SortByPersonalNumber(records);
  }
  std::unique_ptr<master::TExtObjectListKmen> own;
  if (employees == nullptr) {
    own = std::make_unique<master::TExtObjectListKmen>();
    own->KeepStatus30 = true;
    own->KeepStatus40 = true;
    // A list that failed to load is emptied, so the count check below ends the run instead of
    // going on with part of the employees.
    if (own->Load(nullptr) != core::LoadResult::Loaded) own->Clear();
    employees = own.get();
  }
  if (employees->Count() == 0) {
    run.Stop("Chyba,nelze přihrát výrobu, firma nemá zavedeny zaměstnance.");
    return result;
  }
  // A list handed in by the caller may already have its stream open, which is then used as it is.
  if (employees->FileStream() == nullptr) employees->OpenForWrite();
  master::TKmenStream* kmen = employees->FileStream();
  if (kmen == nullptr || !kmen->LockWholeFile()) {
    run.Stop("Chyba,nelze přihrát výrobu, jiný uživatel právě edituje kmenové položky.");
    return result;
  }
  // Releases the lock on every return from here on. It is declared after own and so destroyed
  // before it, while a list loaded here still exists.
  struct TUnlock {
    master::TKmenStream* k;
    ~TUnlock() {
      if (k != nullptr) k->UnlockAll();
    }
  } unlock{kmen};

  std::unique_ptr<payrolldata::TExtObjectListIferDbf> rows;
  if (summary) {
    rows = std::make_unique<payrolldata::TExtObjectListIferDbf>(t.PeriodFolder, "", found.Name);
    bool loaded = false;
    try {
      loaded = rows->Load(nullptr) == core::LoadResult::Loaded;
    } catch (const std::exception&) {
      loaded = false;
    }
    if (!loaded) {
      run.Stop("Chyba,nelze přihrát výrobu, soubor dbf nelze načíst.");
      return result;
    }
    if (rows->Count() == 0) {
      run.Stop("Importní soubor dbf neobsahuje žádné položky pro import do mezd.");
      return result;
    }
    rows->SortByWorker();
  }

  // Record 0 of the file, as long as the others, so that record number times record length finds a
  // record. The false is the OUT state, which was refused at the top.
  Bytes file = MakeLabelRecord({static_cast<std::uint8_t>(t.Period.PlantNumber),
                                static_cast<std::uint16_t>(t.Period.Year), static_cast<std::uint8_t>(t.Period.Month),
                                false},
                               kGrossWageRecordLength, 'H');

  std::int64_t control = 20000;
  {
    platform::TextRequest ask{"Obnova dat z měsíce",
                              "Zadejte čásku pro kontrolu maximální hodnoty importované hrubé mzdy zaměstnance: ",
                              "20000"};
    // A cancelled question keeps 20000. An answer that is no whole number gives 1, so a sum above
    // 1 crown is then reported, though still transferred.
    if (const auto answer = platform::dialog_host().ask_text(ask)) control = ptd::IntegerText(*answer).value_or(1);
  }
  run.Heading("Zahájen převod do MEZD ... ( vstupní soubor " + found.Name + " )    ");
  run.Plain(" ");
  run.Plain("Zadána kontrolní částka " + std::to_string(control) + " Kč");
  run.Plain(" ");

  // Tenths occur in the MZV form alone; MZP records and parsed DBF rows arrive in hundredths.
  const bool tenths = t.Kind == TProductionSource::Binary && !found.PieceFile;
  const int source_per_hour = tenths ? 10 : 100;
  std::map<std::int32_t, ptd::TEmployeeRun> by_id;  // employee ID
  std::map<std::int32_t, std::int32_t> positions;
  std::vector<bool> row_transferred(summary ? static_cast<std::size_t>(rows->Count()) : 0, false);
  // The personal number whose further records are dropped without another message. The records
  // come sorted, so remembering one number is enough.
  std::int32_t marked = 0;
  // Together with employee this remembers the last lookup, so several records of one person search
  // the master list once.
  std::int32_t looked_up = 0;
  master::Type_Kmen_obj* employee = nullptr;
  bool have_previous = false;
  std::int32_t previous_number = 0;
  // Points into by_id. A std::map does not move its elements when others are inserted, so the
  // pointer holds through the pass.
  ptd::TEmployeeRun* previous = nullptr;
  // Finds the header by its record number, since the buffer may have moved after it was appended.
  // Two accepted items give a POCETVET of 2; an employee whose items were refused after his header
  // was made gets 0.
  const auto finish = [&](ptd::TEmployeeRun* e) {
    if (e == nullptr) return;
    platform::ByteView h(std::span<std::uint8_t>(file).subspan(
        static_cast<std::size_t>(e->Header) * kGrossWageRecordLength, kGrossWageRecordLength));
    h.set(dazud::POCETVET, static_cast<std::uint16_t>(e->Items));
    h.set(dazud::VYPOCPRUM, std::uint8_t{0});
    h.set(dazud::PRACLIST, std::uint8_t{0});
    h.set(dazud::NORMOHOD, 0);
    // The comparison is strict: a sum of exactly 20000 against a limit of 20000 raises nothing.
    if (control < e->Sum)
      run.Finding(9, e->PersonalNumber, " - mzda je větší než " + std::to_string(control) + " Kč");
  };

  const std::size_t count = summary ? static_cast<std::size_t>(rows->Count()) : records.size();
  for (std::size_t i = 0; i < count; ++i) {
    TProductionRecord r;
    if (summary) {
      const TParsedSummaryRow parsed = ParseIferRow(*rows->GetItem(static_cast<int>(i)));
      if (!parsed.Error.empty()) {
        run.Error("Nebude naimportován :" + parsed.Error);
        run.Error(" ");
        rows->GetItem(static_cast<int>(i))->MarkNotImported();
        ++result.Skipped;
        // The employee's following rows are passed over too, so he is not paid from the readable
        // part of them. The value is -1 when the number itself was unreadable.
        marked = parsed.Record.PersonalNumber;
        continue;
      }
      r = parsed.Record;
    } else {
      r = records[i];
    }
    const std::int32_t n = r.PersonalNumber;
    // The summary's row keeps, for its screen, that it was not transferred.
    payrolldata::Type_IferDbf_obj* row = summary ? rows->GetItem(static_cast<int>(i)) : nullptr;
    // With mark, the person's remaining records are dropped as well: true goes with findings about
    // the employee, false with those about a single record.
    const auto skip = [&](bool mark) {
      ++result.Skipped;
      if (mark) marked = n;
      if (row != nullptr) row->MarkNotImported();
    };
    if (n == marked) {
      skip(false);
      continue;
    }
    if (employee == nullptr || looked_up != n) {
      employee = employees->FindByPersonalNumber(n);
      looked_up = n;
    }
    if (employee == nullptr) {
      run.Error("Zaměstnanec s osobním číslem " + std::to_string(n) + " ve mzdách nenalezen...nebude naimportován.");
      run.Error(" ");
      skip(true);
      continue;
    }
    master::Type_Kmen_obj& e = *employee;
    if (row != nullptr) {
      // Set before the checks, so a row refused below still carries its department and employee.
      row->SetDepartment(ptd::ItemNumber(e, "Y1b"));
      row->SetEmployeeId(e.EmployeeId());
    }
    const int code = static_cast<std::uint16_t>(r.WageCode);
    const auto finding = [&](int c, const std::string& text, int wage_type, std::int64_t hours, int per_hour) {
      run.Finding(c, n, text, wage_type, r.Amount, hours, per_hour, r.Days);
    };
    if (t.CustomVariant != 34) {
      const int category = ptd::ItemNumber(e, "Y1c");
      if (category == 1 || category == 4 || category == 9) {
        finding(3, " - chybná kategorie zpracování", code, r.Hours, source_per_hour);
        skip(true);
        continue;
      }
    }
    if (e.CancelFlag() == 1) {
      finding(4, " - zrušený zaměstnanec ma mzdu", code, r.Hours, source_per_hour);
      skip(true);
      continue;
    }
    // This and the next two findings only warn; the record goes on to the conversion.
    if (r.Days < 0) finding(7, " - dny jsou záporné", code, r.Hours, source_per_hour);
    if (r.Days > t.MaxDays)
      finding(8, " - dny jsou větší než " + std::to_string(t.MaxDays), code, r.Hours, source_per_hour);
    if (ptd::ItemNumber(e, "Y10d") > 19) finding(6, " - ukončený prac.poměr", code, r.Hours, source_per_hour);
    const int wage_type = (*t.WageTypeOf)(code);
    // The item stores the wage type in one byte, so it must lie in 1 to 255. A 0 means that the
    // code has no conversion.
    if (wage_type <= 0 || wage_type > 255) {
      finding(2, " - chybný druh mzdy", code, r.Hours, source_per_hour);
      skip(false);
      continue;
    }
    if (row != nullptr) row->SetWageItemGroup(wage_type);
    const int activity = ptd::ItemNumber(e, "Y3f");
    // From here the findings show the payroll wage type, where the earlier ones showed the
    // production code.
    if (wage_type == 51 || wage_type == 78 || wage_type == 86 || wage_type == 88) {
      finding(5, " - druh mzdy 51,78,86 a 88 nepřípustný", wage_type, r.Hours, source_per_hour);
      skip(false);
      continue;
    }
    if (wage_type == 60 && activity != 1) {
      finding(10, " - druh mzdy 60 pouze u dohod o pracovní činnosti", wage_type, r.Hours, source_per_hour);
      skip(false);
      continue;
    }
    if (wage_type == 61 && !ptd::IsAgreement(activity)) {
      finding(11, " - druh mzdy 61 pouze u dohod o provedení práce", wage_type, r.Hours, source_per_hour);
      skip(false);
      continue;
    }
    const std::int32_t number = e.PersonalNumber();
    // A falling number could lead back to an employee whose header is already finished, so the
    // whole run ends.
    if (have_previous && number < previous_number) {
      // Nothing of the run is kept: the period keeps its former hand-over.
      run.Stop("Chyba, vstupní soubor výroby není setříděn podle osobního čísla !!!");
      return result;
    }
    if (have_previous && number != previous_number) finish(previous);
    // The header is made at the first record that passes the checks above. With the label at 0, a
    // first employee with two items has header 1 and items 2 and 3, and the next header is 4.
    auto [it, first] = by_id.try_emplace(e.EmployeeId());
    ptd::TEmployeeRun& current = it->second;
    if (first) {
      current.Header = static_cast<std::int32_t>(file.size() / kGrossWageRecordLength);
      current.PersonalNumber = number;
      ptd::AppendRecord(file).set(dazud::ID_ZAM, e.EmployeeId());
      positions[e.EmployeeId()] = current.Header;
      if (ptd::IsAgreement(activity)) {
        // Y42b is taken as hours and opens the sum; an unreadable value counts as 0.
        const auto agreed = ptd::DecimalText(e.ItemText("Y42b"));
        current.AgreementHours = agreed ? RoundWt(*agreed * 100) : 0;
      }
    }
    previous = &current;
    previous_number = number;
    have_previous = true;
    // Widened to 64 bits before the scaling: 300000000 tenths become 3000000000 hundredths, which
    // the range check below can then refuse.
    std::int64_t hours = r.Hours;
    if (tenths) hours *= 10;
    if (ptd::IsAgreement(activity) && ((wage_type >= 10 && wage_type <= 16) || wage_type == 60 || wage_type == 61)) {
      current.AgreementHours += hours;
      // The limit is 300 hours in hundredths, and reaching it exactly still passes. From 290.00 in
      // Y42b, 8.00 hours make 29800 and are taken; 5.00 more make 30300 and are refused. Refused
      // hours stay in the sum.
      if (current.AgreementHours > 30000) {
        finding(12, " - hodiny u dohod o prov.práce větší než 300", wage_type, hours, 100);
        skip(false);
        continue;
      }
    }
    if (hours > std::numeric_limits<std::int32_t>::max() || hours < std::numeric_limits<std::int32_t>::min()) {
      run.Error("Nebude naimportován : hodiny os.čísla " + std::to_string(n) + " nelze uložit ( Hodiny:" +
                ptd::HoursText(hours, 100) + " )");
      run.Error(" ");
      skip(false);
      continue;
    }
    // Appended after the last check, so a skipped record leaves no item in the file.
    platform::ByteView item = ptd::AppendRecord(file);
    item.set(dazud::ID_ZAM, e.EmployeeId());
    item.set(dazud::DRUHMZDY, static_cast<std::uint8_t>(wage_type));
    // The production code's high byte stays beside the wage item it became.
    item.set(dazud::DRUHPRACE, static_cast<std::uint8_t>(static_cast<std::uint16_t>(r.WageCode) >> 8));
    item.set(dazud::KCS, r.Amount);
    item.set(dazud::HOD, static_cast<std::int32_t>(hours));
    item.set(dazud::DNYSTR, static_cast<std::int32_t>(r.Days));
    ++result.Transferred;
    ++current.Items;
    current.Sum += r.Amount;
    result.Total += r.Amount;
    // The report set below is built from these rows, so it covers the same items as the hand-over.
    if (summary) row_transferred[i] = true;
  }
  // No change of number follows the last employee, so his header is finished here. Without an
  // accepted record the pointer is null and nothing happens.
  finish(previous);
  // The label counts too, so at most 65535 records pass. The check stands before the first write,
  // which leaves the former hand-over in place.
  if (file.size() / kGrossWageRecordLength > 0xFFFF) {
    run.Stop("Soubor " + hand_over + " by měl více vět, než kmenová data mohou odkazovat.");
    return result;
  }

  Bytes report_set;
  if (summary) {
    for (std::size_t i = 0; i < count; ++i) {
      if (!row_transferred[i]) continue;
      payrolldata::Type_IferDbf_obj& row = *rows->GetItem(static_cast<int>(i));
      double value = 0;
      std::string text;
      const auto number = [&](int code) {
        row.GetItemByCode(code, value, text);
        return static_cast<std::int32_t>(value);
      };
      TType_HrubeMzdySes s;
      s.SetTicketType(1);
      s.SetHomeCostCentre(number(8323));
      s.SetEmployee(number(8324));
      s.SetDepartment(static_cast<std::int32_t>(ptd::IntegerText(row.Text(8301)).value_or(-1)));
      s.SetWageKind(static_cast<std::uint8_t>(number(8322)));
      s.SetHours(static_cast<std::int32_t>(ptd::RoundedOr(ptd::DecimalText(row.Text(8307)), 100)));
      // Fields 8309 and 8303 are not among those ParseIferRow checks, so here -99999 can reach the
      // report set as the mark of an unreadable value.
      s.SetNormHours(static_cast<std::int32_t>(ptd::RoundedOr(ptd::DecimalText(row.Text(8309)), 100)));
      s.SetWorkType(static_cast<std::int32_t>(ptd::IntegerText(row.Text(8303)).value_or(ptd::kNotParsed)));
      s.SetUnitCode(row.Text(8302));
      s.SetWage(static_cast<std::int32_t>(ptd::RoundedOr(ptd::DecimalText(row.Text(8306)), 1)));
      report_set.insert(report_set.end(), s.Raw().begin(), s.Raw().end());
    }
  }

  // The hand-over goes first: if it cannot be written, the run ends before the positions and the
  // report set are touched.
  try {
    WriteWholeFile(hand_over, file);
  } catch (const TWtFileError& error) {
    run.Stop(error.what());
    return result;
  }
  if (!WriteTransferPositions(*employees, *kmen, positions))
    run.Error("Chyba,nelze přihrát výrobu, jiný uživatel právě edituje kmenové položky.");
  // The hand-over is already in place, so a failure here shows a message and the run still
  // completes.
  if (summary) {
    try {
      WriteWholeFile(t.PeriodFolder + kReportSetFileName, report_set);
    } catch (const TWtFileError&) {
      core::ShowInfoBox("Chyba načtení souboru(" + t.PeriodFolder + kReportSetFileName + "),\n\r"
                        "nelze provést nactení účetního souboru z dbf...kontaktujte firmu Kovra s.r.o.",
                        'E');
    }
  }
  if (result.Skipped > 0) run.Heading("Vynecháno chybných položek: " + std::to_string(result.Skipped));
  run.Heading("Převod do mezd ukončen ( převedeno " + std::to_string(result.Transferred) + " položek...částka celkem " +
              std::to_string(result.Total) + " Kč )");
  result.Completed = true;
  // The summary's screen shows what the transfer made of each row.
  if (summary) payrolldata::KeepTransferredSummaryRows(t.PeriodFolder, found.Name, std::move(rows));
  // The consolidation takes the master file's lock itself.
  kmen->UnlockAll();
  // Cleared so that the guard does not unlock a second time at the return.
  unlock.k = nullptr;
  if (result.Transferred > 0 && !payrolldata::ConsolidateGrossWageFile(employees))
    run.Error("Sloučení náhrad za dovolenou v souboru " + hand_over + " neproběhlo.");
  return result;
}

}  // namespace pel::worktickets
