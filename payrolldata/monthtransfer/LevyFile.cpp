/*
 * Turns one month's wage lists into the company's levy payments and writes them as fixed-size
 * records. LevyEmployeesOf and LevyRunInputOf first take what is needed from the master list and
 * the recipients' lists, so that W_VytvoreniOdvodu works on plain data. That function adds up each
 * employee's amounts per health insurer and per levy kind, and makes records of the sums after the
 * last employee. The employees' readers still refer to the master list's objects, so the list must
 * stay alive until the run ends. Amounts are whole crowns, rounded per employee before they are
 * added.
 */
#include "payrolldata/monthtransfer/LevyFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <map>
#include <numeric>
#include <optional>
#include <string>

#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "payrolldata/levies/HealthInsurers.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/constants/LegalConstants.h"
#include "platform/bytes/record.h"
#include "platform/files/shared_file.h"
#include "records/layouts/odvodyfile.h"

namespace pel::payrolldata {

// The liability insurance answers 0, as its amount comes from the run's input and not from a
// deduction in a wage list. A value outside the enum, which a cast from int can produce, answers 0
// too.
std::uint8_t LevyDeductionNumber(TLevyKind kind) {
  switch (kind) {
    case TLevyKind::Social: return 18;
    case TLevyKind::IncomeTax: return 23;
    case TLevyKind::SpecialRateTax: return 26;
    case TLevyKind::Union: return 29;
    case TLevyKind::Liability: return 0;
  }
  return 0;
}

// Adding 0.499 before the rounding makes it round up from a thousandth of a crown. At 13.5 % a
// base of 10001 gives 1350.135 + 0.499 = 1350.634 and so 1351, while 20000 gives 2700.499 and
// stays 2700.
std::int32_t HealthPremiumTotal(std::int32_t base, const core::statutory::HealthRates& rates) {
  return core::RoundHalfAwayToInt(static_cast<double>(base) * rates.total + 0.499);
}

// With rates of 13.5 % and 4.5 %, a base of 20000 with an employer part of 2000 and an employee
// part of 3000 leaves 15000 shared: 675 + 405 = 1080 crowns. Both products are added before the
// one rounding; rounding each alone could give a crown more.
std::int32_t HealthPremiumEmployeeShare(std::int32_t base, std::int32_t employer_part, std::int32_t employee_part,
                                        const core::statutory::HealthRates& rates) {
  // The employer's part is taken out and not used again: the employee owes nothing of it, so it
  // stays wholly in the company's share of the premium.
  const double shared = static_cast<double>(base) - employer_part - employee_part;
  return core::RoundHalfAwayToInt(shared * rates.employee + static_cast<double>(employee_part) * rates.total + 0.499);
}

// The record starts zeroed and the view writes straight into it, so bytes outside the five fields
// stay zero.
TOdvodyFileRecord MakeLevyRecord(std::int32_t payee_code, std::uint8_t output_code, std::int32_t amount,
                                 std::uint8_t deduction_number, std::uint16_t kind_or_insurer) {
  TOdvodyFileRecord r{};
  platform::ByteView f{std::span<std::uint8_t>(r)};
  f.set(odvodyfile::PRIJEMCE, payee_code);
  f.set(odvodyfile::BANKA, output_code);
  f.set(odvodyfile::KC, amount);
  f.set(odvodyfile::DRUH, deduction_number);
  f.set(odvodyfile::KZPOO, kind_or_insurer);
  return r;
}

namespace {

struct TInsurerSums {
  std::int64_t premium = 0;   // s0
  std::int64_t share = 0;     // s1
  std::int64_t deducted = 0;  // s2
  // The company pays its own part (premium less share) plus what was really deducted from the
  // wages. A premium of 2700, a share of 900 and a deduction of 900 give 2700; had only 850 been
  // deducted, 2650 would be due.
  [[nodiscard]] std::int64_t Due() const { return deducted + premium - share; }
};

// nearbyint follows the current rounding mode, by default half to even, so 2.5 becomes 2. The
// premiums above round halves away from zero instead.
std::int32_t WholeCrowns(const WageListMonthReader& read, int kind, std::string_view name) {
  return static_cast<std::int32_t>(std::nearbyint(read(kind, name)));
}

// The padding to three digits makes text order equal to number order: 99 becomes "099" and sorts
// before "111". The forward search through the insurers, which are sorted by number, depends on
// that.
std::string InsurerKey(int insurer) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%03d", insurer);
  return buf;
}

std::string Who(const TLevyEmployee& e) { return std::to_string(e.personal_number) + " - " + e.name; }

std::string Crowns(std::int64_t amount) { return std::to_string(amount); }

}  // namespace

