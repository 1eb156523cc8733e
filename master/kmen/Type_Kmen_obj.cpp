#include "master/kmen/Type_Kmen_obj.h"

#include <cstdio>
#include <unordered_map>

#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "master/kmen/KmenConvert.h"
#include "master/kmen/MasterParams.h"
#include "platform/dialogs/dialog_host.h"
#include "records/dfd/Udaj_spec.h"

namespace pel::master {

namespace {

using records::Type_Udaj_spec_obj;

// Array fields by their offset, for the items that stand for a whole array.
using ArrayIndex = std::unordered_map<int, Field>;

ArrayIndex build_index(std::span<const Field> fields) {
  ArrayIndex index;
  for (const Field& f : fields) {
    if (f.is_array() && f.type != FieldType::Record) index.emplace(f.offset, f);
  }
  return index;
}

const ArrayIndex& master_arrays() {
  static const ArrayIndex index = [] {
    ArrayIndex i = build_index(kmen::kFields);
    for (int row = kmen::SLEVANADETI.first; row <= kmen::SLEVANADETI.last(); ++row) {
      for (const Field& f : sleva_row::kFields) {
        if (f.is_array()) {
          const Field g = Member(kmen::SLEVANADETI, row, f);
          i.emplace(g.offset, g);
        }
      }
    }
    return i;
  }();
  return index;
}

const ArrayIndex& companion_arrays() {
  static const ArrayIndex index = build_index(kmen2::kFields);
  return index;
}

// Screens, reports and filings name the items of the master record by their
// alias, "Y" and the definition key ("Y10abc" for "10abc"); the keys of
// definition file 1 themselves begin with a digit and have at most five
// characters, so the alias letter goes before the lookup.
std::string_view DefinitionKey(std::string_view key) {
  if (key.size() >= 2 && key[0] == 'Y' && key[1] >= '0' && key[1] <= '9') key.remove_prefix(1);
  return key;
}

std::string trimmed(std::string_view s) { return core::TrimRepeated(" ", s, true, true); }

std::string dotted(core::TYPDATUM d) {
  if (!core::IsValidPackedDate(d, true)) return {};
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02u.%02u.%04u", d.DEN, d.MES, d.ROK);
  return buf;
}

int period_number(core::TYPOBDOBI p) { return p.ROK * 12 + (p.MES - 1); }

core::TYPOBDOBI add_months(core::TYPOBDOBI p, int months) {
  const int n = period_number(p) + months;
  return core::MakePeriod(n % 12 + 1, n / 12);
}

}  // namespace

Type_Kmen_obj::Type_Kmen_obj() : Type_DataStdRec_obj(1) {}
Type_Kmen_obj::Type_Kmen_obj(ForOverwrite t) : Type_DataStdRec_obj(1), image_(t) {}

std::unique_ptr<Type_Kmen_obj> Type_Kmen_obj::CreateForLoad() {
  return std::make_unique<Type_Kmen_obj>(ForOverwrite{});
}
Type_Kmen_obj::~Type_Kmen_obj() = default;

void* Type_Kmen_obj::operator new(std::size_t size) {
  return AllocateRecordMemory(size);
}

void Type_Kmen_obj::operator delete(void* p, std::size_t size) noexcept {
  FreeRecordMemory(p, size);
}

std::unique_ptr<Type_Kmen_obj> Type_Kmen_obj::CreateFromRecord(const KmenImage& image) {
  auto obj = std::make_unique<Type_Kmen_obj>();
  KmenImage copy = image;
  NormaliseMasterRecord(copy);
  obj->SetRecord(std::move(copy), true);
  return obj;
}

void Type_Kmen_obj::SetRecord(KmenImage image, bool new_companion) {
  if (new_companion) {
    auto companion = std::make_unique<Kmen2Record>();
    if (image.companion) {
      *companion = *image.companion;
      companion->f().set_i32(kmen2::INDEXPRACOVNIKA, image.m().i32(kmen::ID_ZAM));
    }
    image.companion = std::move(companion);
  }
  image_ = std::move(image);
  RecordLoaded();
}

void Type_Kmen_obj::RecordLoaded() {
  Cancelled = CancelFlag() == 1;
  // The country table of the filings is not part of this layer; the
  // number stays "000" until the lookup is given to the object.
  CitizenshipCountryNumber = "000";
  DeriveBalancingPeriod();
}

void Type_Kmen_obj::CopyRecordTo(KmenImage& out) const { out = image_; }
KmenImage Type_Kmen_obj::Image() const { return image_; }

void Type_Kmen_obj::DeriveBalancingPeriod() {
  if (core::IsEmptyDate(m().date(kmen::KONTOPD_OD))) return;
  BalancingPeriodStart = {};
  BalancingPeriodEnd = {};
  const auto params = CurrentMasterParams();
  if (!params || params->balancing_months == 0) return;
  const core::TYPOBDOBI current = params->period;
  const auto fail = [&](const char* text) {
    platform::show_message("Interní chyba",
                           std::string(text) + core::IntToString(PersonalNumber()) + " : " +
                               m().text(kmen::PRIJMENI) + " " + m().text(kmen::KRESTNI),
                           'E');
  };
  for (int i = kmen::POLEVOOBDODDO.first; i <= kmen::POLEVOOBDODDO.last(); ++i) {
    const core::TYPOBDOBI first = m().period(Member(kmen::POLEVOOBDODDO, i, vo_row::ODOBD));
    const core::TYPOBDOBI last = m().period(Member(kmen::POLEVOOBDODDO, i, vo_row::DOOBD));
    if (core::IsEmptyPeriod(first)) return;
    const core::TYPOBDOBI computed_end = add_months(first, params->balancing_months - 1);
    if (core::IsEmptyPeriod(last)) {
      if (period_number(computed_end) < period_number(current)) {
        fail("KPD: Není nastaven interní Konec VO, ale interní Začátek VO je dříve než odpovídá délce VO\r");
      } else {
        BalancingPeriodStart = first;
        BalancingPeriodEnd = {};
      }
      return;
    }
    if (period_number(last) >= period_number(current)) {
      if (period_number(computed_end) < period_number(last)) {
        fail("KPD: Interní Začátek a Konec VO neodpovídá délce VO\r");
      } else if (period_number(last) > period_number(current)) {
        fail("KPD: Interní Konec VO je vyšší nežli aktuální období\r");
      } else {
        BalancingPeriodStart = first;
        BalancingPeriodEnd = last;
      }
      return;
    }
  }
}

bool Type_Kmen_obj::SetCancelFlag(std::uint8_t flag) {
  m().set_u8(kmen::EINDIKACEZRUSENEVETY, flag);
  Cancelled = flag == 1;
  return Cancelled;
}

void Type_Kmen_obj::SwapDeductionRows(int a, int b) {
  const std::size_t pa = kmen::SR.at(a), pb = kmen::SR.at(b);
  auto& bytes = image_.rec.bytes();
  if (pa != pb) {
    std::swap_ranges(bytes.begin() + static_cast<std::ptrdiff_t>(pa),
                     bytes.begin() + static_cast<std::ptrdiff_t>(pa + kmen::SR.elem),
                     bytes.begin() + static_cast<std::ptrdiff_t>(pb));
  }
  m().set_u8(Member(kmen::SR, a, sr_row::CISLORADKU), static_cast<std::uint8_t>(a));
  m().set_u8(Member(kmen::SR, b, sr_row::CISLORADKU), static_cast<std::uint8_t>(b));
}

int Type_Kmen_obj::DeductionRowOfKind(int kind) {
  for (int i = kmen::SR.first; i <= kmen::SR.last(); ++i) {
    if (m().u8(Member(kmen::SR, i, sr_row::DRUH)) == kind) return i;
  }
  return -1;
}

bool Type_Kmen_obj::FindDeductionRow(int start, int kind, int order, bool fall_back, int& index,
                                     int& found_kind) {
  const auto kind_of = [&](int i) { return static_cast<int>(m().u8(Member(kmen::SR, i, sr_row::DRUH))); };
  const auto order_of = [&](int i) { return static_cast<int>(m().u8(Member(kmen::SR, i, sr_row::PORADI))); };
  for (int i = std::max(start, 0); i <= kmen::SR.last(); ++i) {
    if ((kind < 0 && order_of(i) == order && kind_of(i) != 0) || (kind >= 0 && kind_of(i) == kind)) {
      index = i;
      found_kind = kind_of(i);
      return true;
    }
  }
  if (fall_back) {
    for (int i = std::max(start, 0); i <= kmen::SR.last(); ++i) {
      if (order_of(i) == order) {
        index = i;
        found_kind = kind_of(i);
        return true;
      }
    }
  }
  return false;
}

void Type_Kmen_obj::SetDepartmentOfMonth(int month, std::int32_t department) {
  m().set_i32(kmen::UTVARMES, department, month);
}

// ---- names ------------------------------------------------------------------

std::string Type_Kmen_obj::FullName(bool first_name_first) const {
  const std::string surname = trimmed(m().text(kmen::PRIJMENI));
  const std::string first = trimmed(m().text(kmen::KRESTNI));
  std::string name = first_name_first ? first + " " + surname : surname + " " + first;
  const std::string title = trimmed(m().text(kmen::TITUL));
  if (!title.empty()) name += ", " + title;
  return name;
}

std::string Type_Kmen_obj::FullNameWithTitles(bool first_name_first) {
  const std::string surname = ItemText("Y104a");
  const std::string first = ItemText("Y104b");
  const std::string before = ItemText("Y104c");
  const std::string after = ItemText("Y104d");
  std::string name = first_name_first ? first + " " + surname : surname + " " + first;
  if (!before.empty()) name = before + " " + name;
  if (!after.empty()) name += ", " + after;
  return name;
}

// ---- item access --------------------------------------------------------------

std::span<std::uint8_t> Type_Kmen_obj::RecordBuffer() { return image_.rec.bytes(); }

std::span<std::uint8_t> Type_Kmen_obj::SecondaryBuffer(const Type_Udaj_spec_obj& /*spec*/) {
  if (image_.companion) return image_.companion->bytes();
  return image_.rec.bytes();
}

std::uint8_t* Type_Kmen_obj::ItemAddress(const Type_Udaj_spec_obj& spec) {
  std::uint8_t* first = Type_DataStdRec_obj::ItemAddress(spec);
  const int occurrence = spec.Occurrence();
  if (!first || occurrence <= 1) return first;
  const bool secondary = records::DefIsSecondary(spec.Definition()) && image_.companion;
  const ArrayIndex& index = secondary ? companion_arrays() : master_arrays();
  const auto it = index.find(records::DefPosition(spec.Definition()) - 1);
  if (it == index.end()) return first;  // a single field has one occurrence only
  const Field& f = it->second;
  if (occurrence > f.count) {
    throw core::RangeError("Výskyt " + std::to_string(occurrence) + " mimo pole " + std::string(f.name));
  }
  return first + static_cast<std::size_t>(occurrence - 1) * f.elem;
}

void Type_Kmen_obj::ApplyRecordFormat(Type_Udaj_spec_obj& spec) const {
  records::DfdDefinition d = spec.Definition();
  if (d[records::dfd_offset::kCodeByte] != 8) return;
  const std::string key = records::DefKey(d);
  const auto set = [&](int type, std::string_view mask) {
    if (type >= 0) records::SetDefByte(d, records::dfd_offset::kType, static_cast<std::uint8_t>(type));
    records::SetDefPicture(d, mask);
  };
  const bool two_decimals = m().u8(kmen::MZDSOUST) == 1;
  const auto bonus = [&](std::uint8_t rate_type) {
    if (rate_type == 0) set(11, "#####.##");
    else if (rate_type == 1) set(23, "######.#");
    else set(10, "#######");
  };
  if (key == "12a" || key == "12a1") {
    two_decimals ? set(11, "####.##") : set(10, "######");
  } else if (key == "12b") {
    two_decimals ? set(11, "###.##") : set(10, "#####");
  } else if (key == "20a") {
    bonus(m().u8(kmen::PREMCASTYPSAZ));
  } else if (key == "21a") {
    bonus(m().u8(kmen::PREMCASTYPSAZII));
  } else if (key.size() == 3 && key[0] == '1' && key[1] >= '3' && key[1] <= '7' && key[2] == 'a') {
    const int item = key[1] - '3' + 1;
    const std::uint8_t t = m().u8(Member(kmen::PP, item, pp_row::TYPSAZ));
    const bool decimals = t == 1 || t == 6 || t == 8 || t == 11 || t == 14 || t == 20;
    decimals ? set(11, "######.##") : set(10, "########");
  } else if (key == "35b") {
    set(-1, "###.##");
  } else {
    return;
  }
  spec.SetDefinition(d, spec.FileNumber());
}

bool Type_Kmen_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  text.clear();
  value = 0;
  Type_Udaj_spec_obj spec;
  if (!SpecByKey(DefinitionKey(key), spec)) return false;
  ApplyRecordFormat(spec);
  return ReadItem(spec, text, value);
}

