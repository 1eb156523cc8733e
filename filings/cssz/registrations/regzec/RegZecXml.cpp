/*
 * Turns the registration notices of the source into employee elements of one REGZEC document and
 * saves it when the loop is done. BuildAndSave takes each notice through the record checks, then
 * through WriteNotice and its section writers, and last through the closing attributes. The checks
 * fill the citizenship and the residence, WriteJob the end date, and later sections branch on
 * them, so the order of calls carries state. It also fixes the order of the child elements in the
 * file, since a getter creates its element at the first touch.
 */
#include "filings/cssz/registrations/regzec/RegZecXml.h"

#include <charconv>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <system_error>

#include "core/files/file_utils.h"
#include "core/text/S_STR.h"
#include "params/company/ParamLayout.h"
#include "params/company/Type_Param_obj.h"
#include "payrolldata/registrations/Notices2026.h"
#include "xml/bindings/XmlBinding.h"
#include "xml/writers/FilingProgram.h"

namespace pel::filings::cssz::regzec {

namespace {

// Builds the suffix of the numbered items: 3 gives "03" and so "10386_03", while 12 stays "12".
std::string TwoDigits(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }

// An amount of the payments: -1 when empty or no whole number.
std::int64_t AmountOf(const std::string& text) {
  std::int64_t n = -1;
  const std::string t = core::TrimSpaces(text);
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
  // The number must use up the whole trimmed text: "1500" gives 1500, but "1500,50" stops at the
  // comma and gives -1, as does a number too large for 64 bits.
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) return -1;
  return n;
}

// The kind of a health restriction lies in 1-5.
bool IsHealthRestriction(const std::string& text) {
  // Empty or non-numeric text arrives here as -1 and so falls outside the range without a test of
  // its own.
  const std::int64_t n = AmountOf(text);
  return n >= 1 && n <= 5;
}

// Compares the whole text, so a lower-case letter or a space beside it does not match.
// WriteUnemployment leaves out typeempl and rsnterempl for these codes.
bool IsSpecialActivity(const std::string& k) {
  return k == "M" || k == "N" || k == "O" || k == "P" || k == "Q" || k == "R" || k == "S";
}

}  // namespace

void TRegZecXml::RunExport(const std::string& path, int kind_code) {
  // Emptied before the frame runs, so that messages of an earlier export do not stay in the
  // protocol.
  Protocol() = core::TExtInfotext{};
  RunFrame("Export Regzec do XML", path, kind_code != 14 && kind_code != 15);
}

bool TRegZecXml::TakeNoSpaces(const char* item, std::string& value) {
  if (!TakeText(item, value)) return false;
  // A postcode kept as "110 00" goes into the file as "11000".
  core::StripChar(value, U' ');
  return true;
}

bool TRegZecXml::BuildAndSave(const std::string& path) {
  if (!OpenFile(path)) return false;
  const auto document = xml::TXMLDocument::Create();
  TXMLRegzecType& root = GetRegzec(*document);
  root.Get_VENDOR().Set_productName(xml::kFilingProductName);
  root.Get_VENDOR().Set_productVersion(xml::FilingProductVersion());
  int sequence = 0;
  // Stays null until a notice passes the record checks, because Get_employees would create the
  // element. An export in which none passes gets no empty list.
  TXMLRegzecType_employees* employees = nullptr;
  const int n = NoticeCount();
  for (int position = 0; position < n; ++position) {
    payrolldata::Type_SocPO26_obj* notice = NoticeAt(position);
    if (notice == nullptr) continue;
    // The item calls below take no notice as an argument. This call hands the notice to the frame,
    // so it has to come before them.
    BeginNotice(*notice);
    Info(" ");
    Info("Zaměstnanec : " + ItemText("10054") + " " + ItemText("10053") + " ( os.č. " + notice->ItemText("SP001") +
         " )");
    if (!PassesRecordChecks()) continue;
    if (employees == nullptr) employees = &root.Get_employees();
    TXMLEmployeeType* employee = nullptr;
    switch (WriteNotice(*employees, employee)) {
      case Outcome::Completed:
        CountExported();
        // Raised only for completed notices, so the numbers have no gaps: with the second of three
        // notices abandoned, the others get 1 and 2.
        employee->Set_sqnr(std::to_string(++sequence));
        WriteClosing(*employee);
        break;
      case Outcome::Abandoned:
        // Without its number, office, action and date the schema refuses
        // the element, and with it the whole file: it stays out.
        (void)employees->Remove(*employee);
        break;
      case Outcome::Rejected:
        break;
    }
  }
  // If the notices that passed the checks were all abandoned, the list was created but is empty
  // again, so the element goes too.
  if (employees != nullptr && employees->Count() == 0) (void)root.RemoveChildElement("employees");
  root.Set_version("1.13");
  root.Set_partialAccept("A");
  return SaveUnlessEmpty(*document, path, "cssz/REGZEC25.xsd", [&employees](int index) {
    RemoveNotice(*employees, index);
  });
}

