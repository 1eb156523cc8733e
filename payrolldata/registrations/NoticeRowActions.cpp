#include "payrolldata/registrations/NoticeRowActions.h"

#include <exception>
#include <functional>

#include "platform/dialogs/dialog_host.h"

namespace pel::payrolldata {

namespace {

bool ChangeNoticeOfRow(TExtObjectListSocPO& list, std::int64_t row_key, const std::function<void(Type_SocPO_obj&)>& change) {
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
  if (Type_SocPO_obj* notice = RegistrationNoticeOfRow(list, row_key)) {
    // The change goes into a copy first: a notice that was not written
    // keeps what the file holds.
    Type_SocPO_obj changed(notice->Record());
    change(changed);
    auto* stream = dynamic_cast<TSocPOStream*>(list.GetFileStream());
    written = stream && stream->WriteOldMemoryRecord(changed.Record());
    if (written) {
      notice->CopyOldRecordFrom(changed.Record());
      list.NoteFileChanged(list.GetFileName());
    }
  }
  list.OpenForRead();
  return written;
}

}  // namespace

Type_SocPO_obj* RegistrationNoticeOfRow(TExtObjectListSocPO& list, std::int64_t row_key) {
  if (row_key < 0) return nullptr;
  const std::int64_t code = row_key % 100;
  if (code >= 255) return nullptr;
  return FindSocPOOldByNumberAndCode(list, static_cast<std::int32_t>(row_key / 100), static_cast<int>(code), -1);
}

bool SetRegistrationNoticeCancelled(TExtObjectListSocPO& list, std::int64_t row_key, std::uint8_t value) {
  return ChangeNoticeOfRow(list, row_key, [&](Type_SocPO_obj& n) { n.SetCancelMark(value); });
}

bool SetRegistrationNoticeSymbol(TExtObjectListSocPO& list, std::int64_t row_key, std::string_view utf8) {
  return ChangeNoticeOfRow(list, row_key, [&](Type_SocPO_obj& n) { n.SetVariableSymbol(utf8); });
}

}  // namespace pel::payrolldata
