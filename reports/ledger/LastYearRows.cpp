#include "reports/ledger/LastYearRows.h"

#include <array>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/text/S_STR.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/constants/LegalConstants.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/monthtransfer/LevyFile.h"
#include "payrolldata/wagelist/LevyTotals.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "reports/ledger/LedgerSettings.h"

namespace pel::reports {

namespace {

// The number of an item name in its group, looked up once: the names are
// the program's own, so one that no table knows is a fault of this file.
int NumberOf(char group, std::string_view name) {
  static std::map<std::string_view, int> numbers;
  if (const auto it = numbers.find(name); it != numbers.end()) return it->second;
  int n = 0;
  switch (group) {
    case 'M': n = payrolldata::WageItemNumberOfAlias(name); break;
    case 'S': n = payrolldata::DeductionVariableIndex(name); break;
    case 'h': n = payrolldata::HourItemIndex(name); break;
    case 'K': n = payrolldata::CalendarDayItemIndex(name); break;
    default: n = payrolldata::WorkingDayItemIndex(name); break;
  }
  if (n == 0) throw std::logic_error("Mzdový list: neznámá položka " + std::string(name));
  numbers.emplace(name, n);
  return n;
}

// Last December's wage list of one month, by item name or number.
class TNamedSheet {
 public:
  TNamedSheet(master::Type_Kmen_obj& e, int month) : e_(e), month_(month) {}
  double M(std::string_view name) const {
    // The gross income is read by its name: the list adds the benefits to it.
    if (name == "M_HrubyPrijem") return payrolldata::WageListValue(e_, month_, 1, 0, name, "MzlHo", 0);
    return Mn(NumberOf('M', name));
  }
  double Mn(int n) const { return payrolldata::WageListValueByCode(e_, month_, 1, n, 5008, 0); }
  double S(std::string_view name) const { return Sn(NumberOf('S', name)); }
  double Sn(int n) const { return payrolldata::WageListValueByCode(e_, month_, 2, n, 5009, 0); }
  double H(std::string_view name) const {
    return payrolldata::WageListValueByCode(e_, month_, 0, NumberOf('h', name), 5010, 0);
  }
  double K(std::string_view name) const {
    return payrolldata::WageListValueByCode(e_, month_, 3, NumberOf('K', name), 5007, 0);
  }
  double P(std::string_view name) const {
    return payrolldata::WageListValueByCode(e_, month_, 3, NumberOf('P', name), 5006, 0);
  }
  double Ms(std::initializer_list<std::string_view> names) const { return Add(names, &TNamedSheet::M); }
  double Ss(std::initializer_list<std::string_view> names) const { return Add(names, &TNamedSheet::S); }
  double Hs(std::initializer_list<std::string_view> names) const { return Add(names, &TNamedSheet::H); }
  double Ks(std::initializer_list<std::string_view> names) const { return Add(names, &TNamedSheet::K); }
  double Mns(std::initializer_list<int> numbers) const {
    double s = 0;
    for (int n : numbers) s += Mn(n);
    return s;
  }
  double Sns(std::initializer_list<int> numbers) const {
    double s = 0;
    for (int n : numbers) s += Sn(n);
    return s;
  }
  double MSpan(int from, int to) const {
    double s = 0;
    for (int n = from; n <= to; ++n) s += Mn(n);
    return s;
  }
  double SSpan(int from, int to) const {
    double s = 0;
    for (int n = from; n <= to; ++n) s += Sn(n);
    return s;
  }

