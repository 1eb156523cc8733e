#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <sstream>
#include <map>
#include <fstream>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <type_traits>
#include <span>
#include <string>
#include <vector>

#include "payrolldata/accounting/emv_conversion.h"
#include "payrolldata/accounting/record_sheets.h"
#include "payrolldata/accounting/fund_code_list.h"
#include "payrolldata/accounting/levy_payments.h"
#include "payrolldata/accounting/wage_tariffs.h"
#include "payrolldata/accounting/wage_accounting.h"
#include "payrolldata/accounting/insurer_change_notices.h"
#include "payrolldata/accounting/translated_texts.h"
#include "payrolldata/accounting/posting_template_table.h"
#include "payrolldata/accounting/premium_overview.h"
#include "payrolldata/accounting/deviation_conversion.h"
#include "payrolldata/accounting/premium_rebates.h"
#include "payrolldata/accounting/fund_table.h"
#include "payrolldata/accounting/insured_persons.h"
#include "payrolldata/accounting/posting_files.h"
#include "payrolldata/accounting/liability_insurance_bases.h"
#include "payrolldata/accounting/accounting_groups.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/certificates/leaver_certificates.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/activity/ActivityKinds.h"
#include "payrolldata/taxstatements/TaxStatementAnonymised.h"
#include "payrolldata/foreignnotices/ForeignNotices.h"
#include "payrolldata/reconciliation/TaxReconciliation.h"
#include "payrolldata/reconciliation/ReconciliationItems.h"
#include "payrolldata/reconciliation/ReconciliationRefunds.h"
#include "payrolldata/userdata/UserDataDefinitions.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/certificates/withholding_certificates.h"
#include "payrolldata/courses/Courses.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/deductions/DeductionRecords.h"
#include "payrolldata/errorlog/ErrorLog.h"
#include "payrolldata/history/SalaryHistory.h"
#include "payrolldata/holiday/HolidayDraw.h"
#include "payrolldata/placesofwork/PlacesOfWork.h"
#include "payrolldata/schedules/WorkSchedules.h"
#include "payrolldata/sickpay/U_NahrPN.h"
#include "payrolldata/taxamounts/TaxAmounts.h"
#include "payrolldata/taxamounts/Creditors.h"
#include "payrolldata/wageassessment/WageAssessmentLetters.h"
#include "payrolldata/schedules/Shifts.h"
#include "payrolldata/wageitems/WageItems.h"
#include "payrolldata/wages/GuaranteedWages.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/monthly/month_items.h"
#include "payrolldata/sickpay/U_NahrPN.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "platform/bytes/record.h"
#include "records/arrays/StreamPole.h"
#include "records/layouts/aktverze.h"
#include "records/layouts/param.h"
#include "records/layouts/param1003.h"
#include "records/layouts/param2000.h"
#include "records/layouts/persparam.h"
#include "records/layouts/bankprij.h"
#include "records/layouts/skupzam.h"
#include "records/layouts/skupzamfile.h"
#include "records/layouts/wpass.h"
#include "records/layouts/wpassproof.h"
#include "records/layouts/bankprik.h"
#include "records/layouts/bankyc.h"
#include "records/layouts/cerpdov.h"
#include "records/layouts/chyby.h"
#include "records/layouts/danfi.h"
#include "records/layouts/dazud.h"
#include "records/layouts/doch.h"
#include "records/layouts/dosmso.h"
#include "records/layouts/dovol.h"
#include "records/layouts/eldp.h"
#include "records/layouts/eldppul.h"
#include "records/layouts/emv.h"
#include "records/layouts/hlzmen.h"
#include "records/layouts/instr.h"
#include "records/layouts/jmhzhlas.h"
#include "records/layouts/kurs.h"
#include "records/layouts/langstr.h"
#include "records/layouts/lekprohl.h"
#include "records/layouts/mesp.h"
#include "records/layouts/mso.h"
#include "records/layouts/mvpzuj.h"
#include "records/layouts/mzchyb.h"
#include "records/layouts/mzlmes.h"
#include "records/layouts/mzlmp.h"
#include "records/layouts/mzlpol.h"
#include "records/layouts/mzlprac.h"
#include "records/layouts/mzvhist.h"
#include "records/layouts/mzvhlab.h"
#include "records/layouts/mzvym.h"
#include "records/layouts/nahpn.h"
#include "records/layouts/nahrpn.h"
#include "records/layouts/nazmpol.h"
#include "records/layouts/nazmz.h"
#include "records/layouts/nazut.h"
#include "records/layouts/potup.h"
#include "records/layouts/potzdp.h"
#include "records/layouts/cis.h"
#include "records/layouts/extcis.h"
#include "records/layouts/pracpomer.h"
#include "records/layouts/duzd.h"
#include "records/layouts/dpvident.h"
#include "records/layouts/nastvystciz.h"
#include "records/layouts/rzd.h"
#include "records/layouts/vyprzd.h"
#include "records/layouts/prikazci.h"
#include "records/layouts/smenyzam.h"
#include "records/layouts/odvod.h"
#include "records/layouts/odvody.h"
#include "records/layouts/paramdb.h"
#include "records/layouts/parsocpo26.h"
#include "records/layouts/parsocpoold.h"
#include "records/layouts/persmem.h"
#include "records/layouts/pohpred.h"
#include "records/layouts/potzdps.h"
#include "records/layouts/prehledpoj.h"
#include "records/layouts/prevodch.h"
#include "records/layouts/rozpd.h"
#include "records/layouts/rozvrh.h"
#include "records/layouts/seznampoj.h"
#include "records/layouts/sezslev.h"
#include "records/layouts/socpo26.h"
#include "records/layouts/socpo26file.h"
#include "records/layouts/pvpsp.h"
#include "records/layouts/dpvsraz.h"
#include "records/layouts/dpvzav.h"
#include "records/layouts/mesdanbon.h"
#include "records/layouts/socpoold.h"
#include "records/layouts/spolfond.h"
#include "records/layouts/sraz.h"
#include "records/layouts/srazky.h"
#include "records/layouts/ucet3.h"
#include "records/layouts/ucezakpoj.h"
#include "records/layouts/ucmdsraz.h"
#include "records/layouts/ucses.h"
#include "records/layouts/ucsesold.h"
#include "records/layouts/ucsraz.h"
#include "records/layouts/utvar.h"
#include "records/layouts/ucastkurzu.h"
#include "records/layouts/uzbudhist.h"
#include "records/layouts/verit.h"
#include "records/layouts/vpdpp.h"
#include "records/layouts/vpdpphl.h"
#include "records/layouts/vystu.h"
#include "records/layouts/vzdpp.h"
#include "records/layouts/wpkmen.h"
#include "records/layouts/rockal.h"
#include "records/layouts/vkmen.h"
#include "records/layouts/uzdmem.h"
#include "records/layouts/uzdpol.h"
#include "records/layouts/wpuzd.h"
#include "records/layouts/zaloh.h"
#include "records/layouts/mztarif.h"
#include "records/layouts/zarmz.h"
#include "records/layouts/zuctsk.h"
#include "records/layouts/fonddses.h"
#include "records/layouts/fondyc.h"
#include "records/layouts/konkrf.h"
#include "records/layouts/konkrffile.h"
#include "records/layouts/konkrfold_aepf.h"
#include "records/layouts/konkrfold_cpf.h"
#include "records/layouts/konkrfold_cpz.h"
#include "records/layouts/konkrfold_csos.h"
#include "records/layouts/konkrfold_gen.h"
#include "records/layouts/konkrfold_ing.h"
#include "records/layouts/konkrfold_kbf.h"
#include "records/layouts/konkrfold_spf.h"
#include "records/layouts/konkrfold_wint.h"
#include "records/layouts/mzzuct.h"
#include "records/layouts/mzzuctfile.h"
#include "records/layouts/odvodyfile.h"
#include "records/layouts/zuctskfile.h"
#include "records/layouts/pisp.h"
#include "records/layouts/pzad.h"
#include "records/layouts/hmzidx.h"
#include "records/layouts/hmzses.h"
#include "records/layouts/hmzplc.h"
#include "records/layouts/hmzplcd.h"
#include "records/layouts/hmzsaz.h"
#include "records/layouts/hmzsazold.h"
#include "records/layouts/hmzdokl.h"
#include "records/layouts/hmzzak.h"
#include "records/layouts/mzsezhr.h"
#include "records/layouts/hmzmzdy.h"
#include "records/layouts/csup204.h"
#include "records/layouts/mzv.h"
#include "records/layouts/dbfhead.h"
#include "records/layouts/dbffield.h"
#include "records/dfd/DFDSource.h"
#include "testsupport/main/test_dirs.h"

namespace pel::payrolldata {
namespace {

// What one kind's table says, checked against its typed constants.
struct KindCheck {
  const char* kind;
  std::size_t record;
  std::size_t size;
};

template <std::size_t N, class F>
std::vector<std::size_t> BytesWrittenBy(const F& f) {
  platform::ByteRecord<N> r;
  // Writing the first element through the constant: the bytes it changes
  // must be the table's offset and width.
  if constexpr (F::kRank == 0) {
    if constexpr (std::is_same_v<typename F::value_type, std::string>) {
      r.set(f, std::string(F::kWidth, 'x'));
    } else if constexpr (std::is_same_v<typename F::value_type, core::TYPDATUM>) {
      r.set(f, core::TYPDATUM{0xFF, 0xFF, 0xFFFF});
    } else {
      r.set(f, static_cast<typename F::value_type>(-1));
    }
  } else if constexpr (F::kRank == 1) {
    if constexpr (std::is_same_v<typename F::value_type, std::string>) {
      r.set(f, F::kDims[0].first, std::string(F::kWidth, 'x'));
    } else if constexpr (std::is_same_v<typename F::value_type, core::TYPDATUM>) {
      r.set(f, F::kDims[0].first, core::TYPDATUM{0xFF, 0xFF, 0xFFFF});
    } else {
      r.set(f, F::kDims[0].first, static_cast<typename F::value_type>(-1));
    }
  } else if constexpr (std::is_same_v<typename F::value_type, std::string>) {
    r.set(f, F::kDims[0].first, F::kDims[1].first, std::string(F::kWidth, 'x'));
  } else {
    r.set(f, F::kDims[0].first, F::kDims[1].first, static_cast<typename F::value_type>(-1));
  }
  std::vector<std::size_t> changed;
  for (std::size_t i = 0; i < N; ++i) {
    if (r.Bytes()[i] != 0) changed.push_back(i);
  }
  return changed;
}

// What one field's constant says of it, taken out of its type so that the
// checks below are compiled once rather than once for each of the thousands
// of fields (each of its own type): that alone took a minute to compile.
struct ConstantSays {
  std::string_view key;
  int code = 0;
  std::size_t offset = 0;
  std::size_t width = 0;
  std::size_t span = 0;
  std::size_t rank = 0;
};

// The walk's place moves on only when the key found an entry at all.
void CheckField(std::span<const platform::FieldInfo> table, std::size_t& walked, const ConstantSays& f,
                const std::vector<std::size_t>& bytes_written) {
  const platform::FieldInfo* by_key = platform::FindFieldByKey(table, f.key);
  const platform::FieldInfo* by_code = platform::FindFieldByCode(table, f.code);
  ASSERT_NE(by_key, nullptr) << f.key;
  EXPECT_EQ(by_key, by_code) << f.key;
  EXPECT_EQ(by_key, &table[walked]) << f.key;
  EXPECT_EQ(by_key->offset, f.offset) << f.key;
  EXPECT_EQ(by_key->width, f.width) << f.key;
  EXPECT_EQ(by_key->span, f.span) << f.key;
  EXPECT_EQ(by_key->rank, f.rank) << f.key;
  std::vector<std::size_t> want;
  for (std::size_t b = f.offset; b < f.offset + f.width; ++b) want.push_back(b);
  EXPECT_EQ(bytes_written, want) << f.key;
  ++walked;
}

template <std::size_t N, class Walk>
void CheckKind(const char* kind, std::span<const platform::FieldInfo> table, Walk walk) {
  SCOPED_TRACE(kind);
  // Each key and code reaches its own entry, and the entry is its constant's.
  std::size_t walked = 0;
  walk([&](const auto& f) {
    using F = std::remove_cvref_t<decltype(f)>;
    CheckField(table, walked, {f.key, f.code, F::kOffset, F::kWidth, F::kSpan, F::kRank},
               BytesWrittenBy<N>(f));
  });
  EXPECT_EQ(walked, table.size());
  // Codes are the places 1..n.
  for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i].code, static_cast<int>(i + 1)) << table[i].key;
}

