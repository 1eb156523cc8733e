/*
 * Turns a selection of employee notices into one ONZ XML filing, built in memory and saved only
 * once the schema accepts the whole document. Each notice is loaded into numbered text slots,
 * checked, and written from those slots into an employee element; a refused one is listed in the
 * protocol and left out. The slots are shared by all steps: the employer's are filled once before
 * the loop, the notice's are cleared and refilled for each notice. Loading must therefore come
 * before checking, and checking before writing. Values pass through GetItemValue on their way out,
 * and an empty one creates no element or attribute.
 */
#include "filings/cssz/registrations/onz/OnzDocument.h"

#include <filesystem>
#include <functional>
#include <system_error>

#include "core/app/birth_numbers.h"
#include "core/files/file_utils.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "filings/cssz/registrations/onz/U_XmlONZ2022.h"
#include "base/files/CompanyPeriod.h"
#include "xml/bindings/XmlBinding.h"
#include "xml/writers/FilingNames.h"
#include "xml/writers/FilingProgram.h"

namespace pel::filings::cssz::onz {
namespace {

using payrolldata::Type_SocPO_obj;
// An unset date in a slot. GetItemValue turns it into an empty string, so it never reaches the
// document.
constexpr const char* kEmptyDate = "0000-00-00";

// Widths go to the UTF-8 helper because std::string::substr counts bytes and could split a letter
// such as "Á".
std::string Cut(std::string_view text, std::size_t width) { return core::utf8_substr(text, 0, width); }
// Only the exact text "0" counts as empty; "00" or "0 " would be kept, so the callers pass trimmed
// text.
std::string ZeroEmpty(std::string text) { return text == "0" ? std::string() : text; }
// A country code "--" means none; the notice reads it back as "0".
std::string DashEmpty(std::string text) { return text == "--" || text == "0" ? std::string() : text; }
// An unset character item reads as a NUL, which no attribute may carry.
std::string Trimmed(std::string text) {
  // NULs go first, so that blanks standing before a trailing NUL are at the very end when the trim
  // runs.
  std::erase(text, '\0');
  return core::TrimSpaces(text);
}

// An element made only when the first value inside it is written.
template <class E>
class Lazy {
 public:
  // `make` runs on the first use only and its result is kept by address, so the element must stay
  // in place for as long as this object is used.
  explicit Lazy(std::function<E&()> make) : make_(std::move(make)) {}
  E& operator()() {
    if (element_ == nullptr) element_ = &make_();
    return *element_;
  }

