/*
 * Moves the postal parameters between a TPostalParams in memory and one fixed record on disk. A
 * table of text fields drives the item access by code as well as the encoding and decoding, while
 * the two single characters, the date and the bank output code are handled by hand beside it.
 * TNParam::Create makes or checks the file, opens it shared and does a first read without a lock.
 * After that Read decodes the record into Values and Write encodes Values back; a caller who wants
 * to change the record reads with a lock first and writes with unlock.
 */
#include "payments/postal/PostalParams.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/codepages/code_pages.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_STR.h"
#include "base/files/TFixedFileStream.h"
#include "base/sessions/session_locks.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::payments::postal {

namespace {

enum class Align { Left, Right };

// A field takes its width plus one length byte, so 5701 at 0 with width 60 ends at 60 and 5702
// starts at 61. The member pointer lets one loop serve all text fields in both directions.
struct TextField {
  int code;
  int offset;  // of the length byte in the file
  int width;
  Align align;
  std::string TPostalParams::*member;
};

// The offsets are the file format and must not move. The codes left out here (5709, 5710, 5713,
// 5718) are no plain texts and have their own branches in Item, SetItem, Encode and Decode.
const TextField kTexts[] = {
    {5701, 0, 60, Align::Left, &TPostalParams::sender_name},
    {5702, 61, 60, Align::Left, &TPostalParams::sender_address},
    {5703, 122, 6, Align::Right, &TPostalParams::sender_number},
    {5704, 129, 60, Align::Left, &TPostalParams::bank_name},
    {5705, 190, 60, Align::Left, &TPostalParams::bank_branch},
    {5706, 251, 6, Align::Right, &TPostalParams::account_prefix},
    {5707, 258, 10, Align::Right, &TPostalParams::account_number},
    {5708, 269, 4, Align::Right, &TPostalParams::bank_code},
    {5711, 293, 4, Align::Right, &TPostalParams::constant_symbol},
    {5712, 298, 10, Align::Right, &TPostalParams::specific_symbol},
    {5714, 311, 6, Align::Right, &TPostalParams::post_prefix},
    {5715, 318, 10, Align::Right, &TPostalParams::post_number},
    {5716, 329, 4, Align::Right, &TPostalParams::post_bank_code},
    {5717, 334, 10, Align::Right, &TPostalParams::post_specific},
    {5719, 374, 20, Align::Left, &TPostalParams::place_of_issue},
};

const TextField* FindText(int code) {
  for (const TextField& f : kTexts)
    if (f.code == code) return &f;
  return nullptr;
}

using Record = std::array<std::uint8_t, kPostalParamFileLength>;

// Length byte and the text, both at their full width: the Kamenický bytes
// cut to the width and filled with blanks on the side the field asks.
void PutText(Record& r, int offset, int width, Align align, std::string_view utf8) {
  // Converted before measuring, because the width counts Kamenický bytes: "Šedá" is 6 bytes in
  // UTF-8 but 4 in the file.
  std::string bytes = core::FromUtf8(core::CodeTable::Kamenicky, utf8);
  // The cut must come before the fill, or the subtraction below would wrap to a huge count for a
  // text that is too long.
  if (static_cast<int>(bytes.size()) > width) bytes.resize(static_cast<std::size_t>(width));
  const std::string fill(static_cast<std::size_t>(width) - bytes.size(), ' ');
  bytes = align == Align::Left ? bytes + fill : fill + bytes;
  // The length byte holds the full width, not the length of the text; GetText finds the real text
  // by trimming the blanks.
  r[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(width);
  for (int i = 0; i < width; ++i) r[static_cast<std::size_t>(offset + 1 + i)] = static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(i)]);
}

std::string GetText(const Record& r, int offset, int width) {
  // A length byte larger than the width is held to the width, so a damaged record cannot pull in
  // bytes of the next field.
  const int length = std::min<int>(r[static_cast<std::size_t>(offset)], width);
  std::string bytes(reinterpret_cast<const char*>(r.data()) + offset + 1, static_cast<std::size_t>(length));
  return core::ToUtf8(core::CodeTable::Kamenicky, core::TrimSpaces(bytes));
}