// ---- record checks ------------------------------------------------------------------

bool TRegZecXml::PassesRecordChecks() {
  // The checks stop at the first one that fails, so a notice without an action is not also
  // reported for its activity or citizenship.
  const std::string action = ItemText("10008");
  const std::string activity = ItemText("10239");
  if (action == "0") {
    Reject("Chyba...nevyplněn typ podání (akce 10008), nebude exportováno.");
    return false;
  }
  if (activity == "0") {
    Reject("Chyba...nevyplněn druh výdělečné činnosti (10239 - kmen 62m), nebude exportováno.");
    return false;
  }
  // The kind follows from three items together, and 0 means that they form no known combination.
  // The first two were tested above, so a missing one gets its own message.
  SetKind(RegistrationKindOf(action, activity, ItemText("10502")));
  if (Kind() == 0) {
    Reject("Chyba...neznámý druh podání, nebude exportováno.");
    return false;
  }
  // Kept in a member, as is the residence below, because the section writers branch on it. They
  // run only after this method has returned true.
  citizenship_ = core::TrimSpaces(ItemText("10067"));
  if (citizenship_ == "0") {
    Reject("Chyba...nevyplněno státní občanství (10067 - kmen  61f), nebude exportováno.");
    return false;
  }
  residence_ = ItemText("10068");
  if (residence_ == "0") {
    Reject("Chyba...nevyplněno kód státu rezidentství (10068 - kmen 2w), nebude exportováno.");
    return false;
  }
  return NamesAccepted() && BirthNumberAccepted();
}

TRegZecXml::Outcome TRegZecXml::WriteNotice(TXMLRegzecType_employees& employees, TXMLEmployeeType*& employee) {
  // Cleared for each notice, or an end date or restriction of the previous employee would steer
  // this one's sections. Citizenship and residence are not touched: PassesRecordChecks has just
  // set them.
  ended_ = false;
  end_date_ = {};
  health_restricted_ = false;
  // Set before the first return, so that the caller can remove the element of an abandoned notice.
  employee = &employees.Add();
  TXMLEmployeeType& e = *employee;
  WriteIdentity(e);
  // Has to run before WriteUnemployment, which reads the end flag and the end date set there.
  if (!WriteJob(e)) return Outcome::Abandoned;
  WriteInsurers(e);
  WriteUnemployment(e);
  WriteFacts(e);
  WriteNoCitizen(e);
  std::string v;
  if (TakeText("10427", v)) {
    e.Get_forinreg().Set_juris(v);
    // The test of v comes first because the second take reuses the same variable.
    if (v == "A" && TakeText("10428", v)) e.Get_forinreg().Set_state(v);
  }
  WriteAttachments(e);
  return Outcome::Completed;
}

// ---- identity -------------------------------------------------------------------------

