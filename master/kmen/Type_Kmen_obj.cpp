/*
 * Holds one employee's master record with its optional companion record and reads or writes single
 * items named by key or by numeric code. A read by key goes to the linked personal or user-data
 * record for their prefixes, then to the computed items, and last to the definition file, whose
 * spec tells where the bytes lie and how they show. Definitions once found are kept per thread, or
 * in a KeyedItem, until the generation of the definition files changes, so a run over many
 * employees goes straight to the bytes. SetRecord ends in RecordLoaded, which derives further
 * state from the new bytes. Names, dates, addresses and the period table are built from item reads
 * and record fields; period-table cells read by key show what FillPeriodTable or CheckPeriodTable
 * last left there.
 */
#include "master/kmen/Type_Kmen_obj.h"

#include "records/builtin/registration_code_tables.h"

#include <algorithm>
#include <bitset>
#include <cstdio>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/app/birth_numbers.h"
#include "core/archive/digests.h"
#include "core/codepages/code_pages.h"
#include "core/dates/S_DATETEXT.h"
#include "core/dates/TPDate.h"
#include "core/inform/F_Inform.h"
#include "core/protocol/ExtInfotext.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "master/kmen/KmenConvert.h"
#include "master/kmen/MasterParams.h"
#include "params/company/param_services.h"
#include "core/statutory/statutory_values.h"
#include "platform/bytes/computed_items.h"
#include "platform/dialogs/dialog_host.h"
#include "records/dfd/Udaj_spec.h"

