/*
 * Converts the one company parameter record between its file layout and its memory layout, and
 * reads and writes it as record 0 of a stream. Both directions walk the ParamFields() table first
 * and then apply rules the table cannot express, so those rules may rely on the items or file
 * bytes the walk has just set. Reading also repairs values: out-of-range items get defaults and
 * empty ones are filled from other items. Writing starts from the bytes the file holds at that
 * moment and lays the memory items over them, so a field that is skipped keeps its stored content.
 * Texts are Windows-1250 in memory, while fields flagged for it are Kamenicky in the file.
 */
#include "params/company/TParamStream.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

#include "core/app/current_user.h"
#include "core/archive/stored_text_scrambler.h"
#include "core/codepages/code_pages.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "params/company/Type_Param_obj.h"
#include "core/statutory/statutory_values.h"
#include "params/company/param_services.h"
#include "base/sessions/session_locks.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/bytes/record.h"

namespace pel::params {

namespace {

using core::CodeTable;

std::string kam_to_1250(std::string_view b) {
  return core::ConvertCodePage(b, CodeTable::Kamenicky, CodeTable::Windows1250);
}
std::string cp1250_to_kam(std::string_view b) {
  return core::ConvertCodePage(b, CodeTable::Windows1250, CodeTable::Kamenicky);
}
std::string trim_right(std::string_view t) {
  const auto e = t.find_last_not_of(' ');
  return e == std::string_view::npos ? std::string{} : std::string(t.substr(0, e + 1));
}
std::string trim_both(std::string_view t) {
  const auto b = t.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return trim_right(t.substr(b));
}
bool blank(std::string_view t) { return t.find_first_not_of(' ') == std::string_view::npos; }

// The scrambled form of a password is the file's form whatever the
// program-wide switch says: a password never reaches the disk in clear.
class ScramblingOn {
 public:
  // Saves the program-wide switch and turns it on; the destructor puts the old value back even
  // when an exception leaves the scope. Copying is deleted because a second destructor would
  // restore the switch again at the wrong time.
  ScramblingOn() : was_(core::StoredTextScrambling()) { core::SetStoredTextScrambling(true); }
  ~ScramblingOn() { core::SetStoredTextScrambling(was_); }
  ScramblingOn(const ScramblingOn&) = delete;
  ScramblingOn& operator=(const ScramblingOn&) = delete;

