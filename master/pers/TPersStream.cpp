/*
 * Reads and writes personal records, converting between the file form and the working form. One
 * table of places drives both directions; fields that need more than a move are handled after it.
 * A read converts the raw record, applies the document move and then stamps the position into the
 * working record. A write takes its target from that stamp, so a record has to carry the right
 * position before it is written, and an append sets it itself.
 */
#include "master/pers/TPersStream.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/text/S_STR.h"
#include "master/kmen/MasterParams.h"
#include "platform/dialogs/dialog_host.h"
#include "records/logs/log_record_io.h"
#include "base/sessions/session_locks.h"

namespace pel::master {
namespace {

// Copy moves the bytes unchanged. Trim is for texts padded with blanks in the file. Dashes is for
// two-character codes that are blank in the file and "--" in memory.
enum class Move : std::uint8_t { Copy, Trim, Dashes };

// A field of the file record and its place in the working record. For text
// fields `width` is the capacity (the length byte comes first).
struct Place {
  // Offsets of Trim and Dashes entries point at the length byte, so such a field takes width + 1
  // bytes: offset 4 with width 12 ends where the next field starts, at 17. The width of a Copy
  // entry counts all its bytes: 2373 + 51 = 2424.
  std::uint16_t file;
  std::uint16_t width;
  std::uint16_t memory;
  Move move;
};

// Reading and writing both use this table, so a changed entry affects both, along with every
// record already stored. The offsets agree up to 227 and then part: file byte 889 sits at 857 in
// memory, which pushes file offset 857 to 861. Entries must not overlap in either form.
constexpr Place kPlaces[] = {
    {0, 4, 0, Move::Copy},          {4, 12, 4, Move::Trim},         {17, 5, 17, Move::Trim},
    {23, 40, 23, Move::Trim},       {64, 40, 64, Move::Trim},       {105, 10, 105, Move::Trim},
    {116, 4, 116, Move::Copy},      {120, 1, 120, Move::Copy},      {121, 4, 121, Move::Copy},
    {125, 50, 125, Move::Trim},     {176, 50, 176, Move::Trim},     {227, 630, 227, Move::Copy},
    {857, 4, 861, Move::Copy},      {861, 4, 865, Move::Copy},      {865, 1, 869, Move::Copy},
    // The date the education was completed and the field of education
    // (personnel code list 4) in the reserve after the probation, and the
    // number of children raised in the reserve after the education block.
    {866, 4, 870, Move::Copy},      {870, 4, 874, Move::Copy},      {889, 1, 857, Move::Copy},
    {874, 4, 878, Move::Copy},      {878, 4, 882, Move::Copy},      {882, 2, 886, Move::Copy},
    {884, 4, 888, Move::Copy},      {888, 1, 892, Move::Copy},      {929, 4, 1130, Move::Copy},
    {933, 1, 1134, Move::Copy},     {1130, 40, 893, Move::Trim},    {1314, 61, 1135, Move::Copy},
    {1375, 17, 1196, Move::Copy},   {1953, 1, 1774, Move::Copy},    {2182, 12, 2035, Move::Copy},
    {2194, 10, 2047, Move::Trim},   {2205, 8, 2058, Move::Trim},    {2221, 4, 2074, Move::Copy},
    {2225, 20, 2078, Move::Trim},   {2246, 4, 2099, Move::Copy},    {2250, 20, 2103, Move::Trim},
    {2271, 4, 2124, Move::Copy},    {2275, 1, 2128, Move::Copy},    {2276, 21, 2129, Move::Copy},
    {2297, 1, 2150, Move::Copy},    {2298, 1, 2151, Move::Copy},    {2299, 20, 2152, Move::Trim},
    {2320, 15, 2173, Move::Trim},   {2336, 20, 2189, Move::Trim},   {2357, 4, 2210, Move::Copy},
    {2361, 2, 2214, Move::Dashes},  {2364, 2, 2217, Move::Dashes},  {2367, 2, 2220, Move::Dashes},
    {2370, 2, 2223, Move::Dashes},  {2373, 51, 2226, Move::Copy},   {2424, 51, 2277, Move::Copy},
    {2475, 4, 2328, Move::Copy},    {2479, 2, 2332, Move::Dashes},  {2482, 51, 2335, Move::Copy},
    {2533, 51, 2386, Move::Copy},   {2584, 51, 2437, Move::Copy},
};

// Areas that the program reads but never writes back (file offset, width,
// working offset): the file keeps zeros there.
struct ReadOnly {
  std::uint16_t file;
  std::uint16_t width;
  std::uint16_t memory;
};
// Only PersRecordFromFile uses these entries. A value set in one of these areas of the working
// record lasts in memory but does not reach the file.
constexpr ReadOnly kReadOnly[] = {
    {934, 196, 934}, {1171, 32, 2003}, {1393, 560, 1214}, {1954, 196, 1775}, {2150, 32, 1971},
};

namespace wpkmen = records::wpkmen;

// Only lengthens: a text already at or over the width comes back unchanged.
std::string PaddedTo(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// 14900 gives "149 00". Up to three digits stay as they are, so 0 gives "0", and digits after the
// fifth are dropped.
std::string PostCodeFromNumber(std::int32_t number) {
  std::string digits = std::to_string(number);
  if (digits.size() > 3) digits = digits.substr(0, 3) + " " + digits.substr(3, 2);
  return digits;
}

}  // namespace

// The record is cleared first, so nothing of an earlier employee remains when the caller reuses
// it. The special fields come after the table because the test for the split number looks at parts
// that the table may have filled.
void PersRecordFromFile(const TPersFileRecord& file, TPersMemRecord& memory) {
  memory.Clear();
  for (const Place& p : kPlaces) {
    switch (p.move) {
      case Move::Copy:
        std::copy_n(file.At(p.file, p.width), p.width, memory.At(p.memory, p.width));
        break;
      case Move::Trim:
        memory.SetRawText(p.memory, p.width, core::TrimRepeated(" ", file.RawText(p.file, p.width), false, true));
        break;
      case Move::Dashes: {
        const std::string code = core::TrimSpaces(file.RawText(p.file, p.width));
        memory.SetRawText(p.memory, p.width, code.empty() ? "--" : code);
        break;
      }
    }
  }
  for (const ReadOnly& r : kReadOnly)
    std::copy_n(file.At(r.file, r.width), r.width, memory.At(r.memory, r.width));
  // Only the lowest bit counts: 3 becomes 1 and 2 becomes 0.
  memory.set(persmem::VYPLATNI_LISTKY_E_MAILEM, (file.u8(wpkmen::VYPLATNI_LISTKY_E_MAILEM) & 1) ? 1 : 0);

  // Records from before the number was kept in two parts.
  if (memory.text(persmem::CISLO_POPISNE).empty() && memory.text(persmem::CISLO_ORIENTACNI).empty()) {
    const std::string combined = file.text(wpkmen::CISLO_DOMU);
    // "12/5" gives "12" and "5". The split is at the first slash, so "12/5/7" gives "12" and
    // "5/7"; without a slash the whole text goes into the first part.
    const std::size_t slash = combined.find('/');
    if (slash != std::string::npos) {
      memory.set(persmem::CISLO_POPISNE, core::TrimSpaces(combined.substr(0, slash)));
      memory.set(persmem::CISLO_ORIENTACNI, core::TrimSpaces(combined.substr(slash + 1)));
    } else {
      memory.set(persmem::CISLO_POPISNE, core::TrimSpaces(combined));
    }
  }
  // The post-code text as stored (trailing blanks included); made from the
  // number only for records that never had the text.
  const std::string post_code = file.text(wpkmen::PSC);
  memory.set(persmem::PSC,
                    post_code.empty() ? PostCodeFromNumber(file.i32(wpkmen::PSC_CISLO)) : post_code);
  // The file form has no position. Until the caller sets one, WriteRecord treats the record as
  // having nowhere to go and writes nothing.
  memory.set(persmem::POZICE, -1);
}

// Clearing the file record first is what leaves zeros in every area that no entry or later line
// fills.
void PersRecordToFile(const TPersMemRecord& memory, TPersFileRecord& file) {
  file.Clear();
  for (const Place& p : kPlaces) {
    switch (p.move) {
      case Move::Copy:
        std::copy_n(memory.At(p.memory, p.width), p.width, file.At(p.file, p.width));
        break;
      case Move::Trim:
        file.SetRawText(p.file, p.width, PaddedTo(memory.RawText(p.memory, p.width), p.width));
        break;
      case Move::Dashes: {
        std::string code = core::TrimSpaces(memory.RawText(p.memory, p.width));
        // A code beginning with "0" counts as no code: "01" is stored as blanks and read back as
        // "--".
        if (code == "--" || (!code.empty() && code[0] == '0')) code.clear();
        file.SetRawText(p.file, p.width, PaddedTo(code, p.width));
        break;
      }
    }
  }
  file.set(wpkmen::VYPLATNI_LISTKY_E_MAILEM, (memory.u8(persmem::VYPLATNI_LISTKY_E_MAILEM) & 1) ? 1 : 0);
  // Six characters are the length of "149 00". An empty post code is stored as six blanks, which
  // is no longer an empty text, so the next read does not rebuild it from the number.
  file.set(wpkmen::PSC, PaddedTo(memory.text(persmem::PSC), 6));
}

void ApplyDocumentMove(TPersMemRecord& memory, std::string_view country, int document_kind) {
  // The flag makes this a one-time step. "XX" is compared before the country is put in capitals,
  // so it must arrive in capitals, and it leaves the flag unset too.
  if (memory.u8(persmem::PRESUN_PRUKAZU) != 0 || country == "XX") return;
  const bool card = !core::TrimSpaces(memory.text(persmem::CISLO_OBCANSKEHO_PRUKAZU)).empty();
  const bool passport = !core::TrimSpaces(memory.text(persmem::CISLO_PASU)).empty();
  std::string upper(country);
  // The character goes through unsigned char because toupper is undefined for negative values,
  // which letters above 127 can have.
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  // Kind 1 moves the number for "CZ" but not for "SK" or "sk"; kind 2 moves it for either; other
  // kinds leave it where it is.
  const bool moves = (document_kind == 1 && upper != "SK") || document_kind == 2;
  if (card && !passport && moves) {
    // The passport field is filled before the card field is emptied; the other order would lose
    // the number.
    memory.set(persmem::CISLO_PASU, memory.text(persmem::CISLO_OBCANSKEHO_PRUKAZU));
    memory.set(persmem::CISLO_OBCANSKEHO_PRUKAZU, "");
  }
  // Set even when nothing moved, so a passport number deleted later does not draw the card number
  // into its place. It lasts only if the record is written back.
  memory.set(persmem::PRESUN_PRUKAZU, 1);
}

// ---- stream --------------------------------------------------------------------

TPersStream::TPersStream(const std::string& path, const base::TOpenSpec& spec)
    : TExtFixedFileStream(path, spec, static_cast<std::int32_t>(kPersFileSize)) {}

TPersStream::~TPersStream() = default;

std::unique_ptr<TPersStream> TPersStream::CreateForRead(const std::string& path) {
  return std::make_unique<TPersStream>(path, base::TOpenSpec::ForRead(0));
}
std::unique_ptr<TPersStream> TPersStream::Create(const std::string& path, int mode) {
  return std::make_unique<TPersStream>(path, base::TOpenSpec::ForNew(mode));
}
std::unique_ptr<TPersStream> TPersStream::CreateForUpdate(const std::string& path, int mode) {
  return std::make_unique<TPersStream>(path, base::TOpenSpec::ForUpdate(mode));
}
std::unique_ptr<TPersStream> TPersStream::CreateShared(const std::string& path) {
  base::TOpenSpec spec = base::TOpenSpec::ForSharedReadWrite(path, true);
  spec.memory_copy = false;
  return std::make_unique<TPersStream>(path, spec);
}

TPersReadResult TPersStream::ReadRecord(TPersMemRecord& out, std::int32_t position,
                                        std::int32_t expected_id, bool lock,
                                        std::string_view country, int document_kind) {
  if (position == -1) {
    out.Clear();
    out.set(persmem::POZICE, -1);
    return TPersReadResult::Read;
  }
  TPersFileRecord file;
  TPersReadResult status = TPersReadResult::Read;
  // An exception from the file layer ends as NotRead, so callers have one failure result to test.
  try {
    if (lock) {
      const base::TReadLockResult r = ReadRecordAndLock(file.Span(), position);
      if (r == base::TReadLockResult::NotRead) {
        status = TPersReadResult::NotRead;
      } else if (r == base::TReadLockResult::ReadButLocked) {
        // The data were read although the lock was refused. The user is told, and the record is
        // still converted and returned.
        status = TPersReadResult::ReadButLocked;
        platform::show_message("Nelze \"zamknout\"", base::RecordHeldText(), 'W');
      }
    } else if (!ReadRawRecord(file.Span(), position)) {
      status = TPersReadResult::NotRead;
    }
  } catch (const base::TCommonException&) {
    status = TPersReadResult::NotRead;
  }
  if (status == TPersReadResult::NotRead) {
    // Only the position is set; the other bytes of the output keep what the caller had in them and
    // are not the record's data.
    out.set(persmem::POZICE, position);
    return status;
  }
  const std::int32_t file_id = file.i32(wpkmen::ID_ZAM);
  if (expected_id != -1 && expected_id != file_id) {
    // The record is still converted and handed over, so the caller must look at the result before
    // using it. This result replaces ReadButLocked when both apply.
    status = TPersReadResult::IdMismatch;
    platform::show_message("Chybná konzistence dat",
                           "Chyba konzistence dat.Kmen odkazuje na Pers data, ale nesouhlasí ID\rPPos: " +
                               std::to_string(position) + ";  KmenID: " + std::to_string(expected_id) +
                               ";  PersID: " + std::to_string(file_id) + "\rKontaktujte naši firmu",
                           'E');
  }
  PersRecordFromFile(file, out);
  ApplyDocumentMove(out, country, document_kind);
  // Has to follow the conversion, which resets the position to -1.
  out.set(persmem::POZICE, position);
  return status;
}

bool TPersStream::WriteRecord(const TPersMemRecord& record, bool unlock) {
  const std::int32_t position = record.i32(persmem::POZICE);
  if (position == -1) return true;
  TPersFileRecord file;
  PersRecordToFile(record, file);
  try {
    if (unlock) {
      // A lock that is not held is reported, but the write is still attempted.
      if (!IsRecordLocked(position))
        platform::show_message("Interní chyba", "Nastaveno \"Odemknout\" a není zamknuto", 'E');
      return WriteRecordAndUnlock(file.Span(), position);
    }
    return WriteRawRecord(file.Span(), position);
  } catch (const base::TCommonException&) {
    return false;
  }
}

// The number reserved comes back through the position parameter. It is put into the empty record
// because WriteRecord finds its target there; with -1 it would report success without writing.
// When the reservation fails, nothing is written.
bool TPersStream::AppendRecord(std::int32_t employee_id, std::int32_t& position, bool unlock) {
  if (!records::logs::LockAppendRecord(*this, position)) return false;
  TPersMemRecord empty;
  empty.set(persmem::ID_ZAMESTNANCE, employee_id);
  empty.set(persmem::POZICE, position);
  return WriteRecord(empty, unlock);
}

// The letter passed in is ignored and the label is always of kind 'W'. Without company parameters
// the label is not written and the result is false.
bool TPersStream::WriteFileLabel(char /*kind_letter*/, bool release) {
  base::TFileLabel& label = EnsureLabel('W');
  const auto p = CurrentMasterParams();
  if (!p) {
    platform::show_message("Interní chyba", "Jmenovku souboru nelze vyplnit bez parametrů firmy", 'E');
    return false;
  }
  label.PlantNumber = p->plant_number;
  label.Year = p->period.ROK;
  label.Month = p->period.MES;
  label.StateLetter = static_cast<std::uint8_t>(p->state_letter);
  label.RecordLength = static_cast<std::uint16_t>(GetRecordLength());
  label.KindLetter = 'W';
  return TFixedFileStream::WriteFileLabel('W', release);
}

}  // namespace pel::master