 private:
  double Add(std::initializer_list<std::string_view> names, double (TNamedSheet::*get)(std::string_view) const) const {
    double s = 0;
    for (std::string_view n : names) s += (this->*get)(n);
    return s;
  }
  master::Type_Kmen_obj& e_;
  int month_;
};

bool SicknessInsured(const TNamedSheet& s) {
  const int claim = static_cast<int>(s.K("KD_UplatneniSlevy"));
  const int kind = static_cast<int>(s.K("KD_DruhCinnosti"));
  const bool first = claim == 0 || claim == 1 || claim == 2 || claim == 3 || claim == 7;
  const bool second = kind == 0 || kind == 1 || kind == 2 || kind == 3 || kind == 5 || kind == 7 || kind == 8;
  return first && (second || (kind == 9 && static_cast<int>(s.K("KD_SpecCinnosti")) == 5));
}

double Round499(double x) { return static_cast<double>(payrolldata::LevyRound(static_cast<long double>(x))); }

// The social-insurance participation code ("Y65a").
std::uint8_t SocialParticipation(master::Type_Kmen_obj& e) {
  std::string text;
  double value = 0;
  return e.GetItemByKey("Y65a", text, value) ? static_cast<std::uint8_t>(value)
                                              : e.m().u8(master::kmen::SRAZITPOJISTNESOC);
}

}  // namespace

std::string LastYearLedgerTitle(int row) {
  if (row < 1 || row > kLastYearLedgerRows) return {};
  return core::PadRightToWidth(" ", LastYearLedgerTitles()[static_cast<std::size_t>(row)], 32);
}

bool LastYearRowShownIfNonZero(int row) {
  switch (row) {
    case 16: case 20: case 25: case 27: case 28: case 29: case 30: case 31: case 32: case 33: case 37: case 38:
    case 39: case 44: case 45: case 46: case 47: case 53: case 68: case 70: case 71: case 72: case 73: case 74:
    case 82: case 83: case 84: case 88: case 89: case 90: case 91: case 92:
      return true;
    default: return false;
  }
}

bool LastYearRowShownWithVariantF(int row) { return row == 22 || row == 23 || row == 24; }

bool LastYearLevyMark(master::Type_Kmen_obj& e, int month) {
  return !LedgerConcurrent(e, month) && TNamedSheet(e, month).M("M_PrijemSoubeh") > 0;
}

double LastYearLedgerItemValue(master::Type_Kmen_obj& e, int row, int month, const TLedgerSettings& st) {
  const TNamedSheet s(e, month);
  const bool v40 = st.variant == 40, v45 = st.variant == 45, f = st.p124 == 'F';
  // Rows a concurrent relation leaves to the main one.
  const auto own = [&](double v) { return LedgerConcurrent(e, month) ? 0.0 : v; };
  switch (row) {
    case 1: return s.P("pd_PocetOdprDnu");
    case 2: return s.H("h_HodCelkem");
    case 3: return s.Hs({"h_SvatekPresc2", "h_SvatekPresc1", "h_Prescas3", "h_Prescas2", "h_Prescas1"});
    case 4: return s.Hs({"h_HodSoNe1", "h_HodSoNe2"});
    case 5: return s.H("h_HodPohotovost");
    case 6: return s.P("pd_DnyProplDov") + s.P("pd_DovolenaDny");
    case 7: return s.H("h_Dovolena");
    case 8: return s.Ks({"KD_Karantena", "KD_UrazPrac", "KD_UrazNeprac", "KD_OCR", "KD_Nemoc", "KD_Materska"});
    case 9:
      return s.Hs({"h_Prostoje", "h_VolnoPlacPrac", "h_StudiumPlac", "h_VolnoPlacOrga", "h_Refundace", "h_Vojna",
                   "h_HodPrekPocasi", "h_HodVyluky", "h_HodSickDays", "h_HodFreeDays"}) +
             (static_cast<int>(s.K("KD_MzdSoust_HrBrig")) == 1 ? s.H("h_SvatekPlac") : 0.0);
    case 10:
      return s.Hs({"h_SvatekNepl", "h_RodDovol", "h_MimoEvStav", "h_StudiumNepl", "h_Trest", "h_MimVolnoNepl",
                   "h_ZakVolnoNepl"});
    case 11:
      return s.Ks({"KD_RodDovol", "KD_MimoEvStav", "KD_StudiumNepl", "KD_Trest", "KD_MimVolnoNepl",
                   "KD_ZakVolnoNepl"});
    case 12: return s.H("h_Absence");
    case 13: return SicknessInsured(s) ? s.K("KD_ZFPDskutecny") - s.K("KD_KDPredVstupem") : 0.0;
    case 14: return SicknessInsured(s) ? s.K("KD_VylouceneDny") : 0.0;
    case 15:
      return s.Ms({"M_MesMzd", "M_CasMzd", "M_UkolMzd", "M_PodilMzd", "M_StalaMzda", "M_ZaklMzdPresc",
                   "M_OdmenaUcnu"}) +
             (st.p004 ? 0.0 : s.M("M_ZaklMzdOstat"));
    case 16: return st.p004 ? s.M("M_ZaklMzdOstat") : 0.0;
    case 17: return s.M("M_MOsOhod");
    case 18: return v40 ? s.Ms({"M_PripPresc", "M_PripSobNed", "M_PripVedeni"}) : s.M("M_PripPresc");
    case 19:
      return v40 ? s.Ms({"M_PripSvatek", "M_PripPreferen", "M_PripProstredi", "M_PripRezimy", "M_PripValor",
                         "M_PripNoc", "M_DoplTarifPrum"})
                 : s.Ms({"M_PripSvatek", "M_PripSobNed", "M_PripPreferen", "M_PripProstredi", "M_PripVedeni",
                         "M_PripRezimy", "M_PripValor", "M_PripNoc", "M_DoplTarifPrum"});
    case 20: return s.M("M_DoplMinMzda");
    case 21:
      return s.M("M_Prem_Nakl") + s.Ms({"M_Premie4", "M_Premie5", "M_Premie6", "M_Premie7", "M_Premie8"}) +
             (f ? 0.0 : s.Ms({"M_Premie1", "M_Premie2", "M_Premie3"}));
    case 22: return s.M("M_Premie2");
    case 23: return s.M("M_Premie1");
    case 24: return s.M("M_Premie3");
    case 25: return s.M("M_OdmJPodnikat");
    case 26:
      return s.Ms({"M_Dividendy", "M_Odmena6", "M_Odmena4", "M_Odmena3", "M_Odmena2", "M_Odmena1", "M_Podily2"});
    case 27: return s.Ms({"M_OdmStatOrg", "M_OdmenyStatOrg"});
    case 28: return s.M("M_TantiemyStatOrg");
    case 29: return s.M("M_OdmPohotovost");
    case 30: return s.M("M_Podily1");
    case 31: return s.Ms({"M_Naturalie2", "M_Naturalie1"});
    case 32: return s.M("M_OdmZN");
    case 33: return s.M("M_Odstupne");
    case 34:
      return s.Ms({"M_PrijemSoubeh", "M_OdmenaStatSoubeh"}) + (v45 ? 0.0 : s.M("M_Volit90"));
    case 35: return s.M("M_OdmDohCinn");
    case 36: return s.M("M_OdmDohPrace");
    case 37: return s.Ms({"M_Volit69", "M_Volit64", "M_Volit63"});
    case 38: return s.M("M_PronajemZamest");
    case 39: return s.M("M_Stipendia") + (v45 ? s.M("M_Volit90") : 0.0);
    case 40:
      return s.Ms({"M_NahrFreeDays", "M_NahrSickDays", "M_NahrSvatek", "M_NahrPrekOrg", "M_NahrStudium",
                   "M_NahrPrekPrac", "M_NahrPriVyluce"});
    case 41: return s.Ms({"M_NahrNevybrDov", "M_NahrDovolena"});
    case 42: return s.M("M_NahrNPNadZakVysi");
    case 43: return s.M("M_NahrRefund");
    case 44: return s.M("M_StatniPrisp");
    case 45: return s.M("M_NahrZtrataVyd");
    case 46: return s.M("M_SluzVydDan");
    case 47: return s.M("M_VernostOdm");
    case 48: return s.Ms({"M_KonkurencniDol", "M_Odstupne_Ost"});
    case 49: return s.M("M_ZaklDanSluzAuTO");
    case 50: return s.M("M_ZdanCastM87M89");
    case 51: return s.M("M_ZvysZaklDan") - s.M("M_ZdanCastM87M89") - s.M("M_ZaklDanSluzAuTO");
    case 52: return s.MSpan(10, 70) + s.Mns({74, 75, 76, 79, 80, 81, 82, 90, 93, 95, 99, 132});
    case 53: return s.M("M_ZvysZaklPoj");
    case 54: return s.M("M_ZaklPojSoc");
    case 55:
      if (LedgerConcurrent(e, month))
        return Round499(s.M("M_ZaklPojSoc") * payrolldata::ProcSPPrac(SocialParticipation(e), 0, st.year));
      return s.S("S_SocPoj");
    case 56: return s.M("M_ZaklPojZdrav");
    case 57:
      if (LedgerConcurrent(e, month)) return Round499(s.M("M_ZaklPojZdrav") * payrolldata::ProcZPPrac(st.year));
      return s.S("S_ZdrPoj");
    case 58: return own(s.M("M_ZaklDanMes"));
    case 59: return own(s.M("M_ZakladDan23"));
    case 60: return own(s.M("M_ZaklDanMes") + s.M("M_ZakladDan23"));
    case 61: return own(s.M("M_VypoctenaDan"));
    case 62: return own(s.M("M_SlevaNaPrac") + s.M("M_SlevaNaInval"));
    case 63: return own(s.M("M_VypoctenaDan") - s.M("M_SlevaNaPrac") - s.M("M_SlevaNaInval"));
    case 64: return s.M("M_DanZvyhodneni");
    case 65: return s.M("M_SlevaNaDeti");
    case 66: return s.M("M_DanBonus");
    case 67: return s.M("M_VypoctenaDan") - s.M("M_SlevaNaPrac") - s.M("M_SlevaNaInval") - s.M("M_SlevaNaDeti");
    case 68: return -s.S("S_Srz48") - s.S("S_Srz49");
    case 69: return s.Ss({"S_Srz49", "S_Srz48", "S_DanZeMzdy"});
    case 70: return s.M("M_OpravaDanBon");
    case 71: return s.M("M_ZaklDanZvlSaz");
    case 72: return s.M("M_ZaklSrazDaneDPP");
    case 73: return s.M("M_ZaklSrazDaneM66");
    case 74: return s.S("S_DanZvlSaz");
    case 75: return -s.S("S_VratkaDane");
    case 76: return -s.S("S_Srz46");
    case 77: return s.M("M_NahrNPVZakVysi");
    case 78:
      return s.M("M_HrubyPrijem") - s.Ms({"M_NahrSluzVyl1", "M_NahrSluzVyl2", "M_NahrSluzVyl3", "M_PrispStravne",
                                          "M_OstPrispPPoj", "M_Benefity"});
    case 79:
      return own(s.MSpan(10, 70) + s.Mns({74, 75, 76}) + s.MSpan(78, 82) + s.Mns({85, 86, 90, 93, 132}) +
                 s.Ms({"M_PrijemSoubeh", "M_OstPrijemSoubEH", "M_OpravaDanBon", "M_DanBonus"}) -
                 s.Ss({"S_SocPoj", "S_ZdrPoj", "S_DanZeMzdy", "S_DanZvlSaz", "S_Srz48", "S_Srz49", "S_VratkaDane",
                       "S_Srz46"}));
    case 80: return s.Ms({"M_PrispPPucet", "M_PrispDPS", "M_PrispZivotPoj"}) - s.M("M_ZdanCastM87M89");
    case 81: return s.Ms({"M_VedlCin_Pod", "M_VedlCin_FV", "M_NahrSluzVyl3", "M_NahrSluzVyl2", "M_NahrSluzVyl1"});
    case 82: return s.M("M_NahrSkody");
    case 83: return s.M("M_Benefity");
    case 84: return s.M("M_PrispStravne");
    case 85: return own(s.Ss({"S_Vyzivne", "S_SrazZakonOst", "S_SrazZakon", "S_VykonRozhod", "S_OsobniBankrot"}));
    case 86: return own(s.Ss({"S_PujckyCS", "S_ZmocneniUhr"}));
    case 87:
      return own(s.Sns({4, 5, 7, 8, 9, 10, 24}) + s.SSpan(12, 16) + s.SSpan(28, 45) + s.Sn(47) + s.SSpan(60, 90));
    case 88: return s.M("M_NahrPriVyluce");
    case 89: case 90: return 0;
    case 91: return s.M("M_OstPrispPPoj");
    case 92: return s.M("M_Poukazky");
    case 93: return LedgerEmployerSocialInsurance(e, st.year, month);
    case 94: return LedgerEmployerHealthInsurance(e, st.year, month);
    default: return 0;
  }
}

}  // namespace pel::reports