 private:
  bool was_;
};

// Gives the number in the form the client tests expect, padded with zeros to eight digits: 1234567
// becomes "01234567". A negative number or one of more than eight digits is formatted without
// padding.
std::string company_id_8(std::span<const std::uint8_t> mem) {
  const std::int32_t ico = MemI32(mem, item::P002);
  return ico >= 0 && ico < 100000000 ? core::IntToStrPadLeft("0", ico, 8) : core::IntToString(ico);
}

void read_text(const ParamField& f, std::span<const std::uint8_t> file, std::span<std::uint8_t> mem) {
  // The field size counts one byte more than its characters, hence the minus one here and in
  // write_text_bytes.
  std::string b = FileText(file, f.file_offset, f.file_size - 1);
  if (f.flags & kScrambled) {
    ScramblingOn on;
    b = core::UnscrambleStoredText(b);
  }
  // A kKReadOnly field is converted on this side only; write_text_bytes tests kK alone. Trimming
  // follows unscrambling and conversion because it must see the readable text.
  if (f.flags & (kK | kKReadOnly)) b = kam_to_1250(b);
  if (f.flags & kTrimBoth) b = trim_both(b);
  else if (f.flags & kTrimRight) b = trim_right(b);
  SetMemText(mem, Item{f.mem_offset, f.mem_size}, b);
}

void write_text_bytes(const ParamField& f, std::span<std::uint8_t> file, std::string b) {
  // The cut comes before the padding, so the subtractions below cannot go under zero. With five
  // characters of room, "12" becomes "12" and three spaces under kPadded, and three spaces and
  // "12" under kRightAligned.
  const int chars = f.file_size - 1;
  if (f.flags & kK) b = cp1250_to_kam(b);
  if (static_cast<int>(b.size()) > chars) b.resize(static_cast<std::size_t>(chars));
  if (f.flags & kPadded) b.append(static_cast<std::size_t>(chars) - b.size(), ' ');
  if (f.flags & kRightAligned) b.insert(0, static_cast<std::size_t>(chars) - b.size(), ' ');
  SetFileText(file, f.file_offset, chars, b);
}

void write_text(const ParamField& f, std::span<const std::uint8_t> mem, std::span<std::uint8_t> file) {
  std::string b = MemText(mem, Item{f.mem_offset, f.mem_size});
  if (f.flags & kScrambled) {
    ScramblingOn on;
    // Trailing spaces go before scrambling, since afterwards they could no longer be told from the
    // password's own characters.
    b = core::ScrambleStoredText(trim_right(b));
  }
  write_text_bytes(f, file, std::move(b));
}


// Report-format entries whose stored sort code carries the extension flag.
bool splits_sort_code(int entry) {
  return entry == 1 || entry == 4 || entry == 5 || entry == 7 || entry == 9 || entry == 14;
}

// The payslip type lives in the one-letter text that opens the payslips'
// report-format entry (the entry's length byte, then the letter '6' or
// '7'). Files written before the type existed hold a narrow/wide letter or
// nothing there, which reads as 6: payslips without birthday wishes.
constexpr std::uint8_t kPayslipTypePlain = 6;
constexpr std::uint8_t kPayslipTypeWishes = 7;

std::uint8_t stored_payslip_type(const std::uint8_t* entry) {
  // The length byte is tested first: with a length of zero the letter byte is not part of the text
  // and must not count.
  return entry[0] >= 1 && entry[1] == '0' + kPayslipTypeWishes ? kPayslipTypeWishes : kPayslipTypePlain;
}

constexpr int kPrintOffsetItems = 8;
const Item kPrintOffsets[kPrintOffsetItems] = {item::p057, item::p058, item::p063, item::p064,
                                               item::P074, item::P075, item::P095, item::P096};
const Item kMinHourly[5] = {item::PMM11, item::PMM21, item::PMM31, item::PMM41, item::PMM51};
// One value for each of the first four rows of kMinHourly. The fifth row has none, so a loop over
// this array must stop at four.
constexpr int kMinHourlyWeekly[4] = {4000, 3875, 3750, 3500};
const Item kCategoryAbbr[5] = {item::PKZZ1, item::PKZZ2, item::PKZZ3, item::PKZZ4, item::PKZZ5};
const Item kCategoryName[5] = {item::PKZN1, item::PKZN2, item::PKZN3, item::PKZN4, item::PKZN5};
constexpr const char* kCategoryDefaults[5] = {"THPr", "THPp", "Učni", "OSTr", "OSTp"};

// The lowest allowed value rises with the position: 1, 2 and 3. A value outside low to 99 is
// replaced by low, not by the nearest limit, so 120 in the second item becomes 2.
void clamp_severance(std::span<std::uint8_t> bytes, const Item items[3]) {
  for (int i = 0; i < 3; ++i) {
    const int low = i + 1;
    const int v = MemU8(bytes, items[i]);
    if (v < low || v > 99) SetMemU8(bytes, items[i], static_cast<std::uint8_t>(low));
  }
}

void set_text_utf8(std::span<std::uint8_t> mem, Item it, std::string_view utf8) {
  SetMemText(mem, it, core::FromUtf8(CodeTable::Windows1250, utf8));
}

// Works on items already converted to memory. A block that counts as complete only has its odd
// letters and blanks put right; any other block is rebuilt from the company's items, which
// overwrites or clears most of what it held.
void read_tax_return_block(std::span<std::uint8_t> mem) {
  const auto text = [&](Item it) { return MemText(mem, it); };
  const auto user = core::CurrentUserFacts();
  const Item compiler[5] = {item::P712, item::P713, item::P714, item::P715, item::P716};
  const auto fill_compiler = [&] {
    // Without facts about the user the five items stay as they are.
    if (!user) return;
    set_text_utf8(mem, item::P712, user->Last);
    set_text_utf8(mem, item::P713, user->First);
    set_text_utf8(mem, item::P714, user->Titul);
    set_text_utf8(mem, item::P715, user->Phone);
    set_text_utf8(mem, item::P716, user->Email);
  };
  // Complete means P604 is filled together with at least one of P608, P605 and P606.
  const bool complete = !text(item::P604).empty() &&
                        (!text(item::P608).empty() || !text(item::P605).empty() || !text(item::P606).empty());
  if (complete) {
    const std::string kind = std::string(1, static_cast<char>(MemU8(mem, item::P701)));
    if (kind != "-" && kind != "F" && kind != "P") SetMemU8(mem, item::P701, '-');
    if (text(item::P702).empty()) SetMemText(mem, item::P702, "--");
    // The user's data goes in only when all five items are empty. A single filled one keeps the
    // whole set, so two people's details are never mixed.
    if (std::all_of(std::begin(compiler), std::end(compiler), [&](Item it) { return text(it).empty(); })) {
      fill_compiler();
    }
    return;
  }
  // Rebuilt from the company's own data.
  if (text(item::P604).empty()) {
    const std::string dic = text(item::P029);
    // Drops the first two characters and keeps at most ten of the rest: "CZ12345678" gives
    // "12345678". A text of two characters or fewer leaves P604 empty.
    if (dic.size() > 2) SetMemText(mem, item::P604, dic.substr(2, 10));
  }
  if (text(item::P608).empty()) SetMemText(mem, item::P608, text(item::P001));
  SetMemText(mem, item::P609, text(item::P011));
  SetMemText(mem, item::P610, text(item::P013));
  SetMemText(mem, item::P613, text(item::P012));
  SetMemText(mem, item::P611, text(item::P046).substr(0, 4));
  const std::string popisne = trim_both(text(item::P073));
  int code = 0;
  const std::int32_t number = popisne.empty() ? 0 : core::ValInt(popisne, code);
  // Only a text of one to five characters that ValInt accepts whole becomes the number. "123"
  // gives 123, while "123456" gives 0 because of its length.
  SetMemI32(mem, item::P612, (!popisne.empty() && popisne.size() <= 5 && code == 0) ? number : 0);
  SetMemU8(mem, item::P701, '-');
  SetMemText(mem, item::P702, "--");
  // P712 to P716 are cleared here and filled by fill_compiler at the end; in the opposite order
  // the user's data would be wiped.
  for (Item it : {item::P703, item::P704, item::P705, item::P707, item::P708, item::P709,
                  item::P710, item::P711, item::P712, item::P713, item::P714, item::P715,
                  item::P716, item::P614, item::P615, item::P616}) {
    SetMemText(mem, it, {});
  }
  SetMemI32(mem, item::P706, 0);
  fill_compiler();
}

}  // namespace

// WriteRecord uses the answer to decide whether Reserved fields are zeroed. Only the file name
// counts, without its folder and in any letter case.
bool RunningProgramIsPelmora() {
  const auto& args = base::CommandLine();
  if (args.empty()) return true;  // the engine's own programs and tests run as the payroll program
  std::string name = std::filesystem::path(args[0]).filename().string();
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return name == "PELMORA.EXE" || name == "PELMORA";
}

void ConvertFileToMemory(std::span<const std::uint8_t> file, std::span<std::uint8_t> mem) {
  // Zeroing first gives every item a defined value: field kinds without a case below, such as
  // Obsolete and Reserved, put nothing in memory.
  std::fill(mem.begin(), mem.end(), std::uint8_t{0});
  for (const ParamField& f : ParamFields()) {
    const std::uint8_t c = file[f.file_offset];
    std::uint8_t* m = mem.data() + f.mem_offset;
    switch (f.kind) {
      case FieldKind::Raw: std::copy_n(file.begin() + f.file_offset, f.file_size, m); break;
      // The two yes/no kinds differ in what an unexpected byte means. A blank reads as yes here,
      // because only N is no, but as no under YesNoStrictA, where only A is yes. Both are written
      // back as A or N.
      case FieldKind::YesNo: *m = (c != 'N' && c != 'n') ? 1 : 0; break;
      case FieldKind::YesNoStrictA: *m = (c == 'A' || c == 'a') ? 1 : 0; break;
      case FieldKind::NonZero: *m = c != 0 ? 1 : 0; break;
      case FieldKind::TrueWhenZero: *m = c == 0 ? 1 : 0; break;
      // Differs from NonZero for bytes above 1: a stored 2 is true there and false here, and the
      // next write stores 1 or 0 accordingly.
      case FieldKind::TrueWhenOne: *m = c == 1 ? 1 : 0; break;
      case FieldKind::Text: read_text(f, file, mem); break;
      case FieldKind::LetterChar:
        SetMemText(mem, Item{f.mem_offset, f.mem_size}, c == 0 ? std::string{} : std::string(1, static_cast<char>(c)));
        break;
      case FieldKind::LetterText:
        SetMemText(mem, Item{f.mem_offset, f.mem_size}, FileText(file, f.file_offset, 1));
        break;
      default: break;
    }
  }

  // ---- rules over the converted items ----
  const std::string id8 = company_id_8(mem);
  // The write side blanks ADRCASTOBCE under the same test, so the two conditions must change
  // together.
  if (!IsPartOfTownClient(id8)) SetMemText(mem, item::P908, {});

  const std::string drive = MemText(mem, item::P036);
  // An empty drive stays empty; any other text than the letters A or B becomes "A".
  if (!drive.empty() && drive != "A" && drive != "B" && drive != "a" && drive != "b") {
    SetMemText(mem, item::P036, "A");
  }
  if (MemText(mem, item::P923).empty()) SetMemText(mem, item::P923, MemText(mem, item::Q003));

  const int payslip = MemU8(mem, item::Q022);
  // Only 6 and 7 leave this line: 4, 5, 7 and 9 become 7, and everything else, zero included,
  // becomes 6.
  SetMemU8(mem, item::Q022, (payslip == 4 || payslip == 5 || payslip == 7 || payslip == 9) ? 7 : 6);

  const std::uint8_t notes = MemU8(mem, item::P028);
  if (notes != 'A' && notes != 'N' && notes != 'X') SetMemU8(mem, item::P028, 'A');

  for (Item it : kPrintOffsets) {
    const int v = MemI16(mem, it);
    // An offset out of range is reset, not clamped: 50 stays, 51 becomes 0.
    if (v < -50 || v > 50) SetMemI16(mem, it, 0);
  }
  // Two kinds of "no name" are kept apart. A lookup with no result leaves the number alone; only a
  // result that is an empty name clears it.
  if (const auto office = SocialSecurityOfficeNameByNumber(MemU16(mem, item::P059)); office && office->empty()) {
    SetMemU16(mem, item::P059, 0);
  }
  if (MemU8(mem, item::p068) > 2) SetMemU8(mem, item::p068, 0);

  if (MemText(mem, item::P088).empty()) {
    // The former number is taken straight from the file bytes, and only when P088 is empty. Zero
    // counts as no number.
    const std::int32_t former = platform::ConstByteViewOf<core::RecordRange>(file).i32(param::REZVS_SSZ);
    if (former != 0) SetMemText(mem, item::P088, core::IntToString(former));
  }

  if (MemU8(mem, item::P089) > 100) SetMemU8(mem, item::P089, 0);
  // Values above 100 also fall to the lower limit, here and in the next line: 150 in P091 becomes
  // 60, not 100.
  if (const int v = MemU8(mem, item::P090); v < 25 || v > 100) SetMemU8(mem, item::P090, 25);
  if (const int v = MemU8(mem, item::P091); v < 60 || v > 100) SetMemU8(mem, item::P091, 60);

  // Minimum wages: the first value of each row only.
  SetMemI16(mem, item::PMM01, FileI16(file, mzparam::Element(mzparam::TABMMMES, 1)));
  for (int r = 1; r <= 5; ++r) {
    SetMemI16(mem, kMinHourly[r - 1], FileI16(file, mzparam::Element(mzparam::TABMMHOD, r, 1)));
  }
  // The period comes from the record itself, not from today's date, so reading an older period
  // applies that period's rules.
  const int year = MemU16(mem, item::P015);
  const int month = MemU8(mem, item::P016);
  // In the year the statutory table says so, a company minimum below the
  // law is raised to it as the record is read.
  if (core::statutory::law_in_force(core::statutory::LawChange::kCompanyMinimumWageRaised, year, month)) {
    // The raise changes the memory record only; the file receives it with the next WriteRecord.
    // Company values above the law are kept.
    const std::int32_t monthly = ZakMinMzdaMes(year);
    if (MemI16(mem, item::PMM01) < monthly) SetMemI16(mem, item::PMM01, static_cast<std::int16_t>(monthly));
    for (int r = 0; r < 4; ++r) {
      const std::int32_t hourly = MinHourlyWageInHundredths(year, kMinHourlyWeekly[r]);
      if (MemI16(mem, kMinHourly[r]) < hourly) SetMemI16(mem, kMinHourly[r], static_cast<std::int16_t>(hourly));
    }
    SetMemI16(mem, item::PMM51, 0);
  }

  // Supplement for a difficult working environment.
  const int kind = MemU8(mem, item::P004);
  const bool classified = kind >= 1 && kind <= 3;
  // These limits serve both the amount and the percentage below: 5 to 15 for kinds 1 to 3,
  // otherwise 10 to 200.
  const int low = classified ? 5 : 10, high = classified ? 15 : 200;
  if (const int amount = MemU16(mem, item::P224); amount != 0) {
    // Without the company's hourly minimum the statutory one of the record's
    // year stands in; a year the statutory table lacks leaves the amount as
    // stored rather than raise it by another year's minimum.
    const int row = MemI16(mem, item::PMM11);
    const std::optional<std::int32_t> statutory = core::statutory::min_hourly_wage(year, month, 0);
    if (row > 0 || statutory) {
      const double hourly = row > 0 ? row / 100.0 : *statutory / 100.0;
      // The hourly wage times low is low per cent of it in hundredths. With PMM11 at 12000 and low
      // at 10, 120.00 times 10 gives 1200, so a stored 900 rises to 1200. PMM11 has already been
      // through the raise above, so this step must stay after it. The amount has no upper limit.
      const auto least = static_cast<int>(core::RoundReal(0, hourly * low));
      if (amount < least) SetMemU16(mem, item::P224, static_cast<std::uint16_t>(least));
    }
  }
  // Zero means no percentage and is left alone; anything else is clamped at both ends, so 20 with
  // kind 2 becomes 15.
  if (const int pct = MemU8(mem, item::P225); pct != 0) {
    SetMemU8(mem, item::P225, static_cast<std::uint8_t>(std::clamp(pct, low, high)));
  }

  const std::string docs = MemText(mem, item::P329);
  // Accepted are a network path, a path from the root and a drive with a backslash. The length
  // test comes before compare, which throws when its start lies beyond the text. Other texts, the
  // empty one included, give way to the start parameters' folder if there are start parameters.
  const bool absolute = docs.rfind("\\\\", 0) == 0 || docs.rfind('/', 0) == 0 ||
                        (docs.size() >= 3 && docs.compare(1, 2, ":\\") == 0);
  if (!absolute) {
    if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) {
      SetMemText(mem, item::P329, core::FromUtf8(CodeTable::Windows1250, sp->GetCompanyDocumentsDir()));
    }
  }