void TRegZecXml::WriteIdentity(TXMLEmployeeType& e) {
  std::string v;
  // A function rather than a reference: the element comes into being only when a first value is
  // there to write, so an empty one is not left behind. The other sections do the same.
  auto client = [&e]() -> TXMLClientType& { return e.Get_client(); };
  if (TakeText("10053", v)) client().Get_name().Set_sur(v);
  if (TakeText("10064", v)) client().Get_name().Set_ona(v);
  if (TakeText("10054", v)) client().Get_name().Set_fir(v);
  if (TakeText("10055", v)) client().Get_name().Set_tit(v);
  if (TakeDate("10056", v)) client().Get_birth().Set_dat(v);
  if (TakeText("10063", v)) client().Get_birth().Set_nam(v);
  if (TakeText("10066", v)) client().Get_birth().Set_cit(v);
  if (TakeText("10065", v)) client().Get_birth().Set_stat(v);
  if (TakeText("10059", v)) client().Get_stat().Set_mal(v);
  // The value is the trimmed citizenship kept by the record checks, not the raw item text.
  if (LookUpRegItem("10067") && TakeRegItemValue(citizenship_, v)) client().Get_stat().Set_cnt(v);

  // The permanent address.
  if (TakeText("10077", v)) client().Get_adr().Set_str(v);
  if (TakeText("10078", v)) client().Get_adr().Set_num(v);
  if (TakeText("10079", v)) client().Get_adr().Set_onum(v);
  if (LookUpRegItem("10082")) {
    // A foreign address without a postcode but with its foreign details
    // gets the authority's placeholder.
    if (core::TrimSpaces(ItemText("10082")).empty() && core::TrimSpaces(ItemText("10083")) != "CZ" &&
        !core::TrimSpaces(ItemText("10088")).empty()) {
      // With 10082 empty, 10083 "SK" and 10088 filled, this is written and the item rule is not
      // asked. If one of the three differs, the rule decides.
      client().Get_adr().Set_pnu("99999");
    } else if (TakeRegItemText(v)) {
      core::StripChar(v, U' ');
      client().Get_adr().Set_pnu(v);
    }
  }
  if (TakeText("10080", v)) client().Get_adr().Set_cit(v);
  // Has a variable of its own because v is overwritten while the foreigner's address below still
  // needs the country.
  std::string country;
  if (TakeText("10083", country)) client().Get_adr().Set_cnt(country);

  // A foreigner's residence in the Czech Republic.
  if (!country.empty() && country != "CZ") {
    if (TakeText("10513", v)) client().Get_fdr().Set_str(v);
    if (TakeText("10514", v)) client().Get_fdr().Set_num(v);
    if (TakeText("10515", v)) client().Get_fdr().Set_onum(v);
    if (TakeNoSpaces("10517", v)) client().Get_fdr().Set_pnu(v);
    // Kept because a missing city matters twice: it is not written, and it may be reported. The
    // message comes only if the item applies and the country is not one of the four listed, so
    // "UA" is reported and "SK" is not.
    const bool city = TakeText("10516", v);
    if (city) client().Get_fdr().Set_cit(v);
    if (!city && Applies("10516") && country != "DE" && country != "PL" && country != "SK" && country != "AT")
      Error("Chyba...doplňte si údaje bydliště cizince v ČR");
  }

  // The contact address.
  if (TakeText("10506", v)) client().Get_cdr().Set_str(v);
  if (TakeText("10507", v)) client().Get_cdr().Set_num(v);
  if (TakeText("10508", v)) client().Get_cdr().Set_onum(v);
  if (TakeNoSpaces("10510", v)) client().Get_cdr().Set_pnu(v);
  if (TakeText("10509", v)) client().Get_cdr().Set_cit(v);
  if (TakeText("10511", v)) client().Get_cdr().Set_cnt(v);

  // The argument creates the client element if nothing above has done so, even when WriteResidence
  // then writes little.
  WriteResidence(client());

  // The identity document of a foreigner.
  if (citizenship_ != "CZ") {
    if (TakeText("10069", v)) client().Get_proofid().Set_type(v);
    if (TakeText("10070", v)) client().Get_proofid().Set_num(v);
    if (TakeText("10071", v)) client().Get_proofid().Set_foreigninst(v);
    if (TakeText("10072", v)) client().Get_proofid().Set_stat(v);
  }
  // These three are attributes of client itself, so setting them after its children does not
  // change the order of the elements.
  if (TakeText("10057", v)) client().Set_bno(v);
  if (TakeText("10051", v)) client().Set_ikmpsv(v);
  if (TakeText("10060", v)) client().Set_vcp(v);

  // The variable symbol, like the name below, comes from the employer's data and not from the
  // notice's item text.
  if (LookUpRegItem("10221") && TakeRegItemValue(Employer().variable_symbol, v)) e.Get_comp().Set_vs(v);
  if (TakeText("10222", v)) e.Get_comp().Set_nvs(v);
  if (LookUpRegItem("10120") && TakeRegItemValue(Employer().name, v)) e.Get_comp().Set_nam(v);
}

