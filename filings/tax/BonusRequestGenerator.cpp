/*
 * Builds a new bonus request from the employees' wage rows and the company data and replaces the
 * request files with it. The amounts are summed first, then the record is filled, packed and
 * written as the generated file, and at the end an edited file is deleted. An existing edited file
 * requires the user's consent beforehand. This order means that a failed sum or write leaves the
 * user's edits in place.
 */
#include "filings/tax/BonusRequestGenerator.h"

#include <climits>
#include <filesystem>
#include <vector>

#include "core/dates/S_DATE.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"

namespace pel::filings::tax {

namespace {

void ShowError(const std::string& text) { platform::dialog_host().show_message(platform::Message{"Chyba", text, 'E'}); }

}  // namespace

// Splits the total bonus into the part covered by tax advances and the part the employer pays from
// its own money. The two parts add up to the total in both branches.
std::optional<TBonusAmounts> SumBonusAmounts(const TBonusRequestInput& input) {
  std::int64_t total = 0, advances = 0;
  for (const TBonusWageRows& e : input.employees) {
    // The first operand is widened so that the addition runs in 64 bits; two large 32-bit amounts
    // could overflow otherwise.
    total += std::int64_t{e.bonus102} + e.bonus6;
    advances += std::int64_t{e.advance23} + e.advance48 + e.advance49 + e.advance50 + e.advance46;
    // Tested after each employee, so a sum that leaves the 32-bit range gives no result even if
    // later rows would bring it back.
    if (total < INT32_MIN || total > INT32_MAX || advances < INT32_MIN || advances > INT32_MAX) return std::nullopt;
  }
  TBonusAmounts a;
  a.total = static_cast<std::int32_t>(total);
  a.advances = advances < 0 ? 0 : static_cast<std::int32_t>(advances);
  // With a total of 5000 and advances of 3000 the own part is 2000. With advances of 8000, they
  // are cut to 5000 and the own part is 0.
  if (a.advances >= a.total) {
    a.advances = a.total;
    a.own = 0;
  } else {
    a.own = a.total - a.advances;
  }
  return a;
}

// Works on values alone, without files or dialogs. Fields not set here, such as kc_ponech and
// vr_sp_symb, stay as the new record has them.
Type_MesDanBon_obj FillBonusRecord(const TBonusRequestInput& input, const TBonusAmounts& amounts) {
  const TTaxStatementCompany& c = input.company;
  Type_MesDanBon_obj r;
  r.SetInt(mb1::c_ufo_cil, TaxCompanyNumber(c.P401));
  r.SetInt(mb1::c_pracufo, TaxCompanyNumber(c.P402));
  r.SetText(mb1::typ_ds, TaxCompanyCode(c.P403));
  r.SetText(mb1::dic, c.P604);
  r.SetText(mb1::prijmeni, c.P605);
  r.SetText(mb1::jmeno, c.P606);
  r.SetText(mb1::titul, c.P607);
  r.SetText(mb1::zkrobchjm, c.P608);
  r.SetText(mb1::ulice, c.P609);
  r.SetText(mb1::psc, c.P610);
  r.SetText(mb1::c_orient, c.P611);
  r.SetInt(mb1::c_pop, TaxCompanyNumber(c.P612));
  r.SetText(mb1::naz_obce, c.P613);
  r.SetText(mb1::zast_typ, TaxCompanyCode(c.P701));
  r.SetText(mb1::zast_kod, c.P702);
  r.SetText(mb1::zast_prijmeni, c.P703);
  r.SetText(mb1::zast_jmeno, c.P704);
  r.SetText(mb1::zast_ev_cislo, c.P705);
  r.SetDate(mb1::zast_dat_nar, c.P706);
  r.SetText(mb1::zast_ic, c.P707);
  r.SetText(mb1::zast_nazev, c.P708);
  r.SetText(mb1::opr_prijmeni, c.P709);
  r.SetText(mb1::opr_jmeno, c.P710);
  r.SetText(mb1::opr_postaveni, c.P711);
  r.SetText(mb1::sest_prijmeni, c.P712);
  r.SetText(mb1::sest_jmeno, c.P713);
  r.SetText(mb1::sest_titul, c.P714);
  r.SetText(mb1::sest_telef, c.P715);
  r.SetText(mb1::email, c.P716);

  const int month = c.processed_month;
  r.SetInt(mb1::bonus_mesic, month);
  r.SetInt(mb1::bonus_rok, input.year);
  // The pay day of the month after, cut to that month's length.
  const int day = input.pay_day == 0 ? 10 : input.pay_day;
  // December passes into January of the next year: a request for 12/2026 gets a date in 1/2027.
  const int next_month = month == 12 ? 1 : month + 1;
  const int next_year = month == 12 ? input.year + 1 : input.year;
  // A pay day of 31 for January 2026 becomes 28 February 2026, because the limit is taken from the
  // following month and not from the processed one.
  const int last = core::DaysInMonthOfYear(next_year, next_month);
  r.SetDate(mb1::d_bonus, core::TYPDATUM{static_cast<std::uint8_t>(day > last ? last : day),
                                         static_cast<std::uint8_t>(next_month), static_cast<std::uint16_t>(next_year)});
  r.SetText(mb1::dokument, "MB1");
  r.SetText(mb1::k_uladis, "DPZ");
  r.SetInt(mb1::kc_bonus_celk, amounts.total);
  r.SetInt(mb1::kc_zalohy, amounts.advances);
  r.SetInt(mb1::kc_bonus_vl, amounts.own);
  r.SetText(mb1::zad_typ, "B");
  // The value for a request without a bank account; the branch below replaces it with U, so it has
  // to be set before that branch.
  r.SetText(mb1::vr_zpusob, "A");
  if (input.bank_payer) {
    // The code arrives as a number and has lost its leading zeros, so 800 is filled up to 0800.
    std::string code = std::to_string(input.bank_payer->bank_code);
    while (code.size() < 4) code.insert(0, "0");
    r.SetText(mb1::vr_pbu, input.bank_payer->prefix);
    r.SetText(mb1::vr_c_komds, input.bank_payer->account);
    r.SetText(mb1::vr_k_bank, code);
    r.SetText(mb1::vr_naz_bank, input.bank_payer->bank_name);
    r.SetText(mb1::vr_zpusob, "U");
  }
  // The recipient's name has its own inputs, while the address repeats the company's, as set in
  // the fields without the vr_ prefix.
  r.SetText(mb1::vr_prijmeni, input.P614);
  r.SetText(mb1::vr_jmeno, input.P615);
  r.SetText(mb1::vr_titul, input.P616);
  r.SetText(mb1::vr_ulice, c.P609);
  r.SetText(mb1::vr_psc, c.P610);
  r.SetText(mb1::vr_c_orient, c.P611);
  r.SetInt(mb1::vr_c_pop, TaxCompanyNumber(c.P612));
  r.SetText(mb1::vr_naz_obce, c.P613);
  return r;
}

// True also covers the user's refusal to overwrite, when nothing was written, so it doesn't prove
// that a new file exists. Each false is preceded by an error box.
bool CreateBonusFile(const TBonusRequestInput& input, const std::string& new_path, const std::string& edited_path) {
  const std::string edited = platform::resolve_path_case(edited_path);
  std::error_code ec;
  // The error code form doesn't throw; a failed check counts as no edited file and skips the
  // question. No is the preset answer, and anything but Yes keeps the edits.
  if (std::filesystem::exists(edited, ec) &&
      platform::dialog_host().ask(
          platform::Message{"Přepsat?",
                            "Soubor s daty formuláře Měsíčního daňového bonusu již existuje\r"
                            "a již jste do něj provedli úpravy. Pokud jej chcete vytvořit znovu,\r"
                            "tak o všechny tyto úpravy přijdete. Chcete přesto pokračovat?",
                            'Q'},
          platform::Buttons::YesNo, platform::Answer::No) != platform::Answer::Yes)
    return true;
  // Done before any file is touched, so an overflow leaves both files as they were.
  const auto amounts = SumBonusAmounts(input);
  if (!amounts) {
    ShowError("Nepodařilo se vytvořit vše správně (soubor měsíčního daňového bonusu)");
    return false;
  }
  std::vector<std::uint8_t> file(static_cast<std::size_t>(kBonusRequestFileRecordLength), 0);
  PackBonusRequestRecord(FillBonusRecord(input, *amounts).RecordBuffer(), file);
  std::string error;
  // The write replaces the file as a unit, so a failure doesn't leave half a record behind, and
  // the edited file hasn't been removed yet.
  if (!platform::write_file_atomically(platform::resolve_path_case(new_path), file, &error)) {
    ShowError("Nepodařilo se uložit větu měsíčního daňového bonusu do souboru:\r" + new_path);
    return false;
  }
  // If the removal fails, false is returned although the new generated file is already in place
  // beside the old edited one.
  if (std::filesystem::exists(edited, ec) && !std::filesystem::remove(edited, ec)) {
    ShowError("Nepodařilo se smazat soubor\r" + edited);
    return false;
  }
  return true;
}

}  // namespace pel::filings::tax