TEST(PeriodRecordKinds, EachKeyAndCodeReachesItsField) {
  CheckKind<mesp::kSize>("mesp", mesp::kFields, [](auto fn) { mesp::ForEachField(fn); });
  CheckKind<dazud::kSize>("dazud", dazud::kFields, [](auto fn) { dazud::ForEachField(fn); });
  CheckKind<rozpd::kSize>("rozpd", rozpd::kFields, [](auto fn) { rozpd::ForEachField(fn); });
  CheckKind<zaloh::kSize>("zaloh", zaloh::kFields, [](auto fn) { zaloh::ForEachField(fn); });
  CheckKind<dovol::kSize>("dovol", dovol::kFields, [](auto fn) { dovol::ForEachField(fn); });
  CheckKind<nazmz::kSize>("nazmz", nazmz::kFields, [](auto fn) { nazmz::ForEachField(fn); });
  CheckKind<chyby::kSize>("chyby", chyby::kFields, [](auto fn) { chyby::ForEachField(fn); });
  CheckKind<nahpn::kSize>("nahpn", nahpn::kFields, [](auto fn) { nahpn::ForEachField(fn); });
  CheckKind<sraz::kSize>("sraz", sraz::kFields, [](auto fn) { sraz::ForEachField(fn); });
  CheckKind<odvod::kSize>("odvod", odvod::kFields, [](auto fn) { odvod::ForEachField(fn); });
  CheckKind<sezslev::kSize>("sezslev", sezslev::kFields, [](auto fn) { sezslev::ForEachField(fn); });
  CheckKind<mzlmp::kSize>("mzlmp", mzlmp::kFields, [](auto fn) { mzlmp::ForEachField(fn); });
  CheckKind<mzlmes::kSize>("mzlmes", mzlmes::kFields, [](auto fn) { mzlmes::ForEachField(fn); });
  CheckKind<mzlprac::kSize>("mzlprac", mzlprac::kFields, [](auto fn) { mzlprac::ForEachField(fn); });
  CheckKind<mzlpol::kSize>("mzlpol", mzlpol::kFields, [](auto fn) { mzlpol::ForEachField(fn); });
  CheckKind<rozvrh::kSize>("rozvrh", rozvrh::kFields, [](auto fn) { rozvrh::ForEachField(fn); });
  CheckKind<bankyc::kSize>("bankyc", bankyc::kFields, [](auto fn) { bankyc::ForEachField(fn); });
  CheckKind<dosmso::kSize>("dosmso", dosmso::kFields, [](auto fn) { dosmso::ForEachField(fn); });
  CheckKind<nazmpol::kSize>("nazmpol", nazmpol::kFields, [](auto fn) { nazmpol::ForEachField(fn); });
  CheckKind<smenyzam::kSize>("smenyzam", smenyzam::kFields, [](auto fn) { smenyzam::ForEachField(fn); });
  CheckKind<prikazci::kSize>("prikazci", prikazci::kFields, [](auto fn) { prikazci::ForEachField(fn); });
  CheckKind<potup::kSize>("potup", potup::kFields, [](auto fn) { potup::ForEachField(fn); });
  CheckKind<prevodch::kSize>("prevodch", prevodch::kFields, [](auto fn) { prevodch::ForEachField(fn); });
  CheckKind<seznampoj::kSize>("seznampoj", seznampoj::kFields, [](auto fn) { seznampoj::ForEachField(fn); });
  CheckKind<hlzmen::kSize>("hlzmen", hlzmen::kFields, [](auto fn) { hlzmen::ForEachField(fn); });
  CheckKind<records::wpkmen::kSize>("wpkmen", records::wpkmen::kFields, [](auto fn) { records::wpkmen::ForEachField(fn); });
  CheckKind<master::persmem::kSize>("persmem", master::persmem::kFields,
                                    [](auto fn) { master::persmem::ForEachField(fn); });
  CheckKind<records::wpuzd::kSize>("wpuzd", records::wpuzd::kFields, [](auto fn) { records::wpuzd::ForEachField(fn); });
  CheckKind<records::uzdpol::kSize>("uzdpol", records::uzdpol::kFields,
                                    [](auto fn) { records::uzdpol::ForEachField(fn); });
  CheckKind<records::uzdmem::kSize>("uzdmem", records::uzdmem::kFields,
                                    [](auto fn) { records::uzdmem::ForEachField(fn); });
  CheckKind<ucses::kSize>("ucses", ucses::kFields, [](auto fn) { ucses::ForEachField(fn); });
  CheckKind<ucsesold::kSize>("ucsesold", ucsesold::kFields, [](auto fn) { ucsesold::ForEachField(fn); });
  CheckKind<eldp::kSize>("eldp", eldp::kFields, [](auto fn) { eldp::ForEachField(fn); });
  CheckKind<eldppul::kSize>("eldppul", eldppul::kFields, [](auto fn) { eldppul::ForEachField(fn); });
  CheckKind<srazky::kSize>("srazky", srazky::kFields, [](auto fn) { srazky::ForEachField(fn); });
  CheckKind<uzbudhist::kSize>("uzbudhist", uzbudhist::kFields, [](auto fn) { uzbudhist::ForEachField(fn); });
  CheckKind<kurs::kSize>("kurs", kurs::kFields, [](auto fn) { kurs::ForEachField(fn); });
  CheckKind<ucastkurzu::kSize>("ucastkurzu", ucastkurzu::kFields, [](auto fn) { ucastkurzu::ForEachField(fn); });
  CheckKind<lekprohl::kSize>("lekprohl", lekprohl::kFields, [](auto fn) { lekprohl::ForEachField(fn); });
  CheckKind<mso::kSize>("mso", mso::kFields, [](auto fn) { mso::ForEachField(fn); });
  CheckKind<bankprik::kSize>("bankprik", bankprik::kFields, [](auto fn) { bankprik::ForEachField(fn); });
  CheckKind<bankprij::kSize>("bankprij", bankprij::kFields, [](auto fn) { bankprij::ForEachField(fn); });
  CheckKind<odvody::kSize>("odvody", odvody::kFields, [](auto fn) { odvody::ForEachField(fn); });
  CheckKind<socpoold::kSize>("socpoold", socpoold::kFields, [](auto fn) { socpoold::ForEachField(fn); });
  CheckKind<parsocpoold::kSize>("parsocpoold", parsocpoold::kFields, [](auto fn) { parsocpoold::ForEachField(fn); });
  CheckKind<socpo26::kSize>("socpo26", socpo26::kFields, [](auto fn) { socpo26::ForEachField(fn); });
  CheckKind<parsocpo26::kSize>("parsocpo26", parsocpo26::kFields, [](auto fn) { parsocpo26::ForEachField(fn); });
  // The computation's output records.
  CheckKind<records::instr::kSize>("instr", records::instr::kFields, [](auto fn) { records::instr::ForEachField(fn); });
  CheckKind<vypoc::vzdpp::kSize>("vzdpp", vypoc::vzdpp::kFields, [](auto fn) { vypoc::vzdpp::ForEachField(fn); });
  CheckKind<vypoc::doch::kSize>("doch", vypoc::doch::kFields, [](auto fn) { vypoc::doch::ForEachField(fn); });
  CheckKind<vypoc::vystu::kSize>("vystu", vypoc::vystu::kFields, [](auto fn) { vypoc::vystu::ForEachField(fn); });
  // The employer report's record in memory: only what lies outside its
  // catalogue's items.
  CheckKind<filings::jmhzhlas::kSize>("jmhzhlas", filings::jmhzhlas::kFields,
                                      [](auto fn) { filings::jmhzhlas::ForEachField(fn); });
  // The settings of an exchange file with other programs.
  CheckKind<payrolldata::paramdb::kSize>("paramdb", payrolldata::paramdb::kFields,
                                         [](auto fn) { payrolldata::paramdb::ForEachField(fn); });
  CheckKind<spolfond::kSize>("spolfond", spolfond::kFields, [](auto fn) { spolfond::ForEachField(fn); });
  CheckKind<pohpred::kSize>("pohpred", pohpred::kFields, [](auto fn) { pohpred::ForEachField(fn); });
  CheckKind<prehledpoj::kSize>("prehledpoj", prehledpoj::kFields, [](auto fn) { prehledpoj::ForEachField(fn); });
  CheckKind<langstr::kSize>("langstr", langstr::kFields, [](auto fn) { langstr::ForEachField(fn); });
  CheckKind<ucezakpoj::kSize>("ucezakpoj", ucezakpoj::kFields, [](auto fn) { ucezakpoj::ForEachField(fn); });
  CheckKind<emv::kSize>("emv", emv::kFields, [](auto fn) { emv::ForEachField(fn); });
  CheckKind<zuctsk::kSize>("zuctsk", zuctsk::kFields, [](auto fn) { zuctsk::ForEachField(fn); });
  // The employee groups in memory and in their file.
  CheckKind<records::skupzam::kSize>("skupzam", records::skupzam::kFields,
                                     [](auto fn) { records::skupzam::ForEachField(fn); });
  CheckKind<records::skupzamfile::kSize>("skupzamfile", records::skupzamfile::kFields,
                                         [](auto fn) { records::skupzamfile::ForEachField(fn); });
  // A user's log-in record.
  CheckKind<params::wpass::kSize>("wpass", params::wpass::kFields, [](auto fn) { params::wpass::ForEachField(fn); });
  CheckKind<params::wpassproof::kSize>("wpassproof", params::wpassproof::kFields,
                                       [](auto fn) { params::wpassproof::ForEachField(fn); });
  // The console modules' version records.
  CheckKind<launcher::aktverze::kSize>("aktverze", launcher::aktverze::kFields,
                                       [](auto fn) { launcher::aktverze::ForEachField(fn); });
  // The parameter records of the earlier years and the personnel program's,
  // as the launcher reads them.
  CheckKind<launcher::param1003::kSize>("param1003", launcher::param1003::kFields,
                                        [](auto fn) { launcher::param1003::ForEachField(fn); });
  CheckKind<launcher::param2000::kSize>("param2000", launcher::param2000::kFields,
                                        [](auto fn) { launcher::param2000::ForEachField(fn); });
  CheckKind<launcher::persparam::kSize>("persparam", launcher::persparam::kFields,
                                        [](auto fn) { launcher::persparam::ForEachField(fn); });
}

// The records of the employees' lists and certificates.
TEST(PeriodRecordKinds, EachKeyAndCodeOfTheListRecordsReachesItsField) {
  CheckKind<mzvhist::kSize>("mzvhist", mzvhist::kFields, [](auto fn) { mzvhist::ForEachField(fn); });
  CheckKind<mzvhlab::kSize>("mzvhlab", mzvhlab::kFields, [](auto fn) { mzvhlab::ForEachField(fn); });
  CheckKind<cerpdov::kSize>("cerpdov", cerpdov::kFields, [](auto fn) { cerpdov::ForEachField(fn); });
  CheckKind<nahrpn::kSize>("nahrpn", nahrpn::kFields, [](auto fn) { nahrpn::ForEachField(fn); });
  CheckKind<mzchyb::kSize>("mzchyb", mzchyb::kFields, [](auto fn) { mzchyb::ForEachField(fn); });
  CheckKind<ucmdsraz::kSize>("ucmdsraz", ucmdsraz::kFields, [](auto fn) { ucmdsraz::ForEachField(fn); });
  CheckKind<ucsraz::kSize>("ucsraz", ucsraz::kFields, [](auto fn) { ucsraz::ForEachField(fn); });
  CheckKind<ucet3::kSize>("ucet3", ucet3::kFields, [](auto fn) { ucet3::ForEachField(fn); });
  CheckKind<potzdps::kSize>("potzdps", potzdps::kFields, [](auto fn) { potzdps::ForEachField(fn); });
  CheckKind<danfi::kSize>("danfi", danfi::kFields, [](auto fn) { danfi::ForEachField(fn); });
  CheckKind<verit::kSize>("verit", verit::kFields, [](auto fn) { verit::ForEachField(fn); });
  CheckKind<mzvym::kSize>("mzvym", mzvym::kFields, [](auto fn) { mzvym::ForEachField(fn); });
  CheckKind<vpdpphl::kSize>("vpdpphl", vpdpphl::kFields, [](auto fn) { vpdpphl::ForEachField(fn); });
  CheckKind<vpdpp::kSize>("vpdpp", vpdpp::kFields, [](auto fn) { vpdpp::ForEachField(fn); });
  CheckKind<mvpzuj::kSize>("mvpzuj", mvpzuj::kFields, [](auto fn) { mvpzuj::ForEachField(fn); });
  CheckKind<nazut::kSize>("nazut", nazut::kFields, [](auto fn) { nazut::ForEachField(fn); });
  CheckKind<utvar::kSize>("utvar", utvar::kFields, [](auto fn) { utvar::ForEachField(fn); });
  CheckKind<zarmz::kSize>("zarmz", zarmz::kFields, [](auto fn) { zarmz::ForEachField(fn); });
}

TEST(PeriodRecordKinds, EachListRecordIsItsKindsLength) {
  const KindCheck kinds[] = {
      {"mzvhist", kMZVHistRecordLength, mzvhist::kSize},
      {"mzvhlab", static_cast<std::size_t>(kMZVHistFileRecordLength), mzvhlab::kSize},
      {"cerpdov", kCerpDovRecordLength, cerpdov::kSize},
      {"nahrpn", kNahrPNRecordLength, nahrpn::kSize},
      {"mzchyb", static_cast<std::size_t>(kErrorLogEntryLength), mzchyb::kSize},
      {"ucmdsraz", static_cast<std::size_t>(kUcMDSrazRecordLength), ucmdsraz::kSize},
      {"ucsraz", kUcSrazRecordLength, ucsraz::kSize},
      {"ucet3", kUcSrazSlotLength, ucet3::kSize},
      {"potzdps", kPotZdPsStoredLength, potzdps::kSize},
      {"danfi", static_cast<std::size_t>(kDanFinRecordLength), danfi::kSize},
      {"verit", static_cast<std::size_t>(kVeritelRecordLength), verit::kSize},
      {"mzvym", kMzdVymDataLength, mzvym::kSize},
      {"mvpzuj", kMvpZujRecordLength, mvpzuj::kSize},
      {"nazut", static_cast<std::size_t>(kNazUtFileRecordLength), nazut::kSize},
      {"utvar", kNazUtRecordLength, utvar::kSize},
      {"zarmz", static_cast<std::size_t>(kZarucMzdRecordLength), zarmz::kSize},
  };
  const std::size_t stored[] = {413, 500, 1588, 72, 317, 71, 123, 109, 256, 33, 101, 450, 304, 35, 39, 9};
  for (std::size_t i = 0; i < std::size(kinds); ++i) {
    EXPECT_EQ(kinds[i].record, kinds[i].size) << kinds[i].kind;
    EXPECT_EQ(kinds[i].size, stored[i]) << kinds[i].kind;
  }
}

// Hand-counted places of the list records' fields that no definition file
// places.
TEST(PeriodRecordKinds, ListRecordFieldsSitWhereTheFilesKeepThem) {
  platform::ByteRecord<mzvhist::kSize> h;
  h.set(mzvhist::CISVETY, 0x01020304);
  EXPECT_EQ(h.Bytes()[409], 0x04);
  EXPECT_EQ(h.Bytes()[412], 0x01);
  platform::ByteRecord<mzvhlab::kSize> l;
  l.set(mzvhlab::ID_ZAM, 7);
  l.set(mzvhlab::HODNOTA, 9);
  EXPECT_EQ(l.Bytes()[4], 7);
  EXPECT_EQ(l.Bytes()[405], 9);
  // A holiday draw: 132 bytes a month, the days' two words from its ninth.
  platform::ByteRecord<cerpdov::kSize> c;
  c.set(cerpdov::HODDOV, 12, 31, 0x0102);
  c.set(cerpdov::NAHRADA, 2, -1);
  EXPECT_EQ(c.Bytes()[4 + 11 * 132 + 8 + 30 * 4 + 2], 0x02);  // byte 1586
  EXPECT_EQ(c.Bytes()[4 + 132 + 4], 0xFF);
  // A console module's version record: the date word after the module's
  // byte and its text of eight characters.
  platform::ByteRecord<launcher::aktverze::kSize> ver;
  ver.set(launcher::aktverze::DATUM, 0x01020304u);
  ver.set(launcher::aktverze::VERZE, "12.3.4P1");
  EXPECT_EQ(ver.Bytes()[1], 8);
  EXPECT_EQ(ver.Bytes()[9], '1');
  EXPECT_EQ(ver.Bytes()[10], 0x04);
  EXPECT_EQ(ver.Bytes()[13], 0x01);
  // An employee group: the contact user after the name's thirty characters,
  // in memory and in the file alike; in memory its place in the file last.
  platform::ByteRecord<records::skupzam::kSize> grp;
  grp.set(records::skupzam::KONTAKT, 0x01020304);
  grp.set(records::skupzam::POZICE, 5);
  EXPECT_EQ(grp.Bytes()[35], 0x04);
  EXPECT_EQ(grp.Bytes()[39], 5);
  EXPECT_EQ(records::skupzamfile::KONTAKT.kOffset, 35u);
  // A log-in record: the password's form after the log-in name's eight
  // characters, the proof of the last log-in after the title's ten.
  platform::ByteRecord<params::wpass::kSize> login;
  login.set(params::wpass::TYPUC, 7);
  login.set(params::wpass::ID, 0x01020304);
  EXPECT_EQ(login.Bytes()[89], 7);
  EXPECT_EQ(login.Bytes()[3], 0x01);
  EXPECT_EQ(params::wpass::HESLO.kOffset, 14u);
  EXPECT_EQ(params::wpass::DOKLAD.kOffset, 152u);
  // Its proof: the account's number after the kind byte, the token's digest
  // filling the rest.
  EXPECT_EQ(params::wpassproof::UCET.kOffset, 1u);
  EXPECT_EQ(params::wpassproof::OTISK.kOffset + params::wpassproof::OTISK.kWidth, params::wpass::DOKLAD.kWidth);
  // The company parameters of 2003 and 2004: the ID and the plant's name
  // begin inside the 70 characters of the company's name.
  platform::ByteRecord<launcher::param1003::kSize> p1003;
  p1003.set(launcher::param1003::ICO, 0x01020304);
  p1003.set(launcher::param1003::ZAVODNAZEV, "Z");
  p1003.set(launcher::param1003::VYPOCETMEZD, 5);
  p1003.set(launcher::param1003::INDIKACEUCETNI, 6);
  EXPECT_EQ(p1003.Bytes()[51], 0x04);
  EXPECT_EQ(p1003.Bytes()[59], 'Z');
  EXPECT_EQ(p1003.Bytes()[725], 5);
  EXPECT_EQ(p1003.Bytes()[703], 6);
  // The personnel program's parameters: the letter as one character, the ID
  // as a text of eight.
  platform::ByteRecord<launcher::persparam::kSize> pers;
  pers.set(launcher::persparam::KOPIEZJEDNOTKY, 'B');
  pers.set(launcher::persparam::ICO, "12345678");
  EXPECT_EQ(pers.Bytes()[309], 'B');
  EXPECT_EQ(pers.Bytes()[342], 8);
  EXPECT_EQ(pers.Bytes()[350], '8');
  // An error log entry: the code and flag after the 250 characters of its message.
  platform::ByteRecord<mzchyb::kSize> e;
  e.set(mzchyb::KOD, 0x0102);
  e.set(mzchyb::PRIZNAK, 3);
  EXPECT_EQ(e.Bytes()[291], 0x02);
  EXPECT_EQ(e.Bytes()[293], 3);
  EXPECT_EQ(mzchyb::ZPRAVA.kOffset + mzchyb::ZPRAVA.kWidth, 291u);
  // The debit accounts: the agreements' account after the three of the older form.
  platform::ByteRecord<ucmdsraz::kSize> a;
  a.set(ucmdsraz::UCDPP, 0x01020304);
  EXPECT_EQ(a.Bytes()[12], 0x04);
  EXPECT_EQ(a.Bytes()[15], 0x01);
  // A deduction kinds' slot: the cost centre after the two accounts' words,
  // the note after the abbreviation's 13 characters; 90 slots a table.
  platform::ByteRecord<ucet3::kSize> k;
  k.set(ucet3::NAKLS, 0x01020304);
  EXPECT_EQ(k.Bytes()[41], 0x04);
  EXPECT_EQ(k.Bytes()[44], 0x01);
  EXPECT_EQ(ucet3::POZN.kOffset, 80u);
  EXPECT_EQ(ucet3::kSize * 90, static_cast<std::size_t>(kUcSrazTableLength));
  // A withholding certificate: the personal number after the postcode's six
  // characters, the department after the two months.
  platform::ByteRecord<potzdps::kSize> w;
  w.set(potzdps::OSCIS, 0x01020304);
  w.set(potzdps::UTVAR, 0x05060708);
  EXPECT_EQ(w.Bytes()[194], 0x04);
  EXPECT_EQ(w.Bytes()[244], 0x08);
  EXPECT_EQ(potzdps::MESICE.kOffset, 214u);
  // A tax amount: the month byte first, the amount after the code's word.
  platform::ByteRecord<danfi::kSize> t;
  t.set(danfi::MES, 12);
  t.set(danfi::KC, -2);
  t.set(danfi::OBDOBI, 2026);
  EXPECT_EQ(t.Bytes()[0], 12);
  EXPECT_EQ(t.Bytes()[7], 0xFE);
  EXPECT_EQ(t.Bytes()[11] | t.Bytes()[12] << 8, 2026);
  // A creditor: the name after the abbreviation's ten characters.
  EXPECT_EQ(verit::NAZVER.kOffset, 15u);
  EXPECT_EQ(verit::NAZVER.kWidth, 41u);
  // A wage assessment letter: the fifth row's amount, text and option, then
  // the letter's date.
  platform::ByteRecord<mzvym::kSize> v;
  v.set(mzvym::CASTKA, 5, 0x01020304);
  v.set(mzvym::TEXT, 5, "x");
  v.set(mzvym::VOLBA, 5, 1);
  EXPECT_EQ(v.Bytes()[9 + 4 * 4], 0x04);
  EXPECT_EQ(v.Bytes()[29 + 4 * 81], 1);  // the length byte
  EXPECT_EQ(v.Bytes()[438], 1);
  EXPECT_EQ(mzvym::DATDOPISU.kOffset, 439u);
  // An agreement statement's header: the company number after the name's
  // hundred characters; the statement's insurer in its last two bytes.
  EXPECT_EQ(vpdpphl::ICO.kOffset, 103u);
  platform::ByteRecord<vpdpp::kSize> s;
  s.set(vpdpp::KODPOJ, 0x0102);
  s.set(vpdpp::ZENA, 1);
  EXPECT_EQ(s.Bytes()[162], 0x02);
  EXPECT_EQ(s.Bytes()[163], 0x01);
  EXPECT_EQ(s.Bytes()[87], 1);
  EXPECT_EQ(vpdpp::MISTONAROZ.kOffset, 117u);
  // A department: the name's 30 characters after the number; in memory the
  // record's place after them.
  EXPECT_EQ(nazut::NAZEV.kOffset + nazut::NAZEV.kWidth, 35u);
  platform::ByteRecord<utvar::kSize> u;
  u.set(utvar::K5, 0x01020304);
  EXPECT_EQ(u.Bytes()[35], 0x04);
  EXPECT_EQ(u.Bytes()[38], 0x01);
  // A guaranteed wage group: the group byte, then the monthly and hourly rates.
  platform::ByteRecord<zarmz::kSize> g;
  g.set(zarmz::SZH, 0x01020304);
  EXPECT_EQ(g.Bytes()[5], 0x04);
  EXPECT_EQ(g.Bytes()[8], 0x01);
}