// Writes the address abroad only for a residence outside "CZ", but the state and its date for both
// cases. For a resident of "CZ" taxidrezid therefore has no type and no num.
void TRegZecXml::WriteResidence(TXMLClientType& c) {
  std::string v;
  if (residence_ != "CZ") {
    if (TakeText("10519", v)) c.Get_rdr().Set_str(v);
    if (TakeText("10520", v)) c.Get_rdr().Set_num(v);
    if (TakeText("10521", v)) c.Get_rdr().Set_onum(v);
    if (TakeNoSpaces("10522", v)) c.Get_rdr().Set_pnu(v);
    if (TakeText("10523", v)) c.Get_rdr().Set_cit(v);
    if (TakeText("10524", v)) {
      c.Get_rdr().Set_cnt(v);
      // The difference is only reported: with residence "DE" and 10524 "AT", "AT" still stands in
      // the file.
      if (v != residence_)
        Error(
            "Chyba...Stát rezidenství(kmen 2w) se neschoduje se státem bydliště, kde je rezidentem (kmen 109)");
    }
    if (TakeText("10061", v)) c.Get_taxidrezid().Set_type(v);
    if (TakeText("10062", v)) c.Get_taxidrezid().Set_num(v);
  }
  if (LookUpRegItem("10068") && TakeRegItemValue(residence_, v)) c.Get_taxidrezid().Set_stat(v);
  if (LookUpRegItem("10459")) {
    // Without the date the residence applies from, the start of the
    // layout's year stands for it.
    if (TakeRegItemDate(v))
      c.Get_taxidrezid().Set_statchang(v);
    else
      c.Get_taxidrezid().Set_statchang("2026-01-01");
  }
}

// ---- job ------------------------------------------------------------------------------