WageListMonthReader WageListReaderOf(master::Type_Kmen_obj& employee, int month) {
  // Only the amounts are addressed by name in the wage list; the other
  // parts by the number their name has in its own table.
  return [&employee, month](int kind, std::string_view name) {
    // An index of 0 gives 0.0 at once, without a call to WageListValue.
    const auto by_number = [&](int slot, int number, std::string_view list) {
      return number == 0 ? 0.0 : WageListValue(employee, month, slot, number, {}, list, 0);
    };
    switch (kind) {
      case kWageListAmounts: return WageListValue(employee, month, 1, 0, name, "MzlHo", 0);
      case kWageListDeductions: return by_number(2, DeductionVariableIndex(name), "MzlHo");
      case kWageListCodes: return by_number(3, CalendarDayItemIndex(name), "MzlKD");
      // The codes and the statistics share slot 3 and differ only by the list name passed along,
      // so each needs the index function of its own table.
      case kWageListStatistics: return by_number(3, WorkingDayItemIndex(name), "MzlPD");
      default: return 0.0;
    }
  };
}

std::vector<TLevyEmployee> LevyEmployeesOf(master::TExtObjectListKmen& list, int month) {
  std::vector<TLevyEmployee> out;
  for (int i = 0; i < list.Count(); ++i) {
    auto* k = list.ItemAs<master::Type_Kmen_obj>(i);
    if (k == nullptr || k->LoadMarker() != 0 || k->VfPos() == -1) continue;
    TLevyEmployee e;
    e.personal_number = k->PersonalNumber();
    e.name = k->FullName(false);
    e.concurrent = k->m().u8(master::kmen::SOUBEH) != 0;
    e.insurer = k->m().u8(master::kmen::POJISTOVNA);
    // The reader keeps a reference to the list's employee, while the other values are copied.
    // Freeing the list before the run would leave it dangling.
    e.read = WageListReaderOf(*k, month);
    out.push_back(std::move(e));
  }
  return out;
}

TLevyRunInput LevyRunInputOf(const TExtObjectListPojistovna& insurers, const TExtObjectListOdvodSocPoj& others,
                             const TExtObjectListOdvodZdrPoj& health, core::TYPOBDOBI period,
                             std::int32_t liability_premium) {
  TLevyRunInput input;
  input.period = period;
  input.liability_premium = liability_premium;
  for (int i = 0; i < insurers.Count(); ++i)
    if (Type_Pojistovna_obj* r = insurers.RecordAt(i))
      input.insurers.push_back({r->InsurerCode(), r->InsurerShortName()});
  for (int i = 0; i < others.Count(); ++i) {
    const Type_OdvodSocPoj_obj* r = others.RecordAt(i);
    // Codes run from 1 to 5 and index the array from 0, so code 3 fills other[2]. Other codes are
    // passed over, a repeated code overwrites the earlier entry, and a kind without a recipient
    // keeps payee and output code 0.
    if (r == nullptr || r->RecipientCode() < 1 || r->RecipientCode() > input.other.size()) continue;
    input.other[r->RecipientCode() - 1u] = {r->RecipientPayeeCode(), r->OutputCode()};
  }
  for (int i = 0; i < health.Count(); ++i)
    if (const Type_OdvodZdrPoj_obj* r = health.RecordAt(i))
      input.health.push_back({r->InsurerCode(), {r->RecipientPayeeCode(), r->OutputCode()}});
  return input;
}