bool Type_Kmen_obj::SetItemByKey(std::string_view key, std::string_view text) {
  Type_Udaj_spec_obj spec;
  if (!SpecByKey(DefinitionKey(key), spec)) return false;
  ApplyRecordFormat(spec);
  const records::ItemWorkBuffer raw = ParseItemText(spec, text);
  return WriteRawItem(spec, raw);
}

bool Type_Kmen_obj::SetItemByCode(int code, int occurrence, std::string_view text) {
  Type_Udaj_spec_obj spec;
  if (!SpecByCode(code, occurrence, spec)) return false;
  ApplyRecordFormat(spec);
  const records::ItemWorkBuffer raw = ParseItemText(spec, text);
  return WriteRawItem(spec, raw);
}

std::string Type_Kmen_obj::ItemOrEmpty(int code) { return ItemTextByCode(code, 0); }

std::string Type_Kmen_obj::JoinedWithSlash(int first, int second) {
  const std::string a = ItemOrEmpty(first), b = ItemOrEmpty(second);
  if (a.empty() && b.empty()) return {};
  return a + "/" + b;
}

bool Type_Kmen_obj::GetItem(std::string_view key, int code, double& value, std::string& text,
                            int occurrence) {
  key = key.substr(0, records::kMaxItemKeyChars);
  if (code == 0 && occurrence == 0) return GetItemByKey(key, text, value);
  text.clear();
  value = 0;
  const bool foreigner = m().u8(kmen::CIZINEC) != 0;
  const auto birth_date = [&] { return dotted(m().date(kmen::NAROZEN)); };
  switch (code) {
    case 402: {
      const core::TYPDATUM end = ItemDateByCode(46, 0, true);
      if (core::IsValidPackedDate(end, true)) text = dotted(core::DayBefore(end));
      return true;
    }
    case 2973: case 2974:
      return true;  // country names: the country table is not part of this layer
    case 2975:
      text = ItemOrEmpty(260);
      return true;
    case 2976: text = ItemOrEmpty(15) + ItemOrEmpty(16); return true;
    case 2977: text = JoinedWithSlash(15, 16); return true;
    case 2978: case 2979:
      text = foreigner ? birth_date() : JoinedWithSlash(12, 13);
      return true;
    case 2980: {
      text = JoinedWithSlash(12, 13);
      if (text.empty()) {
        const core::TYPDATUM d = m().date(kmen::NAROZEN);
        const int n = (d.ROK % 100) * 10000 + d.MES * 100 + m().u8(kmen::POHLAVI) * 5000 + d.DEN;
        text = core::PadLeftToWidth("0", core::IntToString(n), 6) +
               core::utf8_substr(ItemOrEmpty(378), 0, 3) + core::utf8_substr(ItemOrEmpty(377), 0, 2);
      }
      return true;
    }
    case 2981: text = ItemOrEmpty(377) + " " + ItemOrEmpty(376); return true;
    case 2982:
      if (CancelFlag() == 1) {
        text = "ZRUŠEN";
        value = 1;
      }
      return true;
    case 2983: case 2984: case 2985: case 2986: case 2987:
      value = m().u8(kmen::PPBITDOMZVH) & (1u << (code - 2983));
      text = core::IntToString(static_cast<std::int64_t>(value));
      return true;
    case 2988: text = dotted(m().date(kmen::NASTUP)); return true;
    case 2989: {
      const auto params = CurrentMasterParams();
      int group = 1;
      if (params && params->has_wage_classification) {
        const int t = m().u8(kmen::TARIFTRIDA);
        if (t >= 3 && t <= 5) group = 2;
        else if (t >= 6 && t <= 9) group = 3;
        else if (t >= 10 && t <= 16) group = 4;
      }
      value = group;
      text = core::IntToString(group);
      return true;
    }
    case 2990: text = foreigner ? JoinedWithSlash(15, 16) : JoinedWithSlash(12, 13); return true;
    case 2992: {
      const auto params = CurrentMasterParams();
      text = params && params->names_with_titles ? FullNameWithTitles(false) : FullName(false);
      return true;
    }
    case 2993: case 2994: return true;  // address texts belong to the address helpers
    case 2995: text = ItemOrEmpty(12) + ItemOrEmpty(13); return true;
    case 2996: text = JoinedWithSlash(12, 13); return true;
    case 2997: text = birth_date(); return true;
    case 2998: text = CitizenshipCountryNumber; return true;
    case 2999: text = FullName(false); return true;
    default:
      break;
  }
  if (code >= 3001 && code <= 3021) return true;
  Type_Udaj_spec_obj spec;
  if (!SpecByCode(code, occurrence, spec)) return false;
  ApplyRecordFormat(spec);
  return ReadItem(spec, text, value);
}