// The record classes the programs read and write are their kinds' length
// (each kind's header checks at compile time that its fields and reserved
// bytes, variant by variant, are that length).
TEST(PeriodRecordKinds, EachRecordClassIsItsKindsLength) {
  const KindCheck kinds[] = {
      {"mesp", sizeof(TVetaMesp), mesp::kSize},
      {"dazud", sizeof(TVetaHrubychMezd), dazud::kSize},
      {"rozpd", sizeof(TVetaRozvrhu), rozpd::kSize},
      {"zaloh", sizeof(TVetaZmenZaloh), zaloh::kSize},
      {"dovol", sizeof(TVetaCerpaniDovolene), dovol::kSize},
      {"nazmz", sizeof(TVetaNazvuMzdovychPolozek), nazmz::kSize},
      {"chyby", sizeof(TVetaProtokoluChyb), chyby::kSize},
      {"nahpn", sizeof(TVetaNahradPriPN), nahpn::kSize},
      {"sraz", sizeof(TVetaSrazekProTisk), sraz::kSize},
      {"odvod", sizeof(TOdvodyRec), odvod::kSize},
      {"sezslev", kSezSlevZamRecordLength, sezslev::kSize},
      {"mzlmp", sizeof(TWageListDRecord), mzlmp::kSize},
      {"prevodch", kPrevOdchFileRecordLength, prevodch::kSize},
      {"seznampoj", kSeznamPojRecordLength, seznampoj::kSize},
      {"hlzmen", kHlaseniZmenRecordLength, hlzmen::kSize},
      {"wpkmen", records::wpkmen::kSize, records::wpkmen::kSize},
      {"wpuzd", records::wpuzd::kSize, records::wpuzd::kSize},
      {"ucses", sizeof(TUcSesRawRecord), ucses::kSize},
      {"ucsesold", sizeof(TUcSesOldRecord), ucsesold::kSize},
      {"eldp", sizeof(TEvListFileRecord), eldp::kSize},
      {"eldppul", sizeof(TEvListRecord), eldppul::kSize},
      {"srazky", kSrazkyRecordLength, srazky::kSize},
      {"uzbudhist", kUzBudHistRecordLength, uzbudhist::kSize},
      {"kurs", sizeof(TKursImage::bytes), kurs::kSize},
      {"ucastkurzu", sizeof(decltype(records::Type_StreamPoleLong_obj::Elements)::value_type), ucastkurzu::kSize},
      {"lekprohl", sizeof(TLekProhlImage::bytes), lekprohl::kSize},
      {"mso", sizeof(TMsoRecord), mso::kSize},
      {"bankprik", sizeof(Type_BankPrik_obj::Buffer), bankprik::kSize},
      {"bankprij", sizeof(Type_BankPrij_obj::Buffer), bankprij::kSize},
      {"odvody", sizeof(TOdvodyRecord), odvody::kSize},
      {"spolfond", sizeof(TSpolFondFileRecord), spolfond::kSize},
      {"pohpred", sizeof(TPohPredRecord), pohpred::kSize},
      {"prehledpoj", sizeof(TPrehledPlatPojRecord), prehledpoj::kSize},
      {"langstr", sizeof(TLangStrRecord), langstr::kSize},
      {"ucezakpoj", sizeof(TUceZakPojRecord), ucezakpoj::kSize},
      {"emv", sizeof(TEmvRecord), emv::kSize},
      {"zuctsk", sizeof(TZuctSkRecord), zuctsk::kSize},
      {"mzlmes", kWageListMonthBlock, mzlmes::kSize},
      {"mzlprac", sizeof(TNewMzlPolRecord), mzlprac::kSize},
      {"mzlpol", sizeof(Type_MzlPol_obj::Buffer), mzlpol::kSize},
      {"rozvrh", sizeof(TRozvrhPDRecord), rozvrh::kSize},
      {"bankyc", sizeof(Type_BankyC_obj::Buffer), bankyc::kSize},
      {"dosmso", sizeof(TDosMSORecord), dosmso::kSize},
      {"nazmpol", sizeof(Type_NazMPol_obj::Buffer), nazmpol::kSize},
      {"smenyzam", sizeof(Type_SmenyZam_obj::Buffer), smenyzam::kSize},
      {"prikazci", static_cast<std::size_t>(kPayerFileRecordLength), prikazci::kSize},
      {"potup", sizeof(Type_PotUP_obj::Data), potup::kSize},
  };
  const std::size_t stored[] = {29,  18,  199, 47, 6301, 68,   89,    79,  401,  1900, 327,
                                20201, 127, 52, 149, 3000, 10044, 137, 91, 1000, 456, 288,
                                167,   65,  4,  53,  56,  155, 140, 42, 4999, 43, 66, 1028, 25, 77, 70,
                                1682,  20192, 15, 321, 516, 1918, 96, 167, 199, 418};
  for (std::size_t i = 0; i < std::size(kinds); ++i) {
    EXPECT_EQ(kinds[i].record, kinds[i].size) << kinds[i].kind;
    EXPECT_EQ(kinds[i].size, stored[i]) << kinds[i].kind;
  }
}

// Hand-worked places of the fields at the edges of their records, as the
// period files store them.
TEST(PeriodRecordKinds, ArrayElementsSitWhereTheFilesKeepThem) {
  // A wage list's D record: month 12's last group-4 low half ends the last
  // block, two bytes before the tail; month 1's part B follows its group 5.
  TWageListDRecord list{};
  platform::ByteView sheet = WageListFields(list);
  platform::ByteView december = WageListFields(sheet.writable_bytes(mzlmp::MESIC, 12));
  december.set(mzlmes::SKUP4L, 60, 0x0102);
  december.set(mzlmes::SKUP1, 1, 7);
  EXPECT_EQ(list[4 + 11 * 1682 + 1562 + 59 * 2], 0x02);  // byte 20186
  EXPECT_EQ(list[20187], 0x01);
  EXPECT_EQ(list[4 + 11 * 1682 + 362], 7);
  EXPECT_EQ(mzlmes::CASTB.kOffset + 4, 20u);
  EXPECT_EQ(mzlprac::CISVETY.kOffset, 20188u);
  // A wage-list entry: the value after the three bytes of month, number and
  // group; a day entry's halves low first.
  platform::ByteRecord<mzlpol::kSize> entry;
  entry.set(mzlpol::SKUPINA, 4);
  entry.set(mzlpol::DRUHA, 0x0304);
  EXPECT_EQ(entry.Bytes()[6], 4);
  EXPECT_EQ(entry.Bytes()[9], 0x04);
  EXPECT_EQ(mzlpol::HODNOTA.kOffset, 7u);
  // A schedule in memory: eight bytes a day, the hours' six after the shift
  // and the indicator; the week's pattern after the month's 31 days.
  platform::ByteRecord<rozvrh::kSize> schedule;
  schedule.set(rozvrh::DEN_IND, 31, 3);
  schedule.set(rozvrh::SABL_SMENA, 7, 2);
  EXPECT_EQ(schedule.Bytes()[8 + 30 * 8 + 1], 3);
  EXPECT_EQ(schedule.Bytes()[265 + 6 * 8], 2);
  EXPECT_EQ(rozvrh::DEN_HOD.kOffset, 10u);
  EXPECT_EQ(rozvrh::SABL_HOD.kOffset + 6 * 8 + rozvrh::SABL_HOD.kWidth, 321u);
  // A bank of the code list: the sort code after the output code, the two
  // names of 255 characters, then the kind in the last byte.
  const Type_BankyC_obj bank = Type_BankyC_obj::Make(7, 0x0102, "KB", "Banka", 2);
  EXPECT_EQ(bank.RecordBuffer()[1], 0x02);
  EXPECT_EQ(bank.RecordBuffer()[259], 5);  // the name's length byte
  EXPECT_EQ(bank.RecordBuffer()[515], 2);
  // A block of monthly items: 22 entries of 29 bytes a group, the block's
  // number after the three groups.
  TDosMSORecord items{};
  platform::ByteView block{std::span<std::uint8_t>(items)};
  block.set(dosmso::CISVETY, 0x01020304);
  EXPECT_EQ(items[1914], 0x04);
  EXPECT_EQ(items[1917], 0x01);
  EXPECT_EQ(block.field_bytes(dosmso::POLOZKA, 3, 22).data(), items.data() + 2 * 638 + 21 * 29);
  // A wage item in memory: the name's length byte after the two shorter
  // texts, the four kinds in the last bytes, the tax kind first.
  Type_NazMPol_obj item;
  item.SetName("Plat");
  item.SetKinds(1, 2, 3, 4);
  Type_NazMPol_obj::Buffer wage_item{};
  item.GetRecord(wage_item);
  EXPECT_EQ(wage_item[47], 4);
  EXPECT_EQ(wage_item[92], 1);
  EXPECT_EQ(wage_item[95], 4);
  platform::ByteRecord<dovol::kSize> d;
  d.set(dovol::HODDOV, 12, 31, 0x0102);
  d.set(dovol::NAHRADA, 2, -1);
  EXPECT_EQ(d.Bytes()[4 + 11 * 524 + 8 + 30 * 16 + 2], 0x02);  // byte 6258
  EXPECT_EQ(d.Bytes()[4 + 524 + 4], 0xFF);
  platform::ByteRecord<rozpd::kSize> r;
  r.set(rozpd::SABL_IND, 7, 9);
  r.set(rozpd::DEN_HOD, 31, 0x0304);
  EXPECT_EQ(r.Bytes()[153 + 6 * 4 + 3], 9);
  EXPECT_EQ(r.Bytes()[4 + 30 * 4], 0x04);
  platform::ByteRecord<odvod::kSize> o;
  o.set(odvod::KODVYST, 50, 7);
  o.set(odvod::OS_KODVYST, 10, 8);
  EXPECT_EQ(o.Bytes()[1899], 7);
  EXPECT_EQ(o.Bytes()[49], 8);
  EXPECT_EQ(nahpn::DAT21DNE.kOffset, 68u);
  EXPECT_EQ(sraz::CISLORADKU.kOffset, 267u);
  EXPECT_EQ(mesp::KODPRIJ.kOffset, 21u);
  // The user data name their employee in their last four bytes.
  platform::ByteRecord<records::wpuzd::kSize> u;
  u.set(records::wpuzd::ID_ZAM, 0x01020304);
  EXPECT_EQ(u.Bytes()[10040], 0x04);
  EXPECT_EQ(u.Bytes()[10043], 0x01);
  // A rebate's change date: day, month, then the year's word.
  platform::ByteRecord<sezslev::kSize> z;
  z.set(sezslev::DATZMENY, core::TYPDATUM{9, 4, 2026});
  EXPECT_EQ(z.Bytes()[23], 9);
  EXPECT_EQ(z.Bytes()[24], 4);
  EXPECT_EQ(z.Bytes()[25] | z.Bytes()[26] << 8, 2026);
  // An insured stretch: the two months, the two days, then the insurer.
  platform::ByteRecord<seznampoj::kSize> p;
  p.set(seznampoj::MES_OD, 3);
  p.set(seznampoj::DEN_DO, 30);
  p.set(seznampoj::POJ, 0x0102);
  EXPECT_EQ(p.Bytes()[45], 3);
  EXPECT_EQ(p.Bytes()[48], 30);
  EXPECT_EQ(p.Bytes()[49], 0x02);
  EXPECT_EQ(p.Bytes()[50], 0x01);
  // A pension record sheet: the sixth line's further days and flag, then
  // the last mark of a half's third line.
  platform::ByteRecord<eldp::kSize> e;
  e.set(eldp::R_DALSIDNY, 6, 0x0102);
  e.set(eldp::R_PRIZNAK, 6, 'N');
  EXPECT_EQ(e.Bytes()[282 + 5 * 41 + 39], 0x02);
  EXPECT_EQ(e.Bytes()[617], 'N');
  platform::ByteRecord<eldppul::kSize> h;
  h.set(eldppul::R_MESIC, 3, 13, 'X');
  EXPECT_EQ(h.Bytes()[417], 'X');
  // A posting's name in both layouts.
  EXPECT_EQ(ucses::NAZEV.kOffset, 64u);
  EXPECT_EQ(ucsesold::NAZEV.kOffset + ucsesold::NAZEV.kWidth, 91u);
  // A training history record: the company behind the name, the dates near
  // the end; the label's owner over the kind.
  platform::ByteRecord<uzbudhist::kSize> t;
  t.set(uzbudhist::SPOLECNOST, 0x01020304);
  t.set(uzbudhist::SKUTECNE_DO, core::TYPDATUM{9, 4, 2026});
  EXPECT_EQ(t.Bytes()[45], 0x04);
  EXPECT_EQ(t.Bytes()[48], 0x01);
  EXPECT_EQ(t.Bytes()[155], 9);
  EXPECT_EQ(t.Bytes()[157] | t.Bytes()[158] << 8, 2026);
  t.set(uzbudhist::VLASTNIK, 77);
  EXPECT_EQ(t.Bytes()[0], 77);
  EXPECT_EQ(kurs::POZICE.kOffset, 61u);
  EXPECT_EQ(lekprohl::POZICE.kOffset, 49u);
  // A monthly item in memory: the six-byte hours, then the days; the code
  // word the file held in the reserve near the end.
  platform::ByteRecord<mso::kSize> m;
  m.set(mso::DNU, 0x0102);
  m.set(mso::KODULOZENY, 0x0304);
  EXPECT_EQ(mso::HOD.kOffset + mso::HOD.kWidth, 46u);
  EXPECT_EQ(m.Bytes()[46], 0x02);
  EXPECT_EQ(m.Bytes()[50], 0x04);
  EXPECT_EQ(m.Bytes()[51], 0x03);
  // A payee's bank code behind its two texts, the payer's code near the end;
  // a payer's record number in its last four bytes.
  platform::ByteRecord<bankprij::kSize> payee;
  payee.set(bankprij::KODBANKY, 0x0102);
  payee.set(bankprij::KODPRIK, 7);
  EXPECT_EQ(payee.Bytes()[22], 0x02);
  EXPECT_EQ(payee.Bytes()[23], 0x01);
  EXPECT_EQ(payee.Bytes()[132], 7);
  Type_BankPrik_obj payer;
  payer.SetRecordNumber(0x01020304);
  EXPECT_EQ(payer.RecordBuffer()[151], 0x04);
  EXPECT_EQ(payer.RecordBuffer()[154], 0x01);
  // The funds table: the fortieth fund's second payee and its switch.
  platform::ByteRecord<spolfond::kSize> funds;
  funds.set(spolfond::PRIJEMCE2, 40, 0x01020304);
  funds.set(spolfond::DEAF, 40, 1);
  EXPECT_EQ(funds.Bytes()[39 * 101 + 7], 0x04);
  EXPECT_EQ(funds.Bytes()[39 * 101 + 10], 0x01);
  EXPECT_EQ(funds.Bytes()[39 * 101 + 12], 1);
  // The premium overview: the employer's premium, then the correction date.
  platform::ByteRecord<prehledpoj::kSize> overview;
  overview.set(prehledpoj::POJISTNEZ, 0x01020304);
  overview.set(prehledpoj::DATOPRAVY, core::TYPDATUM{9, 4, 2026});
  EXPECT_EQ(overview.Bytes()[24], 0x04);
  EXPECT_EQ(overview.Bytes()[32], 9);
  EXPECT_EQ(overview.Bytes()[34] | overview.Bytes()[35] << 8, 2026);
}