namespace pel::master {

namespace {

using records::Type_Udaj_spec_obj;

// Array fields by their offset, for the items that stand for a whole array.
using ArrayIndex = std::unordered_map<int, Field>;

// The key is the field's offset counted from 0, while a definition's position counts from 1, so a
// lookup must take 1 off. emplace keeps the first entry: of two array fields that begin at the
// same byte, the one listed earlier stays. Arrays of type Record are left out, and arrays inside
// their rows have to be entered row by row, as master_arrays does.
ArrayIndex build_index(std::span<const Field> fields) {
  ArrayIndex index;
  for (const Field& f : fields) {
    if (f.is_array() && f.type != FieldType::Record) index.emplace(f.offset, f);
  }
  return index;
}

// Built on the first call and shared afterwards; C++ lets one thread initialise a function-local
// static while others wait for it.
const ArrayIndex& master_arrays() {
  static const ArrayIndex index = [] {
    ArrayIndex i = build_index(kmen::kFields);
    // The rows of SLEVANADETI hold arrays of their own. Member turns a field relative to the row
    // into one with its offset in the whole record, so the inner array of each row gets an entry.
    // Without these entries ItemAddress would find no array at that offset and hand back the first
    // element for a later occurrence.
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
//
// Two items of the companion record the editor labels by their code, the
// actual place of work "40b" and the labour-office request "966b", the
// definition file keeps under their item numbers: the code finds them too.
std::string_view DefinitionKey(std::string_view key) {
  // Only a Y followed by a digit counts as the alias letter: "Y10abc" becomes "10abc", while
  // "YFPos" stays whole. The size test comes first so that key[1] is not read from a lone "Y".
  if (key.size() >= 2 && key[0] == 'Y' && key[1] >= '0' && key[1] <= '9') key.remove_prefix(1);
  // Compared after the alias letter has gone, so "Y40b" and "40b" both lead to "K1446". The other
  // keys come back as a view into the caller's text, so the result must not outlive the key passed
  // in.
  if (key == "40b") return "K1446";   // FU_KODMISTOVYKONUZUJOBCESKUTECNE
  if (key == "966b") return "K1456";  // ZADOSTAPZ
  return key;
}

std::string trimmed(std::string_view s) { return core::TrimRepeated(" ", s, true, true); }

// Pads day and month to two digits and the year to four, 5 March 2024 as "05.03.2024". A date that
// IsValidPackedDate refuses gives an empty text.
std::string dotted(core::TYPDATUM d) {
  if (!core::IsValidPackedDate(d, true)) return {};
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02u.%02u.%04u", d.DEN, d.MES, d.ROK);
  return buf;
}

// Puts months on one line so that periods compare and shift across the end of a year: 2024/1 is
// 2024 * 12 + 0 = 24288. Taking 1 off the month makes it run from 0 to 11, which the % and / in
// add_months rely on.
int period_number(core::TYPOBDOBI p) { return p.ROK * 12 + (p.MES - 1); }

// 2023/12 plus 2 months is 24287 + 2 = 24289; 24289 % 12 + 1 gives month 2 and 24289 / 12 gives
// 2024. The sum must not fall below 0, as % of a negative number is not positive in C++.
core::TYPOBDOBI add_months(core::TYPOBDOBI p, int months) {
  const int n = period_number(p) + months;
  return core::MakePeriod(n % 12 + 1, n / 12);
}

}  // namespace

Type_Kmen_obj::Type_Kmen_obj() : Type_DataStdRec_obj(1) {}
Type_Kmen_obj::Type_Kmen_obj(ForOverwrite t) : Type_DataStdRec_obj(1), image_(t) {}

// The object returned has not been through RecordLoaded, so the members derived from a record,
// such as Cancelled, do not speak for one yet.
std::unique_ptr<Type_Kmen_obj> Type_Kmen_obj::CreateForLoad() {
  return std::make_unique<Type_Kmen_obj>(ForOverwrite{});
}
Type_Kmen_obj::~Type_Kmen_obj() = default;

// Paired with the operator delete below: memory from AllocateRecordMemory has to go back through
// FreeRecordMemory and not to the global heap, so the two can only be changed together.
void* Type_Kmen_obj::operator new(std::size_t size) {
  return AllocateRecordMemory(size);
}

void Type_Kmen_obj::operator delete(void* p, std::size_t size) noexcept {
  FreeRecordMemory(p, size);
}

// Normalises a copy, so the caller's image keeps its bytes. Passing true to SetRecord gives the
// object a companion even where the image came without one.
std::unique_ptr<Type_Kmen_obj> Type_Kmen_obj::CreateFromRecord(const KmenImage& image) {
  auto obj = std::make_unique<Type_Kmen_obj>();
  KmenImage copy = image;
  NormaliseMasterRecord(copy);
  obj->SetRecord(std::move(copy), true);
  return obj;
}

// Takes over the image and derives the state that hangs on it. With new_companion the object gets
// a newly made companion record, filled from the image's companion if there is one. RecordLoaded
// comes last because it reads image_, which must already hold the new bytes.
void Type_Kmen_obj::SetRecord(KmenImage image, bool new_companion) {
  if (new_companion) {
    auto companion = std::make_unique<Kmen2Record>();
    if (image.companion) {
      *companion = *image.companion;
      // Ties the copied companion to this master record through ID_ZAM, whatever index it carried
      // before.
      companion->f().set_i32(kmen2::INDEXPRACOVNIKA, image.m().i32(kmen::ID_ZAM));
    }
    image.companion = std::move(companion);
  }
  image_ = std::move(image);
  RecordLoaded();
}

// Code that replaces image_ as a whole has to call this afterwards, as SetRecord does; otherwise
// Cancelled would still tell of the previous record.
void Type_Kmen_obj::RecordLoaded() {
  Cancelled = CancelFlag() == 1;
  // The country table of the filings is not part of this layer; the
  // number stays "000" until the lookup is given to the object.
  CitizenshipCountryNumber = "000";
  DeriveBalancingPeriod();
}

void Type_Kmen_obj::CopyRecordTo(KmenImage& out) const { out = image_; }
KmenImage Type_Kmen_obj::Image() const { return image_; }

// Looks for the row of POLEVOOBDODDO that reaches the current period and takes its start and end.
// Rows that ended earlier are passed over, and a row without a start ends the list. Both results
// are cleared before the search, so a row reported as inconsistent, or no matching row at all,
// leaves them empty.
void Type_Kmen_obj::DeriveBalancingPeriod() {
  if (core::IsEmptyDate(m().date(kmen::KONTOPD_OD))) return;
  BalancingPeriodStart = {};
  BalancingPeriodEnd = {};
  const auto params = CurrentMasterParams();
  // Tested before the loop, as a length of 0 would put the computed end one month before the
  // start.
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
    // The start month is itself the first month of the length: a start of 2024/1 with 3 months
    // adds 2 and ends in 2024/3.
    const core::TYPOBDOBI computed_end = add_months(first, params->balancing_months - 1);
    // A row without an end is still running and is accepted until its length has run out. With a
    // computed end of 2024/3, the current periods up to 2024/3 take the start and leave the end
    // empty; from 2024/4 on the row is reported.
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
      // A closed row must end exactly in the current period and not after its computed end; ending
      // earlier than the computed end is accepted. With a start of 2024/1, 3 months and a current
      // period of 2024/2, an end of 2024/2 is taken, 2024/3 is reported as later than the current
      // period and 2024/4 as longer than the length.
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

// Writes the byte in the record and Cancelled together so that they agree. Only 1 means cancelled;
// another value is stored as given but returns false.
bool Type_Kmen_obj::SetCancelFlag(std::uint8_t flag) {
  m().set_u8(kmen::EINDIKACEZRUSENEVETY, flag);
  Cancelled = flag == 1;
  return Cancelled;
}

void Type_Kmen_obj::SwapDeductionRows(int a, int b) {
  const std::size_t pa = kmen::SR.at(a), pb = kmen::SR.at(b);
  auto& bytes = image_.rec.bytes();
  // std::swap_ranges does not allow overlapping ranges, and a row swapped with itself would
  // overlap completely.
  if (pa != pb) {
    std::swap_ranges(bytes.begin() + static_cast<std::ptrdiff_t>(pa),
                     bytes.begin() + static_cast<std::ptrdiff_t>(pa + kmen::SR.elem),
                     bytes.begin() + static_cast<std::ptrdiff_t>(pb));
  }
  // The swap carried the old row numbers along with the bytes: after swapping rows 2 and 5, the
  // row now in place 2 would still say 5. Both numbers are therefore written again from the
  // places.
  m().set_u8(Member(kmen::SR, a, sr_row::CISLORADKU), static_cast<std::uint8_t>(a));
  m().set_u8(Member(kmen::SR, b, sr_row::CISLORADKU), static_cast<std::uint8_t>(b));
}

// ---- names ------------------------------------------------------------------

namespace {

// A text field without the spaces around it. A space is the same single
// byte in the record's code page as in UTF-8, and no other character's
// UTF-8 holds that byte: the stored bytes trimmed and converted are the
// converted text trimmed.
template <class F>
std::string trimmed_text(const FieldBytes& m, const F& field) {
  return core::ToUtf8(core::CodeTable::Windows1250, core::TrimSpacesView(m.text_view(field)));
}

}  // namespace

// Reads the fields straight from the bytes, without item definitions, and so works on a const
// record. The 3 in the reserve is the space between the names and the ", " before the title. That
// space is written even when one of the names is empty.
std::string Type_Kmen_obj::FullName(bool first_name_first) const {
  const FieldBytes record = m();
  const std::string surname = trimmed_text(record, kmen::PRIJMENI);
  const std::string first = trimmed_text(record, kmen::KRESTNI);
  const std::string title = trimmed_text(record, kmen::TITUL);
  std::string name;
  name.reserve(surname.size() + first.size() + title.size() + 3);
  name.append(first_name_first ? first : surname).append(" ").append(first_name_first ? surname : first);
  if (!title.empty()) name.append(", ").append(title);
  return name;
}

// Not const, because it goes through the item reads, unlike FullName. Y104c goes before the name
// and Y104d after it behind a comma; an empty title brings no separator with it.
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

// Without a companion the master record's bytes are returned, the same fallback that FieldAddress
// and DirectAddress use. The three have to agree, or the same item would be read from different
// places depending on the path taken.
std::span<std::uint8_t> Type_Kmen_obj::SecondaryBuffer(const Type_Udaj_spec_obj& /*spec*/) {
  if (image_.companion) return image_.companion->bytes();
  return image_.rec.bytes();
}

// A single field that lies inside its record, as nearly every item a run
// reads, is found straight from its position; null for any other (an array's
// element, an item outside its record), which takes the checks and the
// arrays of ItemAddress, which tell what is wrong with it.
std::uint8_t* Type_Kmen_obj::FieldAddress(const Type_Udaj_spec_obj& spec) {
  const records::DfdDefinition& d = spec.Definition();
  const std::size_t position = records::DefPosition(d);
  // Positions count from 1, so 0 cannot be turned into an offset. An occurrence above 1 needs the
  // element size, which the definition's position alone does not give.
  if (spec.Occurrence() > 1 || position < 1 || position > static_cast<std::size_t>(records::kMaxItemPosition))
    return nullptr;
  const std::span<std::uint8_t> buffer = records::DefIsSecondary(d) && image_.companion
                                             ? std::span<std::uint8_t>(image_.companion->bytes())
                                             : std::span<std::uint8_t>(image_.rec.bytes());
  // The last byte of the item has to lie inside the buffer too: position 5 with size 2 takes the
  // bytes at offsets 4 and 5 and needs a buffer of at least 6.
  return position - 1 + records::DefSize(d) <= buffer.size() ? buffer.data() + (position - 1) : nullptr;
}

bool Type_Kmen_obj::ReadItemValue(const Type_Udaj_spec_obj& spec, double& value) {
  // A number of a single field is read where it lies; the rest (a text's
  // value, an array's element, an item outside) as every record reads it.
  const records::DfdDefinition& d = spec.Definition();
  const int type = records::DefTypeCode(d);
  if (records::IsNumericTypeCode(type) || type == 20) {
    // Called before the bytes are looked at, as in ReadDirect and ReadWholeInPlaces: these reads
    // do not pass through the base class's read, so they have to make the call themselves.
    BeforeItemAccess(d);
    if (const std::uint8_t* at = FieldAddress(spec)) {
      value = records::RawItemToNumber(std::span<const std::uint8_t>(at, records::DefSize(d)), d);
      return true;
    }
  }
  return Type_DataStdRec_obj::ReadItemValue(spec, value);
}

// A single field is answered by FieldAddress at once. Otherwise the base class finds the first
// element, and for an occurrence above 1 the array index supplies the element size to step by.
std::uint8_t* Type_Kmen_obj::ItemAddress(const Type_Udaj_spec_obj& spec) {
  if (std::uint8_t* at = FieldAddress(spec)) return at;
  std::uint8_t* first = Type_DataStdRec_obj::ItemAddress(spec);
  const int occurrence = spec.Occurrence();
  if (!first || occurrence <= 1) return first;
  // Has to be the same choice as for the buffer: an offset of the companion looked up among the
  // master's arrays could meet an unrelated array and step by its element size.
  const bool secondary = records::DefIsSecondary(spec.Definition()) && image_.companion;
  const ArrayIndex& index = secondary ? companion_arrays() : master_arrays();
  const auto it = index.find(records::DefPosition(spec.Definition()) - 1);
  if (it == index.end()) return first;  // a single field has one occurrence only
  const Field& f = it->second;
  // Occurrences count from 1 and the last one allowed equals the count. Without the check the step
  // below would land in the field that follows the array. With elements of 4 bytes, occurrence 3
  // lies 8 bytes after the first.
  if (occurrence > f.count) {
    throw core::RangeError("Výskyt " + std::to_string(occurrence) + " mimo pole " + std::string(f.name));
  }
  return first + static_cast<std::size_t>(occurrence - 1) * f.elem;
}

namespace {

// The type and picture a wage item shows in, by the record's own settings.
struct ItemFormat {
  const Type_Kmen_obj& k;
  std::string_view key;
  int type = -1;  // -1 keeps the definition's type
  std::string_view mask;

  void set(int new_type, std::string_view new_mask) {
    type = new_type;
    mask = new_mask;
  }
  // Changes the definition handed in, which both callers have copied first, so the definition kept
  // in the shared spec stays as the file gives it. The picture is replaced even where the type
  // stays, as for "35b".
  void apply(records::DfdDefinition& d) const {
    if (type >= 0) records::SetDefByte(d, records::dfd_offset::kType, static_cast<std::uint8_t>(type));
    records::SetDefPicture(d, mask);
  }
  [[nodiscard]] bool two_decimals() const { return k.m().u8(kmen::MZDSOUST) == 1; }
  // Picks the bonus format by the kind of rate: 0 shows two decimals, 1 shows one decimal, and the
  // other values show a whole number.
  void bonus(std::uint8_t rate_type) {
    if (rate_type == 0) set(11, "#####.##");
    else if (rate_type == 1) set(23, "######.#");
    else set(10, "#######");
  }
};

using ItemFormatFn = void (*)(ItemFormat&);

// The function that picks the record's format of a wage item's key, or none.
const ItemFormatFn* RecordFormatOf(std::string_view key) {
  using Format = ItemFormat;
  // The rate of the wage form's rows 1 to 5 ("13a" to "17a") by its kind.
  static constexpr auto row_rate = [](Format& f) {
    // The row comes from the second character of the key: in "13a" '3' - '3' + 1 gives row 1, in
    // "17a" '7' - '3' + 1 gives row 5. This works only for the keys that the table below gives to
    // row_rate.
    const int item = f.key[1] - '3' + 1;
    const std::uint8_t t = f.k.m().u8(Member(kmen::PP, item, pp_row::TYPSAZ));
    const bool decimals = t == 1 || t == 6 || t == 8 || t == 11 || t == 14 || t == 20;
    decimals ? f.set(11, "######.##") : f.set(10, "########");
  };
  static constexpr auto basic_wage = [](Format& f) {
    f.two_decimals() ? f.set(11, "####.##") : f.set(10, "######");
  };
  static constexpr auto kFormats = platform::MakeComputedItems<void (*)(Format&)>({
      {"12a", basic_wage},
      {"12a1", basic_wage},
      {"12b", [](Format& f) { f.two_decimals() ? f.set(11, "###.##") : f.set(10, "#####"); }},
      {"20a", [](Format& f) { f.bonus(f.k.m().u8(kmen::PREMCASTYPSAZ)); }},
      {"21a", [](Format& f) { f.bonus(f.k.m().u8(kmen::PREMCASTYPSAZII)); }},
      {"13a", row_rate},
      {"14a", row_rate},
      {"15a", row_rate},
      {"16a", row_rate},
      {"17a", row_rate},
      {"35b", [](Format& f) { f.set(-1, "###.##"); }},
  });
  // The keys in the table carry no alias letter, because both callers pass the key taken from the
  // definition itself. The pointer returned leads into a constant table that lives as long as the
  // program, so a resolved item may keep it.
  const auto* format = kFormats.Find(key);
  return format != nullptr ? &format->fn : nullptr;
}

}  // namespace

// Used for writing as well as for reading: a text set into such an item is then parsed in the type
// and picture in which the record shows it. Definitions whose code byte is not 8, and keys without
// a format of their own, are left alone.
void Type_Kmen_obj::ApplyRecordFormat(Type_Udaj_spec_obj& spec) const {
  if (spec.Definition()[records::dfd_offset::kCodeByte] != 8) return;
  const std::string key = records::DefKey(spec.Definition());
  const ItemFormatFn* format = RecordFormatOf(key);
  if (format == nullptr) return;
  ItemFormat f{*this, key, -1, {}};
  (*format)(f);
  records::DfdDefinition d = spec.Definition();
  f.apply(d);
  spec.SetDefinition(d, spec.FileNumber());
}

bool Type_Kmen_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  return ReadByKey(key, &text, value);
}

bool Type_Kmen_obj::GetItemValueByKey(std::string_view key, double& value) {
  return ReadByKey(key, nullptr, value);
}

// A key's or a code's definition once found, with what the reads decide by
// the key alone, so that each employee's read goes straight to its bytes.
struct Type_Kmen_obj::ResolvedItem {
  bool computed = false;  // a computed item's key: ComputedItem answers first
  // The table's function of a computed item's key, found once (null: a
  // numbered family's key, which ComputedItem tells by its number).
  ComputedFn computed_fn = nullptr;
  bool found = false;     // the definition file has the item
  Type_Udaj_spec_obj spec;
  // Where its display depends on the record (ApplyRecordFormat): the key the
  // format is picked by, the function that picks it, and the definitions of
  // the formats the records have picked so far, made once each.
  std::string format_key;
  const ItemFormatFn* format = nullptr;
  struct Formatted {
    int type;
    std::string_view mask;
    Type_Udaj_spec_obj spec;
  };
  // Filled during reads although readers hold the item as const. The item sits in one thread's
  // cache or in one KeyedItem, so no lock is taken. The search through it is linear, which suits
  // the few formats a key can pick: "20a" has three.
  mutable std::vector<Formatted> formatted;

  // A whole number shown in digit places alone (most numbers a report reads
  // as text): the places, else 0.
  std::size_t whole_places = 0;

  // A single field of the record in its definition's own format, as nearly
  // every item a run reads: its position (1-based; 0 for any other item,
  // which takes the reads of every record), its size, whether it lies in
  // the companion, and whether it reads as a number.
  std::uint32_t direct_at = 0;
  std::uint32_t direct_size = 0;
  bool direct_secondary = false;
  bool number_like = false;

  // The order matters. The digit places come first, are then dropped for a definition whose code
  // byte is 8, and find_direct runs last because it turns down items whose format depends on the
  // record.
  void find_format() {
    find_whole_places();
    if (found && spec.Definition()[records::dfd_offset::kCodeByte] == 8) {
      format_key = records::DefKey(spec.Definition());
      format = RecordFormatOf(format_key);
      whole_places = 0;
    }
    find_direct();
  }
  // As FieldAddress tells a single field inside its record.
  void find_direct() {
    direct_at = 0;
    // An item with a record-dependent format has no fixed type or picture, and a later array
    // occurrence has no fixed place without the element size. Both keep direct_at at 0 and take
    // the general read.
    if (!found || format != nullptr || spec.Occurrence() > 1) return;
    const records::DfdDefinition& d = spec.Definition();
    const std::size_t position = records::DefPosition(d);
    if (position < 1 || position > static_cast<std::size_t>(records::kMaxItemPosition)) return;
    // Whether the field fits its buffer is not settled here, as the resolved item serves many
    // records, with and without a companion. DirectAddress tests that on each read.
    direct_at = static_cast<std::uint32_t>(position);
    direct_size = records::DefSize(d);
    direct_secondary = records::DefIsSecondary(d);
    const int type = records::DefTypeCode(d);
    number_like = records::IsNumericTypeCode(type) || type == 20;
  }
  // As FormatRawItemInto tells a whole number in digit places.
  void find_whole_places() { whole_places = found ? records::WholeDigitPlaces(spec.Definition()) : 0; }
};

namespace {

// ReadItem of a whole number shown in digit places alone, its digits
// written into the places as FormatRawItemInto writes them (right-aligned,
// the sign before them, a star in every place where they do not fit),
// without a text of the places made first.
bool ReadWholeInPlaces(Type_Kmen_obj& k, const Type_Udaj_spec_obj& spec, std::size_t places, std::string& text,
                       double& value) {
  // Both results are cleared before the address is asked for, so a read that fails leaves an empty
  // text and 0 instead of the previous item's answer.
  text.clear();
  value = 0;
  k.BeforeItemAccess(spec.Definition());
  const std::uint8_t* addr = k.ItemAddress(spec);
  if (!addr) return false;
  value = records::RawItemToNumber(std::span<const std::uint8_t>(addr, static_cast<std::size_t>(spec.Size())),
                                   spec.Definition());
  core::FormatWholeInDigitPlacesInto(static_cast<std::int64_t>(value), places, text);
  return true;
}

}  // namespace

namespace {

// Keys are hashed as views so that a lookup builds no string.
struct KeyHash {
  using is_transparent = void;
  // The is_transparent mark works only together with the map's std::equal_to<>: with both in
  // place, find takes a string_view as it is.
  std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

// The items resolved on this thread for the definition set of `generation`;
// a report asks a few dozen keys, so past the limit an unusual caller (every
// key of the file, say) takes the search as before instead of growing it.
template <typename Item>
struct ResolvedItems {
  // Once the limit is reached, the entries already held go on answering, while for a new key the
  // lookup returns null and the caller takes the plain search.
  static constexpr std::size_t kLimit = 4096;
  std::uint64_t generation = 0;
  std::unordered_map<std::string, Item, KeyHash, std::equal_to<>> by_key;
  std::unordered_map<std::uint64_t, Item> by_code;

  // Has to be called before each lookup, since it drops the definitions of an earlier generation
  // of the files. Pointers obtained before it clears the maps are dead afterwards, so callers use
  // them for one read and do not store them.
  ResolvedItems& current() {
    const std::uint64_t now = records::DfdFilesGeneration();
    if (generation != now) {
      by_key.clear();
      by_code.clear();
      generation = now;
    }
    return *this;
  }
};

}  // namespace

const Type_Kmen_obj::ResolvedItem* Type_Kmen_obj::ResolvedKey(std::string_view key) {
  // Another definition file than the employee's own is searched each time.
  if (DfdFile() != 1) return nullptr;
  // Kept per thread, so lookups and the formats added during reads need no lock. The generation is
  // held per thread too, and each thread clears its own maps when it next looks something up.
  thread_local ResolvedItems<ResolvedItem> resolved;
  auto& items = resolved.current();
  if (const auto it = items.by_key.find(key); it != items.by_key.end()) return &it->second;
  if (items.by_key.size() >= items.kLimit) return nullptr;
  ResolvedItem item;
  Resolve(key, item);
  // An unordered_map leaves its elements where they are when it grows, so the pointer survives
  // later insertions. ReadByKey depends on this: a computed item may read other keys, and so add
  // entries, while the caller still holds this one.
  return &items.by_key.emplace(std::string(key), std::move(item)).first->second;
}

// Finds what depends on the key alone. ComputedItem is called as a probe, so it tells whether the
// key is computed without reading the record. It gets the key as asked for, while the definition
// search gets it without the alias letter.
void Type_Kmen_obj::Resolve(std::string_view key, ResolvedItem& item) {
  std::string unused_text;
  double unused_value = 0;
  item.computed = ComputedItem(key, unused_text, unused_value, true, &item.computed_fn);
  item.found = SpecByKey(DefinitionKey(key), item.spec);
  item.find_format();
}

// The code goes above the lower 16 bits and the occurrence into them: code 46 with occurrence 2
// becomes 46 * 65536 + 2 = 3014658. No computed function is looked for, because ReadByCode answers
// its computed codes before it comes here.
const Type_Kmen_obj::ResolvedItem* Type_Kmen_obj::ResolvedCode(int code, int occurrence) {
  if (DfdFile() != 1) return nullptr;
  thread_local ResolvedItems<ResolvedItem> resolved;
  auto& items = resolved.current();
  // The occurrence is kept as the field description keeps it.
  const std::uint64_t id = (std::uint64_t{static_cast<std::uint32_t>(code)} << 16) |
                           static_cast<std::uint16_t>(occurrence);
  if (const auto it = items.by_code.find(id); it != items.by_code.end()) return &it->second;
  if (items.by_code.size() >= items.kLimit) return nullptr;
  ResolvedItem item;
  item.found = SpecByCode(code, occurrence, item.spec);
  item.find_format();
  return &items.by_code.emplace(id, std::move(item)).first->second;
}

// The size is tested anew for each record, because an item of the companion falls back to the
// master's bytes where the record has no companion, and that buffer may have another length. Null
// sends the caller to the general read.
const std::uint8_t* Type_Kmen_obj::DirectAddress(const ResolvedItem& item) {
  const std::span<std::uint8_t> buffer = item.direct_secondary && image_.companion
                                             ? std::span<std::uint8_t>(image_.companion->bytes())
                                             : std::span<std::uint8_t>(image_.rec.bytes());
  return item.direct_at - 1 + std::size_t{item.direct_size} <= buffer.size() ? buffer.data() + (item.direct_at - 1)
                                                                              : nullptr;
}

// False does not mean that the item is missing, only that it was not read here; the callers then
// go on to the general read. A null text asks for the value alone, and that is answered here just
// for items that read as numbers.
bool Type_Kmen_obj::ReadDirect(const ResolvedItem& item, std::string* text, double& value) {
  const records::DfdDefinition& d = item.spec.Definition();
  BeforeItemAccess(d);
  const std::uint8_t* at = DirectAddress(item);
  if (at == nullptr) return false;
  const std::span<const std::uint8_t> raw(at, item.direct_size);
  if (text == nullptr) {
    // ReadItemValue's number where it lies; any other value is read from
    // its text, the general way.
    if (!item.number_like) return false;
    value = records::RawItemToNumber(raw, d);
    return true;
  }
  text->clear();
  value = 0;
  if (item.whole_places != 0) {
    // As ReadWholeInPlaces writes it.
    value = records::RawItemToNumber(raw, d);
    core::FormatWholeInDigitPlacesInto(static_cast<std::int64_t>(value), item.whole_places, *text);
    return true;
  }
  // As ReadItem reads it.
  records::ReadRawItemInto(raw, d, *text, value);
  return true;
}

// Tries the direct read, then a format picked by the record, then digit places, then the read
// common to all records. A null text asks for the value alone and saves making the text.
bool Type_Kmen_obj::ReadResolved(const ResolvedItem& item, std::string* text, double& value) {
  if (!item.found) return false;
  // A single field straight from where it lies: the same read as below,
  // without the lookups of every record's read.
  if (item.direct_at != 0 && ReadDirect(item, text, value)) return true;
  if (item.format != nullptr) {
    ItemFormat f{*this, item.format_key, -1, {}};
    (*item.format)(f);
    // The format function runs on each read, as its choice depends on this record's settings, but
    // the spec for a given type and picture is made once. For "12a" that is one spec for two
    // decimals and one for whole crowns, whatever the number of employees.
    auto it = std::find_if(item.formatted.begin(), item.formatted.end(),
                           [&](const ResolvedItem::Formatted& x) { return x.type == f.type && x.mask == f.mask; });
    if (it == item.formatted.end()) {
      records::DfdDefinition d = item.spec.Definition();
      f.apply(d);
      Type_Udaj_spec_obj spec = item.spec;
      spec.SetDefinition(d, spec.FileNumber());
      it = item.formatted.insert(item.formatted.end(), {f.type, f.mask, std::move(spec)});
    }
    return text != nullptr ? ReadItem(it->spec, *text, value) : ReadItemValue(it->spec, value);
  }
  // Reached by whole numbers that have no direct place, such as a later occurrence of an array,
  // whose address has to come from ItemAddress.
  if (text != nullptr && item.whole_places != 0)
    return ReadWholeInPlaces(*this, item.spec, item.whole_places, *text, value);
  return text != nullptr ? ReadItem(item.spec, *text, value) : ReadItemValue(item.spec, value);
}

// The order decides which source wins: linked records by prefix, then computed items, then the
// definition file. The same order has to hold in ReadKeyed, which follows it with a resolution
// kept by the caller.
bool Type_Kmen_obj::ReadByKey(std::string_view key, std::string* text_out, double& value) {
  key = key.substr(0, records::kMaxItemKeyChars);
  std::string scratch;
  std::string& text = text_out != nullptr ? *text_out : scratch;
  text.clear();
  value = 0;
  // "PEUD" keys begin with "PE" as well, so they are excluded here and go to the user-data record
  // below. When the linked record is not set, the key falls through to this record's own items.
  if (key.starts_with("PE") && !key.starts_with("PEUD") && personal_record_ != nullptr)
    return personal_record_->GetItemByKey(key, text, value);
  if (key.starts_with("PEUD") && user_data_record_ != nullptr)
    return user_data_record_->GetItemByKey(key, text, value);
  if (const ResolvedItem* item = ResolvedKey(key)) {
    if (item->computed_fn != nullptr ? ReadComputed(item->computed_fn, key, text, value)
                                     : item->computed && ComputedItem(key, text, value))
      return true;
    // A computed item that returned false may have written into the results before that, so they
    // are cleared again before the definition's read.
    text.clear();
    value = 0;
    return ReadResolved(*item, text_out != nullptr ? &text : nullptr, value);
  }
  // The way for another definition file or a full cache: the same steps as above, with the
  // definition searched and its format applied anew on each call.
  if (ComputedItem(key, text, value)) return true;
  text.clear();
  value = 0;
  Type_Udaj_spec_obj spec;
  if (!SpecByKey(DefinitionKey(key), spec)) return false;
  ApplyRecordFormat(spec);
  return text_out != nullptr ? ReadItem(spec, text, value) : ReadItemValue(spec, value);
}

// by_search_ is worked out from key_, and members are initialised in the order the class declares
// them, so key_ has to be declared first. Keys with "PE" belong to linked records that differ from
// one employee to the next, so nothing is resolved for them ahead.
Type_Kmen_obj::KeyedItem::KeyedItem(std::string_view key)
    : key_(key.substr(0, records::kMaxItemKeyChars)), by_search_(key_.starts_with("PE")) {}
// The destructor and the moves are defined here because they may delete the ResolvedItem held in
// resolved_, which needs that type's full definition.
Type_Kmen_obj::KeyedItem::~KeyedItem() = default;
Type_Kmen_obj::KeyedItem::KeyedItem(KeyedItem&&) noexcept = default;
Type_Kmen_obj::KeyedItem& Type_Kmen_obj::KeyedItem::operator=(KeyedItem&&) noexcept = default;

bool Type_Kmen_obj::KeyedItem::Read(Type_Kmen_obj& record, std::string& text, double& value) {
  return record.ReadKeyed(*this, &text, value);
}

// A read that fails also gives 0; a caller that must tell it from a stored 0 has to use Read and
// its result.
double Type_Kmen_obj::KeyedItem::Value(Type_Kmen_obj& record) {
  double value = 0;
  (void)record.ReadKeyed(*this, nullptr, value);
  return value;
}

std::string Type_Kmen_obj::KeyedItem::Text(Type_Kmen_obj& record) {
  std::string text;
  double value = 0;
  (void)record.ReadKeyed(*this, &text, value);
  // Trimmed of its spaces as the record's ItemText gives it, where it lies:
  // most texts have none to lose, and a copy of each would be made anew.
  const std::string_view kept = core::TrimSpacesView(text);
  if (kept.size() != text.size()) {
    // kept is a view into text, so its start is measured before text changes. The tail is cut
    // first, which leaves the offset of the head valid: for "  ab " from is 2 and the size 2,
    // erase(4) leaves "  ab", and erase(0, 2) leaves "ab".
    const auto from = static_cast<std::size_t>(kept.data() - text.data());
    text.erase(from + kept.size());
    text.erase(0, from);
  }
  return text;
}

// ReadByKey's read of a key resolved, with the resolution kept by the key.
bool Type_Kmen_obj::ReadKeyed(KeyedItem& keyed, std::string* text_out, double& value) {
  // The linked records' keys and another definition file take the search.
  if (keyed.by_search_ || DfdFile() != 1) return ReadByKey(keyed.key_, text_out, value);
  const std::uint64_t now = records::DfdFilesGeneration();
  // The resolution depends on the key and the definition files but not on the employee, so one
  // KeyedItem can serve record after record. A new generation replaces it as a whole.
  if (!keyed.resolved_ || keyed.generation_ != now) {
    auto item = std::make_unique<ResolvedItem>();
    Resolve(keyed.key_, *item);
    keyed.resolved_ = std::move(item);
    keyed.generation_ = now;
  }
  const ResolvedItem& item = *keyed.resolved_;
  // An item with a computed function, or of a numbered family, is answered first, as in ReadByKey.
  // If it returns false, the results are cleared below and the definition's own field is read.
  if (item.computed_fn != nullptr || item.computed) {
    std::string scratch;
    std::string& text = text_out != nullptr ? *text_out : scratch;
    text.clear();
    value = 0;
    if (item.computed_fn != nullptr ? ReadComputed(item.computed_fn, keyed.key_, text, value)
                                    : ComputedItem(keyed.key_, text, value))
      return true;
  }
  if (text_out != nullptr) text_out->clear();
  value = 0;
  // Most keys a run reads are single fields (a field has its place only
  // when found): read where they lie at once, any other as resolved.
  if (item.direct_at != 0 && ReadDirect(item, text_out, value)) return true;
  return ReadResolved(item, text_out, value);
}

bool Type_Kmen_obj::SetItemByKey(std::string_view key, std::string_view text) {
  key = key.substr(0, records::kMaxItemKeyChars);
  // The user-defined items go where they are read from, never into the
  // personal-data record.
  if (key.starts_with("PEUD")) return user_data_record_ != nullptr && user_data_record_->SetItemByKey(key, text);
  if (key.starts_with("PE") && personal_record_ != nullptr) return personal_record_->SetItemByKey(key, text);
  bool result = true;
  // Computed keys are tried before the definition file, in the same order as on reading, so a text
  // is written to the place that a read of the same key answers from.
  if (SetComputedItem(key, text, result)) return result;
  Type_Udaj_spec_obj spec;
  if (!SpecByKey(DefinitionKey(key), spec)) return false;
  // Has to come before the parsing: the record's settings can change the item's type, and the
  // bytes have to be made in the type in which they will be read back.
  ApplyRecordFormat(spec);
  const records::ItemWorkBuffer raw = ParseItemText(spec, text);
  return WriteRawItem(spec, raw);
}

// Codes 2977 and 2996 stand for two fields each, so the text is split and cut to 6 and 4
// characters before it is stored. The other codes go through their definition and its
// record-dependent format.
bool Type_Kmen_obj::SetItemByCode(int code, int occurrence, std::string_view text) {
  if (code == 2977 || code == 2996) {
    std::string first, second;
    (void)core::SplitBirthNumber(text, first, second);
    m().set_text(code == 2977 ? kmen::CISPROZP1 : kmen::RODNECIS1, core::utf8_substr(first, 0, 6));
    m().set_text(code == 2977 ? kmen::CISPROZP2 : kmen::RODNECIS2, core::utf8_substr(second, 0, 4));
    return true;
  }
  Type_Udaj_spec_obj spec;
  if (!SpecByCode(code, occurrence, spec)) return false;
  ApplyRecordFormat(spec);
  const records::ItemWorkBuffer raw = ParseItemText(spec, text);
  return WriteRawItem(spec, raw);
}

std::string Type_Kmen_obj::ItemOrEmpty(int code) { return ItemTextByCode(code, 0); }

// The slash stays when only one half is filled, so "850307" with an empty second half gives
// "850307/". Two empty halves give an empty text and not a lone slash.
std::string Type_Kmen_obj::JoinedWithSlash(int first, int second) {
  const std::string a = ItemOrEmpty(first), b = ItemOrEmpty(second);
  if (a.empty() && b.empty()) return {};
  return a + "/" + b;
}

bool Type_Kmen_obj::GetItem(std::string_view key, int code, double& value, std::string& text,
                            int occurrence) {
  return ReadByCode(key, code, occurrence, &text, value);
}

bool Type_Kmen_obj::GetItemValueByCode(int code, int occurrence, double& value) {
  return ReadByCode({}, code, occurrence, nullptr, value);
}

bool Type_Kmen_obj::ReadByCode(std::string_view key, int code, int occurrence, std::string* text_out,
                               double& value) {
  key = key.substr(0, records::kMaxItemKeyChars);
  // The key counts only when both code and occurrence are 0; otherwise the code decides and the
  // key is not looked at.
  if (code == 0 && occurrence == 0) return ReadByKey(key, text_out, value);
  std::string scratch;
  std::string& text = text_out != nullptr ? *text_out : scratch;
  text.clear();
  value = 0;
  const bool foreigner = m().u8(kmen::CIZINEC) != 0;
  const auto birth_date = [&] { return dotted(m().date(kmen::NAROZEN)); };
  switch (code) {
    case 402: {
      // Item 46 is read as the end date and shown as the day before it: 01.03.2024 shows as
      // "29.02.2024". An empty or invalid date leaves the text empty, and the item still counts as
      // answered.
      const core::TYPDATUM end = ItemDateByCode(46, 0, true);
      if (core::IsValidPackedDate(end, true)) text = dotted(core::DayBefore(end));
      return true;
    }
    case 2973:
    case 2974: {
      std::string name;
      if (records::CountryNameByCode(ItemOrEmpty(code == 2973 ? 389 : 261), name)) text = name;
      return true;
    }
    case 2975: {
      text = ItemOrEmpty(260);
      std::string name;
      // The country is joined on only when it has a real name; a blank one or "0" would leave a
      // dangling ", 0" after the text of item 260.
      if (records::CountryNameByCode(ItemOrEmpty(261), name) && !core::TrimSpaces(name).empty() && name != "0")
        text += ", " + name;
      return true;
    }
    case 2976: text = ItemOrEmpty(15) + ItemOrEmpty(16); return true;
    case 2977: text = JoinedWithSlash(15, 16); return true;
    case 2978: case 2979:
      // A record with CIZINEC set shows the date of birth here in place of the number made of
      // items 12 and 13.
      text = foreigner ? birth_date() : JoinedWithSlash(12, 13);
      return true;
    case 2980: {
      text = JoinedWithSlash(12, 13);
      if (text.empty()) {
        const core::TYPDATUM d = m().date(kmen::NAROZEN);
        // Without a birth number a substitute is made from year, month and day, with 5000 added
        // per unit of POHLAVI, which raises the month by 50. Born on 7 March 2005 with POHLAVI 1:
        // 50000 + 300 + 5000 + 7 = 55307, padded to "055307". Three characters of item 378 and two
        // of item 377 follow.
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
      // Codes 2983 to 2987 stand for bits 0 to 4, and the value is the bit's weight and not 1:
      // code 2985 gives 4 when its bit is set and 0 when not.
      value = m().u8(kmen::PPBITDOMZVH) & (1u << (code - 2983));
      text = core::IntToString(static_cast<std::int64_t>(value));
      return true;
    case 2988: text = dotted(m().date(kmen::NASTUP)); return true;
    case 2989: {
      const auto params = CurrentMasterParams();
      // Group 1 is also the answer for TARIFTRIDA outside 3 to 16 and for a company without wage
      // classification. Classes 3 to 5 give 2, 6 to 9 give 3 and 10 to 16 give 4.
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
      text = CurrentNamesWithTitles() ? FullNameWithTitles(false) : FullName(false);
      return true;
    }
    case 2993: text = AddressNumbersByCode(); return true;
    case 2994: text = AddressTextByCode(2); return true;
    case 2995: text = ItemOrEmpty(12) + ItemOrEmpty(13); return true;
    case 2996: text = JoinedWithSlash(12, 13); return true;
    case 2997: text = birth_date(); return true;
    case 2998: text = CitizenshipCountryNumber; return true;
    case 2999: text = FullName(false); return true;
    default:
      break;
  }
  // These codes count as answered, with an empty text and a value of 0, so no search in the
  // definition file follows for them.
  if (code >= 3001 && code <= 3021) return true;
  if (const ResolvedItem* item = ResolvedCode(code, occurrence))
    return ReadResolved(*item, text_out != nullptr ? &text : nullptr, value);
  Type_Udaj_spec_obj spec;
  if (!SpecByCode(code, occurrence, spec)) return false;
  ApplyRecordFormat(spec);
  return text_out != nullptr ? ReadItem(spec, text, value) : ReadItemValue(spec, value);
}

// ---- employment dates -----------------------------------------------------------

bool Type_Kmen_obj::DateItem(std::string_view key, bool allow_empty, bool day_before, core::TYPDATUM& out) {
  // An empty key stands for the end date read by its code 46. An empty date returns allow_empty as
  // the result, so for a caller that allows it an empty out comes with true, and the caller has to
  // test the date itself.
  out = key.empty() ? ItemDateByCode(46, 0, allow_empty) : ItemDate(key, allow_empty);
  if (core::IsEmptyDate(out)) {
    out = core::EmptyDate();
    return allow_empty;
  }
  // Comes after the test for an empty date, so DayBefore is not asked for the day before no date.
  if (day_before) out = core::DayBefore(out);
  return true;
}

bool Type_Kmen_obj::StartDate(bool allow_empty, core::TYPDATUM& out) {
  return DateItem("Y3abc", allow_empty, false, out);
}
bool Type_Kmen_obj::EntryDate(bool allow_empty, core::TYPDATUM& out) {
  return DateItem("Y8abc", allow_empty, false, out);
}
bool Type_Kmen_obj::EndDate(bool allow_empty, core::TYPDATUM& out) {
  return DateItem("Y10abc", allow_empty, false, out);
}
bool Type_Kmen_obj::DateY67abc(bool allow_empty, core::TYPDATUM& out) {
  return DateItem("Y67abc", allow_empty, false, out);
}
bool Type_Kmen_obj::DateY68abc(bool allow_empty, core::TYPDATUM& out) {
  return DateItem("Y68abc", allow_empty, false, out);
}
// The recorded end is the day after the last day of employment: a recorded 01.07.2024 gives
// 30.06.2024. Code that counts days of employment, such as CheckPeriodTable, uses this one and not
// EndDate.
bool Type_Kmen_obj::DayBeforeEndDate(bool allow_empty, core::TYPDATUM& out) {
  return DateItem("Y10abc", allow_empty, true, out);
}
bool Type_Kmen_obj::DayBeforeDateY68abc(bool allow_empty, core::TYPDATUM& out) {
  return DateItem("Y68abc", allow_empty, true, out);
}

std::string Type_Kmen_obj::PlaceAndDateText() {
  core::TYPDATUM d = core::TodayDate();
  core::TYPDATUM start{};
  (void)StartDate(true, start);
  // The text carries today's date unless the employment started before today, in which case it
  // carries the start. The last argument settles how an empty start compares.
  if (core::CompareDates(start, d, "<", static_cast<std::uint8_t>(core::EmptyRule::FirstEmpty))) d = start;
  const auto params = CurrentMasterParams();
  return (params ? params->company_town : std::string()) + ", " + core::DateToDotText(d);
}

// ---- address texts ------------------------------------------------------------------

Type_Kmen_obj::AddressParts Type_Kmen_obj::AddressOf(std::span<KeyedItem, 5> items) {
  // The parts are filled by position, so the five items have to be handed over in the order in
  // which AddressParts declares its members.
  return {items[0].Text(*this), items[1].Text(*this), items[2].Text(*this), items[3].Text(*this),
          items[4].Text(*this)};
}

// A payslip, a letter or a filing reads the address of every employee it
// lists: the items' definitions are found once a thread, not by each name
// on each read.
Type_Kmen_obj::AddressParts Type_Kmen_obj::PermanentAddress() {
  // thread_local and not const, because a KeyedItem stores its resolution on the first read. The
  // order, with "Y109f" before "Y109c", is that of AddressParts.
  thread_local std::array<KeyedItem, 5> items{KeyedItem("Y109a"), KeyedItem("Y109b"), KeyedItem("Y109f"),
                                              KeyedItem("Y109c"), KeyedItem("Y109d")};
  return AddressOf(items);
}

Type_Kmen_obj::AddressParts Type_Kmen_obj::PermanentAddressByCode() {
  const auto item = [&](int code) { return core::TrimSpaces(ItemTextByCode(code, 0)); };
  // The same five parts in the same order as PermanentAddress, only found by code; 439 therefore
  // stands between 386 and 387.
  return {item(385), item(386), item(439), item(387), item(388)};
}

Type_Kmen_obj::AddressParts Type_Kmen_obj::SecondAddress() {
  thread_local std::array<KeyedItem, 5> items{KeyedItem("Y106"), KeyedItem("Y116p"), KeyedItem("Y116o"),
                                              KeyedItem("Y107"), KeyedItem("Y108")};
  return AddressOf(items);
}

namespace {

// The town also stands as the municipality; no part of the municipality.
std::string Formatted(int layout, const auto& a) {
  return params::FormatAddress(layout, a.street, a.house, a.postcode, a.town, "", a.orientation);
}
std::string StreetLineOf(const auto& a) {
  return params::FormatStreetLine(a.town, "", a.street, a.orientation, a.house);
}

}  // namespace

std::string Type_Kmen_obj::AddressText(int layout) { return Formatted(layout, PermanentAddress()); }
std::string Type_Kmen_obj::AddressTextByCode(int layout) { return Formatted(layout, PermanentAddressByCode()); }
std::string Type_Kmen_obj::StreetLine() { return StreetLineOf(PermanentAddress()); }
std::string Type_Kmen_obj::StreetLineByCode() { return StreetLineOf(PermanentAddressByCode()); }

std::string Type_Kmen_obj::PostcodeTownLine() {
  const AddressParts a = PermanentAddress();
  return params::JoinPostcodeAndTown(a.postcode, a.town);
}
std::string Type_Kmen_obj::PostcodeTownLineByCode() {
  const AddressParts a = PermanentAddressByCode();
  return params::JoinPostcodeAndTown(a.postcode, a.town);
}
std::string Type_Kmen_obj::AddressNumbers() {
  const AddressParts a = PermanentAddress();
  return params::JoinHouseNumbers(a.house, a.orientation);
}
std::string Type_Kmen_obj::AddressNumbersByCode() {
  const AddressParts a = PermanentAddressByCode();
  return params::JoinHouseNumbers(a.house, a.orientation);
}

// The personal record's address when it has one, else the second address
// when mail goes there and it is filled, else the permanent one: chosen
// once for all the layouts asked for.
void Type_Kmen_obj::MailingAddressInto(std::span<const int> layouts, std::span<std::string> texts) {
  // One filled item is enough for the personal record's address to be used as a whole; parts are
  // not mixed from several addresses. texts has to be at least as long as layouts, since each
  // layout's text goes to the same index.
  if (personal_record_ != nullptr) {
    for (const char* key : {"PE004", "PE005", "PE032", "PE033", "PE034"}) {
      if (personal_record_->PersonalItemText(key).empty()) continue;
      for (std::size_t i = 0; i < layouts.size(); ++i) texts[i] = personal_record_->AddressText(layouts[i]);
      return;
    }
  }
  const auto in = [&](const AddressParts& parts) {
    for (std::size_t i = 0; i < layouts.size(); ++i) texts[i] = Formatted(layouts[i], parts);
  };
  // Whether mail goes to the second address (Y23e), read as ItemByte reads
  // it by a key found once a thread: a payslip run asks it of everyone. A
  // value no whole number holds takes that read for its message.
  thread_local KeyedItem mail_to_second("Y23e");
  // Converting a double that int64 cannot hold is undefined in C++, so the range is tested first.
  // A value that is not a number fails both comparisons and also takes the ItemByte read.
  const double to_second = records::RoundHalfEven(mail_to_second.Value(*this));
  const std::uint8_t second_byte = to_second >= -9.2e18 && to_second <= 9.2e18
                                       ? static_cast<std::uint8_t>(static_cast<std::int64_t>(to_second))
                                       : ItemByte("Y23e");
  if (second_byte == 0) return in(PermanentAddress());
  const AddressParts second = SecondAddress();
  if (!second.street.empty() || !second.house.empty() || !second.orientation.empty() || !second.town.empty() ||
      !second.postcode.empty())
    return in(second);
  in(PermanentAddress());
}

std::string Type_Kmen_obj::MailingAddressText(int layout) {
  std::string text;
  MailingAddressInto(std::span(&layout, 1), std::span(&text, 1));
  return text;
}

// Both layouts are asked for in one call, so the address is chosen and its items are read once,
// and the two lines cannot come from different addresses.
std::pair<std::string, std::string> Type_Kmen_obj::MailingAddressLines() {
  static constexpr std::array<int, 2> kLayouts{4, 5};
  std::array<std::string, 2> lines;
  MailingAddressInto(kLayouts, lines);
  return {std::move(lines[0]), std::move(lines[1])};
}

// ---- sickness-benefit reference period ---------------------------------------------

namespace {

int PeriodIndex(core::TYPOBDOBI p) { return p.ROK * 12 + p.MES - 1; }
// An empty period stays empty instead of becoming a real month, so the rows of a table without a
// start month stay without periods. 2024/3 shifted by -3 is 24290 - 3 = 24287, which is 2023/12.
core::TYPOBDOBI Shifted(core::TYPOBDOBI p, int months) {
  if (core::IsEmptyPeriod(p)) return p;
  const int i = PeriodIndex(p) + months;
  return core::MakePeriod(i % 12 + 1, i / 12);
}
bool Before(core::TYPOBDOBI a, core::TYPOBDOBI b) { return PeriodIndex(a) < PeriodIndex(b); }
// An empty period has 0 days, which the day counts below rely on for rows without a month.
int LastDayOf(core::TYPOBDOBI p) { return core::IsEmptyPeriod(p) ? 0 : core::DaysInMonthOfYear(p.ROK, p.MES); }
core::TYPDATUM DayOf(core::TYPOBDOBI p, int day) { return core::PackDate(day, p.MES, p.ROK); }
core::TYPOBDOBI PeriodOf(core::TYPDATUM d) { return core::IsEmptyDate(d) ? core::TYPOBDOBI{} : core::DateToPeriod(d); }

// Days of the table are bytes: a count that does not fit is a range error.
std::uint8_t DayByte(int n) {
  if (n < 0 || n > 255) throw core::RangeError("dny období: " + std::to_string(n));
  return static_cast<std::uint8_t>(n);
}

void Report(core::TExtInfotext& window, std::initializer_list<std::pair<std::string, std::uint8_t>> lines) {
  window.AddLine("----------", core::kLinePlain);
  for (const auto& [text, kind] : lines) window.AddLine(text, kind);
}

// Item keys of the table's rows 0-12 (days, amount).
std::string DaysKey(int row) { return row == 0 ? "Y41e" : "Y41-" + std::to_string(row); }
std::string AmountKey(int row) { return row == 0 ? "Y43e" : "Y43-" + std::to_string(row); }

}  // namespace

void Type_Kmen_obj::ClearPeriodTable() { period_table_.fill(TPeriodTableRow{}); }

// With a start month, row 1 gets that month, row 12 the eleventh month after it, and row 0 the
// month before the start: a start of 2023/5 gives 2023/4 in row 0 and 2024/4 in row 12. Without
// one, row 0 stays clear and rows 1 to 12 get amounts and days but no period. Row 13 is left for
// CheckPeriodTable.
void Type_Kmen_obj::FillPeriodTable() {
  ClearPeriodTable();
  // The start month of the reference year: items 41c (month) and 41d (year).
  core::TYPOBDOBI p = core::MakePeriod(ItemByte("Y41c"), ItemWord("Y41d"));
  // Turns a start month that was never filled in into the empty period that IsEmptyPeriod and
  // Shifted go by.
  if (p.MES == 0 && p.ROK == 0) p = {};
  int first = 1;
  if (!core::IsEmptyPeriod(p)) {
    first = 0;
    p = Shifted(p, -1);
  }
  for (int i = first; i <= 12; ++i) {
    TPeriodTableRow& row = period_table_[i];
    row.period = p;
    row.amount = ItemInteger(AmountKey(i));
    row.days = ItemByte(DaysKey(i));
    row.excluded = 0;
    p = Shifted(p, 1);
  }
}


// Works on the table as it stands, so the table has to be filled beforehand, except for someone
// who entered in the current period. Both dates stay empty when no row from 1 to 12 has a period;
// rows 0 and 13 are not looked at.
void Type_Kmen_obj::PeriodTableDates(core::TYPDATUM& from, core::TYPDATUM& to, core::TYPDATUM d) {
  from = core::EmptyDate();
  to = core::EmptyDate();
  core::TYPDATUM e{}, z{};
  (void)EntryDate(true, e);
  (void)DayBeforeEndDate(true, z);
  const auto params = CurrentMasterParams();
  const core::TYPOBDOBI P = params ? params->period : core::TYPOBDOBI{};
  const core::TYPOBDOBI E = PeriodOf(e), Z = PeriodOf(z);
  // Someone who entered in the current period has no earlier months: the range starts on the entry
  // day. It ends the day before d when d falls in the same month, else on the last day of
  // employment if that is in this month, else at the month's end.
  if (!core::IsEmptyDate(e) && E == P) {
    from = e;
    if (!core::IsEmptyDate(d) && PeriodOf(d) == PeriodOf(from)) to = core::DayBefore(d);
    else if (!core::IsEmptyDate(z) && Z == P) to = z;
    else to = DayOf(P, LastDayOf(P));
    return;
  }
  for (int i = 1; i <= 12; ++i) {
    const core::TYPOBDOBI p = period_table_[i].period;
    if (core::IsEmptyPeriod(p)) continue;
    // The range begins on the first day of the first filled row, or on the entry day when the
    // entry falls in that month. The loop below finds the end in the same way from the other side.
    from = (!core::IsEmptyDate(e) && p == E) ? e : DayOf(p, 1);
    break;
  }
  for (int i = 12; i >= 1; --i) {
    const core::TYPOBDOBI p = period_table_[i].period;
    if (core::IsEmptyPeriod(p)) continue;
    to = (!core::IsEmptyDate(z) && p == Z) ? z : DayOf(p, LastDayOf(p));
    break;
  }
}

void Type_Kmen_obj::AskProbableIncome(const std::string& who, int min_days, std::int32_t& probable_income) {
  // The user must give an income; a session whose input has ended would be
  // asked for ever, so after this many refusals the shown income stands.
  constexpr int kMaxRefusals = 10;
  for (int i = 0; i < kMaxRefusals; ++i) {
    bool ok = false;
    const long double crowns =
        core::AskNumber("Zaměstnanec: " + who + " neodpracoval ani " + std::to_string(min_days) + " kalendářních dní.",
                        "Pro Přílohu PN musíte zadat jeho Pravděpodobný příjem", 9, 2, 0, 999999,
                        static_cast<long double>(probable_income) / 100, ok);
    if (ok) {
      // The income is held in hundredths: it is divided by 100 for the question, and an answer of
      // 25000.50 is stored as 2500050. The upper limit of 999999 becomes 99999900, which fits 32
      // bits.
      probable_income = static_cast<std::int32_t>(core::RoundHalfAwayToInt64(crowns * 100));
      return;
    }
  }
}

// Refills the table, then works out the excluded days of its rows from the length of the month,
// the days of employment and the days recorded. Rows outside the employment are cleared, and
// someone who has only just entered keeps row 1 alone. shift moves the period looked at against
// the current one and has to stay from -1 to 1, because it also moves the rows summed at the end.
bool Type_Kmen_obj::CheckPeriodTable(core::TExtInfotext& window, bool warn, bool report_only,
                                     std::int32_t& probable_income, std::uint8_t mode, int shift) {
  if (report_only) {
    // A call that only reports swaps modes 0 and 1; other modes stay as they are. Mode 1 leaves
    // out the messages on a late entry and on too few days.
    if (mode == 0) mode = 1;
    else if (mode == 1) mode = 0;
  }
  bool shown = false;
  FillPeriodTable();
  core::TYPDATUM z{}, e{};
  (void)DayBeforeEndDate(true, z);
  (void)EntryDate(true, e);
  const core::TYPOBDOBI Z = PeriodOf(z), E = PeriodOf(e);
  const auto params = CurrentMasterParams();
  const core::TYPOBDOBI P = params ? params->period : core::TYPOBDOBI{};
  const core::TYPOBDOBI B = Shifted(P, -1);
  const int m = MinCalendarDays(shift);
  const std::string who = core::IntToString(ItemInteger("Y1a")) + " " + FullName(false);
  const std::string prefix = "Zaměstnanec: " + who;
  const bool has_e = !core::IsEmptyDate(e), has_z = !core::IsEmptyDate(z);

  // C is the period the check is made for: the month before the current one, the current one, or
  // the one after it.
  const core::TYPOBDOBI C = shift < 0 ? B : shift > 0 ? Shifted(P, 1) : P;
  std::int32_t a = 0;
  int k = 0;
  // Amount and days of the entry month: someone who entered last month has them in the row 12
  // items, someone who entered this month in the items of the current month. Otherwise both stay
  // 0.
  if ((shift == -1 && E == B) || (shift == 0 && E == B)) {
    a = ItemInteger("Y43-12");
    k = ItemByte("Y41-12");
  } else if (shift == 0 && E == P) {
    a = ItemInteger("Y43a");
    k = ItemByte("Y41a");
  }

  if (has_e && Before(C, E)) {
    if (mode != 1) {
      Report(window, {{prefix + " má zadán vstup až po aktuálně zpracovávaném období", core::kLineWarning}});
      return true;
    }
  }

  if (has_e && (E == C || (shift == 0 && E == B))) {
    // An entry this recent leaves a single month to tell of, so that month goes into row 1 and the
    // other rows are cleared further down. DayByte refuses a count that the row's byte cannot
    // hold.
    period_table_[1] = {E, a, DayByte(k), 0};
    if (k < m && mode != 1 && probable_income == 0) {
      if (report_only)
        Report(window, {{"!! " + prefix + " neodpracoval ani " + std::to_string(m) +
                             " kalendářních dní. Pro Přílohu mu musíte zadat Pravděpodobný příjem",
                         core::kLineError}});
      else
        AskProbableIncome(who, m, probable_income);
    }
    const int last = (has_z && Z == E) ? z.DEN : LastDayOf(E);
    // Both the entry day and the last day count, hence the + 1. An entry on 10 March with no end
    // that month gives 31 - 10 + 1 = 22 days; with 15 recorded, 7 are excluded. A negative result
    // means that more days are recorded than the employment had.
    int x = last - e.DEN + 1 - k;
    if (x < 0) {
      // Without warn a surplus of days ends the check at once with false and without a message;
      // with it the surplus is reported and the excluded days are set to 0.
      if (!warn) return false;
      Report(window, {{prefix + " záložka Průměrné výdělky, oddíl dávky NP neodpovídající počet kalendářních dní pro NP [" +
                           core::PeriodToSlashText(E) + "]",
                       core::kLineError}});
      x = 0;
      shown = true;
    }
    period_table_[1].excluded = DayByte(x);
    for (int i = 0; i < kPeriodTableRows; ++i)
      if (i != 1) period_table_[i] = {};
    return !shown;
  }

  for (int i = 0; i <= 12; ++i) {
    TPeriodTableRow& row = period_table_[i];
    const bool filled = !core::IsEmptyPeriod(row.period);
    // Row 0 has a period only when a start month is given; without one there is nothing to work
    // out for it.
    if (i == 0 && !filled) continue;
    // Months wholly before the entry or after the last day are cleared, amount included. The
    // months of entry and end themselves are kept, as they are worked in part.
    if (filled && ((has_e && Before(row.period, E)) || (has_z && Before(Z, row.period)))) {
      row = {};
      continue;
    }
    const int last = (filled && has_z && row.period == Z) ? z.DEN : LastDayOf(row.period);
    // Counts the days of employment in the month: a full April has 30, an entry on 16 April leaves
    // 30 - 16 + 1 = 15, and an end in the month has already lowered last. The recorded days come
    // off this count next.
    const int n = (filled && has_e && row.period == E) ? last - e.DEN + 1 : last;
    int x = n - row.days;
    if (x < 0) {
      Report(window, {{prefix + " záložka Průměrné výdělky, oddíl dávky NP: neodpovídající počet kalendářních dní pro NP [" +
                           core::PeriodToSlashText(row.period) + "]",
                       core::kLineError},
                      {"Pro vaši akci prozatím upravíme, ale Vy musíte tento údaj opravit", core::kLinePlain}});
      x = 0;
    }
    row.excluded = DayByte(x);
  }
  // With this state letter the current period is added as row 13, provided the employment has not
  // ended before it. Its amount and days come from the items of the current month, since
  // FillPeriodTable stops at row 12.
  if (params && params->state_letter == 'O' && (!has_z || !Before(Z, P))) {
    TPeriodTableRow& row = period_table_[13];
    row = {P, ItemInteger("Y43a"), ItemByte("Y41a"), 0};
    const int n = (has_z && P == Z) ? z.DEN : LastDayOf(P);
    int x = n - row.days;
    if (x < 0) {
      if (!warn) return false;
      Report(window, {{prefix + " záložka Průměrné výdělky, oddíl dávky NP: neodpovídající počet kalendářních dní pro NP - aktuální období[" +
                           core::PeriodToSlashText(P) + "]",
                       core::kLineError}});
      x = 0;
      shown = true;
    }
    row.excluded = DayByte(x);
  }

  if (mode != 1) {
    const core::TYPOBDOBI Q = Shifted(P, -(12 + shift));
    int t = 0;
    // Sums twelve rows, moved along with shift: rows 1 to 12 for 0, rows 2 to 13 for 1 and rows 0
    // to 11 for -1. A larger shift would reach outside the table.
    for (int i = 1 + shift; i <= 12 + shift; ++i) t += period_table_[i].days;
    // Fewer than 30 days in the twelve months from someone who entered before Q is told apart
    // first, because a probable income may not be the answer there. Q lies 12 months before the
    // current period for a shift of 0: 2023/5 for 2024/5.
    if (t < 30 && has_e && Before(E, Q)) {
      Report(window, {{prefix + " neodpracoval aspoň 30 kalendářních dní. Vstup do zaměstnání má dříve nežli před rokem."
                                " Možná nejde o vyplnění pravděpodobného příjmu...",
                       core::kLineError},
                      {"Najděte jestli v předchozích letech existuje kalendářní rok, ve kterém byla splněna podmínka "
                       "účasti na pojištění aspoň 30 dní a pak za daný kalendářní rok vytvořte přílohu",
                       core::kLineError}});
    } else if (t < m) {
      if (report_only) {
        if (probable_income == 0)
          Report(window, {{prefix + " neodpracoval ani " + std::to_string(m) +
                               " kalendářních dní. Pro Přílohu mu musíte zadat Pravděpodobný příjem",
                           core::kLineError}});
      } else {
        AskProbableIncome(who, m, probable_income);
      }
    }
  }
  return !shown;
}

// ---- computed items -----------------------------------------------------------------

namespace {

// One pointer for the whole program, not owned here. It may be null, and the items that ask it
// test for that first.
IKmenDerivedItems* g_derived_items = nullptr;

// The period-table items of the attachment: the key's prefix and its row.
enum class TableColumn { Period, Amount, Days, Excluded };
bool PeriodTableKey(std::string_view key, TableColumn& column, int& row) {
  static constexpr std::pair<std::string_view, TableColumn> kPrefixes[] = {
      {"VGN_RozhObd_Obdobi_", TableColumn::Period},
      {"VGN_RozhObd_VymZaklNP_", TableColumn::Amount},
      {"VGN_RozhObd_KDnyPrumNP_", TableColumn::Days},
      {"VGN_RozhObd_VyloucDoby_", TableColumn::Excluded}};
  for (const auto& [prefix, c] : kPrefixes) {
    if (!key.starts_with(prefix)) continue;
    const std::string_view rest = key.substr(prefix.size());
    for (int i = 0; i < kPeriodTableRows; ++i) {
      // The rest of the key has to equal the row number as it is written, so a key ending in "_1"
      // gives row 1 while "_01" or a row beyond the table gives no match.
      if (rest == std::to_string(i)) {
        column = c;
        row = i;
        return true;
      }
    }
  }
  return false;
}

// "Y97-1" to "Y97-12": the month.
// A key's first two characters as one number (a short key's missing one 0).
std::size_t KeyStart(std::string_view key) {
  // The cast to unsigned char keeps bytes above 127 from turning negative before the shift. The
  // result lies below 65536, the size of the bitset it indexes: "Y9" gives 89 * 256 + 57 = 22841.
  const auto at = [&](std::size_t i) { return i < key.size() ? static_cast<unsigned char>(key[i]) : 0u; };
  return (std::size_t{at(0)} << 8) | at(1);
}

// Returns 0 for a key that names no month, so "Y97-13" is left to the definition file.
int MonthOfY97(std::string_view key) {
  if (!key.starts_with("Y97-")) return 0;
  for (int mth = 1; mth <= 12; ++mth)
    if (key.substr(4) == std::to_string(mth)) return mth;
  return 0;
}

std::string YesNo(bool yes, double& value) {
  value = yes ? 1 : 0;
  return yes ? "A" : "N";
}

}  // namespace

// Returns the previous pointer so that a caller can put it back afterwards. The object handed in
// has to live for as long as it is set.
IKmenDerivedItems* SetKmenDerivedItems(IKmenDerivedItems* items) {
  IKmenDerivedItems* previous = g_derived_items;
  g_derived_items = items;
  return previous;
}

// Reads the two halves from the bytes, without item definitions, and so works on a const record.
// As in JoinedWithSlash, two blank halves give an empty text, while a single filled one keeps its
// slash.
std::string Type_Kmen_obj::BirthNumberWithSlash() const {
  const std::string a = trimmed(m().text(kmen::RODNECIS1)), b = trimmed(m().text(kmen::RODNECIS2));
  return a.empty() && b.empty() ? std::string() : a + "/" + b;
}

std::string Type_Kmen_obj::InsuranceNumberWithSlash() const {
  const std::string a = trimmed(m().text(kmen::CISPROZP1)), b = trimmed(m().text(kmen::CISPROZP2));
  return a.empty() && b.empty() ? std::string() : a + "/" + b;
}

// One computed item's answer for a record: what GetItemByKey hands back.
struct Type_Kmen_obj::ComputedRow {
  Type_Kmen_obj& k;
  std::string_view key;
  std::string& text;
  double& value;

  // The text drops the fraction, while the value keeps it.
  bool number(double v) {
    value = v;
    text = core::IntToString(static_cast<std::int64_t>(v));
    return true;
  }
  // Leaves value as the caller set it, so a function that wants a number beside its text has to
  // set it on its own.
  bool str(std::string t) {
    text = std::move(t);
    return true;
  }
  [[nodiscard]] std::string rc1() const { return trimmed(k.m().text(kmen::RODNECIS1)); }
  [[nodiscard]] std::string rc2() const { return trimmed(k.m().text(kmen::RODNECIS2)); }
  [[nodiscard]] std::string cp() const {
    return trimmed(k.m().text(kmen::CISPROZP1)) + trimmed(k.m().text(kmen::CISPROZP2));
  }
  [[nodiscard]] bool foreigner() const { return k.m().u8(kmen::CIZINEC) != 0; }
};

bool Type_Kmen_obj::ReadComputed(ComputedFn fn, std::string_view key, std::string& text, double& value) {
  ComputedRow row{*this, key, text, value};
  return fn(row);
}

namespace {

// One computed item written from a text (SetItemByKey); throws as the
// field's own range check does.
struct ComputedWrite {
  Type_Kmen_obj& k;
  std::string_view key;
  std::string_view text;

  [[nodiscard]] std::int32_t integer() const {
    int code = 0;
    return core::ValInt(text, code);
  }
};

}  // namespace

// Returns whether the key is a computed one. A function may write only the text, only the value or
// neither, so the caller has to clear both first, as ReadByKey and ReadKeyed do. With probe
// nothing is read: the call only tells whether the key is known and hands its function over
// through found.
bool Type_Kmen_obj::ComputedItem(std::string_view key, std::string& text, double& value, bool probe,
                                 ComputedFn* found) {
  using Row = ComputedRow;
  // The end date as its forms show it: the day before the recorded end.
  static constexpr auto end_date = [](Type_Kmen_obj& k) {
    core::TYPDATUM end{};
    (void)k.DayBeforeEndDate(true, end);
    return end;
  };
  static constexpr auto end_date_ymd = [](Row& r) {
    const core::TYPDATUM end = end_date(r.k);
    // Without an end date the text stays as the caller cleared it, and the item still counts as
    // answered.
    if (end.ROK != 0) r.text = core::DateToYmdDotText(end);
    return true;
  };
  static constexpr auto employer_bit = [](Row& r) {
    // The last character of the key numbers the bit from 1: "_PP_DoPers_3" gives 1 << 2, so the
    // value is 4 when the bit is set and 0 when not. The text is not written.
    const unsigned bit = 1u << (r.key.back() - '1');
    r.value = (r.k.m().u8(kmen::PPBITDOMZVH) & bit) != 0 ? bit : 0;
    return true;
  };
  // Keys are compared as asked for, before DefinitionKey takes off the alias letter, so an item
  // known both with and without the Y has a row for each, such as "Y2fg" and "2fg".
  static constexpr auto kItems = platform::MakeComputedItems<bool (*)(Row&)>({
      // ---- links to the other files of the period ----
      {"YFPos", [](Row& r) { return r.number(r.k.m().u16(kmen::FPOS)); }},
      {"FPos", [](Row& r) { return r.number(r.k.m().u16(kmen::FPOS)); }},
      {"VfPos", [](Row& r) { return r.number(r.k.m().i32(kmen::VFPOS)); }},
      {"MPPNM", [](Row& r) { return r.number(r.k.m().i32(kmen::MZLPOSPRVNINENULMES)); }},
      {"HfPos", [](Row& r) { return r.number(r.k.m().u16(kmen::HFPOS)); }},
      {"YKalPo", [](Row& r) { return r.number(r.k.m().u16(kmen::KALPOS)); }},
      {"KalPo", [](Row& r) { return r.number(r.k.m().u16(kmen::KALPOS)); }},
      {"Mesp", [](Row& r) { return r.number(r.k.m().u8(kmen::MESP)); }},
      {"Ppos", [](Row& r) { return r.number(r.k.m().i32(kmen::PPOS)); }},
      {"DPoslZmMZVH", [](Row& r) { return r.str(core::DateToDotText(r.k.m().date(kmen::DATUMPOSLZMENYPROMZVH))); }},
      {"_PP_DoPers_1", employer_bit},
      {"_PP_DoPers_2", employer_bit},
      {"_PP_DoPers_3", employer_bit},
      {"_PP_DoPers_4", employer_bit},
      {"_PP_DoPers_5", employer_bit},

      // ---- birth and insurance numbers ----
      {"2fg", [](Row& r) { return r.str(r.rc1() + r.rc2()); }},
      {"Y2fg", [](Row& r) { return r.str(r.rc1() + r.rc2()); }},
      {"STR_RodneCisN", [](Row& r) { return r.str(r.rc1() + r.rc2()); }},
      {"Y2ij", [](Row& r) { return r.str(r.cp()); }},
      {"2ij", [](Row& r) { return r.str(r.cp()); }},
      {"STR_CisProZP", [](Row& r) { return r.str(r.cp()); }},
      {"STR_RodneCis", [](Row& r) { return r.str(r.k.BirthNumberWithSlash()); }},
      {"STR_RCHash",
       [](Row& r) {
         const std::string rc = core::TrimSpaces(r.k.BirthNumberWithSlash());
         // A missing number leaves the text empty; otherwise all employees without one would share
         // the digest of an empty text.
         if (!rc.empty()) r.text = core::Md5Hex(rc);
         return true;
       }},
      {"STR_RodneCis2", [](Row& r) { return r.str(r.rc2()); }},
      {"STR_MR",
       [](Row& r) {
         const int kind = r.k.ItemByte("Y3e");
         return r.str(YesNo(kind == 3 || kind == 4, r.value));
       }},
      {"STR_Ciz", [](Row& r) { return r.str(YesNo(r.k.ItemBool("Y2h"), r.value)); }},
      {"AN_Soubeh",
       [](Row& r) {
         r.text = r.k.YesNoText("Y3j", false);
         r.value = r.k.ItemBool("Y3j") ? 1 : 0;
         return true;
       }},
      {"STR_RodCisNeboDic",
       [](Row& r) {
         const std::string dic = trimmed(r.k.m().text(kmen::DICNEREZIDENT));
         return r.str(r.k.m().u8(kmen::REZIDENT) != 0 && !dic.empty() ? dic : r.k.BirthNumberWithSlash());
       }},
      {"STR_RodCisZPdleCiz",
       [](Row& r) { return r.str(r.foreigner() ? r.k.InsuranceNumberWithSlash() : r.k.BirthNumberWithSlash()); }},
      {"STR_RodCisZPdleCzBL", [](Row& r) { return r.str(r.foreigner() ? r.cp() : r.rc1() + r.rc2()); }},
      {"STR_RodCisDatNarDleCiz",
       [](Row& r) {
         return r.str(r.foreigner() ? core::DateToYmdText(r.k.m().date(kmen::NAROZEN)) : r.k.BirthNumberWithSlash());
       }},
      {"STR_RodCisClasssicDatNarozenDleCiz",
       [](Row& r) {
         return r.str(r.foreigner() ? core::DateToDotText(r.k.m().date(kmen::NAROZEN)) : r.k.BirthNumberWithSlash());
       }},

      // ---- names, addresses and derived items ----
      {"STR_Adresa", [](Row& r) { return r.str(r.k.AddressText(2)); }},
      {"STR_AdresaCislo", [](Row& r) { return r.str(r.k.AddressNumbers()); }},
      {"Jmeno", [](Row& r) { return r.str(r.k.FullName(false)); }},
      {"JmenoTituly",
       [](Row& r) {
         return r.str(CurrentNamesWithTitles() ? r.k.FullNameWithTitles(false) : r.k.FullName(false));
       }},
      {"D_NastupPlusRokMinusDen",
       [](Row& r) {
         core::TYPDATUM start{};
         (void)r.k.StartDate(true, start);
         if (core::IsEmptyDate(start)) return r.str(core::DateToDotText(start));
         // The following year has no 29 February, so that start is taken as the 28th before the
         // year is added: 29.02.2024 leads to 28.02.2025 and, a day earlier, to 27.02.2025. A
         // start of 15.03.2024 gives 14.03.2025.
         const int day = start.MES == 2 && start.DEN == 29 ? 28 : start.DEN;
         return r.str(core::DateToDotText(core::DayBefore(core::PackDate(day, start.MES, start.ROK + 1))));
       }},
      {"SDRzd",
       [](Row& r) {
         const std::int32_t income = r.k.m().i32(kmen::ZDANPRIJEM);
         const auto params = CurrentMasterParams();
         const int year = params ? params->period.ROK : 0;
         // The limit of the record's year; a year the statutory table lacks
         // is told, and the income stands without a verdict that another
         // year's limit would make up.
         const std::optional<std::int32_t> limit = core::statutory::max_social_base(year);
         if (!limit)
           platform::show_message("Interní chyba",
                                  "funkce MaxVZSocPoj (chybí aktuální rok), kontaktujte naši firmu prosím", 'E');
         // The three verdicts are all four characters wide, so the bracket with the income starts
         // in the same column. An income equal to the limit still counts as within it.
         const char* verdict = !limit ? "    " : income <= *limit ? "Ano " : " Ne ";
         return r.str(std::string(verdict) + "( " + core::IntToString(income) + ",- )");
       }},
      {"HrubMzdy",
       [](Row& r) {
         const bool yes = r.k.m().u16(kmen::HFPOS) != 0;
         if (yes) r.text = "ANO";
         r.value = yes ? 1 : 0;
         return true;
       }},
      {"ZDVypov",
       [](Row& r) {
         // Without the derived items the text stays empty and the key still counts as answered, so
         // no field of the definition file is read in its place.
         if (g_derived_items != nullptr) r.text = g_derived_items->TerminationReasonLabel(r.k);
         return true;
       }},
      {"Zrusen",
       [](Row& r) {
         if (r.k.CancelFlag() == 1) {
           r.text = "ZRUŠEN";
           r.value = 1;
         }
         return true;
       }},
      {"UtvrS",
       [](Row& r) {
         const std::int32_t department = r.k.ItemInteger("Y1b");
         std::string name;
         // The name is shown when the derived items know one. Otherwise the department's number
         // stands in for it, and only then is the value set as well.
         if (g_derived_items != nullptr && g_derived_items->DepartmentName(r.k, department, name))
           return r.str(name);
         return r.number(department);
       }},
      {"DATE_UpravVystup",
       [](Row& r) {
         const core::TYPDATUM end = end_date(r.k);
         if (end.ROK != 0) r.text = core::DateToDotText(end);
         return true;
       }},
      {"YVystupRev", end_date_ymd},
      {"VystupRev", end_date_ymd},
      {"YVystupSmall",
       [](Row& r) {
         const core::TYPDATUM end = end_date(r.k);
         if (end.DEN != 0) r.text = core::DateToShortDotText(end);
         return true;
       }},
      {"yVstupRev", [](Row& r) { return r.str(core::DateToYmdDotText(r.k.ItemDate("Y8abc", true))); }},
      {"YNarozenRev", [](Row& r) { return r.str(core::DateToYmdDotText(r.k.ItemDate("Y2abc", true))); }},
      {"VYP_HrMzdaVL",
       [](Row& r) {
         if (g_derived_items != nullptr) {
           const std::int64_t gross = g_derived_items->GrossWageOfMonthItem(r.k);
           r.value = static_cast<double>(gross);
           r.text = core::IntToString(gross);
         }
         return true;
       }},
  });

  // Most keys asked for are the definitions' own: a key whose first two
  // characters begin no row of the table is passed over without the search.
  static const std::bitset<65536> kStarts = [] {
    std::bitset<65536> starts;
    // Built from the table itself, so a row added to kItems is let through without a change here.
    // Several keys may share their first two characters, so a set bit only says that a search is
    // worth making.
    for (const auto& item : kItems.Items()) starts.set(KeyStart(item.key));
    return starts;
  }();
  if (kStarts.test(KeyStart(key))) {
    if (const auto* item = kItems.Find(key)) {
      if (probe) {
        if (found != nullptr) *found = item->fn;
        return true;
      }
      Row row{*this, key, text, value};
      return item->fn(row);
    }
  }
  // The numbered families: the month's link "Y97-1" to "Y97-12" and the
  // period table's cells.
  if (const int month = MonthOfY97(key); month != 0) {
    if (probe) return true;
    value = m().i32(kmen::MZLPOSNENUL_A, month);
    text = core::IntToString(static_cast<std::int64_t>(value));
    return true;
  }
  TableColumn column{};
  int row = 0;
  // The plain search for "VGN_" comes first because PeriodTableKey compares against several
  // prefixes and makes texts of the row numbers, which most keys can be spared.
  if (key.find("VGN_") != std::string_view::npos && PeriodTableKey(key, column, row)) {
    if (probe) return true;
    // Shows the table as it was last left; reading a cell does not fill it, so FillPeriodTable or
    // CheckPeriodTable has to have run for this record.
    const TPeriodTableRow& r = period_table_[row];
    switch (column) {
      case TableColumn::Period:
        if (!core::IsEmptyPeriod(r.period)) text = core::PeriodToSlashText(r.period);
        break;
      case TableColumn::Amount:
        if (r.amount >= 1) text = core::PadLeftToWidth(" ", core::IntToString(r.amount), 8);
        break;
      case TableColumn::Days:
        if (r.days != 0) text = core::PadLeftToWidth(" ", core::IntToString(r.days), 2);
        break;
      case TableColumn::Excluded:
        // An excluded count of 0 is written out only for a row that has recorded days: 31 days and
        // none excluded show "0", while a row without days stays blank.
        if (r.excluded != 0) text = core::PadLeftToWidth(" ", core::IntToString(r.excluded), 2);
        else if (r.days != 0) text = "0";
        break;
    }
    return true;
  }
  return false;
}

// The return value tells whether the key is a computed one that can be written; result tells how
// the write went. False leaves the key to the definition file, which is also where computed items
// that can only be read end up.
bool Type_Kmen_obj::SetComputedItem(std::string_view key, std::string_view text, bool& result) {
  using Write = ComputedWrite;
  using TextField = decltype(kmen::RODNECIS1);
  // The text is split into its two halves, and each is cut to what its field takes, 6 and 4
  // characters. The birth number and the insurance number share this and differ only in their
  // fields.
  static constexpr auto number_pair = [](Write& w, const TextField& first, const TextField& second) {
    std::string a, b;
    (void)core::SplitBirthNumber(w.text, a, b);
    w.k.m().set_text(first, core::utf8_substr(a, 0, 6));
    w.k.m().set_text(second, core::utf8_substr(b, 0, 4));
  };
  static constexpr auto birth_number = [](Write& w) { number_pair(w, kmen::RODNECIS1, kmen::RODNECIS2); };
  static constexpr auto insurance_number = [](Write& w) { number_pair(w, kmen::CISPROZP1, kmen::CISPROZP2); };
  static constexpr auto calendar_link = [](Write& w) {
    w.k.m().set_u16(kmen::KALPOS, static_cast<std::uint16_t>(w.integer()));
  };
  static constexpr auto file_link = [](Write& w) {
    const std::int32_t v = w.integer();
    if (v < 0 || v > 65535) throw core::RangeError("FPOS: " + std::to_string(v));
    w.k.m().set_u16(kmen::FPOS, static_cast<std::uint16_t>(v));
  };
  static constexpr auto kWrites = platform::MakeComputedItems<void (*)(Write&)>({
      {"Y2fg", birth_number},
      {"2fg", birth_number},
      {"Y2ij", insurance_number},
      {"2ij", insurance_number},
      {"Mesp", [](Write& w) { w.k.m().set_u8(kmen::MESP, static_cast<std::uint8_t>(w.integer())); }},
      {"YKalPo", calendar_link},
      {"KalPo", calendar_link},
      {"Ppos", [](Write& w) { w.k.m().set_i32(kmen::PPOS, w.integer()); }},
      {"VfPos", [](Write& w) { w.k.m().set_i32(kmen::VFPOS, w.integer()); }},
      {"HfPos", [](Write& w) { w.k.m().set_u16(kmen::HFPOS, static_cast<std::uint16_t>(w.integer())); }},
      {"MPPNM", [](Write& w) { w.k.m().set_i32(kmen::MZLPOSPRVNINENULMES, w.integer()); }},
      {"YFPos", file_link},
      {"FPos", file_link},
      {"DPoslZmMZVH",
       [](Write& w) {
         core::TYPDATUM d{};
         (void)core::DotTextToDate(w.text, true, d);
         w.k.m().set_date(kmen::DATUMPOSLZMENYPROMZVH, d);
       }},
  });

  result = true;
  if (const auto* item = kWrites.Find(key)) {
    Write write{*this, key, text};
    item->fn(write);
    return true;
  }
  if (const int month = MonthOfY97(key); month != 0) {
    int code = 0;
    m().set_i32(kmen::MZLPOSNENUL_A, core::ValInt(text, code), month);
    return true;
  }
  return false;
}

// ---- links to the other files of the period ----------------------------------

void Type_Kmen_obj::SetFPos(std::int32_t position) {
  // The field has 16 bits: without the check 65536 would be stored as 0 and the link would point
  // to another place.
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

// A month outside 1 to 12 is reported to the user and gives -1, so the array is not read outside
// its twelve places. VratMzlPosMesMinRok does the same for its own array.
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

void Type_Kmen_obj::SetPreRegistrationGuid(std::string_view guid) {
  // A record without a companion has no place for the value, and the call then changes nothing.
  if (Kmen2Record* companion = Companion()) companion->f().set_text(kmen2::GUIDPREDREGISTRACE, guid);
}

// ---- employment months -------------------------------------------------------------

namespace {

// Dates as one comparable number; the empty date is 0.
long DateKey(core::TYPDATUM d) { return static_cast<long>(d.ROK) * 10000 + d.MES * 100 + d.DEN; }

}  // namespace

// Sets value for the months of the current period's year that lie wholly within from and to. The
// other flags keep what they had, so calls for several ranges can be laid over one another.
// Without parameters, or with a month outside 1 to 12, nothing is changed.
void Type_Kmen_obj::MarkMonthsInYear(core::TYPDATUM from, core::TYPDATUM to, std::uint8_t value,
                                     std::array<std::uint8_t, 12>& flags) {
  const auto params = CurrentMasterParams();
  if (!params) return;
  const int year = params->period.ROK;
  const int month = params->period.MES;
  if (month < 1 || month > 12) return;
  const bool has_to = !core::IsEmptyDate(to);
  // A range that ended before the year has no month in it.
  if (has_to && to.ROK < year) return;
  // Keeps to the twelve flags and allows an empty range: a from of 2 December gives a first month
  // of 13 and a to in mid January a last month of 0, and neither marks anything.
  const auto mark = [&](int first, int last) {
    for (int m = std::max(first, 1); m <= last && m <= 12; ++m) flags[static_cast<std::size_t>(m - 1)] = value;
  };
  core::TYPDATUM start;
  const bool started_this_year = StartDate(true, start) && !core::IsEmptyDate(start) && start.ROK == year;
  if (from.ROK < year || (started_this_year && DateKey(from) <= DateKey(start))) {
    const core::TYPDATUM month_end{static_cast<std::uint8_t>(core::DaysInMonthOfYear(year, month)),
                                   static_cast<std::uint8_t>(month), static_cast<std::uint16_t>(year)};
    core::TYPDATUM end;
    const bool has_end = DayBeforeEndDate(true, end) && !core::IsEmptyDate(end);
    // A range that began before the year and has no end, or ends after it, is marked only up to
    // the current month and not to December: with a current period of 2024/5, a from in 2022 and
    // no to, January to May are set.
    if (!has_to || to.ROK > year || DateKey(from) >= DateKey(month_end) ||
        (has_end && end.ROK == year && DateKey(from) >= DateKey(end))) {
      mark(1, month);
      return;
    }
  }
  // A month counts only when it is covered from its first day: a from of 1 March starts with month
  // 3, one of 15 March with month 4. A from in an earlier year starts with January.
  const int first = from.ROK < year ? 1 : from.MES + (from.DEN >= 2 ? 1 : 0);
  int last = 12;
  if (has_to && to.ROK <= year) {
    // The last month counts only when it is covered to its final day: a to of 30 June ends with
    // month 6, one of 20 June with month 5. Together with a from of 15 March, a to of 20 June
    // marks April and May.
    const bool month_last_day = to.DEN == core::DaysInMonthOfYear(to.ROK, to.MES);
    last = to.MES - (month_last_day ? 0 : 1);
  }
  mark(first, last);
}

}  // namespace pel::master