 private:
  std::function<E&()> make_;
  E* element_ = nullptr;
};

}  // namespace

// ---- the caller's notices ---------------------------------------------------------------

TOnzNoticeSelection::TOnzNoticeSelection(payrolldata::TExtObjectListSocPO* list,
                                         payrolldata::Type_ParSocPO_obj* header, int saved_index)
    : list_(list), header_(header), saved_index_(saved_index) {}

// Without a list the count is -1, which makes the export loop run zero times. The count and
// NoticeAt both go by the list's active index, so that index must not change during an export.
int TOnzNoticeSelection::CurrentCount() const {
  if (list_ == nullptr) return -1;
  return list_->CountOf(list_->PrectiIndexOL());
}

// Puts the list back on the index it reports as its previous one.
void TOnzNoticeSelection::RestoreIndex() {
  if (list_ != nullptr) list_->NastavAktualIndexOL(list_->PreviousIndexOL());
}

Type_SocPO_obj* TOnzNoticeSelection::NoticeAt(int position) const {
  if (list_ == nullptr) return nullptr;
  return payrolldata::SocPOOldRecordAt(*list_, position, list_->PrectiIndexOL());
}

// A header given by the caller wins over the list's own parameters. The result is null when there
// is neither, and the employer items are then not loaded.
payrolldata::Type_ParSocPO_obj* TOnzNoticeSelection::Header() const {
  if (header_ != nullptr) return header_;
  return list_ != nullptr ? list_->Parameters() : nullptr;
}

// ---- the export -------------------------------------------------------------------------

TPrihXml_09::TPrihXml_09(TOnzNoticeSelection* holder, core::TExtInfotext& protocol)
    : TXmlExportWriter(holder, protocol), holder_(holder) {}

// The switch comes with July 2024: 2024-06-30 gives "1.2", 2024-07-01 gives "1.3", and January
// 2025 gives "1.3" through the year test alone.
std::string TPrihXml_09::VersionForDate(core::TYPDATUM date) {
  const bool newer = date.ROK > 2024 || (date.ROK == 2024 && date.MES >= 7);
  return newer ? "1.3" : "1.2";
}

// Clears the text left by an earlier run, so that an error text found afterwards belongs to this
// export.
void TPrihXml_09::ExportToFile(const std::string& path) {
  error_text_.clear();
  Export(path);
}

// A year of 0 in the export date means that none was set, and today's date then picks the version.
bool TPrihXml_09::WriteFiling(const std::string& file_name) {
  const core::TYPDATUM today = export_date_.ROK != 0 ? export_date_ : core::TodayDate();
  return BuildAndSave(file_name, VersionForDate(today) == "1.3" ? 3 : 2);
}

// A run that exported nothing reports its count as an error line instead of a plain one.
void TPrihXml_09::WriteCountLines() {
  const std::string line = "Počet exportovaných položek : " + std::to_string(ExportedCount());
  if (ExportedCount() > 0) {
    Protocol().AddLine(line, core::kLinePlain);
  } else {
    AddError(line);
  }
}

// Adds the message and counts it so that a notice is listed once. With three findings on number
// 55, the first calls CountError with "55" and the other two count without an item. The personal
// number must be loaded before the first call, and BuildAndSave resets the flag for each notice.
void TPrihXml_09::Finding(const std::string& text) {
  AddError(text);
  if (notice_listed_) {
    CountErrorWithoutItem();
  } else {
    CountError(personal_number_);
    notice_listed_ = true;
  }
}

std::string TPrihXml_09::EmployeeLine() const {
  return "Zaměstnanec o.č.: " + personal_number_ + " ( " + slots_[6] + " " + slots_[8] + " )";
}

// Returns true also when there was nothing to save; false means that the schema refused the
// finished document or that the file could not be written.
bool TPrihXml_09::BuildAndSave(const std::string& path, int minor_version) {
  pel::xml::TXMLDocument document;
  TXMLOnzType& root = GetONZ(document);
  root.Set_version("1." + std::to_string(minor_version));
  root.Set_partialAccept("N");
  root.Get_VENDOR().Set_productVersion(pel::xml::FilingProductVersion());
  root.Get_VENDOR().Set_productName(pel::xml::kFilingProductName);

  if (payrolldata::Type_ParSocPO_obj* header = holder_->Header(); header != nullptr) LoadEmployerItems(*header);
  const int count = holder_->CurrentCount();
  for (int p = 0; p < count; ++p) {
    Type_SocPO_obj* notice = holder_->NoticeAt(p);
    if (notice == nullptr) continue;
    // Both resets belong before loading: items loaded only under a condition would otherwise keep
    // the previous notice's values, and its findings flag would hide this notice's first error.
    ClearNoticeItems();
    notice_listed_ = false;
    // A notice refused here has no element in the document yet, so there is nothing to take back.
    if (!LoadNoticeItems(*notice, p)) {
      Protocol().AddLine(EmployeeLine(), core::kLinePlain);
      Protocol().AddLine("Chyba v převáděných datech :" + error_text_, core::kLineErrorEmphasised);
      // The kind check has listed the notice already.
      error_text_.clear();
      continue;
    }
    Protocol().AddLine(EmployeeLine(), core::kLinePlain);
    // A notice with findings is written with them listed as errors. With
    // partialAccept "N" one notice ČSSZ refuses refuses the file, so a
    // notice the published schema refuses stays out of it.
    const bool findings = !CheckNoticeItems();
    AverageEarningsWarning();
    // The element is written before the decision, because NoticeAccepted checks it inside the
    // document. Only a notice with findings and refused_ set is checked at this point; the others
    // meet the schema in the whole-file check after the loop.
    WriteEmployee(root);
    if (findings && refused_ && !NoticeAccepted(document, root)) {
      Protocol().AddLine("Chyba v převáděných datech : oznámení obsahuje chyby - položka nebude exportována",
                         core::kLineErrorEmphasised);
      // Leaves before CountExported, so the count in the protocol matches the elements that stayed
      // in the file.
      continue;
    }
    CountExported();
  }

  if (NothingToSave(path)) return true;
  document.SetDeclaration("1.0", "Windows-1250");
  // The file as it is to be kept, checked whole.
  if (!SchemaAccepts(document.SaveToBytes(false))) {
    AddError("Soubor " + path + " nebyl uložen: schéma podání ho odmítá (viz výše).");
    return false;
  }
  std::string error;
  if (!document.SaveToFile(path, false, &error)) {
    error_text_ = " soubor : " + path + " je poškozen nebo nepřístupný";
    AddError(error_text_);
    CountErrorWithoutItem();
    return false;
  }
  return true;
}

// Expects the notice in question to be the last employee in the list, as WriteEmployee has just
// added it.
bool TPrihXml_09::NoticeAccepted(pel::xml::TXMLDocument& document, TXMLOnzType& root) {
  // The notice checked in the file with the notices kept before it: the
  // schema says whether its findings refuse it.
  TXMLEmployeeTypeList& notices = root.Get_employee();
  document.SetDeclaration("1.0", "Windows-1250");
  if (SchemaAccepts(document.SaveToBytes(false), EmployeeLine(), {})) return true;
  (void)notices.Remove(notices[notices.Count() - 1]);
  return false;
}

// ---- the slots --------------------------------------------------------------------------

void TPrihXml_09::LoadEmployerItems(payrolldata::Type_ParSocPO_obj& header) {
  // Trims before cutting, so leading blanks do not use up the width.
  auto text = [&](std::string_view key, std::size_t width) { return Cut(Trimmed(header.ItemText(key)), width); };
  slots_[2] = Cut(std::to_string(header.ItemInteger("PSP01")), 3);
  slots_[26] = text("PSP13", 10);
  // The number is stored as an integer and has lost its leading zeros; padding to eight digits
  // restores them, for example 1234567 becomes "01234567".
  slots_[27] = Cut(core::PadLeftToWidth("0", std::to_string(header.ItemInteger("PSP03")), 8), 35);
  slots_[29] = text("PSP04", 100);
  slots_[30] = text("PSP05", 48);
  std::string number = header.ItemText("PSP06");
  std::erase(number, '\0');
  slots_[31] = Cut(core::TrimSpaces(number), 8);
  slots_[32] = Cut(core::RemoveSpaces(header.ItemText("PSP07")), 11);
  slots_[33] = text("PSP08", 48);
  slots_[34] = text("PSP09", 2);
  slots_[28] = text("PSP10", 2);
}

// Clears slots 1, 3 to 25 and 35 up to kOnzSlots inclusive. Slots 2 and 26 to 34 hold the
// employer's items, which are loaded once before the loop and would be missing from the second
// notice on if they were cleared here. A new notice slot has to fall into the cleared ranges.
void TPrihXml_09::ClearNoticeItems() {
  personal_number_.clear();
  slots_[1].clear();
  for (int i = 3; i <= 25; ++i) slots_[static_cast<std::size_t>(i)].clear();
  for (int i = 35; i <= kOnzSlots; ++i) slots_[static_cast<std::size_t>(i)].clear();
}

// Fills the notice's slots, or returns false with error_text_ set when the notice must stay out.
// BuildAndSave prints that text, while Finding adds and counts the detailed message.
bool TPrihXml_09::LoadNoticeItems(Type_SocPO_obj& notice, int position) {
  auto text = [&](std::string_view key, std::size_t width) { return Cut(Trimmed(notice.ItemText(key)), width); };
  auto date = [&](std::string_view key) {
    std::string out;
    notice.ItemDateText(key, true, out, "RRRR-MM-DD");
    return out == "00.00.0000" ? std::string(kEmptyDate) : out;
  };
  auto no_spaces = [&](std::string_view key, std::size_t width) { return Cut(core::RemoveSpaces(Trimmed(notice.ItemText(key))), width); };
  auto dashes = [&](std::string_view key, std::size_t width) {
    return core::TrimRepeated("-", text(key, width), true, true);
  };

  // The number and the names come before the first check, because EmployeeLine uses them to list a
  // refused notice too.
  personal_number_ = Cut(std::to_string(notice.ItemInteger("SP001")), 10);
  slots_[1] = Cut(std::to_string(notice.ItemInteger("SP002")), 2);
  slots_[6] = text("SP006", 35);
  slots_[7] = text("SP007", 100);
  slots_[8] = text("SP008", 24);
  if (!CheckSubmissionKind(slots_[1])) {
    error_text_ = " nevyplněn typ podání - položka nebude exportována";
    return false;
  }
  // The schema's names take no "&", "<" or digit: the portal would refuse
  // the whole filing, so this notice stays out of it.
  for (const char* key : {"SP006", "SP007", "SP008", "SP011"}) {
    // The check takes the whole item, not the text cut to the slot's width, and it reaches SP011
    // before its slot is loaded. A blank name passes.
    const std::string name = core::TrimSpaces(notice.ItemText(key));
    if (name.empty() || xml::IsAcceptedPersonName(name)) continue;
    Finding(std::string("Chyba...jméno (") + key + ") obsahuje znak, který ČSSZ nepřijímá: " + name +
            ", nebude exportováno.");
    error_text_ = " jméno obsahuje znak, který ČSSZ nepřijímá - položka nebude exportována";
    return false;
  }
  slots_[3] = date("SP003");
  slots_[4] = date("SP004");
  slots_[5] = text("SP005", 10);
  // A birth number the authority's modulo 11 refuses refuses the notice.
  if (const std::string number = core::TrimSpaces(slots_[5]);
      !number.empty() && !core::FilingBirthNumberValid(number)) {
    Finding("Zaměstnanec o.č.: " + personal_number_ + " - chybné rodné číslo (SP005 = \"" + number +
            "\", kontrola modulo 11), nebude exportováno.");
    error_text_ = " chybné rodné číslo - položka nebude exportována";
    return false;
  }
  slots_[9] = text("SP009", 10);
  slots_[10] = date("SP010");
  slots_[11] = text("SP011", 35);
  slots_[12] = text("SP012", 20);
  {
    // "0" and "-" both stand for not given and are left out of the document.
    const std::string sex = Cut(text("SP013", 1), 1);
    slots_[13] = sex == "0" || sex == "-" ? std::string() : sex;
  }
  slots_[14] = Cut(std::to_string(notice.ItemInteger("SP014")), 1);
  slots_[15] = DashEmpty(text("SP015", 2));
  slots_[17] = text("SP017", 48);
  slots_[18] = text("SP018", 8);
  slots_[19] = no_spaces("SP019", 11);
  slots_[20] = text("SP020", 48);
  // The postal codes have slots away from the rest of their addresses: 53 belongs with 17 to 21,
  // and 54 with 22 to 25.
  slots_[53] = text("SP049", 5);
  slots_[21] = DashEmpty(text("SP021", 2));
  slots_[22] = text("SP022", 48);
  slots_[23] = text("SP023", 8);
  slots_[24] = no_spaces("SP024", 5);
  slots_[25] = text("SP025", 48);
  slots_[54] = text("SP050", 5);
  slots_[55] = text("SP051", 50);
  slots_[56] = text("SP052", 12);
  slots_[57] = text("SP053", 11);
  slots_[58] = text("SP054", 50);
  slots_[59] = DashEmpty(text("SP055", 2));
  slots_[60] = text("SP056", 5);
  slots_[61] = text("SP062", 10);
  slots_[67] = text("SP064", 22);
  slots_[35] = date("SP026");
  slots_[36] = date("SP027");
  slots_[37] = text("SP028", 1);
  slots_[38] = DashEmpty(text("SP029", 2));
  // Because of this default the slot is never empty, so every employee element that is written
  // gets a job element.
  if (slots_[38].empty()) slots_[38] = "CZ";
  // The yes/no bytes of the notice (1 or 0) go as the schema's "A" / "N".
  slots_[62] = notice.YesNoText("SP057", false);
  slots_[63] = dashes("SP058", 1);
  slots_[42] = text("SP033", 100);
  slots_[43] = text("SP034", 48);
  slots_[44] = text("SP035", 8);
  slots_[45] = no_spaces("SP036", 11);
  slots_[46] = text("SP037", 48);
  slots_[47] = DashEmpty(text("SP038", 2));
  slots_[48] = text("SP039", 25);
  slots_[49] = dashes("SP040", 1);
  slots_[50] = date("SP041");
  slots_[64] = core::IntToStrBlankZero(notice.ItemWord("SP059"));
  slots_[65] = text("SP060", 100);
  slots_[66] = text("SP061", 100);
  // The sequence number follows the position in the selection, not the count of written notices.
  // If the second of three is refused, the file carries 1 and 3.
  slots_[51] = Cut(std::to_string(position + 1), 4);
  slots_[52] = "2";
  // Paths in 103 to 105 and descriptions in 106 to 108 are paired by WriteAttachments; the item
  // names skip SP103.
  slots_[103] = text("SP100", 100);
  slots_[104] = text("SP101", 100);
  slots_[105] = text("SP102", 100);
  slots_[106] = text("SP104", 100);
  slots_[107] = text("SP105", 100);
  slots_[108] = text("SP106", 100);
  {
    // The end month comes from the same item as slot 36 and is kept apart for
    // AverageEarningsWarning. It is empty when there is no end date.
    const std::uint8_t month = notice.ItemDate("SP027", true).MES;
    slots_[109] = month == 0 ? std::string() : std::to_string(month);
  }
  // Must follow the loading of slot 36, which the condition reads.
  if (UnemploymentBlockApplies()) LoadUnemploymentItems(notice);
  return true;
}

// True for kinds 2, 3 and 5 when the employment ended in April 2022 or later: "2022-03-31" fails,
// "2022-04-01" passes, and so does any month of 2023.
bool TPrihXml_09::UnemploymentBlockApplies() const {
  if (kind_ != "2" && kind_ != "3" && kind_ != "5") return false;
  const std::string end = GetItemValue(36);
  // Covers a missing end date, which arrives as an empty string, and keeps the substr calls below
  // within range.
  if (end.size() < 7) return false;
  const int year = std::atoi(end.substr(0, 4).c_str());
  const int month = std::atoi(end.substr(5, 2).c_str());
  return year > 2022 || (year == 2022 && month >= 4 && month <= 12);
}

void TPrihXml_09::LoadUnemploymentItems(Type_SocPO_obj& notice) {
  auto text = [&](std::string_view key, std::size_t width) { return Cut(Trimmed(notice.ItemText(key)), width); };
  auto date = [&](std::string_view key) {
    std::string out;
    notice.ItemDateText(key, true, out, "RRRR-MM-DD");
    return out == "00.00.0000" ? std::string() : out;
  };
  slots_[68] = ZeroEmpty(text("SP065", 3));
  // For these two values the remaining slots stay as ClearNoticeItems left them, empty, and so
  // they are not written.
  if (slots_[68] == "1" || slots_[68] == "2") return;
  slots_[69] = ZeroEmpty(text("SP066", 3));
  for (int i = 0; i < 12; ++i) {
    // The first pass reads SP076 into slot 70 and SP088 into slot 82, the last one SP087 into 81
    // and SP099 into 93. The "SP0" prefix works because the numbers keep two digits throughout.
    slots_[static_cast<std::size_t>(70 + i)] = date("SP0" + std::to_string(76 + i));
    slots_[static_cast<std::size_t>(82 + i)] = date("SP0" + std::to_string(88 + i));
  }
  // Type "2" fills slots 95, 96 and 101, type "1" fills 97, 98 and 102. With any other type both
  // groups stay empty.
  const bool relation = slots_[69] == "2", employment = slots_[69] == "1";
  slots_[94] = notice.YesNoText("SP067", false);
  if (relation) {
    slots_[95] = ZeroEmpty(text("SP068", 3));
    slots_[96] = ZeroEmpty(text("SP069", 3));
    slots_[101] = ZeroEmpty(text("SP074", 3));
  }
  if (employment) {
    slots_[97] = ZeroEmpty(text("SP070", 3));
    slots_[98] = ZeroEmpty(text("SP071", 3));
    slots_[102] = ZeroEmpty(text("SP075", 3));
  }
  slots_[99] = notice.YesNoText("SP072", false);
  slots_[100] = text("SP073", 10);
}

// Applies the rules that depend on the item number when a slot is read, leaving the stored text as
// it was loaded. An item outside the array throws from at().
std::string TPrihXml_09::GetItemSlot(int item) const {
  const std::string& slot = slots_.at(static_cast<std::size_t>(item));
  switch (item) {
    case 26:
    case 61: return core::TrimLeadingZeros(slot);
    case 49: return slot == "0" ? std::string() : slot;
    // This item is given only together with the country in slot 47; without one, it cannot cause a
    // forin element on its own.
    case 63: return core::TrimSpaces(slots_[47]).empty() || slot == "0" ? std::string() : slot;
    case 52: return "2";
    default: return slot;
  }
}

// Gives the text as it goes into the document: blanks trimmed and "0000-00-00" turned into an
// empty string, which the writers take as no value.
std::string TPrihXml_09::GetItemValue(int item) const {
  const std::string value = core::TrimSpaces(GetItemSlot(item));
  return value == kEmptyDate ? std::string() : value;
}

// ---- the document -----------------------------------------------------------------------

void TPrihXml_09::WriteEmployee(TXMLOnzType& root) {
  // The new element goes to the end of the list, which NoticeAccepted relies on when it takes a
  // refused notice back.
  TXMLEmployeeType& employee = root.Get_employee().Add();
  // The element is asked for only after the value proves non-empty, so a group without values
  // leaves no empty parent behind.
  auto put = [this](auto& element, auto setter, int item) {
    const std::string value = GetItemValue(item);
    if (!value.empty()) (element().*setter)(value);
  };
  // The employee exists already; it is wrapped only so that `put` can treat it like the optional
  // elements.
  Lazy<TXMLEmployeeType> self([&]() -> TXMLEmployeeType& { return employee; });
  put(self, &TXMLEmployeeType::Set_sqnr, 51);
  put(self, &TXMLEmployeeType::Set_dep, 2);
  put(self, &TXMLEmployeeType::Set_act, 1);
  put(self, &TXMLEmployeeType::Set_dat, 3);
  put(self, &TXMLEmployeeType::Set_fro, 4);

  Lazy<TXMLClientType> client([&]() -> TXMLClientType& { return employee.Get_client(); });
  put(client, &TXMLClientType::Set_bno, 5);
  // Making the name element asks for the client first, so a notice with a surname but no birth
  // number still gets both levels.
  Lazy<TXMLNameType> name([&]() -> TXMLNameType& { return client().Get_name(); });
  put(name, &TXMLNameType::Set_sur, 6);
  put(name, &TXMLNameType::Set_ona, 7);
  put(name, &TXMLNameType::Set_fir, 8);
  put(name, &TXMLNameType::Set_tit, 9);
  Lazy<TXMLBirthType> birth([&]() -> TXMLBirthType& { return client().Get_birth(); });
  put(birth, &TXMLBirthType::Set_dat, 10);
  put(birth, &TXMLBirthType::Set_nam, 11);
  put(birth, &TXMLBirthType::Set_cit, 12);
  Lazy<TXMLStatType> stat([&]() -> TXMLStatType& { return client().Get_stat(); });
  put(stat, &TXMLStatType::Set_mal, 13);
  put(stat, &TXMLStatType::Set_cnt, 15);
  Lazy<TXMLIntlAdrType> adr([&]() -> TXMLIntlAdrType& { return client().Get_adr(); });
  put(adr, &TXMLIntlAdrType::Set_str, 17);
  put(adr, &TXMLIntlAdrType::Set_num, 18);
  put(adr, &TXMLIntlAdrType::Set_pnu, 19);
  put(adr, &TXMLIntlAdrType::Set_cit, 20);
  put(adr, &TXMLIntlAdrType::Set_pos, 53);
  put(adr, &TXMLIntlAdrType::Set_cnt, 21);
  Lazy<TXMLCzAdrType> fdr([&]() -> TXMLCzAdrType& { return client().Get_fdr(); });
  put(fdr, &TXMLCzAdrType::Set_str, 22);
  put(fdr, &TXMLCzAdrType::Set_num, 23);
  put(fdr, &TXMLCzAdrType::Set_pnu, 24);
  put(fdr, &TXMLCzAdrType::Set_cit, 25);
  put(fdr, &TXMLCzAdrType::Set_pos, 54);
  Lazy<TXMLIntlAdrType> cdr([&]() -> TXMLIntlAdrType& { return client().Get_cdr(); });
  put(cdr, &TXMLIntlAdrType::Set_str, 55);
  put(cdr, &TXMLIntlAdrType::Set_num, 56);
  put(cdr, &TXMLIntlAdrType::Set_pnu, 57);
  put(cdr, &TXMLIntlAdrType::Set_cit, 58);
  put(cdr, &TXMLIntlAdrType::Set_cnt, 59);
  put(cdr, &TXMLIntlAdrType::Set_pos, 60);

  Lazy<TXMLCompType> comp([&]() -> TXMLCompType& { return employee.Get_comp(); });
  put(comp, &TXMLCompType::Set_vs, 26);
  put(comp, &TXMLCompType::Set_nvs, 61);
  put(comp, &TXMLCompType::Set_id, 27);
  put(comp, &TXMLCompType::Set_nam, 29);
  Lazy<TXMLJobType> job([&]() -> TXMLJobType& { return employee.Get_job(); });
  put(job, &TXMLJobType::Set_oid, 67);
  put(job, &TXMLJobType::Set_fro, 35);
  put(job, &TXMLJobType::Set_to, 36);
  put(job, &TXMLJobType::Set_rel, 37);
  put(job, &TXMLJobType::Set_per, 38);
  put(job, &TXMLJobType::Set_sme, 62);
  Lazy<TXMLForinType> forin([&]() -> TXMLForinType& { return employee.Get_forin(); });
  put(forin, &TXMLForinType::Set_cur, 63);
  put(forin, &TXMLForinType::Set_nam, 42);
  put(forin, &TXMLForinType::Set_str, 43);
  put(forin, &TXMLForinType::Set_num, 44);
  put(forin, &TXMLForinType::Set_pnu, 45);
  put(forin, &TXMLForinType::Set_cit, 46);
  put(forin, &TXMLForinType::Set_cnt, 47);
  put(forin, &TXMLForinType::Set_id, 48);
  Lazy<TXMLPensType> pens([&]() -> TXMLPensType& { return employee.Get_pens(); });
  put(pens, &TXMLPensType::Set_typ, 49);
  put(pens, &TXMLPensType::Set_tak, 50);
  Lazy<TXMLInshType> insh([&]() -> TXMLInshType& { return employee.Get_insh(); });
  put(insh, &TXMLInshType::Set_cnr, 64);
  Lazy<TXMLInsoType> inso([&]() -> TXMLInsoType& { return employee.Get_inso(); });
  put(inso, &TXMLInsoType::Set_nam, 65);
  Lazy<TXMLInspType> insp([&]() -> TXMLInspType& { return employee.Get_insp(); });
  put(insp, &TXMLInspType::Set_nam, 66);

  const bool has_end = !GetItemValue(36).empty();
  // Kind 1 needs an end date here, while kinds 2 and 5 do not. Kind 3 gets no such element,
  // although its slots are loaded and slot 100 serves AverageEarningsWarning.
  if ((kind_ == "1" && has_end) || kind_ == "2" || kind_ == "5") {
    Lazy<TXMLUnemplcompType> un([&]() -> TXMLUnemplcompType& { return employee.Get_unemplcomp(); });
    put(un, &TXMLUnemplcompType::Set_rsn, 68);
    put(un, &TXMLUnemplcompType::Set_typeempl, 69);
    for (int i = 1; i <= 12; ++i) {
      // Pass 1 pairs slots 70 and 82, pass 12 pairs 81 and 93. A pair with both dates empty is
      // skipped, so the periods follow one another in the file without gaps.
      const std::string from = GetItemValue(69 + i), to = GetItemValue(81 + i);
      if (from.empty() && to.empty()) continue;
      TXMLUnemplcompType_pensionperiod& period = un().Add();
      // The schema takes no empty date: a period still open has no "to".
      if (!from.empty()) period.Set_fro(from);
      if (!to.empty()) period.Set_to(to);
    }
    put(un, &TXMLUnemplcompType::Set_belong, 94);
    put(un, &TXMLUnemplcompType::Set_mltincomeA, 95);
    put(un, &TXMLUnemplcompType::Set_mltincomeB, 96);
    put(un, &TXMLUnemplcompType::Set_mltincomeZPA, 97);
    put(un, &TXMLUnemplcompType::Set_mltincomeZPB, 98);
    put(un, &TXMLUnemplcompType::Set_fullpay, 99);
    put(un, &TXMLUnemplcompType::Set_avgmonear, 100);
    put(un, &TXMLUnemplcompType::Set_rsnterrel, 101);
    put(un, &TXMLUnemplcompType::Set_rsnterempl, 102);
  }
  WriteAttachments(employee);
}

// A file that is missing or empty is reported and skipped, but the notice itself still goes out.
// The parent element appears only with the first attachment that has data.
void TPrihXml_09::WriteAttachments(TXMLEmployeeType& employee) {
  Lazy<TXMLAttachsType> attachs([&]() -> TXMLAttachsType& { return employee.Get_attachs(); });
  for (int i = 1; i <= 3; ++i) {
    const std::string name = core::TrimQuotes(slots_[static_cast<std::size_t>(102 + i)]);
    // A path of seven characters or fewer counts as no attachment and is passed over without a
    // message; "C:\a.pdf" has eight and is looked up.
    if (core::utf8_length(name) <= 7) continue;
    std::error_code ec;
    const std::filesystem::path path(name);
    // The error_code overloads report a bad path through their result instead of throwing, so one
    // wrong attachment does not end the export.
    if (!std::filesystem::is_regular_file(path, ec)) {
      AddError("Chybně zadaná příloha - ...soubor " + name + " nenalezen..nebude odeslán !!!");
      continue;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size == 0) {
      AddError("Chybně zadaná příloha - ...soubor " + name + " má nulovou velikost...nebude odeslán !!!");
      continue;
    }
    // This is only a warning; the file is still attached.
    if (size > kOnzAttachmentWarnBytes) {
      AddError("Upozornění - soubor " + name + " je větší než 2MB (pravděpodobně nebude přijat).");
    }
    std::string data;
    try {
      data = core::FileToBase64(name);
    } catch (const std::exception&) {
      data.clear();
    }
    // The element is added only when the data is at hand, so a file that failed to read leaves no
    // attachment without content.
    if (data.empty()) continue;
    TXMLAttachsType_attach& attach = attachs().Add();
    attach.Set_name(core::ExtractListFileName(name));
    attach.Set_desc(slots_[static_cast<std::size_t>(105 + i)]);
    attach.Set_data(data);
  }
}

// Warns about an average earnings figure entered before the payroll that determines it has been
// computed. It only adds a protocol line and does not keep the notice out.
void TPrihXml_09::AverageEarningsWarning() {
  if (kind_ != "2" && kind_ != "3" && kind_ != "5") return;
  if (GetItemValue(100).empty()) return;
  base::ICompanyPeriod* period = base::CompanyPeriod();
  if (period == nullptr) return;
  const int month = period->PeriodMonth();
  // Only months 3, 6, 9 and 12 go on. Month 0 also divides by three, hence its own test.
  if (month % 3 != 0 || month == 0) return;
  if (period->PayrollAfterComputation()) return;
  // An empty slot gives 0, and then no warning follows. With period month 6, an end month of 7
  // warns and an end month of 6 does not.
  const int end_month = std::atoi(slots_[109].c_str());
  if (month < end_month) {
    AddError(
        "!!! Pozor...pravděpodobně uveden chybný průměrný čistý měsíční výdělek...lze stanovit až po výpočtu "
        "mezd.");
  }
}

}  // namespace pel::filings::cssz::onz