  if (MemU8(mem, item::P912) > 1) SetMemU8(mem, item::P912, 0);
  const Item severance[3] = {item::P318, item::P319, item::P320};
  clamp_severance(mem, severance);

  if (MemI16(mem, item::P230) == 0) {
    const int variant = MemU8(mem, item::P018);
    // A zero is replaced by a default that depends on P018: 8 for 3, 5 for 16 and 10 otherwise.
    SetMemI16(mem, item::P230, variant == 3 ? 8 : (variant == 16 ? 5 : 10));
  }

  for (int i = 0; i < 5; ++i) {
    if (MemText(mem, kCategoryAbbr[i]).empty()) set_text_utf8(mem, kCategoryAbbr[i], kCategoryDefaults[i]);
    if (MemText(mem, kCategoryName[i]).empty()) set_text_utf8(mem, kCategoryName[i], EmployeeCategoryName(i + 1));
  }
  // "--" stands for no place in memory; the write side turns it back into an empty text.
  if (blank(MemText(mem, item::P323))) SetMemText(mem, item::P323, "--");
  const std::uint8_t subject = MemU8(mem, item::P403);
  if (subject != 'F' && subject != 'L' && subject != 'P') SetMemU8(mem, item::P403, 'P');

  // Needs the company's name, address and tax items already converted, so it cannot move above the
  // field loop.
  read_tax_return_block(mem);