bool W_VytvoreniOdvodu(const std::vector<TLevyEmployee>& employees, const TLevyRunInput& input,
                       const std::string& path,
                       core::TExtInfotext& protocol) {
  // A year without its health rates writes no file: a levy of a wrong rate
  // would be paid out as if it were right.
  const std::optional<core::statutory::HealthRates> rates = core::statutory::health_rates(input.period.ROK);
  if (!rates) {
    (void)core::InformOk("Chyba", "Chybí zákonné sazby zdravotního pojištění pro rok " +
                                      std::to_string(input.period.ROK) +
                                      "\rSoubor odvodů nelze vytvořit, kontaktujte naši firmu prosím");
    return false;
  }
  bool ok = false;
  try {
    // The run's order: insurer code as text, then name. The keys are taken
    // once per employee and the employees stay where they are: a key built
    // at every comparison, and employees moved with their readers, were
    // most of the run.
    std::vector<std::string> keys;
    keys.reserve(employees.size());
    for (const TLevyEmployee& e : employees) keys.push_back(InsurerKey(e.insurer));
    std::vector<std::size_t> order(employees.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Indices are sorted, not employees. The sort is stable, so employees with the same insurer
    // and name keep the order of the list.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      if (const int by_insurer = keys[a].compare(keys[b]); by_insurer != 0) return by_insurer < 0;
      return employees[a].name < employees[b].name;
    });
    std::vector<TLevyInsurer> insurers = input.insurers;
    std::stable_sort(insurers.begin(), insurers.end(),
                     [](const TLevyInsurer& a, const TLevyInsurer& b) { return a.code < b.code; });
    // sums[i] belongs to insurers[i], so the insurers must not be reordered from here on. Nor may
    // the vector be resized, as ninety_nine and target point into it.
    std::vector<TInsurerSums> sums(insurers.size());
    TInsurerSums unset;
    // Codes the list does not hold go to insurer 99; without it in the list
    // they still have a holder, and the protocol says the list lacks it.
    TInsurerSums missing_99;
    TInsurerSums* ninety_nine = &missing_99;
    for (std::size_t i = 0; i < insurers.size(); ++i)
      if (insurers[i].code == 99) ninety_nine = &sums[i];
    if (ninety_nine == &missing_99)
      protocol.AddLine("Chyba: V seznamu zdravotních pojišťoven chybí pojišťovna 99", core::kLineError);

    std::size_t current = 0;  // the current insurer
    std::size_t search = 0;   // where the next search starts
    std::int64_t social_deducted = 0;
    TContributionTotals social;
    std::array<std::int64_t, 5> kinds{};
    for (const std::size_t at : order) {
      const TLevyEmployee& e = employees[at];
      const std::int32_t d = WholeCrowns(e.read, kWageListDeductions, "S_ZdrPoj");
      const std::int32_t base = WholeCrowns(e.read, kWageListAmounts, "M_ZaklPojZdrav");
      const std::int32_t employer_part = WholeCrowns(e.read, kWageListAmounts, "M_ZaklZPOrg");
      const std::int32_t employee_part = WholeCrowns(e.read, kWageListAmounts, "M_ZaklZPPrac");
      // A concurrent employment adds nothing to the health insurance sums, but its social
      // insurance, taxes and union dues below are counted like anyone else's.
      if (!e.concurrent) {
        TInsurerSums* target = nullptr;
        // Insurer 0 has its own sums, outside the list. The protocol names the employee only if
        // something was deducted, but the amounts are added in either case and checked after the
        // file is written.
        if (e.insurer == 0) {
          target = &unset;
          if (d >= 1)
            protocol.AddLine("Chyba: " + Who(e) +
                                 " má srážku do zdravotní pojišťovny a nemá zadán údaj 65c-Pojišťovna",
                             core::kLineError);
        } else if (current < insurers.size() && insurers[current].code == e.insurer) {
          target = &sums[current];
        } else {
          ++search;
          std::size_t found = search;
          while (found < insurers.size() && insurers[found].code != e.insurer) ++found;
          // The employees come in insurer order, so the list is searched
          // forward only.
          if (found < insurers.size()) {
            // Employees of the same insurer who follow take the branch for the current insurer,
            // without a search and without another protocol line.
            current = found;
            search = found;
            target = &sums[found];
            if (d >= 1)
              protocol.AddLine(Who(e) + " zpracován OK. Srážka do zdravotní pojišťovny " +
                                   insurers[found].short_name,
                               core::kLinePlain);
          } else {
            target = ninety_nine;
            if (d >= 1)
              protocol.AddLine("Chyba: " + Who(e) +
                                   " má srážku do zdravotní pojišťovny a nemá nastaven údaj 65c-Pojišťovna",
                               core::kLineError);
          }
        }
        // Each branch above has set target, so it is not null here.
        target->deducted += d;
        // The rounding is done per employee, so the sum can exceed the premium of the summed
        // bases. Two bases of 10001 at 13.5 % give 1351 + 1351 = 2702, while 20002 taken at once
        // would give 2701.
        target->premium += HealthPremiumTotal(base, *rates);
        target->share += HealthPremiumEmployeeShare(base, employer_part, employee_part, *rates);
      }
      social_deducted += WholeCrowns(e.read, kWageListDeductions, "S_SocPoj");
      AddSocialInsuranceTotals(e.read, e.marked, input.period.ROK, social);
      // The first value is widened to 64 bits so that the whole chain is computed in 64 bits. The
      // two M_ amounts are subtracted, so the month's total can be zero or negative, and then no
      // income tax record is written.
      kinds[1] += static_cast<std::int64_t>(WholeCrowns(e.read, kWageListDeductions, "S_DanZeMzdy")) +
                  WholeCrowns(e.read, kWageListDeductions, "S_Srz46") +
                  WholeCrowns(e.read, kWageListDeductions, "S_Srz48") +
                  WholeCrowns(e.read, kWageListDeductions, "S_Srz49") +
                  WholeCrowns(e.read, kWageListDeductions, "S_VratkaDane") -
                  WholeCrowns(e.read, kWageListAmounts, "M_DanBonus") -
                  WholeCrowns(e.read, kWageListAmounts, "M_OpravaDanBon");
      kinds[2] += WholeCrowns(e.read, kWageListDeductions, "S_DanZvlSaz");
      kinds[3] += WholeCrowns(e.read, kWageListDeductions, "S_PrispOdborum");
      protocol.AddLine("Ostatní odvody byly zpracovány OK", core::kLinePlain);
    }
    kinds[4] = input.liability_premium;
    // The deducted sum serves this comparison alone. A difference is shown but does not stop the
    // run, which goes on with the computed sum.
    if (social_deducted != social.employee_insurance)
      (void)core::InformOk("Zvláštní chyba",
                           "Suma srážek č. 18 (zaměstnanec soc. poj.) je různá od spočítané sumy soc. poj. "
                           "zaměstnance z VZ\r" +
                               Crowns(social_deducted) + "  <>  " + Crowns(social.employee_insurance) +
                               "\rPoužijeme vypočítané sumy, tak jako na Přehledu o výši pojistného\r"
                               "Prosíme - informujte naši firmu");
    // This needs the complete totals, so it stands after the loop: the bases of all employees go
    // into one computation instead of one levy per employee.
    kinds[0] = EmployerSocialLevyNet(social.normal_base, social.rescue_base, social.high_risk_base, input.period,
                                     social.discount_base, social.employee_insurance, 0, 0);

    std::vector<std::uint8_t> bytes;
    // Sums are kept in 64 bits and narrowed here, because the record's amount field takes 32 bits.
    const auto put = [&](const TLevyPayee& payee, std::int64_t amount, std::uint8_t number, std::uint16_t kind) {
      const TOdvodyFileRecord r =
          MakeLevyRecord(payee.payee_code, payee.output_code, static_cast<std::int32_t>(amount), number, kind);
      bytes.insert(bytes.end(), r.begin(), r.end());
    };
    // Kind k lies at index k - 1 in both arrays, while the record carries k itself. Kind 5 is held
    // back and written after the health insurers, which fixes the order of the records.
    for (int k = 1; k <= 4; ++k)
      if (kinds[static_cast<std::size_t>(k - 1)] >= 1)
        put(input.other[static_cast<std::size_t>(k - 1)], kinds[static_cast<std::size_t>(k - 1)],
            LevyDeductionNumber(static_cast<TLevyKind>(k)), static_cast<std::uint16_t>(k));
    for (const THealthLevyPayee& h : input.health) {
      const auto it = std::find_if(insurers.begin(), insurers.end(),
                                   [&](const TLevyInsurer& i) { return i.code == h.insurer; });
      // A recipient whose insurer is not in the insurer list has no sums to look up and gets no
      // record.
      if (it == insurers.end()) continue;
      const std::int64_t due = sums[static_cast<std::size_t>(it - insurers.begin())].Due();
      if (due >= 1) put(h.payee, due, kHealthInsurerDeductionNumber, h.insurer);
    }
    if (kinds[4] >= 1)
      put(input.other[4], kinds[4], LevyDeductionNumber(TLevyKind::Liability), static_cast<std::uint16_t>(5));
    std::string error;
    // The file is written before the unset sums are looked at, so a false answer does not mean
    // that no file exists. One message is shown at most: if insurer 0 and insurer 99 both have
    // money due, the first is named.
    if (!platform::write_file_atomically(path, bytes, &error)) {
      (void)core::InformOk("Chyba", "Soubor odvodů nelze zapsat\r" + path + "\r" + error);
    } else if (unset.Due() >= 1) {
      (void)core::InformOk("Chyba", "V systému máte platbu na nezadanou (0) zdravotní pojišťovnu v celkové částce: " +
                                        Crowns(unset.Due()) + " Kč\rPo odkliknutí zobrazíme protokol chyb");
    } else if (ninety_nine->Due() >= 1) {
      (void)core::InformOk("Chyba",
                           "V systému máte platby na nenastavenou (99) nebo již neexistující\rzdravotní pojišťovny "
                           "v celkové částce: " +
                               Crowns(ninety_nine->Due()) + " Kč\rPo odkliknutí zobrazíme protokol chyb");
    } else {
      ok = true;
    }
  } catch (const core::statutory::StatutoryYearMissing&) {
    // The rate's own message named the year the statutory table lacks; no
    // file is written with another year's rate.
    ok = false;
  } catch (const std::exception&) {
    (void)core::InformOk("Chyba", "Soubor odvodů\r[W_VytvoreniOdvodu]");
    ok = false;
  }
  // The protocol is shown after a failure as well. Its error lines do not change the answer: a
  // missing insurer 99 with no money due still ends in true.
  if (protocol.HasErrorLines()) {
    core::TProtocolWindowSettings settings;
    settings.caption = "Protokol zpracování a chyb";
    settings.show_error_filter = true;
    (void)core::ProtocolViewer().ShowProtocol(protocol, settings);
  }
  return ok;
}

}  // namespace pel::payrolldata
