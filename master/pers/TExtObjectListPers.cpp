#include "master/pers/TExtObjectListPers.h"

#include "master/kmen/ListLabelPeriod.h"
#include "master/pers/Type_Pers_obj.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"

namespace pel::master {

TExtObjectListPers::TExtObjectListPers() { InitSortFunctions(); }

TExtObjectListPers::~TExtObjectListPers() { CloseFile(); }

std::string TExtObjectListPers::FileName() const {
  if (!FileOverride.empty()) return FileOverride;
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  return sp ? sp->GetPersonnelMasterPathByKind(FileKind) : std::string();
}

void TExtObjectListPers::OpenStream() {
  SetFileName(FileName());
  stream_ = TPersStream::CreateShared(GetFileName());
}

core::LoadResult TExtObjectListPers::Load(core::TItemFilter filter) {
  (void)core::TExtObjectListStream::Load(filter);
  OpenStream();
  std::int32_t first = 0;
  if (FileKind != kArchiveFile) {
    (void)stream_->ReadFileLabel('W', false);
    first = 1;
  }
  CopyLabelPeriodToList(this, stream_.get());
  std::int32_t count = stream_->GetRecordCount();
  // A piece of a record at the end is a damaged record, not nothing.
  const std::int64_t size = stream_->GetSize();
  if (size > stream_->GetHeaderSize() && (size - stream_->GetHeaderSize()) % stream_->GetRecordLength() != 0)
    ++count;
  ProgressBegin("Čtení kmenových dat PERS", first, count);
  core::LoadResult result = core::LoadResult::Loaded;
  for (std::int32_t r = first; r < count; ++r) {
    TPersMemRecord record;
    // The list shows the records as stored: the document move belongs to
    // the reads that write the record back, never to a list load.
    if (stream_->ReadRecord(record, r, -1, false, "XX", 0) == TPersReadResult::NotRead) {
      // A damaged end of the file is not an empty employee record.
      result = core::LoadResult::NotLoaded;
      break;
    }
    auto person = std::make_unique<Type_Pers_obj>(record);
    ProgressStep(std::to_string(r) + " / " + std::to_string(count), r);
    if (!filter || filter(person.get(), r)) Add(std::move(person));
  }
  ProgressEnd();
  if (FileKind == kArchiveFile) CloseFile();
  return result;
}

Type_Pers_obj* TExtObjectListPers::FindByEmployeeId(std::int32_t id, int number) {
  core::TExtObjectList* list = GetIndexList(number);
  for (int i = 0; list && i < list->Count(); ++i) {
    auto* p = dynamic_cast<Type_Pers_obj*>(list->Items(i));
    if (p && p->EmployeeId() == id) return p;
  }
  return nullptr;
}

bool TExtObjectListPers::AppendRecord(std::int32_t employee_id, std::int32_t& position, bool unlock) {
  if (!stream_) OpenStream();
  return stream_->AppendRecord(employee_id, position, unlock);
}

}  // namespace pel::master