  // The report-format table.
  for (int e = 1; e <= 15; ++e) {
    // Each entry takes four bytes: two for the one-letter text, then the sort code, then the page
    // letter. Entry numbers start at 1.
    const std::uint8_t* entry = file.data() + mzparam::FMTS.file_offset + 4 * (e - 1);
    const int stored = entry[2];
    const bool split = splits_sort_code(e);
    // For a splitting entry the stored 13 means code 3 with the extension; for any other entry it
    // is simply code 13 with the extension off.
    mem[OptionExtensionItem(e).offset] = split && stored >= 10 ? 1 : 0;
    mem[OptionSortItem(e).offset] = static_cast<std::uint8_t>(split ? stored % 10 : stored);
    mem[OptionPageItem(e).offset] = entry[3] == 'A' ? 1 : 0;
  }
  SetMemU8(mem, item::PX101, stored_payslip_type(file.data() + mzparam::FMTS.file_offset));

  const bool constant_wage = IsConstantWageClient(id8);
  // These items are set after the table walk and so replace whatever it put there; the file's own
  // values have no effect on them.
  SetMemU8(mem, item::P122, constant_wage ? 80 : 0);
  SetMemU8(mem, item::P919, constant_wage ? 5 : 0);
  SetMemU8(mem, item::Q041, 3);
}

