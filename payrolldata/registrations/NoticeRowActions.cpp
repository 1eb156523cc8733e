#include "payrolldata/registrations/NoticeRowActions.h"

#include <charconv>
#include <exception>
#include <functional>
#include <vector>

#include "core/text/S_STR.h"
#include "params/company/TParam.h"

#include "platform/dialogs/dialog_host.h"

namespace pel::payrolldata {

namespace {

// Every notice of the row key takes the change (the list screen shows
// them under one key); value 2 of a toggle is decided by the first.
bool ChangeNoticeOfRow(TExtObjectListSocPO& list, std::int64_t row_key,
                       const std::function<void(Type_SocPO_obj&, bool first)>& change) {
  try {
    list.OpenForWrite();
  } catch (const std::exception&) {
    platform::show_message("Info", "S daty se již pracuje nebo jiná chyba", 'I');
    try {
      list.OpenForRead();
    } catch (const std::exception&) {
    }
    return false;
  }
  std::vector<Type_SocPO_obj*> notices;
  if (row_key >= 0 && row_key % 100 < 255)
    for (int i = 0; i < list.Count(); ++i)
      if (auto* n = dynamic_cast<Type_SocPO_obj*>(list.Items(i));
          n && static_cast<std::int64_t>(n->Record().PersonalNumber()) * 100 + n->Record().KindCode() == row_key)
        notices.push_back(n);
  auto* stream = dynamic_cast<TSocPOStream*>(list.GetFileStream());
  bool written = !notices.empty() && stream != nullptr;
  bool first = true;
  for (Type_SocPO_obj* notice : notices) {
    if (!written) break;
    // The change goes into a copy first: a notice that was not written
    // keeps what the file holds.
    Type_SocPO_obj changed(notice->Record());
    change(changed, first);
    first = false;
    written = stream->WriteOldMemoryRecord(changed.Record());
    if (written) {
      notice->CopyOldRecordFrom(changed.Record());
      list.NoteFileChanged(list.GetFileName());
    }
  }
  list.OpenForRead();
  return written;
}

// Opens the list's file for writing (saying when another user holds it),
// runs the write and goes back to reading.
template <class List, class Write>
bool WithFileForWrite(List& list, Write write) {
  try {
    list.OpenForWrite();
  } catch (const std::exception&) {
    platform::show_message("Info", "S daty se již pracuje nebo jiná chyba", 'I');
    try {
      list.OpenForRead();
    } catch (const std::exception&) {
    }
    return false;
  }
  bool written = false;
  try {
    written = write();
  } catch (...) {
    list.OpenForRead();
    throw;
  }
  list.OpenForRead();
  return written;
}

std::vector<Type_SocPO26_obj*> NoticesOfKey(TExtObjectListSocPO26& list, std::int64_t row_key) {
  std::vector<Type_SocPO26_obj*> out;
  for (int i = 0; i < list.Count(); ++i)
    if (auto* n = dynamic_cast<Type_SocPO26_obj*>(list.Items(i)); n && NoticeRecordKey(n->Record()) == row_key)
      out.push_back(n);
  return out;
}

// The file form of a notice with an exit date after the processed month
// blanked, as the list of the entries of the month loads it.
std::vector<std::uint8_t> ComparableFileForm(TSocPO26Rec record) {
  if (params::TParam* p = params::CompanyParamsOrNull()) notice::BlankExitDateAfter(record, p->GetYear(), p->GetMonth());
  std::vector<std::uint8_t> file(kSocPO26FileRecordLength, 0);
  SocPO26ToFileRecord(record, std::span<std::uint8_t, kSocPO26FileRecordLength>(file.data(), file.size()));
  return file;
}

// Before a write under the file's lock: every notice still as this list
// read it, else the user is told, the list takes the file's notices and
// nothing is written (another user's change is not overwritten).
bool NoticesUnchanged(TSocPO26Stream& stream, const std::vector<Type_SocPO26_obj*>& notices) {
  bool unchanged = true;
  std::vector<TSocPO26Rec> fresh(notices.size());
  for (std::size_t i = 0; i < notices.size(); ++i)
    if (!NoticeUnchangedInFile(stream, notices[i]->Record(), fresh[i])) unchanged = false;
  if (unchanged) return true;
  platform::show_message("Info", kNoticeChangedByAnother, 'I');
  for (std::size_t i = 0; i < notices.size(); ++i)
    if (fresh[i].RecordNumber() == notices[i]->Record().RecordNumber()) notices[i]->CopyRecord26From(fresh[i]);
  return false;
}

// The change goes into copies first: a notice that was not written keeps
// what the file holds, and the first failed write stops the rest.
bool ChangeNoticesOfKey(TExtObjectListSocPO26& list, std::int64_t row_key,
                        const std::function<void(Type_SocPO26_obj&, bool first)>& change) {
  if (row_key < 0) return false;
  return WithFileForWrite(list, [&] {
    const std::vector<Type_SocPO26_obj*> notices = NoticesOfKey(list, row_key);
    auto* stream = dynamic_cast<TSocPO26Stream*>(list.GetFileStream());
    if (notices.empty() || stream == nullptr) return false;
    if (!NoticesUnchanged(*stream, notices)) return false;
    bool first = true;
    for (Type_SocPO26_obj* n : notices) {
      Type_SocPO26_obj changed(n->Record());
      change(changed, first);
      first = false;
      if (!stream->WriteMemoryRecord26(changed.Record())) return false;
      n->CopyRecord26From(changed.Record());
      list.NoteFileChanged(list.GetFileName());
    }
    return true;
  });
}

}  // namespace

bool NoticeUnchangedInFile(TSocPO26Stream& stream, const TSocPO26Rec& as_read, TSocPO26Rec& fresh) {
  fresh = TSocPO26Rec{};
  if (stream.ReadMemoryRecord26(fresh, as_read.RecordNumber(), TSocPO26Company::Current()) == kSocPO26ReadFailed) {
    fresh = as_read;  // told by the reader; nothing to take over
    return false;
  }
  return ComparableFileForm(fresh) == ComparableFileForm(as_read);
}

bool SaveRegistrationNotice(TExtObjectListSocPO26& list, Type_SocPO26_obj& notice, const TSocPO26Rec& as_read) {
  Type_SocPO26_obj* target = &notice;
  return WithFileForWrite(list, [&] {
    auto* stream = dynamic_cast<TSocPO26Stream*>(list.GetFileStream());
    if (stream == nullptr) return false;
    TSocPO26Rec fresh;
    if (!NoticeUnchangedInFile(*stream, as_read, fresh)) {
      platform::show_message("Info", kNoticeChangedByAnother, 'I');
      target->CopyRecord26From(fresh);
      return false;
    }
    if (!stream->WriteMemoryRecord26(target->Record())) return false;
    list.NoteFileChanged(list.GetFileName());
    return true;
  });
}

namespace {

// The change that marks a row's notices: the first takes the mark as
// given, the others the form the first one stored.
template <class Notice, class Field>
std::function<void(Notice&, bool first)> CancelMarkOfRow(std::uint8_t value, Field field) {
  return [value, field, stored = value](Notice& n, bool first) mutable {
    if (first) {
      n.SetCancelMark(value);
      stored = n.Record().u8(field);
    } else {
      n.SetCancelMark(stored);
    }
  };
}

}  // namespace

std::int64_t NoticeRecordKey(const TSocPO26Rec& record) {
  return static_cast<std::int64_t>(record.PersonalNumber()) * 100 + record.KindCode();
}

Type_SocPO26_obj* RegistrationNoticeOfRow(TExtObjectListSocPO26& list, std::int64_t row_key) {
  const std::vector<Type_SocPO26_obj*> notices = NoticesOfKey(list, row_key);
  return notices.empty() ? nullptr : notices.front();
}

bool SetRegistrationMark(TExtObjectListSocPO26& list, std::int64_t row_key, std::uint8_t value) {
  return ChangeNoticesOfKey(list, row_key, CancelMarkOfRow<Type_SocPO26_obj>(value, SocPO26Layout::kCancelMark));
}

bool SetRegistrationNewVariableSymbol(TExtObjectListSocPO26& list, std::int64_t row_key, std::string_view utf8) {
  return ChangeNoticesOfKey(list, row_key, [&](Type_SocPO26_obj& n, bool) { n.SetVariableSymbol(utf8); });
}

const char* CheckNewVariableSymbol(std::string_view entry, std::string& accepted) {
  const std::string t = core::TrimSpaces(std::string(entry));
  // Counted in characters, as the user sees them.
  std::size_t chars = 0;
  for (unsigned char c : t)
    if ((c & 0xC0) != 0x80) ++chars;
  if (chars > 10) return kVariableSymbolTooLong;
  std::int32_t n = 0;
  const char* begin = t.data();
  if (!t.empty() && t.front() == '+') ++begin;
  const auto [end, ec] = std::from_chars(begin, t.data() + t.size(), n);
  if (t.empty() || begin == t.data() + t.size() || ec != std::errc() || end != t.data() + t.size() || n == -1)
    return kVariableSymbolNotNumber;
  accepted = t;
  return nullptr;
}

Type_SocPO_obj* RegistrationNoticeOfRow(TExtObjectListSocPO& list, std::int64_t row_key) {
  if (row_key < 0) return nullptr;
  const std::int64_t code = row_key % 100;
  if (code >= 255) return nullptr;
  return FindSocPOOldByNumberAndCode(list, static_cast<std::int32_t>(row_key / 100), static_cast<int>(code), -1);
}

bool SetRegistrationNoticeCancelled(TExtObjectListSocPO& list, std::int64_t row_key, std::uint8_t value) {
  return ChangeNoticeOfRow(list, row_key, CancelMarkOfRow<Type_SocPO_obj>(value, SocPOOldLayout::kCancelMark));
}

bool SetRegistrationNoticeSymbol(TExtObjectListSocPO& list, std::int64_t row_key, std::string_view utf8) {
  return ChangeNoticeOfRow(list, row_key, [&](Type_SocPO_obj& n, bool) { n.SetVariableSymbol(utf8); });
}

}  // namespace pel::payrolldata