// The place and width of every field of a kind by item key: an array's
// elements take their index after the key (B19_1), those of the second
// dimension the index plus 20 (the marks B3 n 21 to B3 n 33).
template <class Walk>
std::map<std::string, std::pair<std::size_t, std::size_t>> PlacesByKey(Walk walk) {
  std::map<std::string, std::pair<std::size_t, std::size_t>> places;
  walk([&](const auto& f) {
    using F = std::remove_cvref_t<decltype(f)>;
    const std::string key(f.key);
    if constexpr (F::kRank == 0) {
      places[key] = {F::kOffset, F::kWidth};
    } else if constexpr (F::kRank == 1) {
      for (int n = 0; n < F::kDims[0].count; ++n)
        places[key + std::to_string(F::kDims[0].first + n)] = {F::kOffset + n * F::kDims[0].stride, F::kWidth};
    } else {
      for (int n = 0; n < F::kDims[0].count; ++n)
        for (int m = 0; m < F::kDims[1].count; ++m)
          places[key + std::to_string(F::kDims[0].first + n) + std::to_string(F::kDims[1].first + m + 20)] = {
              F::kOffset + n * F::kDims[0].stride + m * F::kDims[1].stride, F::kWidth};
    }
  });
  return places;
}

// The items a definition file places in a record held in memory each lie
// exactly on the field of the record's layout with their key; how many
// fields they meet.
std::size_t ExpectItemsLieOnFields(const char* source_name,
                                   const std::map<std::string, std::pair<std::size_t, std::size_t>>& places) {
  SCOPED_TRACE(source_name);
  std::ifstream in(testsupport::SourcePath(std::string("records/definitions/") + source_name));
  std::stringstream text;
  text << in.rdbuf();
  const records::DfdSourceFile source = records::ParseDfdSource(text.str(), source_name);
  std::size_t met = 0;
  for (const records::DfdDefinition& d : source.definitions) {
    const std::string key = records::DefKey(d);
    const auto it = places.find(key);
    if (it == places.end()) {
      ADD_FAILURE() << key << " names no field";
      continue;
    }
    EXPECT_EQ(it->second.first, static_cast<std::size_t>(records::DefPosition(d) - 1)) << key;
    EXPECT_EQ(it->second.second, static_cast<std::size_t>(records::DefSize(d))) << key;
    ++met;
  }
  return met;
}

// A half sheet is the items of definition file 29; a deduction in
// memory starts with the nine items of file 14, the rest being the fields
// its list reads.
TEST(PeriodRecordKinds, TheItemsOfDefinitionFilesLieOnTheirFields) {
  const auto half = PlacesByKey([](auto fn) { eldppul::ForEachField(fn); });
  // (Only the three lines' from and to, named again as they stand, are no items.)
  EXPECT_EQ(ExpectItemsLieOnFields("DFD029.txt", half), half.size() - 2 * 3);
  EXPECT_EQ(ExpectItemsLieOnFields("DFD014.txt", PlacesByKey([](auto fn) { srazky::ForEachField(fn); })), 9u);
  // A history entry is file 35's items, then the record number it was read from.
  const auto history = PlacesByKey([](auto fn) { mzvhist::ForEachField(fn); });
  EXPECT_EQ(ExpectItemsLieOnFields("DFD035.txt", history), history.size() - 1);
  // A compensation in memory is file 36's items and seven fields no item names.
  const auto compensation = PlacesByKey([](auto fn) { nahrpn::ForEachField(fn); });
  EXPECT_EQ(ExpectItemsLieOnFields("DFD036.txt", compensation), compensation.size() - 7);
  // A course and an examination of the training history: every item of
  // files 45 and 46, the record's place in its file being no item.
  EXPECT_EQ(ExpectItemsLieOnFields("DFD045.txt", PlacesByKey([](auto fn) { kurs::ForEachField(fn); })), 6u);
  EXPECT_EQ(ExpectItemsLieOnFields("DFD046.txt", PlacesByKey([](auto fn) { lekprohl::ForEachField(fn); })), 3u);
  // A levy in memory is the four items of file 18.
  EXPECT_EQ(ExpectItemsLieOnFields("DFD018.txt", PlacesByKey([](auto fn) { odvody::ForEachField(fn); })), 4u);
  // A deduction kind in memory is file 16's items, every field named.
  const auto kind = PlacesByKey([](auto fn) { ucsraz::ForEachField(fn); });
  EXPECT_EQ(ExpectItemsLieOnFields("DFD016.txt", kind), kind.size());
  // A place of work in memory is file 87's items, its place in the file last.
  const auto place = PlacesByKey([](auto fn) { mvpzuj::ForEachField(fn); });
  EXPECT_EQ(ExpectItemsLieOnFields("DFD087.txt", place), place.size());
  // An employee group in memory is file 67's two items, then the contact
  // user's number and its place in the file.
  EXPECT_EQ(ExpectItemsLieOnFields("DFD067.txt", PlacesByKey([](auto fn) { records::skupzam::ForEachField(fn); })),
            2u);
  // A posting template is the four items of file 92.
  EXPECT_EQ(ExpectItemsLieOnFields("DFD092.txt", PlacesByKey([](auto fn) { pohpred::ForEachField(fn); })), 4u);
  // A company text is the six items of file 95.
  EXPECT_EQ(ExpectItemsLieOnFields("DFD095.txt", PlacesByKey([](auto fn) { langstr::ForEachField(fn); })), 6u);
  // A liability insurance base is the seven items of file 42.
  EXPECT_EQ(ExpectItemsLieOnFields("DFD042.txt", PlacesByKey([](auto fn) { ucezakpoj::ForEachField(fn); })), 7u);
  // A wage code conversion is the two items of file 23.
  EXPECT_EQ(ExpectItemsLieOnFields("DFD023.txt", PlacesByKey([](auto fn) { emv::ForEachField(fn); })), 2u);
  // An accounting group is the ten items of file 6, its place in its file
  // being no item.
  EXPECT_EQ(ExpectItemsLieOnFields("DFD006.txt", PlacesByKey([](auto fn) { zuctsk::ForEachField(fn); })), 10u);
  // An employee's user-defined data in memory: file 69's five items of
  // each of the twenty entries (its number, texts and dates, "_st07"), then
  // whose record it is.
  std::map<std::string, std::pair<std::size_t, std::size_t>> user_data;
  for (int i = 1; i <= 20; ++i) {
    const std::size_t entry = records::uzdmem::POLOZKA.kOffset + (i - 1) * records::uzdmem::POLOZKA.kDims[0].stride;
    const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
    namespace e = records::uzdpol;
    user_data["_id" + n] = {entry + e::CISLO.kOffset, e::CISLO.kWidth};
    user_data["_st" + n] = {entry + e::KRATKY.kOffset, e::KRATKY.kWidth};
    user_data["_lt" + n] = {entry + e::DLOUHY.kOffset, e::DLOUHY.kWidth};
    user_data["_d1" + n] = {entry + e::DATUM1.kOffset, e::DATUM1.kWidth};
    user_data["_d2" + n] = {entry + e::DATUM2.kOffset, e::DATUM2.kWidth};
  }
  user_data["_idZ"] = {records::uzdmem::ID_ZAM.kOffset, records::uzdmem::ID_ZAM.kWidth};
  EXPECT_EQ(ExpectItemsLieOnFields("DFD069.txt", user_data), 101u);
}

// An older registration notice in memory is the items of definition file
// 30, its twelve pension periods being the items SP076-SP087 (from) and
// SP088-SP099 (to), then its running number; its file's parameter record
// is the items of file 31.
TEST(PeriodRecordKinds, TheOlderNoticeIsTheItemsOfItsDefinitionFiles) {
  auto notice = PlacesByKey([](auto fn) { socpoold::ForEachField(fn); });
  for (int n = 1; n <= 12; ++n) {
    char from[6], to[6];
    std::snprintf(from, sizeof from, "SP%03d", 75 + n);
    std::snprintf(to, sizeof to, "SP%03d", 87 + n);
    notice[from] = notice.at("DUCHPOJ_OD" + std::to_string(n));
    notice[to] = notice.at("DUCHPOJ_DO" + std::to_string(n));
    notice.erase("DUCHPOJ_OD" + std::to_string(n));
    notice.erase("DUCHPOJ_DO" + std::to_string(n));
  }
  EXPECT_EQ(ExpectItemsLieOnFields("DFD030.txt", notice), notice.size() - 1);
  EXPECT_EQ(notice.at("CISLOVETY"), (std::pair<std::size_t, std::size_t>{1621, 4}));
  const auto header = PlacesByKey([](auto fn) { parsocpoold::ForEachField(fn); });
  EXPECT_EQ(ExpectItemsLieOnFields("DFD031.txt", header), header.size());
}

// The personal-data record in memory is the items of definition file 34
// but the identity card's move mark, two numbers the stream copies as they
// stand and its place in the file, the last four bytes.
TEST(PeriodRecordKinds, ThePersonalDataAreTheItemsOfTheirDefinitionFile) {
  const auto pers = PlacesByKey([](auto fn) { master::persmem::ForEachField(fn); });
  EXPECT_EQ(ExpectItemsLieOnFields("DFD034.txt", pers), pers.size() - 4);
  EXPECT_EQ(pers.at("PEPos"), (std::pair<std::size_t, std::size_t>{2488, 4}));
  EXPECT_EQ(pers.at("PRESUN_PRUKAZU"), (std::pair<std::size_t, std::size_t>{2150, 1}));
  EXPECT_EQ(pers.at("VZDELANI_DOPLNEK"), (std::pair<std::size_t, std::size_t>{886, 2}));
  EXPECT_EQ(pers.at("KOPIROVANE_CISLO"), (std::pair<std::size_t, std::size_t>{1130, 4}));
}

// A 2026 notice in memory is the items of definition file 107, then the
// twelve pension periods that only computed items read (from byte 1175,
// 8 bytes each), twelve reserved bytes and the running number; its file's
// parameter record is the items of file 108.
TEST(PeriodRecordKinds, TheNewerNoticeIsTheItemsOfItsDefinitionFiles) {
  auto notice = PlacesByKey([](auto fn) { socpo26::ForEachField(fn); });
  for (int n = 1; n <= 12; ++n) {
    EXPECT_EQ(notice.at("DUCHPOJ_OD" + std::to_string(n)).first, 1175u + 8u * static_cast<std::size_t>(n - 1));
    EXPECT_EQ(notice.at("DUCHPOJ_DO" + std::to_string(n)).first, 1179u + 8u * static_cast<std::size_t>(n - 1));
  }
  EXPECT_EQ(notice.at("CISLOVETY"), (std::pair<std::size_t, std::size_t>{3331, 4}));
  EXPECT_EQ(ExpectItemsLieOnFields("DFD107.txt", notice), notice.size() - 24 - 1);
  const auto header = PlacesByKey([](auto fn) { parsocpo26::ForEachField(fn); });
  EXPECT_EQ(ExpectItemsLieOnFields("DFD108.txt", header), header.size());
}

// The payroll data's own records moved onto their kinds: each kind's table,
// its length against its record class and a number counted by hand, and
// the places of a few fields as the record classes reach them.
TEST(PeriodRecordKinds, ThePayrollDataRecordsLieOnTheirKinds) {
  CheckKind<potzdp::kSize>("potzdp", potzdp::kFields, [](auto fn) { potzdp::ForEachField(fn); });
  CheckKind<potzdp_child::kSize>("potzdp_child", potzdp_child::kFields,
                                 [](auto fn) { potzdp_child::ForEachField(fn); });
  CheckKind<cis::kSize>("cis", cis::kFields, [](auto fn) { cis::ForEachField(fn); });
  CheckKind<extcis::kSize>("extcis", extcis::kFields, [](auto fn) { extcis::ForEachField(fn); });
  CheckKind<pracpomer::kSize>("pracpomer", pracpomer::kFields, [](auto fn) { pracpomer::ForEachField(fn); });
  CheckKind<duzd::kSize>("duzd", duzd::kFields, [](auto fn) { duzd::ForEachField(fn); });
  CheckKind<dpvident::kSize>("dpvident", dpvident::kFields, [](auto fn) { dpvident::ForEachField(fn); });
  CheckKind<nastvystciz::kSize>("nastvystciz", nastvystciz::kFields, [](auto fn) { nastvystciz::ForEachField(fn); });
  const KindCheck kinds[] = {
      {"potzdp", sizeof(Type_PotZdP_obj::Data), potzdp::kSize},
      {"potzdp_child", sizeof(Type_PotZdpSlevaDeti_obj::Buffer), potzdp_child::kSize},
      {"cis", sizeof(Type_Cis_obj::Buffer), cis::kSize},
      {"extcis", sizeof(Type_ExtCis_obj::Buffer), extcis::kSize},
      {"pracpomer", pracpomer::kSize, pracpomer::kSize},
      {"duzd", static_cast<std::size_t>(kUserDataDefinitionsSize), duzd::kSize},
      {"dpvident", kTaxStatementFileRecordLength, dpvident::kSize},
      {"nastvystciz", sizeof(Type_NastVystCiz_obj::Data), nastvystciz::kSize},
  };
  const std::size_t stored[] = {2307, 130, 45, 135, 3, 5020, 4999, 627};
  static_assert(std::size(kinds) == std::size(stored));
  for (std::size_t i = 0; i < std::size(kinds); ++i) {
    EXPECT_EQ(kinds[i].record, kinds[i].size) << kinds[i].kind;
    EXPECT_EQ(kinds[i].size, stored[i]) << kinds[i].kind;
  }
}

// A certificate of taxable income: the last settlement letter, the last
// mark, the second degree text and the eighth annex child where the files
// keep them.
TEST(PeriodRecordKinds, TheIncomeCertificateKeepsItsFieldsInPlace) {
  Type_PotZdP_obj c;
  c.SetAmount(kPzpSettlementLetterA + 4, 0x01020304);
  EXPECT_EQ(c.Record()[1023], 0x04);
  EXPECT_EQ(c.Record()[1026], 0x01);
  c.SetMark(Type_PotZdP_obj::Mark::EmploymentCode2, true);
  EXPECT_EQ(c.Record()[846], 1);
  c.SetSlotText(1, "abc");
  EXPECT_EQ(c.Record()[692], 3);
  EXPECT_EQ(c.Record()[693], 'a');
  c.SetDisabilityMonth(2, true, 9);
  EXPECT_EQ(c.Record()[687], 9);
  c.SetDate(kPzpIssuedOn, core::TYPDATUM{5, 6, 0x0708});
  EXPECT_EQ(c.Record()[838], 5);
  EXPECT_EQ(c.Record()[841], 0x07);
  Type_PotZdpSlevaDeti_obj::Buffer child{};
  child.fill(0xAB);
  c.SetChildEntry(true, 8, child);
  EXPECT_EQ(c.Record()[1210 + 7 * 130], 0xAB);
  EXPECT_EQ(c.Record()[2249], 0xAB);
  EXPECT_EQ(c.Record()[2250], 0);
  EXPECT_EQ(c.ChildEntry(true, 8), child);
  EXPECT_THROW(c.SetChildEntry(false, 5, child), core::RangeError);
  EXPECT_THROW((void)c.DisabilityMonth(3, false), core::RangeError);
}