void ConvertMemoryToFile(std::span<const std::uint8_t> mem, std::span<std::uint8_t> file,
                         const ParamWriteOptions& options) {
  const std::string id8 = company_id_8(mem);
  for (const ParamField& f : ParamFields()) {
    std::uint8_t* d = file.data() + f.file_offset;
    const std::uint8_t m = mem[f.mem_offset];
    switch (f.kind) {
      case FieldKind::Raw:
        // Leaving the case without copying keeps the number the file already holds. The company
        // name below is guarded in the same way.
        if (f.file_offset == mzparam::ICO.file_offset && !options.write_id) break;
        std::copy_n(mem.begin() + f.mem_offset, f.file_size, d);
        break;
      case FieldKind::YesNo:
      case FieldKind::YesNoStrictA: *d = m != 0 ? 'A' : 'N'; break;
      case FieldKind::NonZero:
      case FieldKind::TrueWhenOne: *d = m != 0 ? 1 : 0; break;
      case FieldKind::TrueWhenZero: *d = m != 0 ? 0 : 1; break;
      case FieldKind::Text:
        if (f.file_offset == mzparam::PODNNAZEV.file_offset && !options.write_name) break;
        // The backup folder is written by its own rule below, which needs
        // the field as the file holds it.
        if (f.file_offset == mzparam::KOPIEDISK80.file_offset) break;
        write_text(f, mem, file);
        break;
      case FieldKind::LetterChar: {
        const std::string t = MemText(mem, Item{f.mem_offset, f.mem_size});
        *d = t.empty() ? 0 : static_cast<std::uint8_t>(t[0]);
        break;
      }
      // Unlike LetterChar, which stores a bare byte and 0 for an empty text, this kind goes
      // through SetFileText as a text of at most one character.
      case FieldKind::LetterText: {
        const std::string t = MemText(mem, Item{f.mem_offset, f.mem_size});
        SetFileText(file, f.file_offset, 1, t.substr(0, 1));
        break;
      }
      // Obsolete fields are zeroed at every write, Reserved ones only when the options ask for it;
      // otherwise their bytes pass through untouched.
      case FieldKind::Obsolete: std::fill_n(d, f.file_size, std::uint8_t{0}); break;
      case FieldKind::Reserved:
        if (options.clear_reserved) std::fill_n(d, f.file_size, std::uint8_t{0});
        break;
      default: break;
    }
  }

  // ---- rules of their own ----
  if (!IsPartOfTownClient(id8)) SetFileText(file, mzparam::ADRCASTOBCE.file_offset, 35, {});

  // The backup target: the item may be narrower than the field; a value that
  // still is what the field begins with keeps the whole stored text.
  {
    const ParamField& f = mzparam::KOPIEDISK80;
    const std::string held = MemText(mem, item::P923);
    const std::string stored = trim_both(kam_to_1250(FileText(file, f.file_offset, 80)));
    const std::size_t room = item::P923.size - 1u;
    // The stored text is kept only if it is longer than the item and the item is full and equal to
    // its beginning. If the room were 10, a held "G:\BACKUP\" would leave a stored "G:\BACKUP\PAY"
    // alone, while any edited value would be written in its place.
    if (!(stored.size() > room && stored.compare(0, room, held) == 0 && held.size() == room)) {
      write_text(f, mem, file);
    }
    const std::string now = FileText(file, f.file_offset, 80);
    // Reads the long field again after the rule above, so the short field follows its final
    // content. A text of 35 characters or more leaves the short field as it was rather than
    // storing a cut path.
    if (now.size() < 35) SetFileText(file, mzparam::KOPIEDISK35.file_offset, 35, now);
  }
  {
    const ParamField& f = mzparam::NOVYVS_SSZ;
    write_text_bytes(f, file, trim_both(MemText(mem, item::P088)));
  }
  {
    const ParamField& f = mzparam::DEFMISTOCIN;
    std::string place = trim_both(MemText(mem, item::P323));
    // Both the "--" marker and a text starting with 0 are stored as empty; reading turns the empty
    // field into "--" again.
    if (place == "--" || (!place.empty() && place[0] == '0')) place.clear();
    write_text_bytes(f, file, place);
  }
  for (int i = 0; i < 5; ++i) {
    SetFileText(file, mzparam::Element(mzparam::VARIABKATZUCT_ZKR, i + 1).file_offset, 5, trim_both(MemText(mem, kCategoryAbbr[i])));
    SetFileText(file, mzparam::Element(mzparam::VARIABKATZUCT_NAZ, i + 1).file_offset, 20, trim_both(MemText(mem, kCategoryName[i])));
  }

  // Minimum wages: the first value of each row, the second cleared, the others kept.
  SetFileI16(file, mzparam::Element(mzparam::TABMMMES, 1), MemI16(mem, item::PMM01));
  SetFileI16(file, mzparam::Element(mzparam::TABMMMES, 2), 0);
  for (int r = 1; r <= 5; ++r) {
    SetFileI16(file, mzparam::Element(mzparam::TABMMHOD, r, 1), MemI16(mem, kMinHourly[r - 1]));
    SetFileI16(file, mzparam::Element(mzparam::TABMMHOD, r, 2), 0);
  }

  {
    auto stored = platform::ByteViewOf<core::RecordRange>(file);
    // These three fields get fixed values at every write, whatever the file held before.
    stored.set(param::SOCPOJISTNE, 1);
    std::ranges::fill(stored.writable_bytes(param::STRICO), std::uint8_t{0});
    stored.set(param::REZSTRICO, 0);
  }

  const Item severance[3] = {item::P318, item::P319, item::P320};
  // The limits are applied again because the items may have changed since the read. The memory
  // record is read-only here, so the clamping works on a copy and the caller's values stay as they
  // are.
  std::array<std::uint8_t, kParamRecordSize> copy{};
  std::copy_n(mem.begin(), copy.size(), copy.begin());
  clamp_severance(copy, severance);
  {
    auto stored = platform::ByteViewOf<core::RecordRange>(file);
    stored.set(param::POCMESODSTUPNE1, copy[severance[0].offset]);
    stored.set(param::POCMESODSTUPNE2, copy[severance[1].offset]);
    stored.set(param::POCMESODSTUPNE3, copy[severance[2].offset]);
  }

  for (int e = 1; e <= 15; ++e) {
    std::uint8_t* entry = file.data() + mzparam::FMTS.file_offset + 4 * (e - 1);
    const int code = mem[OptionSortItem(e).offset];
    const bool ext = mem[OptionExtensionItem(e).offset] != 0;
    // Reverses the split made on reading: code 3 with the extension is stored as 13. For entries
    // that do not split, the flag is ignored.
    entry[2] = static_cast<std::uint8_t>(splits_sort_code(e) && ext ? code + 10 : code);
    entry[3] = mem[OptionPageItem(e).offset] != 0 ? 'A' : 'N';
  }
  {
    // The letter is rewritten only when the type changed, so a file whose
    // letter reads as the same type keeps its bytes.
    std::uint8_t* payslips = file.data() + mzparam::FMTS.file_offset;
    const std::uint8_t type = MemU8(mem, item::PX101) == kPayslipTypeWishes ? kPayslipTypeWishes : kPayslipTypePlain;
    if (type != stored_payslip_type(payslips)) {
      // Length and letter are set together, since the letter counts only when the length byte is
      // at least 1.
      payslips[0] = 1;
      payslips[1] = static_cast<std::uint8_t>('0' + type);
    }
  }

  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  // Without start parameters the run does not count as anonymous. In an anonymous run the user's
  // name and phone are not written, and the file keeps those it has.
  const bool anonymous = sp && sp->GetRunMode() == static_cast<std::uint8_t>(base::RunMode::AnonymData);
  if (const auto user = core::CurrentUserFacts(); user && !anonymous) {
    const auto padded = [](const std::string& utf8, int width) {
      std::string b = core::FromUtf8(CodeTable::Kamenicky, utf8);
      // Pads or cuts to the exact width; it follows the conversion because the width counts
      // Kamenicky bytes, not UTF-8 ones.
      b.resize(static_cast<std::size_t>(width), ' ');
      return b;
    };
    SetFileText(file, mzparam::WMZDOVA_KRESTNI.file_offset, 20, padded(user->First, 20));
    SetFileText(file, mzparam::WMZDOVA_PRIJMENI.file_offset, 28, padded(user->Last, 28));
    SetFileText(file, mzparam::TELEFON.file_offset, 15, padded(user->Phone, 15));
  }
}

