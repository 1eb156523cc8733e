/*
 * Reads the period's report file into a list, ties its records to master records by employee ID,
 * and writes them back as one staged rewrite. Load opens the file, takes the parameter record into
 * both ParRec and the header object, then builds one object per report record. Reading and saving
 * share the one stream the list holds, so OpenForRead comes before ReadFileHeader and OpenForWrite
 * before SaveAll. The records keep plain pointers into the master list, which therefore has to
 * outlive their use.
 */
#include "filings/records/JmhzReportList.h"

#include <exception>
#include <unordered_map>

#include "core/codepages/code_pages.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "base/files/CompanyPeriod.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"

namespace pel::filings {

TExtObjectListJMHZHlas26::TExtObjectListJMHZHlas26(std::uint8_t) { InitSortFunctions(); }

TExtObjectListJMHZHlas26::~TExtObjectListJMHZHlas26() {
  par_hlas_.reset();
  CloseFile();
}

// Residence and declaration are tested separately, and either can make the result true. With "Y2w"
// as "SK" and "Y23a" as 6 the record gets "A" and "2570", yet the answer is false; with "Y23a" as
// 2 it gets "A" and "0", and the answer is true.
bool ApplyJmhzRebateCorrection(Type_JMHZHlas_obj& record, records::Type_Data_obj& master) {
  bool corrected = false;
  TJMHZHlasRec& r = record.Record();
  if (master.ItemText("Y2w") == "CZ") {
    r.SetText("10068", "CZ");
    corrected = true;
  }
  const std::int32_t y = master.ItemInteger("Y23a");
  if (y == 1 || y == 2 || y == 3 || y == 6) {
    r.SetText("10419", "A");
    if (y == 1 || y == 6) {
      r.SetText("10299", "2570");
    } else {
      r.SetText("10299", "0");
      corrected = true;
    }
  } else {
    // Item 10299 keeps its value here, and the change to "N" alone does not count as a correction.
    r.SetText("10419", "N");
  }
  return corrected;
}

core::LoadResult TExtObjectListJMHZHlas26::Load(core::TItemFilter filter) {
  VariantaSouboru = 5;
  if (KmenList == nullptr) return core::LoadResult::NotLoaded;
  base::ICompanyPeriod* period = base::CompanyPeriod();
  // Without a period the month is 0, outside 1 to 4, so no record is corrected.
  const int month = period != nullptr ? period->PeriodMonth() : 0;
  (void)core::TExtObjectListStream::Load(filter);
  if (const base::TParamSpust_obj* sp = base::StartParamsOrNull(); sp != nullptr) {
    SetFileName(sp->GetJmhzTabFilePath());
  }
  OpenForRead();
  ReadFileHeader();
  // Record 0 is the parameter record: a file of 4 records holds report records 1 to 3.
  const std::int32_t n = stream_->GetRecordCount() - 1;
  if (n <= 0) return core::LoadResult::Loaded;

  // The first master record of each employee ID, in the walked order: one
  // pass instead of a walk of the whole master list per report record.
  std::unordered_map<std::int32_t, master::Type_Kmen_obj*> first_by_id;
  const int masters = KmenList->CountOf(KmenIndex);
  first_by_id.reserve(static_cast<std::size_t>(masters));
  for (int i = 0; i < masters; ++i) {
    master::Type_Kmen_obj* m = KmenList->RecordAt(i, KmenIndex);
    // emplace keeps an existing entry, so for a duplicate employee ID the earlier master record
    // wins.
    if (m != nullptr) first_by_id.emplace(m->EmployeeId(), m);
  }

  TJMHZHlasRec rec;
  for (std::int32_t c = 1; c <= n; ++c) {
    (void)stream_->ReadRecord(rec, c);
    auto obj = Type_JMHZHlas_obj::CreateFromRecord(rec);
    if (const auto it = first_by_id.find(obj->Idzam()); it != first_by_id.end()) {
      // Binding and correcting precede the filter, so it can test the master's items and the
      // corrected texts. Upraveno is set even if the filter then rejects the record.
      obj->BindEmployee(it->second);
      if (month >= 1 && month <= 4 && ApplyJmhzRebateCorrection(*obj, *it->second)) Upraveno = true;
    }
    // The filter gets a zero-based position: record 1 is passed as 0.
    if (!filter || filter(obj.get(), c - 1)) Add(std::move(obj));
  }
  return core::LoadResult::Loaded;
}

void TExtObjectListJMHZHlas26::OpenForRead() {
  // The new stream is created before the old one is released; if creation throws, the old one
  // stays.
  stream_ = TJMHZHlasStream::CreateForRead(GetFileName(), 0);
}

void TExtObjectListJMHZHlas26::OpenForWrite() {
  stream_ = TJMHZHlasStream::CreateForUpdate(GetFileName(), 0);
}

void TExtObjectListJMHZHlas26::CloseFile() { stream_.reset(); }

void TExtObjectListJMHZHlas26::ReadFileHeader() {
  stream_->ReadParameterRecord(ParRec);
  par_hlas_ = Type_ParJMHZHlas_obj::CreateFromRecord(ParRec);
}

void TExtObjectListJMHZHlas26::WriteFileHeader() {
  if (par_hlas_ == nullptr) return;
  TParJMHZHlasRec copy;
  par_hlas_->CopyRecordTo(copy);
  stream_->WriteParameterRecord(copy);
}

bool TExtObjectListJMHZHlas26::SaveAll() {
  if (stream_ == nullptr || !stream_->IsWritable()) return false;
  // The writes collect in a copy of the file that replaces it in one step:
  // a save that fails half-way must not leave some employees saved and
  // others not.
  stream_->BeginStagedRewrite();
  try {
    WriteFileHeader();
    TJMHZHlasRec copy;
    // Only listed records are written, so one the filter left out on loading gets no write here.
    for (int i = 0; i < Count(); ++i) {
      auto* record = ItemAs<Type_JMHZHlas_obj>(i);
      if (record == nullptr) continue;
      record->CopyRecordTo(copy);
      // One refused record discards the whole staged copy, the header written above included.
      if (!stream_->WriteRecord(copy)) {
        stream_->DiscardRewrite();
        return false;
      }
    }
  } catch (const std::exception&) {
    stream_->DiscardRewrite();
    throw;
  }
  return stream_->CommitRewrite();
}

// Employee ID 0 and number -1 keep the summary apart from the records that came from the file.
void TExtObjectListJMHZHlas26::AddSummaryRecord(const TParJMHZHlasRec& par) {
  TJMHZHlasRec r;
  r.SetCisloVety(-1);
  r.SetIdzam(0);
  // Record texts are Windows-1250 bytes, so the UTF-8 literal is converted before SetText cuts it
  // to the field.
  r.SetText("10053", core::FromUtf8(core::CodeTable::Windows1250, "Údaje o podání(Souhrn/Pvpoj/Firma)"));
  r.SetText("10239", "0");
  r.SetText("10051", par.Text("10221"));
  r.SetText("10016", par.Text("10007"));
  r.SetText("10012", par.Text("10001"));
  Add(Type_JMHZHlas_obj::CreateFromRecord(r));
}

// An empty position gives nullptr, while an object of another type raises std::bad_cast, because
// the cast is to a reference.
Type_JMHZHlas_obj* JMHZHlasRecordAt(core::TExtObjectList& list, int index, int index_list) {
  core::TObject* item = list.GetItemChecked(index, index_list);
  if (item == nullptr) return nullptr;
  return &dynamic_cast<Type_JMHZHlas_obj&>(*item);
}

Type_JMHZHlas_obj* FindJMHZHlasByNumber(core::TExtObjectList& list, std::int32_t idzam, int& position,
                                        int index_list) {
  position = -1;
  const int n = list.CountOf(index_list);
  for (int i = 0; i < n; ++i) {
    Type_JMHZHlas_obj* r = JMHZHlasRecordAt(list, i, index_list);
    if (r != nullptr && r->Idzam() == idzam) {
      position = i;
      return r;
    }
  }
  return nullptr;
}

}  // namespace pel::filings
