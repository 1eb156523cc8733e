/*
 * Turns a tax-bonus request into 21 text parameters and lays them over a picture of the form as a
 * one-row report. BuildZadBLayout writes the template, whose elements refer to the parameters by
 * number, and BonusRequestReportParameters fills the same numbers, so both must change together.
 * RunBonusRequestReport joins them in a print job that stays in the application context after the
 * call. FreeBonusRequestReport drops that job and any company parameters the run had to create
 * itself.
 */
#include "filings/tax/forms/BonusRequestPrint.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_STR.h"
#include "filings/tax/BonusRequest.h"
#include "filings/tax/TaxPrintParts.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "params/company/param_services.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/state/process_state.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/PtsSestava.h"
#include "records/builtin/territorial_code_tables.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"

namespace pel::filings::tax {

namespace {

// Kept per application context. own_params is true while the company parameters in place are ones
// the print created and therefore has to reset.
struct TBonusPrintRun {
  std::unique_ptr<printtemplates::TExtKovraSes> job;
  bool own_params = false;
};

TBonusPrintRun& BonusPrintRun() { return pel::base::CurrentAppContext().LayerState<TBonusPrintRun>(); }

// The variable exists for its initializer alone, which registers two functions at program start:
// one that frees the print and one that answers whether no job is held.
[[maybe_unused]] const bool kBonusPrintRegistered = platform::register_process_state(
    "the tax-bonus request print", [] { FreeBonusRequestReport(); }, [] { return !BonusPrintRun().job; });

std::string Trimmed(const std::string& s) { return core::TrimSpaces(s); }

}  // namespace

std::vector<std::string> BonusRequestReportParameters(const Type_MesDanBon_obj& bonus, params::TParam* company) {
  namespace f = mb1;
  // The size covers the numbers 0 to 20. Entries 2 and 3 stay empty strings when there are no
  // company parameters.
  std::vector<std::string> p(21);
  p[0] = std::to_string(bonus.Int(f::bonus_rok));
  p[1] = std::to_string(bonus.Int(f::bonus_mesic));
  if (company) {
    p[2] = company->ItemText("P001");
    p[3] = Trimmed(company->GetStreet()) + " " + company->GetHouseNumberPair() + ", " + company->GetPostCode() + "  " +
           company->GetTown();
  }
  p[4] = std::to_string(bonus.Int(f::kc_bonus_celk));
  p[5] = std::to_string(bonus.Int(f::kc_zalohy));
  p[6] = std::to_string(bonus.Int(f::kc_bonus_vl));
  p[7] = JoinNameParts({bonus.Text(f::sest_prijmeni), bonus.Text(f::sest_jmeno), bonus.Text(f::sest_titul)});
  p[8] = bonus.Text(f::sest_telef);
  p[9] = bonus.Text(f::dic);
  p[10] = core::FormatShortDate(core::TodayDate());
  p[11] = core::DateToDotTextBlank(bonus.Date(f::d_bonus));
  // The office and the workplace are printed as the number, a dash and the name looked up for it.
  const int office = bonus.Int(f::c_ufo_cil);
  p[12] = std::to_string(office) + " - " + records::TaxOfficeName(office);
  const int workplace = bonus.Int(f::c_pracufo);
  p[13] = std::to_string(workplace) + " - " + records::TaxWorkplaceName(workplace);
  // Two boxes of which exactly one is crossed: "B" marks parameter 14, any other type marks
  // parameter 15.
  const bool regular = bonus.Text(f::zad_typ) == "B";
  p[14] = regular ? "X" : " ";
  p[15] = regular ? " " : "X";
  p[16] = std::to_string(bonus.Int(f::kc_vraceni));
  // "A" pays out to an address and fills parameter 17; any other way pays to a bank account and
  // fills 18 to 20. The parameters of the way not taken get a blank.
  if (bonus.Text(f::vr_zpusob) == "A") {
    const std::string name =
        JoinNameParts({bonus.Text(f::vr_prijmeni), bonus.Text(f::vr_jmeno), bonus.Text(f::vr_titul)});
    // A house number of 0 means none and is passed on as an empty text, so no "0" is printed in
    // the address.
    const int house = bonus.Int(f::vr_c_pop);
    const std::string address =
        params::FormatAddress(2, bonus.Text(f::vr_ulice), house != 0 ? std::to_string(house) : std::string(),
                              bonus.Text(f::vr_psc), bonus.Text(f::vr_naz_obce), {}, bonus.Text(f::vr_c_orient));
    p[17] = name.empty() ? address : name + ", " + address;
    p[18] = p[19] = p[20] = " ";
  } else {
    p[17] = " ";
    p[18] = bonus.Text(f::vr_naz_bank);
    // An account prefix that is empty or "0" is dropped together with its dash: prefix 19 and
    // number 123 give "19-123", prefix 0 gives "123".
    const std::string prefix = Trimmed(bonus.Text(f::vr_pbu));
    p[19] = (prefix.empty() || prefix == "0" ? std::string() : prefix + "-") + bonus.Text(f::vr_c_komds);
    p[20] = bonus.Text(f::vr_k_bank);
  }
  return p;
}

void BuildZadBLayout(std::ostream& out) {
  namespace pt = printtemplates;
  (void)reports::WriteTemplateGuarded(out, kBonusRequestReportTitle, [](pt::TptsSestava& t) {
    // The origin first: the picture and every element placed after it
    // take the shift, so the values stay in their boxes of the form.
    t.SetOrigin(CompanyPrintShift("p063"), CompanyPrintShift("p064"));
    t.SetFont("Times New Roman", 12, 0, 0);
    t.SetPageFormat(0, 826, 1169, 0, 0, 0, 0, 1, 0);
    const base::TParamSpust_obj* sp = base::StartParamsOrNull();
    // A form picture missing from the suite's folder leaves the sheet
    // without its background, never without its values.
    t.SetPageLabel(true, true, true, 0, 0, 826, 1169, sp ? sp->GetForm5241ImagePath(0) : std::string("5241_14.jpg"));
    // Upper edges of the 17 rows. Each becomes a pair of anchors 20 units apart, for example R1Z
    // at 158 and R1K at 178.
    const int rows[17] = {158, 292, 334, 417, 441, 466, 491, 516, 793, 1070, 67, 114, 382, 558, 599, 572, 586};
    for (int r = 1; r <= 17; ++r) {
      t.AddAnchor(rows[r - 1], "R" + std::to_string(r) + "Z", nullptr, 3);
      t.AddAnchor(rows[r - 1] + 20, "R" + std::to_string(r) + "K", nullptr, 3);
    }
    const int columns[24] = {68,  45,  102, 122, 142, 162, 180, 200, 220, 240, 262, 280,
                             710, 147, 600, 392, 99,  63,  320, 565, 480, 525, 580, 750};
    for (int c = 1; c <= 24; ++c) t.AddAnchor(columns[c - 1], "Sloupec" + std::to_string(c), nullptr, 7);
    // One printed value: its parameter number, the first and last column and the row, the last
    // three counted from 1 like the anchor names. A size of 0 leaves the font name empty instead
    // of naming one.
    struct Element {
      int parameter, from, to, row;
      pt::TAlignSet align;
      int size, style;
    };
    const auto L = reports::pts::kLeft, R = reports::pts::kRight;
    // Read as in {2, 1, 13, 2, ...}: parameter 2 runs from Sloupec1 at 68 to Sloupec13 at 710,
    // between R2Z at 292 and R2K at 312.
    const Element elements[] = {
        {12, 18, 13, 11, L, 0, 0}, {13, 18, 13, 12, L, 0, 0}, {9, 3, 13, 1, L, 0, 0},
        {2, 1, 13, 2, L, 12, reports::pts::kBold},          {3, 1, 13, 3, L, 0, 0},
        {14, 19, 13, 13, L, 0, 0}, {15, 20, 13, 13, L, 0, 0}, {1, 8, 13, 4, L, 0, 0},
        {0, 16, 13, 4, L, 0, 0},   {4, 16, 13, 5, R, 0, 0},   {5, 16, 13, 6, R, 0, 0},
        {6, 16, 13, 7, R, 0, 0},   {11, 16, 13, 8, R, 0, 0},  {16, 14, 21, 14, R, 8, 0},
        {17, 14, 24, 15, L, 8, 0}, {18, 8, 21, 16, L, 8, 0},  {19, 22, 24, 16, L, 8, 0},
        {20, 14, 21, 17, L, 8, 0}, {7, 14, 13, 9, L, 0, 0},   {8, 15, 13, 9, L, 0, 0},
        {10, 17, 13, 10, L, 0, 0},
    };
    for (const Element& e : elements) {
      const std::string row = "R" + std::to_string(e.row);
      t.PlaceElement(3, "Sloupec" + std::to_string(e.from), row + "Z", "Sloupec" + std::to_string(e.to), row + "K",
                     pt::TptsText_Parametr::CreateAlignedStyled(0, 0, 0, 0, e.size ? "Times New Roman" : "", e.size,
                                                                e.parameter, e.align, e.style));
    }
  });
}

void RunBonusRequestReport(const Type_MesDanBon_obj& bonus) {
  TBonusPrintRun& run = BonusPrintRun();
  // A job left from an earlier print goes first, before anything new is built.
  run.job.reset();
  if (!params::CompanyParamsOrNull()) {
    (void)params::SetCompanyParams(params::TParam::Create());
    // Set only when the parameters were created here. A repeated run finds them in place and
    // leaves the flag as it was, so they are still reset in the end.
    run.own_params = true;
  }
  run.job = printtemplates::TExtKovraSes::CreateForRows(BuildZadBLayout);
  printtemplates::TExtKovraSes& job = *run.job;
  job.SetRecordCount(1);
  job.BeginProgress(kBonusRequestReportTitle, 500);
  job.ProgressInitialized();
  job.BuildLayout();
  const std::vector<std::string> parameters = BonusRequestReportParameters(bonus, params::CompanyParamsOrNull());
  // The position in the vector is the parameter number, and all of them are set before the job is
  // executed.
  for (std::size_t i = 0; i < parameters.size(); ++i) job.SetParameter(static_cast<int>(i), parameters[i]);
  job.PublishColumnNames();
  (void)job.Execute(false);
}

void FreeBonusRequestReport() {
  TBonusPrintRun& run = BonusPrintRun();
  // The job is dropped before the company parameters. With the flag cleared afterwards, a second
  // call changes nothing.
  run.job.reset();
  if (run.own_params) params::ResetCompanyParams();
  run.own_params = false;
}

}  // namespace pel::filings::tax