bool TRegZecXml::WriteJob(TXMLEmployeeType& e) {
  std::string v;
  auto job = [&e]() -> TXMLJobType& { return e.Get_job(); };
  if (TakeText("10234", v)) job().Get_prof().Set_clas(v);
  if (citizenship_ != "CZ" && TakeText("10248", v)) job().Get_prof().Set_edu(v);
  if (TakeText("10235", v)) job().Get_position().Set_name(v);
  if (TakeText("10238", v)) job().Get_position().Set_lead(v);
  if (TakeText("10228", v)) job().Set_oid(v);
  if (TakeDate("10223", v)) job().Set_fro(v);
  // Sets the end flag together with the packed date, so end_date_ has a meaning only while ended_
  // is true. The flag must be known before endbydeath below and before the unemployment section.
  if (TakeDate("10224", v, &end_date_)) {
    job().Set_to(v);
    ended_ = true;
  }
  if (TakeText("10239", v)) job().Set_rel(v);
  if (TakeText("10502", v)) job().Set_relDetail(v);
  if (TakeText("10243", v)) job().Set_sme(v);
  if (ended_ && TakeText("10225", v)) job().Set_endbydeath(v);
  if (TakeText("10226", v)) job().Set_notstart(v);
  if (TakeDate("10227", v)) job().Set_contractfro(v);
  if (TakeText("10249", v)) {
    // The length is counted in bytes: "123" is refused and "1234" passes. Returning false makes
    // the notice Abandoned, so the rest of its sections are skipped and its element is removed.
    if (v.size() < 4) {
      Reject("Chyba...Postavení v zaměstnání employee/job/relat musí mít délku 4 znaky (10249 - kmen 6q).");
      return false;
    }
    job().Set_relat(v);
  }
  if (TakeText("10255", v)) job().Set_workmode(v);
  if (TakeText("10407", v)) job().Set_cont(v);
  // Read straight from the item, because the workplace below depends on it and WriteFacts, which
  // sets it again from the taken value, runs later.
  health_restricted_ = IsHealthRestriction(ItemText("10085"));
  if (protected_labour_market_ && health_restricted_ && TakeText("10258", v)) job().Set_place(v);
  // Does not end the notice, unlike the short position code above: the writing goes on.
  if (ItemText("10090") == "A" && !health_restricted_)
    CountOnly("Chyba...nevyplněno zdravotní omezení (10085 - kmen 6o).");
  if (citizenship_ != "CZ" && TakeText("10526", v)) job().Set_preplace(v);
  if (TakeText("10527", v)) job().Set_contractplace(v);
  if (TakeText("10528", v)) job().Set_cit(v);
  if (TakeText("10529", v)) job().Set_municode(v);
  return true;
}

// ---- insurers and pensions --------------------------------------------------------------

void TRegZecXml::WriteInsurers(TXMLEmployeeType& e) {
  std::string v;
  auto forin = [&e]() -> TXMLForinType& { return e.Get_forin(); };
  if (TakeText("10092", v)) forin().Set_cur(v);
  if (TakeText("10093", v)) forin().Set_nam(v);
  if (TakeText("10094", v)) forin().Set_str(v);
  if (TakeText("10095", v)) forin().Set_num(v);
  if (TakeText("10096", v)) forin().Set_onum(v);
  if (TakeNoSpaces("10098", v)) forin().Set_pnu(v);
  if (TakeText("10097", v)) forin().Set_cit(v);
  if (TakeText("10099", v)) forin().Set_cnt(v);
  if (TakeText("10100", v)) forin().Set_id(v);
  if (TakeText("10101", v)) forin().Set_sec(v);

  // The date from which the pension is drawn is asked for only when a pension type was taken, so
  // tak does not appear without typ.
  if (TakeText("10113", v)) {
    e.Get_pens().Set_typ(v);
    if (TakeDate("10114", v)) e.Get_pens().Set_tak(v);
  }
  if (TakeText("10115", v)) e.Get_pens().Set_early(v);
  if (TakeText("10504", v)) {
    e.Get_pens().Set_reducedAge(v);
    if (v == "A")
      Plain("Upozornění - máte zadáno jako  Poživatel starobního důchodu se sníženým důchodovým věkem.");
  }
  // Three separate elements, each created only if its own item has a value.
  if (TakeText("10102", v)) e.Get_insh().Set_cnr(v);
  if (TakeText("10103", v)) e.Get_inso().Set_nam(v);
  if (TakeText("10104", v)) e.Get_insp().Set_nam(v);
}

// ---- unemployment support -----------------------------------------------------------------