// The length is 1 even for code 0, so an unset character reads back as unset; Decode uses its
// default only when the length byte is 0.
void PutChar(Record& r, int offset, char c) {
  r[static_cast<std::size_t>(offset)] = 1;
  r[static_cast<std::size_t>(offset + 1)] = static_cast<std::uint8_t>(c);
}

std::string DigitsOf(int value, int width) {
  std::string s = std::to_string(value);
  while (static_cast<int>(s.size()) < width) s.insert(s.begin(), '0');
  return s;
}

}  // namespace

std::string TPostalParams::Item(int code) const {
  if (const TextField* f = FindText(code)) return this->*(f->member);
  switch (code) {
    // An unset drive is code 0 and gives an empty text, not a string holding a zero byte.
    case 5709: return diskette ? std::string(1, diskette) : std::string();
    case 5710: return date.ROK == 0 ? std::string() : core::DateToDotText(date);
    case 5713: return delivery ? std::string(1, delivery) : std::string();
    case 5718: return std::to_string(bank_output);
    default: return {};
  }
}

// Texts are kept as given, however long; they are cut to their width only when the record is
// encoded.
bool TPostalParams::SetItem(int code, std::string_view text) {
  if (const TextField* f = FindText(code)) {
    this->*(f->member) = std::string(text);
    return true;
  }
  switch (code) {
    case 5709: diskette = text.empty() ? '\0' : text[0]; return true;
    case 5710: {
      core::TYPDATUM d{};
      // A text that is no date clears the date and still counts as set; false is returned only for
      // unknown codes and a bad bank output.
      date = core::DotTextToDate(core::TrimSpaces(text), true, d) ? d : core::TYPDATUM{};
      return true;
    }
    case 5713: delivery = text.empty() ? '\0' : text[0]; return true;
    case 5718: {
      int value = 0;
      for (char c : core::TrimSpaces(text)) {
        // Checking the value before each further digit keeps a long number from overflowing. "128"
        // passes the loop as 128 and is refused below it, "1280" is refused at its last digit, and
        // an empty text gives 0.
        if (c < '0' || c > '9' || value > 99) return false;
        value = value * 10 + (c - '0');
      }
      if (value > 99) return false;
      bank_output = static_cast<std::uint8_t>(value);
      return true;
    }
    default: return false;
  }
}

bool IsDigitItem(int code) {
  switch (code) {
    case 5703: case 5706: case 5707: case 5708: case 5711: case 5712:
    case 5714: case 5715: case 5716: case 5717: return true;
    default: return false;
  }
}

Record EncodePostalParams(const TPostalParams& p) {
  // Starts from zeros, so bytes between the fields, and the date when the year is 0, are written
  // as zero.
  Record r{};
  for (const TextField& f : kTexts) PutText(r, f.offset, f.width, f.align, p.*(f.member));
  PutChar(r, 280, p.diskette);
  if (p.date.ROK != 0) {
    const std::string text = DigitsOf(p.date.DEN, 2) + DigitsOf(p.date.MES, 2) + DigitsOf(p.date.ROK, 4);
    r[284] = 8;
    for (int i = 0; i < 8; ++i) r[static_cast<std::size_t>(285 + i)] = static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]);
  }
  PutChar(r, 309, p.delivery);
  // Only two digits fit at 372 and 373; a third would overwrite the length byte of the place of
  // issue at 374.
  const std::string output = std::to_string(p.bank_output % 100);
  r[371] = static_cast<std::uint8_t>(output.size());
  for (std::size_t i = 0; i < output.size(); ++i) r[372 + i] = static_cast<std::uint8_t>(output[i]);
  return r;
}