// ---- links to the other files of the period ----------------------------------

void Type_Kmen_obj::SetFPos(std::int32_t position) {
  if (position < 0 || position > 65535) throw core::RangeError("FPOS mimo rozsah: " + std::to_string(position));
  m().set_u16(kmen::FPOS, static_cast<std::uint16_t>(position));
}

namespace {

void ReportWageListMonth(std::string_view what, int month, std::string_view method) {
  core::InformOk("Interní chyba", std::string(what) + std::to_string(month) + "\r\"" + std::string(method) +
                                      "\"\rKontaktujte prosím co nejdříve naši firmu");
}

bool IsWageListMonth(int month) { return month >= 1 && month <= 12; }

}  // namespace

std::int32_t Type_Kmen_obj::VratMzlPosMes(int month) const {
  if (!IsWageListMonth(month)) {
    ReportWageListMonth("Pozice MZL za měsíc: ", month, "VratMzlPosMes");
    return -1;
  }
  return m().i32(kmen::MZLPOSNENUL_A, month);
}

std::int32_t Type_Kmen_obj::VratMzlPosMesMinRok(int month) const {
  if (!IsWageListMonth(month)) {
    ReportWageListMonth("Pozice MZLMinRok za měsíc: ", month, "VratMzlPosMesMinRok");
    return -1;
  }
  return m().i32(kmen::MZLPOSMINROK_A, month);
}

void Type_Kmen_obj::SetMzlPosMesMinRok(int month, std::int32_t position) {
  if (!IsWageListMonth(month)) {
    ReportWageListMonth("Pozice MZLMinRok za měsíc: ", month, "SetMzlPosMesMinRok");
    return;
  }
  m().set_i32(kmen::MZLPOSMINROK_A, position, month);
}

void Type_Kmen_obj::SetPreRegistrationGuid(std::string_view guid) {
  if (Kmen2Record* companion = Companion()) companion->f().set_text(kmen2::GUIDPREDREGISTRACE, guid);
}

}  // namespace pel::master