// ---- the stream ----------------------------------------------------------------------

TParamStream::TParamStream(const std::string& path, const base::TOpenSpec& spec)
    : base::TExtFixedFileStream(path, spec, kParamFileRecordSize) {}

TParamStream::~TParamStream() = default;

std::unique_ptr<TParamStream> TParamStream::CreateForRead(const std::string& path) {
  return std::make_unique<TParamStream>(path, base::TOpenSpec::ForRead(0));
}
std::unique_ptr<TParamStream> TParamStream::CreateForUpdate(const std::string& path) {
  return std::make_unique<TParamStream>(path, base::TOpenSpec::ForUpdate(1));
}
std::unique_ptr<TParamStream> TParamStream::CreateSharedReadWrite(const std::string& path) {
  return std::make_unique<TParamStream>(path, base::TOpenSpec::ForSharedReadWrite(path, true));
}

// Returns the backup folder at its full stored length, which the memory item may be too narrow to
// hold. Whenever the file cannot be opened or read, the text from memory is returned, so this
// never fails because of the file.
std::string StoredBackupFolder(std::span<const std::uint8_t> memory_record, const std::string& param_file) {
  const std::string held = trim_both(MemText(memory_record, item::P923));
  // A text that does not fill the item cannot have been cut, so the file need not be opened.
  if (MemText(memory_record, item::P923).size() < item::P923.size - 1u) return held;
  try {
    std::array<std::uint8_t, kParamFileRecordSize> file{};
    if (!TParamStream::CreateForRead(param_file)->ReadRawRecord(file, 0)) return held;
    const std::string stored = trim_both(kam_to_1250(FileText(file, mzparam::KOPIEDISK80.file_offset, 80)));
    // The longer text is used only while it still begins with the held one; a folder changed in
    // memory but not yet written wins over the file.
    return stored.size() > held.size() && stored.compare(0, held.size(), held) == 0 ? stored : held;
  } catch (const std::exception&) {
    return held;
  }
}