TPostalParams DecodePostalParams(const Record& r) {
  TPostalParams p;
  for (const TextField& f : kTexts) p.*(f.member) = GetText(r, f.offset, f.width);
  p.diskette = r[280] == 0 ? ' ' : static_cast<char>(r[281]);
  if (r[284] == 8) {
    const std::string t(reinterpret_cast<const char*>(r.data()) + 285, 8);
    core::TYPDATUM d{};
    // Eight characters that form no valid date leave the date empty rather than failing the whole
    // record.
    if (core::DotTextToDate(t.substr(0, 2) + "." + t.substr(2, 2) + "." + t.substr(4, 4), true, d)) p.date = d;
  }
  p.delivery = r[309] == 0 ? '0' : static_cast<char>(r[310]);
  const std::string output = core::TrimSpaces(GetText(r, 371, 2));
  int value = 0;
  for (char c : output)
    if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
  p.bank_output = static_cast<std::uint8_t>(value);
  return p;
}

// ---- the file -----------------------------------------------------------------------

std::unique_ptr<TNParam> TNParam::Create(const std::string& folder) {
  std::string dir = folder;
  if (dir.empty()) {
    if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) dir = sp->GetModuleTabDir(kPostalModule, false);
  }
  if (!dir.empty() && dir.back() != '/') dir += '/';
  std::unique_ptr<TNParam> p(new TNParam());
  p->path_ = dir + kPostalParamFileName;
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::exists(p->path_, ec)) {
    auto created = base::TFixedFileStream::CreateNew(p->path_, 1, kPostalParamFileLength);
    const Record blank = EncodePostalParams(TPostalParams{});
    if (!created->WriteRawRecord(blank, 0)) throw TPostalParamFileError("Nelze zapsat " + p->path_);
  }
  // The outside postal programs read the record at its fixed places: a file
  // of another length is no parameter file of theirs, and it stays as found.
  const auto size = fs::file_size(p->path_, ec);
  if (ec || size != static_cast<std::uintmax_t>(kPostalParamFileLength)) {
    platform::show_message("Kritická chyba", "Chybná délka souboru parametrů", 'E');
    throw TPostalParamFileError("Chybná délka souboru parametrů: " + p->path_);
  }
  // PARPOS.TAB gets a PARPOS.LCK beside it with a single zero byte; one that is already there is
  // not rewritten.
  const std::string lock_file = fs::path(p->path_).replace_extension(".LCK").string();
  if (!fs::exists(lock_file, ec)) std::ofstream(lock_file, std::ios::binary).put('\0');
  p->file_ = base::TFixedFileStream::CreateSharedReadWrite(p->path_, kPostalParamFileLength, true);
  (void)p->Read(false);
  return p;
}

// Defined here because the header only declares TFixedFileStream, and unique_ptr needs the
// complete type to delete it.
TNParam::~TNParam() = default;

int TNParam::Read(bool lock) {
  Record r{};
  if (lock) {
    const base::TReadLockResult result = file_->ReadRecordAndLock(r, 0);
    if (result == base::TReadLockResult::NotRead) return 3;
    // Values are replaced even when another user holds the lock, so result 1 still shows the
    // current record; result 3 leaves them as they were.
    Values = DecodePostalParams(r);
    if (result == base::TReadLockResult::ReadButLocked) {
      platform::show_message("Nelze \"zamknout\"", base::RecordHeldText(), 'W');
      return 1;
    }
    locked_ = true;
    return 0;
  }
  try {
    if (!file_->ReadRawRecord(r, 0)) return 3;
  } catch (const std::exception& e) {
    platform::show_message("Chyba", e.what(), 'E');
    return 3;
  }
  Values = DecodePostalParams(r);
  return 0;
}

bool TNParam::Write(bool unlock) {
  const Record r = EncodePostalParams(Values);
  if (unlock) {
    if (!file_->IsRecordLocked(0))
      platform::show_message("Interní chyba", "Nastaveno \"Odemknout\" a není zamknuto", 'E');
    const bool ok = file_->WriteRecordAndUnlock(r, 0);
    // The lock counts as given up whether or not the write succeeded, so after false the caller
    // must read with a lock again.
    locked_ = false;
    return ok;
  }
  return file_->WriteRawRecord(r, 0);
}

void TNParam::UnlockAll() {
  file_->UnlockAll();
  locked_ = false;
}

}  // namespace pel::payments::postal