// A certificate's child entry: each text's length byte where the files keep
// it, and a text cut to its capacity leaves the next field alone.
TEST(PeriodRecordKinds, TheCertificatesChildEntryKeepsItsTextsInPlace) {
  using Child = Type_PotZdpSlevaDeti_obj;
  struct Case {
    const char* what;
    std::size_t at, capacity;
    void (*set)(Child&, const std::string&);
    std::string (*get)(const Child&);
  };
  const Case cases[] = {
      {"first name", 0, 20, [](Child& c, const std::string& t) { c.SetFirstName(t); },
       [](const Child& c) { return c.FirstName(); }},
      {"surname", 21, 28, [](Child& c, const std::string& t) { c.SetSurname(t); },
       [](const Child& c) { return c.Surname(); }},
      {"birth number", 50, 11, [](Child& c, const std::string& t) { c.SetBirthNumber(t); },
       [](const Child& c) { return c.BirthNumber(); }},
      {"first child's months", 62, 13, [](Child& c, const std::string& t) { c.SetRebateMonths(1, t); },
       [](const Child& c) { return c.RebateMonths(1); }},
      {"second child's months", 81, 13, [](Child& c, const std::string& t) { c.SetRebateMonths(2, t); },
       [](const Child& c) { return c.RebateMonths(2); }},
      {"further child's months", 100, 13, [](Child& c, const std::string& t) { c.SetRebateMonths(3, t); },
       [](const Child& c) { return c.RebateMonths(3); }},
      {"disability months", 119, 8, [](Child& c, const std::string& t) { c.SetZtpMonths(t); },
       [](const Child& c) { return c.ZtpMonths(); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Child c;
    k.set(c, std::string(k.capacity + 5, 'z'));
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < c.Record().size(); ++i) {
      if (c.Record()[i] != 0) changed.push_back(i);
    }
    ASSERT_EQ(changed.size(), k.capacity + 1);
    EXPECT_EQ(changed.front(), k.at);
    EXPECT_EQ(changed.back(), k.at + k.capacity);
    EXPECT_EQ(c.Record()[k.at], k.capacity);
    EXPECT_EQ(k.get(c), std::string(k.capacity, 'z'));
  }
  Child c;
  c.SetRebateMonths(4, "1-12");
  EXPECT_EQ(c.Record(), Child::Buffer{});
  EXPECT_EQ(c.RebateMonths(0), "");
}

// A code list's entry answers its keys from the places its file keeps, and
// an extended list's text lies after the abbreviation's thirty characters.
TEST(PeriodRecordKinds, TheCodeListEntriesKeepTheirFieldsInPlace) {
  Type_Cis_obj::Buffer plain{};
  plain[0] = 0x2A;
  plain[4] = 1;
  plain[5] = 'a';
  Type_Cis_obj entry(plain);
  EXPECT_EQ(entry.GetNumber(), 42);
  EXPECT_EQ(entry.GetContent(), "a");
  ASSERT_TRUE(entry.SetItemByKey("Obsah", std::string(50, 'x')));
  entry.GetRecord(plain);
  EXPECT_EQ(plain[4], 40);
  EXPECT_EQ(plain[44], 'x');
  Type_ExtCis_obj ext;
  ASSERT_TRUE(ext.SetItemByKey("ID", "7"));
  ASSERT_TRUE(ext.SetItemByKey("Zkr", "ab"));
  ASSERT_TRUE(ext.SetItemByKey("Obsah", "c"));
  Type_ExtCis_obj::Buffer b{};
  ext.GetRecord(b);
  EXPECT_EQ(b[0], 7);
  EXPECT_EQ(b[4], 2);
  EXPECT_EQ(b[6], 'b');
  EXPECT_EQ(b[35], 1);
  EXPECT_EQ(b[36], 'c');
  EXPECT_EQ(ext.GetAbbreviation(), "ab");
}

// The activity kinds' entries keep a negative code and answer the long text
// of their own entry number.
TEST(PeriodRecordKinds, TheActivityEntriesKeepTheirCodeAndText) {
  Type_PracPomer_obj kind(-2, 3);
  EXPECT_EQ(kind.Code(), -2);
  std::string text;
  double value = 0;
  ASSERT_TRUE(kind.GetItemByKey("PracPomerTxt", text, value));
  EXPECT_EQ(text, ActivityKindText(3));
  Type_KatZprac_obj category(0x0102, 5);
  EXPECT_EQ(category.Code(), 0x0102);
  ASSERT_TRUE(category.GetItemByKey("KatZpTxt", text, value));
  EXPECT_EQ(text, ProcessingCategoryText(5));
}

// The user data definitions: the last item's number, its second date's flag
// and caption at their places in the block, and read back as they were.
TEST(PeriodRecordKinds, TheUserDataDefinitionsKeepTheirEntriesInPlace) {
  TUserDataDefinitionSet set;
  set[19].date2_used = true;
  set[19].date2_caption = "abc";
  set[0].name = "n";
  const std::vector<std::uint8_t> block = EncodeUserDataDefinitions(set);
  ASSERT_EQ(block.size(), 5020u);
  EXPECT_EQ(block[19 * 251], 20);
  EXPECT_EQ(block[19 * 251 + 92], 1);
  // The captions are stored padded to their fields' fifteen and twenty
  // characters.
  EXPECT_EQ(block[19 * 251 + 93], 15);
  EXPECT_EQ(block[19 * 251 + 96], 'c');
  EXPECT_EQ(block[19 * 251 + 108], ' ');
  EXPECT_EQ(block[5], 20);
  EXPECT_EQ(block[6], 'n');
  EXPECT_EQ(block[25], ' ');
  EXPECT_EQ(DecodeUserDataDefinitions(block), set);
  EXPECT_FALSE(DecodeUserDataDefinitions(std::span(block).first(5019)).has_value());
}

// The statements' identification block: the house number between the
// orientation number and the first name, the legal person's name last.
TEST(PeriodRecordKinds, TheTaxStatementIdentificationLiesWhereTheFilesKeepIt) {
  EXPECT_EQ(dpvident::FU_CISLOORIENTACNI.kOffset + dpvident::FU_CISLOORIENTACNI.kWidth, 9u);
  EXPECT_EQ(dpvident::FU_CISLOPOPISNE.kOffset, 9u);
  EXPECT_EQ(dpvident::FU_JMENO.kOffset, 24u);
  EXPECT_EQ(dpvident::FU_NAZEVPRAVNICKE.kOffset + dpvident::FU_NAZEVPRAVNICKE.kWidth, 1038u);
}

// A foreigner's notice: the employee first, the permit's issue date after
// its number's thirty characters, the previous request's id last.
TEST(PeriodRecordKinds, TheForeignersNoticeKeepsItsFieldsInPlace) {
  Type_NastVystCiz_obj n;
  n.SetEmployeeId(0x01020304);
  n.SetPermitIssued(core::TYPDATUM{7, 8, 0x0908});
  n.SetFileKind(5);
  n.SetPreviousRequestId("ab");
  const auto& r = n.Record();
  EXPECT_EQ(r[0], 0x04);
  EXPECT_EQ(r[3], 0x01);
  EXPECT_EQ(r[366], 7);
  EXPECT_EQ(r[368], 0x08);
  EXPECT_EQ(r[369], 0x09);
  EXPECT_EQ(r[524], 5);
  EXPECT_EQ(r[576], 2);
  EXPECT_EQ(r[578], 'b');
  EXPECT_EQ(n.PreviousRequestId(), "ab");
  EXPECT_EQ(n.PermitIssued().DEN, 7);
}

// The files of the accounting and the funds whose records keep their
// fields at other places than the records in memory.
TEST(PeriodRecordKinds, TheAccountingAndFundsFilesReachTheirFields) {
  CheckKind<payments::fonddses::kSize>("fonddses", payments::fonddses::kFields,
                                       [](auto fn) { payments::fonddses::ForEachField(fn); });
  CheckKind<mzzuct::kSize>("mzzuct", mzzuct::kFields, [](auto fn) { mzzuct::ForEachField(fn); });
  CheckKind<mzzuctfile::kSize>("mzzuctfile", mzzuctfile::kFields, [](auto fn) { mzzuctfile::ForEachField(fn); });
  CheckKind<zuctskfile::kSize>("zuctskfile", zuctskfile::kFields, [](auto fn) { zuctskfile::ForEachField(fn); });
  CheckKind<odvodyfile::kSize>("odvodyfile", odvodyfile::kFields, [](auto fn) { odvodyfile::ForEachField(fn); });

  const KindCheck kinds[] = {
      {"fonddses", 199, payments::fonddses::kSize},
      {"mzzuct", kMzZuctRecordLength, mzzuct::kSize},
      {"mzzuctfile", static_cast<std::size_t>(kMzZuctFileRecordLength), mzzuctfile::kSize},
      {"zuctskfile", static_cast<std::size_t>(kZuctSkFileRecordLength), zuctskfile::kSize},
      {"odvodyfile", static_cast<std::size_t>(kOdvodyFileRecordLength), odvodyfile::kSize},
  };
  const std::size_t stored[] = {199, 48, 109, 109, 51};
  for (std::size_t i = 0; i < std::size(kinds); ++i) {
    EXPECT_EQ(kinds[i].record, kinds[i].size) << kinds[i].kind;
    EXPECT_EQ(kinds[i].size, stored[i]) << kinds[i].kind;
  }
  // A wage item's accounting in memory: file 9's place in the file.
  EXPECT_EQ(ExpectItemsLieOnFields("DFD009.txt", PlacesByKey([](auto fn) { mzzuct::ForEachField(fn); })), 1u);

  // Hand-counted places: the contribution's amounts and whose it is.
  platform::ByteRecord<payments::fonddses::kSize> fund;
  fund.set(payments::fonddses::FPRIS, 0x01020304);
  fund.set(payments::fonddses::FDRMP, 9);
  EXPECT_EQ(fund.Bytes()[66], 0x04);
  EXPECT_EQ(fund.Bytes()[69], 0x01);
  EXPECT_EQ(fund.Bytes()[86], 9);
  EXPECT_EQ(payments::fonddses::FIDZA.kOffset, 81u);
  // The insurer's code of the levy item and the groups of categories 6 and 9.
  platform::ByteRecord<mzzuctfile::kSize> item;
  item.set(mzzuctfile::KODZP, 0x0102);
  item.set(mzzuctfile::ZUCTS, 6, 7);
  item.set(mzzuctfile::ZUCTS9, 8);
  EXPECT_EQ(item.Bytes()[54], 0x02);
  EXPECT_EQ(item.Bytes()[55], 0x01);
  EXPECT_EQ(item.Bytes()[53], 7);
  EXPECT_EQ(item.Bytes()[59], 8);
  // A group's centre and its last number.
  platform::ByteRecord<zuctskfile::kSize> group;
  group.set(zuctskfile::NAKLS, 0x01020304);
  EXPECT_EQ(group.Bytes()[44], 0x04);
  EXPECT_EQ(group.Bytes()[47], 0x01);
  EXPECT_EQ(zuctskfile::UMDSP.kOffset, 60u);
  // A levy: the amount after the payee and the bank, the insurer at 21.
  platform::ByteRecord<odvodyfile::kSize> levy;
  levy.set(odvodyfile::KC, 0x01020304);
  levy.set(odvodyfile::KZPOO, 0x0111);
  EXPECT_EQ(levy.Bytes()[5], 0x04);
  EXPECT_EQ(levy.Bytes()[8], 0x01);
  EXPECT_EQ(levy.Bytes()[21], 0x11);
  EXPECT_EQ(levy.Bytes()[22], 0x01);
}

// The funds' records: a fund of the code list and the parameters of a
// fund's payment file, in memory and in their file.
TEST(PeriodRecordKinds, TheFundsRecordsReachTheirFields) {
  CheckKind<fondyc::kSize>("fondyc", fondyc::kFields, [](auto fn) { fondyc::ForEachField(fn); });
  CheckKind<payments::konkrf::kSize>("konkrf", payments::konkrf::kFields,
                                     [](auto fn) { payments::konkrf::ForEachField(fn); });
  CheckKind<payments::konkrffile::kSize>("konkrffile", payments::konkrffile::kFields,
                                         [](auto fn) { payments::konkrffile::ForEachField(fn); });
  const KindCheck kinds[] = {
      {"fondyc", kFondyCRecordLength, fondyc::kSize},
      {"konkrf", 180, payments::konkrf::kSize},
      {"konkrffile", 1171, payments::konkrffile::kSize},
  };
  const std::size_t stored[] = {514, 180, 1171};
  for (std::size_t i = 0; i < std::size(kinds); ++i) {
    EXPECT_EQ(kinds[i].record, kinds[i].size) << kinds[i].kind;
    EXPECT_EQ(kinds[i].size, stored[i]) << kinds[i].kind;
  }

  // The built-in code list writes 255 characters of a text after its length
  // byte, one more than definition file 28 gives, and the name still starts
  // at 257.
  platform::ByteRecord<fondyc::kSize> fund;
  fund.set(fondyc::NAZ, "N");
  fund.set(fondyc::ZKR, std::string(300, 'Z'));
  fund.set(fondyc::DRUH, 3);
  EXPECT_EQ(fund.Bytes()[1], 255);
  EXPECT_EQ(fund.Bytes()[256], 'Z');
  EXPECT_EQ(fund.Bytes()[257], 1);
  EXPECT_EQ(fund.Bytes()[258], 'N');
  EXPECT_EQ(fund.Bytes()[513], 3);
  const auto list = BuiltInFundCodeList();
  const platform::ConstByteView spf(std::span<const std::uint8_t>(list).subspan(2 * kFondyCRecordLength, kFondyCRecordLength));
  EXPECT_EQ(spf.text(fondyc::ZKR), "SPF");
  EXPECT_EQ(spf.u8(fondyc::DRUH), 1);

  // Hand-counted places: the switches, the fund's number and the second own
  // items of funds 13 and 22, and in the file the number and field B.
  platform::ByteRecord<payments::konkrf::kSize> params;
  params.set(payments::konkrf::ZALOHA, 1);
  params.set(payments::konkrf::KOPIE, 2);
  params.set(payments::konkrf::FOND, 13);
  params.set(payments::konkrf::F13_2, "45");
  EXPECT_EQ(params.Bytes()[0], 1);
  EXPECT_EQ(params.Bytes()[42], 2);
  EXPECT_EQ(params.Bytes()[134], 13);
  EXPECT_EQ(params.Bytes()[177], 2);
  EXPECT_EQ(params.Bytes()[179], '5');
  EXPECT_EQ(payments::konkrf::F22_2.kOffset, 172u);
  EXPECT_EQ(payments::konkrf::OWN10.kOffset, 166u);
  platform::ByteRecord<payments::konkrffile::kSize> file;
  file.set(payments::konkrffile::FOND, 22);
  file.set(payments::konkrffile::POLEB, "0123456789AB");
  EXPECT_EQ(file.Bytes()[172], 22);
  EXPECT_EQ(file.Bytes()[204], 10);
  EXPECT_EQ(file.Bytes()[214], '9');
  EXPECT_EQ(file.Bytes()[215], 0);
  EXPECT_EQ(payments::konkrffile::POLEA.kOffset, 151u);
}

// The earlier generation's parameter files of the funds, one kind per
// shape: each kind is its file's record, and the switch, the folder and the
// own items lie where the import has always read them, each text a length
// byte and up to 255 characters.
TEST(PeriodRecordKinds, TheFundsOldParameterFilesReachTheirFields) {
  namespace spf = payments::konkrfold_spf;
  namespace wint = payments::konkrfold_wint;
  namespace cpf = payments::konkrfold_cpf;
  namespace kbf = payments::konkrfold_kbf;
  namespace ing = payments::konkrfold_ing;
  namespace csos = payments::konkrfold_csos;
  namespace gen = payments::konkrfold_gen;
  namespace cpz = payments::konkrfold_cpz;
  namespace aepf = payments::konkrfold_aepf;
  CheckKind<spf::kSize>("konkrfold_spf", spf::kFields, [](auto fn) { spf::ForEachField(fn); });
  CheckKind<wint::kSize>("konkrfold_wint", wint::kFields, [](auto fn) { wint::ForEachField(fn); });
  CheckKind<cpf::kSize>("konkrfold_cpf", cpf::kFields, [](auto fn) { cpf::ForEachField(fn); });
  CheckKind<kbf::kSize>("konkrfold_kbf", kbf::kFields, [](auto fn) { kbf::ForEachField(fn); });
  CheckKind<ing::kSize>("konkrfold_ing", ing::kFields, [](auto fn) { ing::ForEachField(fn); });
  CheckKind<csos::kSize>("konkrfold_csos", csos::kFields, [](auto fn) { csos::ForEachField(fn); });
  CheckKind<gen::kSize>("konkrfold_gen", gen::kFields, [](auto fn) { gen::ForEachField(fn); });
  CheckKind<cpz::kSize>("konkrfold_cpz", cpz::kFields, [](auto fn) { cpz::ForEachField(fn); });
  CheckKind<aepf::kSize>("konkrfold_aepf", aepf::kFields, [](auto fn) { aepf::ForEachField(fn); });

  // The kinds' places of the switch, the folder and the own items against
  // the places counted in the old files.
  struct Place {
    std::size_t offset, width;
  };
  const auto at = [](const auto& f) { return Place{f.kOffset, f.kWidth}; };
  struct Case {
    const char* file;
    std::size_t size, length;  // the kind's, the file's record
    std::vector<Place> fields, counted;
  };
  const Case cases[] = {
      {"SPF_F.TAB", spf::kSize, 642, {at(spf::ZALOHA), at(spf::ADRZALOHA)}, {{121, 1}, {122, 256}}},
      {"WINT_F.TAB", wint::kSize, 591, {at(wint::ZALOHA), at(wint::ADRZALOHA), at(wint::OWN), at(wint::AZP_OWN1)},
       {{49, 1}, {50, 256}, {5, 256}, {115, 256}}},
      {"CPF_F.TAB", cpf::kSize, 573, {at(cpf::ZALOHA), at(cpf::ADRZALOHA), at(cpf::OWN)},
       {{52, 1}, {53, 256}, {5, 256}}},
      {"KBF_F.TAB", kbf::kSize, 598, {at(kbf::ZALOHA), at(kbf::ADRZALOHA), at(kbf::OWN)},
       {{77, 1}, {78, 256}, {120, 256}}},
      {"ING_F.TAB", ing::kSize, 572, {at(ing::ZALOHA), at(ing::ADRZALOHA), at(ing::OWN_HEAD), at(ing::OWN_TAIL)},
       {{51, 1}, {52, 256}, {93, 256}, {5, 256}}},
      {"CSOS_F.TAB", csos::kSize, 589, {at(csos::ZALOHA), at(csos::ADRZALOHA), at(csos::OWN)},
       {{68, 1}, {69, 256}, {119, 256}}},
      {"GEN_F.TAB", gen::kSize, 590, {at(gen::ZALOHA), at(gen::ADRZALOHA), at(gen::OWN)},
       {{51, 1}, {52, 256}, {5, 256}}},
      {"CPZ_F.TAB", cpz::kSize, 590, {at(cpz::ZALOHA), at(cpz::ADRZALOHA), at(cpz::OWN)},
       {{16, 1}, {17, 256}, {5, 256}}},
      {"AEPF_F.TAB", aepf::kSize, 705, {at(aepf::ZALOHA), at(aepf::ADRZALOHA), at(aepf::OWN)},
       {{30, 1}, {31, 256}, {14, 256}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(c.size, c.length);
    ASSERT_EQ(c.fields.size(), c.counted.size());
    for (std::size_t i = 0; i < c.fields.size(); ++i) {
      EXPECT_EQ(c.fields[i].offset, c.counted[i].offset) << i;
      EXPECT_EQ(c.fields[i].width, c.counted[i].width) << i;
    }
  }

  // A text of 255 characters reads whole, over the bytes of the switch.
  platform::ByteRecord<wint::kSize> azp;
  azp.set(wint::OWN, std::string(300, '7'));
  EXPECT_EQ(azp.Bytes()[5], 255);
  EXPECT_EQ(azp.Bytes()[260], '7');
  EXPECT_EQ(azp.Bytes()[261], 0);
  EXPECT_EQ(azp.ch(wint::ZALOHA), '7');
  EXPECT_EQ(azp.text(wint::OWN).size(), 255u);
}

// A refund of the reconciliation: the kind is the record in memory, the
// file keeps all of it but the record's number; the results where the
// transfer and the reports read them, the children's, spouses' and
// persons' entries in their slots.
TEST(PeriodRecordKinds, TheRefundKeepsItsResultsAndEntriesInPlace) {
  CheckKind<vyprzd::kSize>("vyprzd", vyprzd::kFields, [](auto fn) { vyprzd::ForEachField(fn); });
  EXPECT_EQ(sizeof(Type_VypRZD_obj::Buffer), 2632u);
  EXPECT_EQ(vyprzd::kSize, 2632u);
  EXPECT_EQ(vyprzd::CISLO_VETY.kOffset, 2628u);
  Type_VypRZD_obj v;
  platform::ByteView f = v.Fields();
  f.set(vyprzd::VRATKA_DANE, 0x01020304);
  f.set(vyprzd::BONUS_DOPLATEK, 9);
  f.set(vyprzd::MESIC_ZADOSTI, 2);
  f.set(vyprzd::PRIJMENI, "Nová");
  f.set(vyprzd::DITE_JMENO, 12, "Ema");
  f.set(vyprzd::MANZEL_PRIJMENI, 2, "Z");
  f.set(vyprzd::OSOBA_RC2, 3, "12");
  const auto& r = v.Record();
  EXPECT_EQ(r[194], 0x04);
  EXPECT_EQ(r[197], 0x01);
  EXPECT_EQ(r[214], 9);
  EXPECT_EQ(r[2627], 2);
  EXPECT_EQ(r[222], 4);
  EXPECT_EQ(r[226], 0xE1);  // á in Windows-1250
  EXPECT_EQ(r[554 + 11 * 127 + 17], 3);
  EXPECT_EQ(r[554 + 11 * 127 + 18], 'E');
  EXPECT_EQ(r[2078 + 109 + 38], 1);
  EXPECT_EQ(r[2296 + 2 * 106 + 8], 2);
  EXPECT_EQ(r[2296 + 2 * 106 + 10], '2');
  EXPECT_EQ(v.TaxToRefund(), 0x01020304);
  EXPECT_EQ(v.BonusToPay(), 9);
  EXPECT_EQ(v.RequestMonth(), 2);
}

// An employee's reconciliation: the kind is the record in memory, the file
// keeps it up to the record's number; the results, a child's month columns,
// a spouse block's flags and a supporting person's months in their slots.
TEST(PeriodRecordKinds, TheReconciliationKeepsItsItemsInPlace) {
  CheckKind<rzd::kSize>("rzd", rzd::kFields, [](auto fn) { rzd::ForEachField(fn); });
  EXPECT_EQ(sizeof(Type_RZD_obj::Buffer), 2707u);
  EXPECT_EQ(rzd::kSize, 2707u);
  EXPECT_EQ(rzd::CISLO_VETY.kOffset + rzd::CISLO_VETY.kWidth, 2703u);
  Type_RZD_obj z;
  platform::ByteView f = z.Fields();
  f.set(rzd::VRATKA_DANE, 0x01020304);
  f.set(rzd::ZUCTOVAT, 1);
  f.set(rzd::SLEVA_MANZEL, 0x0506);
  f.set(rzd::BONUS_JINI, 5, 7);
  f.set(rzd::DITE_PORADI, 12, 13, '3');
  f.set(rzd::DITE_ZTPP, 1, 0, 1);
  f.set(rzd::MANZEL_MESICE_ZTPP, 2, 4);
  f.set(rzd::OSOBA_MESIC, 2, 12, 1);
  f.set(rzd::PRIJMENI, "Nová");
  const auto& r = z.Record();
  EXPECT_EQ(r[294], 0x04);
  EXPECT_EQ(r[297], 0x01);
  EXPECT_EQ(r[120], 1);
  EXPECT_EQ(r[121], 0x06);
  EXPECT_EQ(r[122], 0x05);
  EXPECT_EQ(r[261 + 4 * 4], 7);
  EXPECT_EQ(r[630 + 11 * 127 + 81 + 13], '3');
  EXPECT_EQ(r[630 + 95], 1);
  EXPECT_EQ(r[2163 + 109 + 80], 4);
  EXPECT_EQ(r[2381 + 106 + 74 + 11], 1);
  EXPECT_EQ(r[298], 4);
  EXPECT_EQ(r[302], 0xE1);  // á in Windows-1250
  EXPECT_EQ(z.TaxToRefund(), 0x01020304);
  EXPECT_TRUE(z.Settles());
}

// The items the settlement editor and the imports address by number reach
// the places the stored records keep them at, counted by hand.
TEST(PeriodRecordKinds, TheReconciliationItemsReachTheirPlaces) {
  using K = TRzdItemKind;
  struct Case {
    int item;
    std::size_t offset;
    K kind;
    int width;
  };
  const Case cases[] = {
      {9501, 4, K::Number, 4},          {9504, 16, K::Text, 28},         {9509, 121, K::Number, 2},
      {9512, 129, K::Date, 4},          {9539, 168, K::Number, 1},       {9557, 221, K::Number, 4},
      {9571, 277, K::Number, 4},        {9580, 359, K::Text, 254},       {9582, 621, K::Text, 4},
      {9584 + 9 * 11 + 8, 630 + 11 * 127 + 38, K::Text, 35},              {10042, 630 + 11 * 127 + 13, K::Date, 4},
      {9692 + 14 * 11 + 13, 630 + 11 * 127 + 94, K::Mark, 1},             {9860, 630 + 95, K::Number, 1},
      {10061, 2163 + 74, K::Number, 1}, {10084 - 3, 2163 + 109 + 79, K::Number, 1},
      {10070 + 5, 2163 + 109 + 38, K::Text, 35},                          {10108, 2381 + 106 + 13, K::Date, 4},
      {10111 + 12, 2381 + 106 + 74 + 11, K::Number, 1},                   {10030, 2158, K::Number, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    const auto f = RzdItem(c.item);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->offset, c.offset);
    EXPECT_EQ(f->kind, c.kind);
    EXPECT_EQ(f->width, c.width);
  }
  for (int none : {9505, 9510, 9584 + 3, 10055, 10055 + 7, 10091, 10104}) EXPECT_FALSE(RzdItem(none).has_value()) << none;
}

}  // namespace
}  // namespace pel::payrolldata

namespace {

// The parameter record of 2005 to 2013 keeps every field the launcher reads
// where the later 3000-byte record keeps the field of that name.
TEST(PeriodRecordKinds, TheShorterParameterRecordKeepsTheLaterPlaces) {
  for (const platform::FieldInfo& f : pel::launcher::param2000::kFields) {
    SCOPED_TRACE(f.key);
    const platform::FieldInfo* later = platform::FindFieldByKey(pel::params::param::kFields, f.key);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(f.offset, later->offset);
    EXPECT_EQ(f.width, later->width);
  }
}

// The personnel file's identity documents and house numbers, which the
// anonymisation replaces: each a length byte and its characters where the
// personal-data stream finds them in the 3000-byte record.
TEST(PeriodRecordKinds, ThePersonnelFileKeepsItsIdentityDocumentsInPlace) {
  const auto file = pel::payrolldata::PlacesByKey([](auto fn) { pel::records::wpkmen::ForEachField(fn); });
  const struct {
    const char* name;
    std::size_t offset, width;
  } places[] = {
      {"CISLO_POPISNE", 2194, 11},
      {"CISLO_ORIENTACNI", 2205, 9},
      {"PSC", 2214, 7},
      {"CISLO_PASU", 2225, 21},
      {"CISLO_RIDICSKEHO_PRUKAZU", 2250, 21},
      {"CISLO_DOKLADU_TRVALEHO_POBYTU", 2276, 21},
      {"JINY_DOKLAD_CISLO", 2336, 21},
      {"STAT_VYDANI_OP", 2361, 3},
      {"STAT_VYDANI_PASU", 2364, 3},
      {"STAT_VYDANI_RP", 2367, 3},
      {"STAT_VYDANI_JINEHO_DOKLADU", 2370, 3},
      {"ORGAN_KTERY_VYDAL_PAS", 2373, 51},
      {"ORGAN_KTERY_VYDAL_OP", 2424, 51},
      {"STAT_VYDANI_TRVALEHO_POBYTU", 2479, 3},
      {"ORGAN_KTERY_VYDAL_TRV_POBYT", 2482, 51},
      {"ORGAN_KTERY_VYDAL_RP", 2533, 51},
      {"ORGAN_KTERY_VYDAL_JINY_DOKLAD", 2584, 51},
  };
  for (const auto& p : places) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(file.at(p.name), (std::pair<std::size_t, std::size_t>{p.offset, p.width}));
  }
  // Writing one of them changes its bytes alone.
  platform::ByteRecord<pel::records::wpkmen::kSize> rec;
  rec.set(pel::records::wpkmen::CISLO_PASU, "AB12");
  for (std::size_t i = 0; i < rec.Bytes().size(); ++i) {
    if (i < 2225 || i >= 2246) {
      EXPECT_EQ(rec.Bytes()[i], 0) << i;
    }
  }
  EXPECT_EQ(rec.Bytes()[2225], 4);
  EXPECT_EQ(rec.Bytes()[2226], 'A');
}


// An entry of the master list for other programs: 33 bytes, the personal
// number, then the name's length byte and its 28 characters.
TEST(PeriodRecordKinds, TheMasterListEntryKeepsItsNumberAndName) {
  namespace vkmen = pel::services::vkmen;
  EXPECT_EQ(vkmen::kSize, 33u);
  pel::payrolldata::CheckKind<vkmen::kSize>("vkmen", vkmen::kFields, [](auto fn) { vkmen::ForEachField(fn); });
  const auto places = pel::payrolldata::PlacesByKey([](auto fn) { vkmen::ForEachField(fn); });
  EXPECT_EQ(places.at("NUMBER"), (std::pair<std::size_t, std::size_t>{0, 4}));
  EXPECT_EQ(places.at("NAME"), (std::pair<std::size_t, std::size_t>{4, 29}));
  platform::ByteRecord<vkmen::kSize> entry;
  entry.set(vkmen::NUMBER, 258);
  entry.set(vkmen::NAME, "Č");
  EXPECT_EQ(entry.Bytes()[0], 2);
  EXPECT_EQ(entry.Bytes()[1], 1);
  EXPECT_EQ(entry.Bytes()[4], 1);
  EXPECT_EQ(entry.Bytes()[5], 0x80) << "the name in Kamenický";
}


// A year's calendar in memory: 374 bytes, the year, then the kind of
// each day, 31 days to a month.
TEST(PeriodRecordKinds, TheYearCalendarKeepsItsYearAndDays) {
  namespace rockal = pel::records::rockal;
  EXPECT_EQ(rockal::kSize, 374u);
  pel::payrolldata::CheckKind<rockal::kSize>("rockal", rockal::kFields, [](auto fn) { rockal::ForEachField(fn); });
  platform::ByteRecord<rockal::kSize> year;
  year.set(rockal::YEAR, 2026);
  year.set(rockal::DAY_KIND, 1, 1, 'S');
  year.set(rockal::DAY_KIND, 12, 31, 'P');
  year.set(rockal::DAY_KIND, 3, 2, 'V');
  EXPECT_EQ(year.Bytes()[0], 0xEA);
  EXPECT_EQ(year.Bytes()[1], 0x07);
  EXPECT_EQ(year.Bytes()[2], 'S');
  EXPECT_EQ(year.Bytes()[373], 'P');
  EXPECT_EQ(year.Bytes()[2 + 2 * 31 + 1], 'V');
  std::size_t set = 0;
  for (const std::uint8_t b : year.Bytes()) set += b != 0 ? 1 : 0;
  EXPECT_EQ(set, 5u);
}

// A grade of the wage tariff table: 9 bytes, the three items of definition
// file 24 (the grade, then the monthly and the hourly rate).
TEST(PeriodRecordKinds, TheTariffGradeIsTheItemsOfItsDefinitionFile) {
  namespace mztarif = pel::payrolldata::mztarif;
  EXPECT_EQ(mztarif::kSize, 9u);
  EXPECT_EQ(pel::payrolldata::kMzTarifRecordLength, mztarif::kSize);
  pel::payrolldata::CheckKind<mztarif::kSize>("mztarif", mztarif::kFields, [](auto fn) { mztarif::ForEachField(fn); });
  EXPECT_EQ(pel::payrolldata::ExpectItemsLieOnFields(
                "DFD024.txt", pel::payrolldata::PlacesByKey([](auto fn) { mztarif::ForEachField(fn); })),
            3u);
  platform::ByteRecord<mztarif::kSize> grade;
  grade.set(mztarif::STUP, 7);
  grade.set(mztarif::SZMES, 0x01020304);
  grade.set(mztarif::SZHOD, 0x0A0B0C0D);
  EXPECT_EQ(grade.Bytes()[0], 7);
  EXPECT_EQ(grade.Bytes()[1], 0x04);
  EXPECT_EQ(grade.Bytes()[4], 0x01);
  EXPECT_EQ(grade.Bytes()[5], 0x0D);
  EXPECT_EQ(grade.Bytes()[8], 0x0A);
}

// The personnel file's fields that the personal-data stream copies as they
// stand, at the places its table of moves counts.
TEST(PeriodRecordKinds, ThePersonnelFileKeepsTheCopiedFieldsWhereTheStreamMovesThem) {
  const auto file = pel::payrolldata::PlacesByKey([](auto fn) { pel::records::wpkmen::ForEachField(fn); });
  const struct {
    const char* name;
    std::size_t offset, width;
  } places[] = {
      {"POSLEDNI_DODATEK_SMLOUVY", 857, 4}, {"VZDELANI_UKONCENO", 866, 4},      {"OBOR_VZDELANI", 870, 4},
      {"POCET_VYCHOVANYCH_DETI", 889, 1},   {"HESLO_PRO_PRILOHU_QJO", 1375, 17}, {"VZDELANI_DOPLNEK", 882, 2},
      {"KOPIROVANE_CISLO", 929, 4},
  };
  for (const auto& p : places) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(file.at(p.name), (std::pair<std::size_t, std::size_t>{p.offset, p.width}));
  }
  // The password is kept as its bytes: a text of another code page comes
  // back unchanged.
  platform::ByteRecord<pel::records::wpkmen::kSize> rec;
  rec.set(pel::records::wpkmen::HESLO_PRO_PRILOHU_QJO, "\x9A\xE8");
  EXPECT_EQ(rec.Bytes()[1375], 2);
  EXPECT_EQ(rec.Bytes()[1376], 0x9A);
  EXPECT_EQ(rec.text(pel::records::wpkmen::HESLO_PRO_PRILOHU_QJO), "\x9A\xE8");
}

}  // namespace