void TRegZecXml::WriteUnemployment(TXMLEmployeeType& e) {
  // These texts only steer the conditions below. What is written still has to pass the Take call
  // of its own item.
  const std::string q = ItemText("10376");
  const std::string z = ItemText("10225");
  const std::string k = ItemText("10239");
  const bool reason_2_or_3 = q == "2" || q == "3";
  const bool death = z == "A";
  std::string v;
  auto u = [&e]() -> TXMLUnemplcompType& { return e.Get_unemplcomp(); };

  if (ended_ && q != "2" && !death) {
    // Up to twelve periods, and empty slots are passed over: with 01 and 03 filled the list has
    // two. A slot without a start is skipped even if it has an end.
    for (int i = 1; i <= 12; ++i) {
      const std::string nn = TwoDigits(i);
      if (!TakeDate("10386_" + nn, v)) continue;
      TXMLUnemplcompType_pensionperiod& period = u().Add();
      period.Set_fro(v);
      if (TakeDate("10387_" + nn, v)) period.Set_to(v);
    }
  }
  // Unlike the items around it, the reason does not depend on an end date or a death.
  if (TakeText("10376", v)) u().Set_rsn(v);
  if (!reason_2_or_3 && !death && !IsSpecialActivity(k) && ended_ && TakeText("10525", v)) u().Set_typeempl(v);
  const std::string ending_reason = ItemText("10380");
  // For example 10376 "1", 10225 "N" and 10380 "4" on an ended job lead to belong, and only "A"
  // there leads on to fullpay.
  if (!reason_2_or_3 && !death && (ending_reason == "4" || ending_reason == "5") && ended_ && TakeText("10378", v)) {
    u().Set_belong(v);
    if (v == "A" && TakeText("10379", v)) u().Set_fullpay(v);
  }
  if (q != "2" && !death && ended_ && TakeText("10377", v)) u().Set_avgmonear(v);
  // Chooses between the two reasons of ending: "2" can give rsnterrel and "1" can give rsnterempl,
  // so a notice does not get both.
  const std::string employment_kind = ItemText("10525");
  if (employment_kind == "2" && !reason_2_or_3 && !death && ended_ && TakeText("10381", v)) u().Set_rsnterrel(v);
  if (employment_kind == "1" && !reason_2_or_3 && !death && !IsSpecialActivity(k) && ended_ &&
      TakeText("10380", v))
    u().Set_rsnterempl(v);

  if (ItemText("10378") == "A") {
    const std::int64_t replacement = AmountOf(ItemText("10530"));
    const std::int64_t handshake = AmountOf(ItemText("10531"));
    const std::int64_t severance = AmountOf(ItemText("10532"));
    const std::int64_t disposal = AmountOf(ItemText("10533"));
    // The amounts exclude each other within a pair. For kind "1", a replacement of 5000 with an
    // empty handshake (-1) is written, but if both are above zero neither is. Kind "2" treats
    // severance and disposal the same way.
    if (employment_kind == "1" && handshake <= 0 && replacement > 0 && TakeText("10530", v)) u().Set_replacement(v);
    if (employment_kind == "1" && replacement <= 0 && handshake > 0 && TakeText("10531", v))
      u().Set_goldenhandshake(v);
    if (employment_kind == "2" && disposal <= 0 && severance > 0 && TakeText("10532", v)) u().Set_severancepay(v);
    if (employment_kind == "2" && severance <= 0 && disposal > 0 && TakeText("10533", v)) u().Set_disposal(v);
  }

  // Compares the end of the job with the end of the permit, for permit types 1, 2 and 4 only. A
  // job ending on 30 June 2026 under a permit until 31 December 2026 can get earlyterm; equal
  // dates do not, nor does a permit without an end date.
  if (ended_) {
    const std::string permit = ItemText("10106");
    const core::TYPDATUM permit_end = ItemDate("10110");
    if ((permit == "1" || permit == "2" || permit == "4") && !IsPackedDateEmpty(permit_end) &&
        core::ComparePackedDateTimes(end_date_, permit_end) < 0 && TakeText("10534", v))
      u().Set_earlyterm(v);
  }
}

// ---- health, foreigners, attachments --------------------------------------------------------

void TRegZecXml::WriteFacts(TXMLEmployeeType& e) {
  std::string v;
  if (TakeText("10085", v)) {
    e.Get_fact().Get_healtrest().Set_type(v);
    // Worked out before the dates are taken, because they reuse v. A type outside 1-5 is written
    // without dates, and an end date needs a start date.
    health_restricted_ = IsHealthRestriction(v);
    if (health_restricted_ && TakeDate("10086", v)) {
      e.Get_fact().Get_healtrest().Set_fro(v);
      if (TakeDate("10087", v)) e.Get_fact().Get_healtrest().Set_to(v);
    }
    // Lies inside the block of 10085, so ztp is written only when a restriction type was taken.
    if (TakeText("10090", v)) e.Get_fact().Set_ztp(v);
  }
  if (TakeText("10091", v)) e.Get_fact().Set_highedu(v);
}

