/*
 * Converts the survey parameters between the worktickets::TISP record with its table file, the
 * text values a form shows, and the company parameter record. Loading hands the record defaults
 * taken from the logged-in user and the company, and the record is then turned into text for
 * display. On the way back the typed text is trimmed, cut to length and parsed into the record,
 * where an unusable number becomes 0. A changed name or district goes to the company parameters
 * first, and the record takes the new name only after that succeeded. Storing changes the record
 * in memory; the caller still has to save it.
 */
#include "filings/statistics/params/SurveyParameters.h"

#include <charconv>

#include "core/text/S_STR.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"

namespace pel::filings::statistics::surveyparams {

namespace {

std::string UserItem(const char* key) {
  pel::params::Type_Uziv_obj* user = pel::params::LoggedInUser();
  std::string text;
  double value = 0;
  return user != nullptr && user->GetItemByKey(key, text, value) ? core::TrimSpaces(text) : std::string();
}

// The first n characters of a UTF-8 text.
std::string Left(const std::string& s, std::size_t n) {
  std::size_t i = 0, count = 0;
  while (i < s.size() && count < n) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the character's length, so the cut falls between characters: the first 2
    // characters of "Žďár" are 4 bytes.
    i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    ++count;
  }
  // A text that ends inside a character can push i past the end, hence the min.
  return s.substr(0, std::min(i, s.size()));
}

std::string NumberText(std::int64_t v) { return v == 0 ? std::string() : std::to_string(v); }

}  // namespace

worktickets::TIspDefaults SurveyDefaults() {
  worktickets::TIspDefaults d;
  d.Person = UserItem("UctJP");
  d.Email = UserItem("Email");
  d.Phone = UserItem("Phone");
  if (pel::params::TParam* p = pel::params::CompanyParamsOrNull(); p != nullptr) {
    d.Organisation = p->ItemText("VP009");
    d.Ico = p->CompanyIdNumber();
  }
  return d;
}

int LoadSurveyParameters(worktickets::TISP& record) {
  return record.Load(pel::base::StartParams().GetPispTablePath(), SurveyDefaults());
}

int SaveSurveyParameters(const worktickets::TISP& record) {
  return record.Save(pel::base::StartParams().GetPispTablePath());
}

SurveyFormValues SurveyValuesOfRecord(worktickets::TISP& record, const std::string& company_district) {
  SurveyFormValues v;
  v.person = record.Person();
  v.email = record.Email();
  v.phone = record.Phone();
  v.name = record.Organisation();
  v.ico = record.IcoText();
  v.aa0019 = NumberText(record.AA0019());
  v.aa0116 = NumberText(record.AA0116());
  v.aa0119 = NumberText(record.AA0119());
  v.aa0123 = NumberText(record.AA0123());
  v.district = record.AA0179();
  if (v.district.empty()) {
    v.district = Left(core::TrimSpaces(company_district), 6);
    // The record takes it too, because StoreSurveyValues compares the district with the record;
    // otherwise saving an untouched form would count as a district change and write the company
    // parameters.
    record.SetAA0179(v.district);
  }
  v.aa0676 = std::to_string(record.AA0676());
  return v;
}

std::string CodeOfItem(const std::string& text) {
  const auto at = text.find("...");
  return at == std::string::npos ? text : text.substr(0, at);
}

std::int64_t TypedNumber(const std::string& text, std::int64_t maximum) {
  const std::string t = core::TrimSpaces(text);
  std::int64_t v = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // The whole text must be one number: "12a" stops before the end, "-5" parses but is negative,
  // and an overflowing number sets ec.
  if (t.empty() || ec != std::errc{} || end != t.data() + t.size() || v < 0 || v > maximum) return 0;
  return v;
}

std::uint8_t CollectiveAgreementCode(const std::string& text) {
  const std::int64_t v = TypedNumber(CodeOfItem(core::TrimSpaces(text)), 255);
  return v == 2 || v == 4 || v == 5 ? static_cast<std::uint8_t>(v) : 0;
}

bool CompanyParamsLink::StoreNameAndDistrict(const std::string& name, const std::string& district) {
  pel::params::TParam& p = pel::params::CompanyParams();
  if (p.ReadRecord(true) != pel::base::TReadLockResult::Read) return false;
  p.SetSheetCompanyName(name);
  (void)p.SetItemByKey("P097", district);
  if (!p.WriteRecord(true)) {
    p.Unlock();
    return false;
  }
  return true;
}

void StoreSurveyValues(const SurveyFormValues& values, worktickets::TISP& record, SurveyCompanyLink& company) {
  record.SetPerson(Left(core::TrimSpaces(values.person), 40));
  record.SetEmail(Left(core::TrimSpaces(values.email), 40));
  // Inner spaces go before the cut, so the 28 characters are counted without them.
  record.SetPhone(Left(core::RemoveSpaces(core::TrimSpaces(values.phone)), 28));
  const std::string district = Left(CodeOfItem(core::TrimSpaces(values.district)), 6);
  const std::string name = core::TrimSpaces(values.name);
  const bool name_changed = name != record.Organisation();
  if (name_changed || (!district.empty() && district != record.AA0179())) {
    if (company.StoreNameAndDistrict(values.name, district)) record.SetOrganisation(Left(name, 60));
  }
  // The maxima match the target types, so the casts can't wrap: 70000 typed for aa0019 is stored
  // as 0, not as 4464.
  record.SetAA0017(static_cast<std::int32_t>(TypedNumber(values.ico, 2147483647)));
  record.SetAA0019(static_cast<std::uint16_t>(TypedNumber(values.aa0019, 65535)));
  record.SetAA0116(static_cast<std::uint16_t>(TypedNumber(values.aa0116, 65535)));
  record.SetAA0119(static_cast<std::int32_t>(TypedNumber(values.aa0119, 2147483647)));
  record.SetAA0123(static_cast<std::int32_t>(TypedNumber(values.aa0123, 2147483647)));
  record.SetAA0179(district);
  record.SetAA0676(CollectiveAgreementCode(values.aa0676));
}

}  // namespace pel::filings::statistics::surveyparams