// A 2026 notice in its file: 4331 bytes, the fields of the notice in
// memory under the same names and of the same types, at the file's own
// places; a few of them counted by hand.
TEST(PeriodRecordKinds, TheNewerNoticeInItsFileKeepsItsFieldsInPlace) {
  namespace file = pel::payrolldata::socpo26file;
  namespace memory = pel::payrolldata::socpo26;
  EXPECT_EQ(file::kSize, 4331u);
  pel::payrolldata::CheckKind<file::kSize>("socpo26file", file::kFields, [](auto fn) { file::ForEachField(fn); });
  for (const platform::FieldInfo& f : file::kFields) {
    const auto m = std::ranges::find(memory::kFields, f.name, &platform::FieldInfo::name);
    ASSERT_NE(m, std::end(memory::kFields)) << f.name;
    EXPECT_EQ(m->width, f.width) << f.name;
    EXPECT_EQ(m->span, f.span) << f.name;
    EXPECT_EQ(std::string_view(m->type), std::string_view(f.type)) << f.name;
  }
  const auto places = pel::payrolldata::PlacesByKey([](auto fn) { file::ForEachField(fn); });
  const std::vector<std::pair<std::string, std::pair<std::size_t, std::size_t>>> by_hand = {
      {"OSOBNI_CISLO_ZAMESTNANCE", {0, 4}}, {"PRIJMENI", {68, 36}},       {"DRUH_CINNOSTI", {827, 3}},
      {"ZRUSENO", {1106, 1}},               {"ID_ZAMESTNANCE", {1108, 4}}, {"KONTAKTNI_ADRESA_POSTA", {1267, 6}},
      {"ZMENENY_VARIABILNI_SYMBOL", {1479, 11}}, {"DUCHPOJ_OD1", {2276, 4}}, {"DUCHPOJ_DO12", {2368, 4}},
      {"PRILOHA_1", {2771, 61}},            {"KOMENTAR_PRILOHY_5", {3280, 51}},
  };
  for (const auto& [key, place] : by_hand) EXPECT_EQ(places.at(key), place) << key;
  platform::ByteRecord<file::kSize> n;
  n.set(file::ID_ZAMESTNANCE, 0x01020304);
  n.set(file::DUCHPOJ_DO, 12, pel::core::TYPDATUM{31, 12, 2005});
  EXPECT_EQ(n.Bytes()[1108], 0x04);
  EXPECT_EQ(n.Bytes()[1111], 0x01);
  EXPECT_EQ(n.Bytes()[2368], 31);
  EXPECT_EQ(n.Bytes()[2369], 12);
  EXPECT_EQ(n.Bytes()[2370], 0xD5);
  EXPECT_EQ(n.Bytes()[2371], 0x07);
}