// ReadButLocked still delivers a converted record: the data may be shown, but the lock was not
// obtained, so the caller must look at the result before changing anything. With NotRead the
// record is all zeros.
base::TReadLockResult TParamStream::ReadRecord(std::span<std::uint8_t> memory_record, bool lock) {
  std::fill(memory_record.begin(), memory_record.end(), std::uint8_t{0});
  std::array<std::uint8_t, kParamFileRecordSize> file{};
  base::TReadLockResult result = base::TReadLockResult::Read;
  try {
    if (lock) {
      result = ReadRecordAndLock(file, 0);
      if (result == base::TReadLockResult::ReadButLocked) {
        platform::show_message("Nelze \"zamknout\"", base::RecordHeldText(), 'W');
      }
    } else {
      (void)ReadRawRecord(file, 0);
    }
  } catch (const base::TCommonFileStreamException& e) {
    // A file error is shown here and becomes NotRead; exceptions of other types pass on to the
    // caller.
    e.Show();
    return base::TReadLockResult::NotRead;
  }
  if (result == base::TReadLockResult::NotRead) return result;
  ConvertFileToMemory(file, memory_record);
  return result;
}

// The caller's span must hold at least kParamRecordSize bytes, as that many are copied. The result
// is false when the write raised a file error, which has then already been shown.
bool TParamStream::WriteRecord(std::span<const std::uint8_t> memory_record, bool unlock) {
  std::array<std::uint8_t, kParamRecordSize> mem{};
  std::copy_n(memory_record.begin(), mem.size(), mem.begin());
  std::array<std::uint8_t, kParamFileRecordSize> file{};
  {
    // The fields this program does not map are kept as the file holds them
    // now: another user or program may have written them since the open.
    base::TReadThroughScope from_file(*this);
    SeekChecked(0);
    (void)ReadCurrentRecord(file);
  }
  // The array must already hold the current file content here, because the conversion leaves
  // skipped fields alone and compares the backup folder and payslip letter with what is stored.
  ConvertMemoryToFile(mem, file,
                      ParamWriteOptions{name_write_, id_write_, RunningProgramIsPelmora()});
  try {
    if (unlock) {
      if (!IsRecordLocked(0)) {
        platform::show_message("Interní chyba", "Nastaveno \"Odemknout\" a není zamknuto", 'E');
      }
      return WriteRecordAndUnlock(file, 0);
    }
    return WriteRawRecord(file, 0);
  } catch (const base::TCommonFileStreamException& e) {
    e.Show();
    return false;
  }
}

}  // namespace pel::params