void TRegZecXml::WriteNoCitizen(TXMLEmployeeType& e) {
  // Leaving here keeps the nocitizen element from being created at all for a Czech citizen.
  if (citizenship_ == "CZ") return;
  std::string v;
  auto nc = [&e]() -> TXMLNocitizenType& { return e.Get_nocitizen(); };
  // Decides between two branches: "A" leads to the reason for the free access, "N" to the permit.
  // Other values write neither.
  std::string free_access;
  if (TakeText("10414", free_access)) nc().Set_freeacc(free_access);
  if (free_access == "A" && TakeText("10105", v)) {
    nc().Set_perm(v);
    if (v == "4" && citizenship_ == "UA")
      Error(
          "Chyba...Pravděpodobně chybný důvod pro volný přístup na trh prace ( 10105 -  kmen 2l)..měl by být pro "
          "občany UA = 5.");
  }
  if (free_access == "N") {
    if (TakeText("10106", v)) {
      nc().Set_permtype(v);
      if (v == "1" && TakeText("10107", v)) nc().Set_issue(v);
    }
    std::string permit_id;
    if (TakeText("10108", permit_id)) nc().Set_permid(permit_id);
    // A permit number of "0" is itself written, but its validity dates are left out.
    if (permit_id != "0") {
      if (TakeDate("10109", v)) nc().Set_permfro(v);
      if (TakeDate("10110", v)) nc().Set_permto(v);
    }
  }
}

void TRegZecXml::WriteAttachments(TXMLEmployeeType& e) {
  for (int i = 1; i <= 5; ++i) {
    const std::string nn = TwoDigits(i);
    const std::string path = core::TrimQuotes(ItemText("10396_" + nn));
    // Also passes over the empty slots, without a message.
    if (path.size() <= 7) continue;
    std::error_code ec;
    // With the error code a failed file query gives false instead of an exception, so it is
    // reported like a missing file.
    if (!std::filesystem::is_regular_file(path, ec)) {
      Error("Chybně zadaná příloha - ...soubor " + path + " nenalezen..nebude odeslán !!!");
      continue;
    }
    const std::uint64_t size = core::DirectorySize(path, false);
    if (size == 0) {
      Error("Chybně zadaná příloha - ...soubor " + path + " má nulovou velikost...nebude odeslán !!!");
      continue;
    }
    // Only a warning: a file of 4000001 bytes is reported and still attached.
    if (size > 4000000)
      Error("Upozornění - soubor " + path + " je větší než 4MB (pravděpodobně nebude přijat).");
    std::string data;
    try {
      // An exception costs only this attachment: the data stays empty and the loop goes on with
      // the next file.
      data = core::FileToBase64(path);
    } catch (const std::exception&) {
      data.clear();
    }
    if (data.empty()) continue;
    // Added only once the data is there, so a file that fell out above leaves no empty attach
    // element.
    TXMLAttachsType_attach& attach = e.Get_attachs().Add();
    attach.Set_name(core::ExtractListFileName(path));
    attach.Set_desc(ItemText("10397_" + nn));
    attach.Set_data(data);
  }
}

// Sets only attributes of the employee, so it can run after the child elements are in place.
// BuildAndSave calls it for completed notices only.
void TRegZecXml::WriteClosing(TXMLEmployeeType& e) {
  std::string v;
  if (LookUpRegItem("10004") && TakeRegItemValue(Employer().office, v)) e.Set_dep(v);
  if (TakeText("10008", v)) e.Set_act(v);
  if (TakeDate("10005", v)) e.Set_dat(v);
  if (TakeDate("10009", v)) e.Set_fro(v);
}

}  // namespace pel::filings::cssz::regzec