// The monthly premium statement: 739 bytes, the items by their codes; a
// few places counted by hand.
TEST(PeriodRecordKinds, ThePremiumStatementKeepsItsItemsInPlace) {
  namespace pvpsp = pel::filings::pvpsp;
  EXPECT_EQ(pvpsp::kSize, 739u);
  pel::payrolldata::CheckKind<pvpsp::kSize>("pvpsp", pvpsp::kFields, [](auto fn) { pvpsp::ForEachField(fn); });
  const auto places = pel::payrolldata::PlacesByKey([](auto fn) { pvpsp::ForEachField(fn); });
  const std::vector<std::pair<std::string, std::pair<std::size_t, std::size_t>>> by_hand = {
      {"5101", {0, 2}},   {"5102", {2, 1}},    {"NAZEV_OSSZ", {5, 101}}, {"5107", {240, 4}}, {"5108", {244, 101}},
      {"5117", {481, 4}}, {"5128", {523, 4}},  {"5142", {665, 4}},       {"5143", {669, 1}}, {"5149", {735, 4}},
  };
  for (const auto& [key, place] : by_hand) EXPECT_EQ(places.at(key), place) << key;
  platform::ByteRecord<pvpsp::kSize> r;
  r.set(pvpsp::NAZEV, "Žluťoučký");
  EXPECT_EQ(r.Bytes()[244], 9) << "one byte a character";
  EXPECT_EQ(r.Bytes()[245], 0x8E) << "Windows-1250";
}

// The settlement of withholding tax in its file: 4999 bytes, the
// identification block (dpvident, with the statements' codes in it), then
// the settlement's second part, its month table and its totals; a few
// places counted by hand.
TEST(PeriodRecordKinds, TheWithholdingSettlementFileKeepsItsFieldsInPlace) {
  namespace dpvsraz = pel::filings::dpvsraz;
  namespace dpvident = pel::payrolldata::dpvident;
  EXPECT_EQ(dpvsraz::kSize, 4999u);
  pel::payrolldata::CheckKind<dpvsraz::kSize>("dpvsraz", dpvsraz::kFields, [](auto fn) { dpvsraz::ForEachField(fn); });
  pel::payrolldata::CheckKind<dpvident::kSize>("dpvident", dpvident::kFields,
                                               [](auto fn) { dpvident::ForEachField(fn); });
  const auto ident = pel::payrolldata::PlacesByKey([](auto fn) { dpvident::ForEachField(fn); });
  EXPECT_EQ(ident.at("TYP_DS"), (std::pair<std::size_t, std::size_t>{592, 1}));
  EXPECT_EQ(ident.at("ZAST_KOD"), (std::pair<std::size_t, std::size_t>{705, 3}));
  EXPECT_EQ(ident.at("C_PRACUFO"), (std::pair<std::size_t, std::size_t>{1038, 4}));
  const auto places = pel::payrolldata::PlacesByKey([](auto fn) { dpvsraz::ForEachField(fn); });
  const std::vector<std::pair<std::string, std::pair<std::size_t, std::size_t>>> by_hand = {
      {"C_DRP", {1499, 2}},          {"DOKUMENT", {1512, 4}},   {"K_ROZL", {1516, 3}},
      {"K_ULADIS", {1519, 4}},       {"ZDOBD_DO", {1539, 4}},   {"C_UFO_CIL", {1543, 4}},
      {"CJ_DPSI071", {2977, 31}},    {"CJ_DPSI0712", {2977 + 11 * 31, 31}}, {"KC_DPSI08A1", {3349, 4}},
      {"TOTAL1", {3996, 4}},         {"TOTAL10", {4032, 4}},    {"S_KC_DPSI08A", {4036, 4}},
  };
  for (const auto& [key, place] : by_hand) EXPECT_EQ(places.at(key), place) << key;
  platform::ByteRecord<dpvsraz::kSize> r;
  r.set(dpvsraz::MONTH_CELL, 12, 10, 0x01020304);
  EXPECT_EQ(r.Bytes()[2497 + 40 * 11 + 36], 0x04);
  EXPECT_EQ(r.Bytes()[2497 + 40 * 11 + 39], 0x01);
}

// The statement of tax withheld from dependent activity in its file: 4999
// bytes, the identification block (dpvident), then the statement's second
// part, its refund rows, month table and sums; a few places counted by hand.
TEST(PeriodRecordKinds, TheTaxStatementFileKeepsItsFieldsInPlace) {
  namespace dpvzav = pel::filings::dpvzav;
  EXPECT_EQ(dpvzav::kSize, 4999u);
  pel::payrolldata::CheckKind<dpvzav::kSize>("dpvzav", dpvzav::kFields, [](auto fn) { dpvzav::ForEachField(fn); });
  const auto places = pel::payrolldata::PlacesByKey([](auto fn) { dpvzav::ForEachField(fn); });
  const std::vector<std::pair<std::string, std::pair<std::size_t, std::size_t>>> by_hand = {
      {"DOKUMENT", {1531, 4}},        {"K_ROZL", {1499 + 46, 3}},       {"K_ULADIS", {1548, 4}},
      {"KC_DPZII03", {1552, 4}},      {"KC_DPZII04A", {1556, 4}},       {"EMPLOYEES12", {1499 + 87 + 22, 2}},
      {"ZDOBD_DO", {1499 + 124, 4}},  {"C_UFO_CIL", {1499 + 128, 4}},   {"D_ZADOSTI_062", {2095, 4}},
      {"MESIC_062", {2099, 1}},       {"UHRNPREPL_C2", {2095 + 5, 4}},  {"UHRNPREPL_Z2", {2095 + 9, 4}},
      {"MONTH_TEXT1", {2483 + 528, 31}}, {"COLUMN_SUM11", {3982 + 40, 4}},
  };
  for (const auto& [key, place] : by_hand) EXPECT_EQ(places.at(key), place) << key;
  platform::ByteRecord<dpvzav::kSize> r;
  r.set(dpvzav::MONTH_VALUE, 12, 11, 0x01020304);
  EXPECT_EQ(r.Bytes()[2483 + 44 * 11 + 40], 0x04);
  EXPECT_EQ(r.Bytes()[2483 + 44 * 11 + 43], 0x01);
}

// The first spouse block of a reconciliation: the ZTP/P card and the rebate
// claimed at their hand-counted places, each written without touching the
// spouse's birth number that opens the block.
TEST(PeriodRecordKinds, TheReconciliationSpouseFlagsLieAfterTheSpouse) {
  namespace rzd = pel::payrolldata::rzd;
  const struct {
    const char* name;
    std::size_t offset, width;
  } places[] = {
      {"MANZEL_RC11", 2164, 7},  {"MANZEL_RC21", 2171, 5},    {"MANZEL_ZTPP1", 2240, 1},
      {"MANZEL_SLEVA1", 2241, 1}, {"MANZEL_ZTPP2", 2349, 1}, {"MANZEL_SLEVA2", 2350, 1},
  };
  const auto kind = pel::payrolldata::PlacesByKey([](auto fn) { rzd::ForEachField(fn); });
  for (const auto& p : places) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(kind.at(p.name), (std::pair<std::size_t, std::size_t>{p.offset, p.width}));
  }
  platform::ByteRecord<rzd::kSize> rec;
  rec.set(rzd::MANZEL_RC1, 1, "855101");
  rec.set(rzd::MANZEL_ZTPP, 1, 1);
  rec.set(rzd::MANZEL_SLEVA, 1, 2);
  EXPECT_EQ(rec.text(rzd::MANZEL_RC1, 1), "855101");
  EXPECT_EQ(rec.Bytes()[2164], 6);
  EXPECT_EQ(rec.Bytes()[2240], 1);
  EXPECT_EQ(rec.Bytes()[2241], 2);
  EXPECT_EQ(rec.Bytes()[2163], 0);
  EXPECT_EQ(rec.Bytes()[2240 + 109], 0) << "the second block stays empty";
}

// The monthly tax bonus request in its file: 4999 bytes, the identification
// block (dpvident), then the request and its refund's payee; a few places
// counted by hand.
TEST(PeriodRecordKinds, TheBonusRequestFileKeepsItsFieldsInPlace) {
  namespace mesdanbon = pel::filings::mesdanbon;
  EXPECT_EQ(mesdanbon::kSize, 4999u);
  pel::payrolldata::CheckKind<mesdanbon::kSize>("mesdanbon", mesdanbon::kFields,
                                                [](auto fn) { mesdanbon::ForEachField(fn); });
  const auto places = pel::payrolldata::PlacesByKey([](auto fn) { mesdanbon::ForEachField(fn); });
  const std::vector<std::pair<std::string, std::pair<std::size_t, std::size_t>>> by_hand = {
      {"BONUS_MESIC", {1499, 1}}, {"BONUS_ROK", {1500, 2}}, {"DOKUMENT", {1510, 4}}, {"K_ULADIS", {1514, 4}},
      {"KC_ZALOHY", {1530, 4}},   {"ZAD_TYP", {1534, 1}},   {"KC_VRACENI", {1998, 4}}, {"VR_PSC", {2237, 6}},
      {"VR_ZPUSOB", {2243, 1}},
  };
  for (const auto& [key, place] : by_hand) EXPECT_EQ(places.at(key), place) << key;
}

// The work tickets' two settings records: 223 bytes each, the refund
// request's account, transfer mark and attachments, the survey data's
// contacts, codes, sums and name at their hand-counted places; the numbers
// little-endian.
TEST(PeriodRecordKinds, TheSettingsRecordsKeepTheirFieldsInPlace) {
  namespace pzad = pel::worktickets::pzad;
  namespace pisp = pel::worktickets::pisp;
  EXPECT_EQ(pzad::kSize, 223u);
  EXPECT_EQ(pisp::kSize, 223u);
  pel::payrolldata::CheckKind<pzad::kSize>("pzad", pzad::kFields, [](auto fn) { pzad::ForEachField(fn); });
  pel::payrolldata::CheckKind<pisp::kSize>("pisp", pisp::kFields, [](auto fn) { pisp::ForEachField(fn); });
  using Places = std::vector<std::pair<std::string, std::pair<std::size_t, std::size_t>>>;
  const Places request = {{"ACCOUNT_NUMBER", {0, 41}}, {"BANK_TRANSFER", {41, 1}}, {"ATTACHMENTS", {42, 3}}};
  const auto request_places = pel::payrolldata::PlacesByKey([](auto fn) { pzad::ForEachField(fn); });
  for (const auto& [key, place] : request) EXPECT_EQ(request_places.at(key), place) << key;
  const Places survey = {
      {"PERSON", {0, 41}},   {"EMAIL", {41, 41}},   {"PHONE", {82, 29}},         {"AA0116", {111, 2}},
      {"AA0019", {113, 2}},  {"AA0179", {115, 7}},  {"AA0123", {122, 4}},        {"AA0119", {130, 4}},
      {"AA0017", {134, 4}},  {"ORGANISATION", {142, 61}}, {"AA0676", {203, 1}},
  };
  const auto survey_places = pel::payrolldata::PlacesByKey([](auto fn) { pisp::ForEachField(fn); });
  for (const auto& [key, place] : survey) EXPECT_EQ(survey_places.at(key), place) << key;
  platform::ByteRecord<pisp::kSize> r;
  r.set(pisp::AA0017, 0x01020304);
  r.set(pisp::AA0116, std::uint16_t{0x0506});
  EXPECT_EQ(r.Bytes()[134], 0x04);
  EXPECT_EQ(r.Bytes()[137], 0x01);
  EXPECT_EQ(r.Bytes()[111], 0x06);
  EXPECT_EQ(r.Bytes()[112], 0x05);
}

// The work tickets' employee list and its indexes: 127 and 585 bytes, the
// employee's numbers, name, wage figures, ticket counts and places at their
// hand-counted places, an index's 145 slots four bytes apart after its
// count; the numbers little-endian.
TEST(PeriodRecordKinds, TheWorkTicketEmployeeRecordsKeepTheirFieldsInPlace) {
  namespace hmzmzdy = pel::worktickets::hmzmzdy;
  namespace hmzidx = pel::worktickets::hmzidx;
  EXPECT_EQ(hmzmzdy::kSize, 127u);
  EXPECT_EQ(hmzidx::kSize, 585u);
  pel::payrolldata::CheckKind<hmzmzdy::kSize>("hmzmzdy", hmzmzdy::kFields, [](auto fn) { hmzmzdy::ForEachField(fn); });
  pel::payrolldata::CheckKind<hmzidx::kSize>("hmzidx", hmzidx::kFields, [](auto fn) { hmzidx::ForEachField(fn); });
  using Places = std::vector<std::pair<std::string, std::pair<std::size_t, std::size_t>>>;
  const Places employee = {
      {"MARK", {0, 4}},           {"HMZ02", {4, 4}},         {"HMZ03", {8, 23}},   {"HMZ04", {31, 4}},
      {"HMZ05", {35, 4}},         {"HMZ06", {39, 1}},        {"HMZ11", {44, 1}},   {"HMZ12", {45, 4}},
      {"HMZ13", {49, 1}},         {"HMZ14", {50, 1}},        {"THIRD_COUNT", {51, 1}}, {"HMZ16", {52, 4}},
      {"FILE_POSITION", {56, 2}}, {"HMZ18", {58, 2}},        {"HMZ19", {60, 4}},   {"EMPLOYEE_ID", {64, 4}},
      {"HMZ01", {68, 4}},
  };
  const auto employee_places = pel::payrolldata::PlacesByKey([](auto fn) { hmzmzdy::ForEachField(fn); });
  for (const auto& [key, place] : employee) EXPECT_EQ(employee_places.at(key), place) << key;
  platform::ByteRecord<hmzidx::kSize> r;
  r.set(hmzidx::PERSONAL_NUMBER, 0x01020304);
  r.set(hmzidx::COUNT, std::uint8_t{7});
  r.set(hmzidx::SLOT, 1, 0x0A0B0C0D);
  r.set(hmzidx::SLOT, 145, 0x11223344);
  EXPECT_EQ(r.Bytes()[0], 0x04);
  EXPECT_EQ(r.Bytes()[4], 7);
  EXPECT_EQ(r.Bytes()[5], 0x0D);
  EXPECT_EQ(r.Bytes()[8], 0x0A);
  EXPECT_EQ(r.Bytes()[581], 0x44);
  EXPECT_EQ(r.Bytes()[584], 0x11);
}

// A line of the work tickets' report set: 42 bytes with no reserve, each
// item at its hand-counted place by its code; the numbers little-endian and
// the unit a length byte and ten characters.
TEST(PeriodRecordKinds, TheWorkTicketReportSetKeepsItsItemsInPlace) {
  namespace hmzses = pel::worktickets::hmzses;
  EXPECT_EQ(hmzses::kSize, 42u);
  pel::payrolldata::CheckKind<hmzses::kSize>("hmzses", hmzses::kFields, [](auto fn) { hmzses::ForEachField(fn); });
  using Places = std::vector<std::pair<std::string, std::pair<std::size_t, std::size_t>>>;
  const Places items = {
      {"Hms01", {0, 1}},  {"Hms02", {1, 4}},  {"Hms00", {5, 4}},   {"Hms03", {9, 4}},
      {"Hms04", {13, 1}}, {"Hms05", {14, 4}}, {"Hms06", {18, 4}},  {"Hms07", {22, 1}},
      {"Hms08", {23, 4}}, {"Hms09", {27, 11}}, {"Hms10", {38, 4}},
  };
  const auto places = pel::payrolldata::PlacesByKey([](auto fn) { hmzses::ForEachField(fn); });
  EXPECT_EQ(places.size(), items.size());
  for (const auto& [key, place] : items) EXPECT_EQ(places.at(key), place) << key;
  platform::ByteRecord<hmzses::kSize> r;
  r.set(hmzses::WAGE, 0x01020304);
  r.set(hmzses::UNIT_CODE, std::string_view("AB"));
  EXPECT_EQ(r.Bytes()[38], 0x04);
  EXPECT_EQ(r.Bytes()[41], 0x01);
  EXPECT_EQ(r.Bytes()[27], 2);
  EXPECT_EQ(r.Bytes()[28], 'A');
}

// A work ticket: 67 bytes, each item at its hand-counted place by its code,
// the user in the last byte; a document block's head and its 48 ticket
// places one ticket's length apart.
TEST(PeriodRecordKinds, TheWorkTicketsKeepTheirItemsInPlace) {
  namespace hmzplc = pel::worktickets::hmzplc;
  namespace hmzplcd = pel::worktickets::hmzplcd;
  EXPECT_EQ(hmzplc::kSize, 67u);
  EXPECT_EQ(hmzplcd::kSize, 17u + 48u * hmzplc::kSize);
  pel::payrolldata::CheckKind<hmzplc::kSize>("hmzplc", hmzplc::kFields, [](auto fn) { hmzplc::ForEachField(fn); });
  pel::payrolldata::CheckKind<hmzplcd::kSize>("hmzplcd", hmzplcd::kFields, [](auto fn) { hmzplcd::ForEachField(fn); });
  using Places = std::vector<std::pair<std::string, std::pair<std::size_t, std::size_t>>>;
  const Places ticket = {
      {"HCU2", {1, 4}},   {"HCU3", {5, 2}},   {"HCU4", {7, 4}},   {"HCU5", {11, 1}},  {"HCU6", {12, 2}},
      {"HCU7", {14, 1}},  {"HCU8", {15, 2}},  {"HCU9", {17, 4}},  {"HCU10", {21, 4}}, {"HCU11", {25, 1}},
      {"HCU12", {26, 2}}, {"HCU13", {28, 4}}, {"HCU14", {32, 11}}, {"HCU15", {43, 2}}, {"HCU16", {45, 4}},
      {"HCU17", {49, 4}}, {"HCU18", {53, 4}}, {"HCU19", {57, 1}}, {"HCU22", {66, 1}},
  };
  const auto ticket_places = pel::payrolldata::PlacesByKey([](auto fn) { hmzplc::ForEachField(fn); });
  for (const auto& [key, place] : ticket) EXPECT_EQ(ticket_places.at(key), place) << key;
  const Places block = {{"DOCUMENT_NUMBER", {0, 2}}, {"DEPARTMENT", {2, 4}}, {"UNIT_CODE", {6, 11}},
                        {"TICKET1", {17, 67}},       {"TICKET2", {84, 67}},  {"TICKET48", {3166, 67}}};
  const auto block_places = pel::payrolldata::PlacesByKey([](auto fn) { hmzplcd::ForEachField(fn); });
  for (const auto& [key, place] : block) EXPECT_EQ(block_places.at(key), place) << key;
  platform::ByteRecord<hmzplc::kSize> r;
  r.set(hmzplc::HOURS, std::int16_t{-2});
  r.set(hmzplc::RATE, std::uint16_t{0x0102});
  EXPECT_EQ(r.Bytes()[12], 0xFE);
  EXPECT_EQ(r.Bytes()[13], 0xFF);
  EXPECT_EQ(r.Bytes()[26], 0x02);
  EXPECT_EQ(r.Bytes()[27], 0x01);
}

// The work tickets' tariff, the present 101-byte record and the older
// 54-byte one it is converted from: the same fields, each at its
// hand-counted place; only the name's width differs.
TEST(PeriodRecordKinds, TheWorkTicketTariffsKeepTheirFieldsInPlace) {
  namespace hmzsaz = pel::worktickets::hmzsaz;
  namespace hmzsazold = pel::worktickets::hmzsazold;
  EXPECT_EQ(hmzsaz::kSize, 101u);
  EXPECT_EQ(hmzsazold::kSize, 54u);
  pel::payrolldata::CheckKind<hmzsaz::kSize>("hmzsaz", hmzsaz::kFields, [](auto fn) { hmzsaz::ForEachField(fn); });
  pel::payrolldata::CheckKind<hmzsazold::kSize>("hmzsazold", hmzsazold::kFields,
                                               [](auto fn) { hmzsazold::ForEachField(fn); });
  using Places = std::vector<std::pair<std::string, std::pair<std::size_t, std::size_t>>>;
  const std::vector<std::pair<std::string, Places>> kinds = {
      {"hmzsaz",
       {{"WORK_TYPE", {0, 4}}, {"WORK_NAME", {4, 46}}, {"WORKERS", {50, 1}}, {"TJ", {53, 1}},
        {"NORM_TYPE", {54, 2}}, {"NORM_TIME", {56, 4}}, {"RATE", {60, 4}}, {"PREMIUM", {64, 4}},
        {"CARRIED", {68, 1}}}},
      {"hmzsazold",
       {{"WORK_TYPE", {0, 4}}, {"WORK_NAME", {4, 31}}, {"WORKERS", {35, 1}}, {"TJ", {38, 1}},
        {"NORM_TYPE", {39, 2}}, {"NORM_TIME", {41, 4}}, {"RATE", {45, 4}}, {"PREMIUM", {49, 4}},
        {"CARRIED", {53, 1}}}},
  };
  const auto now = pel::payrolldata::PlacesByKey([](auto fn) { hmzsaz::ForEachField(fn); });
  const auto old = pel::payrolldata::PlacesByKey([](auto fn) { hmzsazold::ForEachField(fn); });
  for (const auto& [kind, places] : kinds) {
    const auto& by_key = kind == "hmzsaz" ? now : old;
    for (const auto& [key, place] : places) EXPECT_EQ(by_key.at(key), place) << kind << " " << key;
  }
}

// The work tickets' calculation units and documents: the unit's code and
// name within the older record's 62 bytes, what it was checked for behind
// them; the document's number and text filling its 55 bytes.
TEST(PeriodRecordKinds, TheWorkTicketUnitsAndDocumentsKeepTheirFieldsInPlace) {
  namespace hmzzak = pel::worktickets::hmzzak;
  namespace hmzdokl = pel::worktickets::hmzdokl;
  EXPECT_EQ(hmzzak::kSize, 97u);
  EXPECT_EQ(hmzdokl::kSize, 55u);
  pel::payrolldata::CheckKind<hmzzak::kSize>("hmzzak", hmzzak::kFields, [](auto fn) { hmzzak::ForEachField(fn); });
  pel::payrolldata::CheckKind<hmzdokl::kSize>("hmzdokl", hmzdokl::kFields, [](auto fn) { hmzdokl::ForEachField(fn); });
  using Places = std::vector<std::pair<std::string, std::pair<std::size_t, std::size_t>>>;
  const Places unit = {{"UNIT_CODE", {0, 11}}, {"UNIT_NAME", {11, 51}}, {"CHECKED_WORK_TYPE", {62, 4}},
                       {"CHECKED_DEPARTMENT", {66, 4}}};
  const auto unit_places = pel::payrolldata::PlacesByKey([](auto fn) { hmzzak::ForEachField(fn); });
  for (const auto& [key, place] : unit) EXPECT_EQ(unit_places.at(key), place) << key;
  const Places document = {{"DOCUMENT_NUMBER", {0, 4}}, {"DOCUMENT_TEXT", {4, 51}}};
  const auto document_places = pel::payrolldata::PlacesByKey([](auto fn) { hmzdokl::ForEachField(fn); });
  for (const auto& [key, place] : document) EXPECT_EQ(document_places.at(key), place) << key;
}

// The departments' split by workplace: a hundred departments four bytes
// apart, then their hundred workplaces a byte each.
TEST(PeriodRecordKinds, TheWorkplaceSplitKeepsItsEntriesInPlace) {
  namespace mzsezhr = pel::worktickets::mzsezhr;
  EXPECT_EQ(mzsezhr::kSize, 500u);
  pel::payrolldata::CheckKind<mzsezhr::kSize>("mzsezhr", mzsezhr::kFields, [](auto fn) { mzsezhr::ForEachField(fn); });
  const auto places = pel::payrolldata::PlacesByKey([](auto fn) { mzsezhr::ForEachField(fn); });
  const std::vector<std::pair<std::string, std::pair<std::size_t, std::size_t>>> entries = {
      {"DEPARTMENT1", {0, 4}}, {"DEPARTMENT100", {396, 4}}, {"WORKPLACE1", {400, 1}}, {"WORKPLACE100", {499, 1}}};
  for (const auto& [key, place] : entries) EXPECT_EQ(places.at(key), place) << key;
}

// The statistical office's quarterly labour statement: each item at its
// hand-counted place by its code, six reserve bytes behind the summary
// number; the counts two bytes and the sums four, little-endian, and the
// texts a length byte before their characters.
TEST(PeriodRecordKinds, TheLabourStatementKeepsItsItemsInPlace) {
  namespace csup204 = pel::worktickets::csup204;
  EXPECT_EQ(csup204::kSize, 154u);
  pel::payrolldata::CheckKind<csup204::kSize>("csup204", csup204::kFields, [](auto fn) { csup204::ForEachField(fn); });
  const std::vector<std::pair<std::string, std::pair<std::size_t, std::size_t>>> items = {
      {"6501", {0, 1}},    {"6502", {1, 2}},    {"6503", {3, 2}},    {"6504", {5, 4}},
      {"6505", {9, 4}},    {"6506", {13, 4}},   {"6507", {17, 4}},   {"6508", {21, 100}},
      {"6509", {121, 4}},  {"6510", {125, 3}},  {"6511", {134, 2}},  {"6512", {136, 2}},
      {"6513", {138, 4}},  {"6514", {142, 4}},  {"6515", {146, 4}},  {"6516", {150, 4}},
  };
  const auto places = pel::payrolldata::PlacesByKey([](auto fn) { csup204::ForEachField(fn); });
  EXPECT_EQ(places.size(), items.size());
  for (const auto& [key, place] : items) EXPECT_EQ(places.at(key), place) << key;
  platform::ByteRecord<csup204::kSize> r;
  r.set(csup204::R02, std::uint16_t{0x0102});
  r.set(csup204::A06, -2);
  r.set(csup204::SUMMARY_NUMBER, std::string_view("07"));
  EXPECT_EQ(r.Bytes()[3], 0x02);
  EXPECT_EQ(r.Bytes()[4], 0x01);
  EXPECT_EQ(r.Bytes()[150], 0xFE);
  EXPECT_EQ(r.Bytes()[153], 0xFF);
  EXPECT_EQ(r.Bytes()[125], 2);
  EXPECT_EQ(r.Bytes()[127], '7');
}

// A record of the outside production system's binary file: sixteen bytes
// with no reserve, the wage code and the days two bytes each, signed.
TEST(PeriodRecordKinds, TheProductionRecordKeepsItsFieldsInPlace) {
  namespace mzv = pel::worktickets::mzv;
  EXPECT_EQ(mzv::kSize, 16u);
  pel::payrolldata::CheckKind<mzv::kSize>("mzv", mzv::kFields, [](auto fn) { mzv::ForEachField(fn); });
  const std::vector<std::pair<std::string, std::pair<std::size_t, std::size_t>>> fields = {
      {"PERSONAL_NUMBER", {0, 4}}, {"WAGE_CODE", {4, 2}}, {"AMOUNT", {6, 4}}, {"HOURS", {10, 4}}, {"DAYS", {14, 2}}};
  const auto places = pel::payrolldata::PlacesByKey([](auto fn) { mzv::ForEachField(fn); });
  EXPECT_EQ(places.size(), fields.size());
  for (const auto& [key, place] : fields) EXPECT_EQ(places.at(key), place) << key;
  platform::ByteRecord<mzv::kSize> r;
  r.set(mzv::DAYS, std::int16_t{-3});
  r.set(mzv::AMOUNT, 0x01020304);
  EXPECT_EQ(r.Bytes()[14], 0xFD);
  EXPECT_EQ(r.Bytes()[15], 0xFF);
  EXPECT_EQ(r.Bytes()[6], 0x04);
  EXPECT_EQ(r.Bytes()[9], 0x01);
  EXPECT_EQ(r.i16(mzv::DAYS), -3);
}

// A table file's header start and its field descriptors, 32 bytes each, as
// other programs read them: every field at its counted place, the numbers
// little-endian and unsigned (a record count past 2^31 stays positive), the
// name its eleven bytes as they stand.
TEST(PeriodRecordKinds, TheTableFileHeaderKeepsItsFieldsInPlace) {
  namespace dbfhead = pel::payrolldata::dbfhead;
  namespace dbffield = pel::payrolldata::dbffield;
  EXPECT_EQ(dbfhead::kSize, 32u);
  EXPECT_EQ(dbffield::kSize, 32u);
  pel::payrolldata::CheckKind<dbfhead::kSize>("dbfhead", dbfhead::kFields, [](auto fn) { dbfhead::ForEachField(fn); });
  pel::payrolldata::CheckKind<dbffield::kSize>("dbffield", dbffield::kFields,
                                               [](auto fn) { dbffield::ForEachField(fn); });
  using Places = std::vector<std::pair<std::string, std::pair<std::size_t, std::size_t>>>;
  const std::vector<std::pair<Places, std::map<std::string, std::pair<std::size_t, std::size_t>>>> kinds = {
      {{{"VERSION", {0, 1}},
        {"YEAR", {1, 1}},
        {"MONTH", {2, 1}},
        {"DAY", {3, 1}},
        {"RECORD_COUNT", {4, 4}},
        {"HEADER_LENGTH", {8, 2}},
        {"RECORD_LENGTH", {10, 2}}},
       pel::payrolldata::PlacesByKey([](auto fn) { dbfhead::ForEachField(fn); })},
      {{{"NAME", {0, 11}}, {"TYPE", {11, 1}}, {"OFFSET", {12, 4}}, {"LENGTH", {16, 1}}, {"DECIMALS", {17, 1}},
        {"MARKER", {18, 1}}},
       pel::payrolldata::PlacesByKey([](auto fn) { dbffield::ForEachField(fn); })}};
  for (const auto& [fields, places] : kinds) {
    EXPECT_EQ(places.size(), fields.size());
    for (const auto& [key, place] : fields) EXPECT_EQ(places.at(key), place) << key;
  }

  platform::ByteRecord<dbfhead::kSize> head;
  head.set(dbfhead::RECORD_COUNT, 0x80000001u);
  head.set(dbfhead::HEADER_LENGTH, std::uint16_t{0x0161});
  EXPECT_EQ(head.Bytes()[4], 0x01);
  EXPECT_EQ(head.Bytes()[7], 0x80);
  EXPECT_EQ(head.Bytes()[8], 0x61);
  EXPECT_EQ(head.Bytes()[9], 0x01);
  EXPECT_EQ(head.u32(dbfhead::RECORD_COUNT), 0x80000001u);

  platform::ByteRecord<dbffield::kSize> field;
  field.set(dbffield::NAME, "CISLO");
  field.set(dbffield::TYPE, 'I');
  field.set(dbffield::OFFSET, 0x00000105u);
  EXPECT_EQ(field.get(dbffield::NAME), std::string("CISLO\0\0\0\0\0\0", 11));
  EXPECT_EQ(field.Bytes()[11], 'I');
  EXPECT_EQ(field.Bytes()[12], 0x05);
  EXPECT_EQ(field.Bytes()[13], 0x01);
}
