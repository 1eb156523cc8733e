/*
 * Steps and reads a report's data set through the data source set at the moment, looked up anew on
 * each call. Without a data set a step answers srBoth, the bookmark calls and name lists do
 * nothing and CopyFieldText gives an empty string; the single-field getters and AssignFieldPicture
 * go straight to the data set and need one. A saved bookmark serves one restore.
 */
#include "reportengine/run/Bridge.h"

#include <QByteArray>
#include <QImage>

#include "reportengine/definition/SestavaTyp.h"

namespace pel::reportengine {

TStepResult TBridge::Step(TStepDir dir) {
  TDataSet* ds = DataSet();
  if (!ds) return TStepResult::srBoth;
  switch (dir) {
    case TStepDir::sdFirst: ds->First(); break;
    case TStepDir::sdPrior: ds->Prior(); break;
    case TStepDir::sdNext: ds->Next(); break;
    case TStepDir::sdLast: ds->Last(); break;
  }
  bool bof = ds->Bof(), eof = ds->Eof();
  // Tested before the single flags: a data set without records has both set and would otherwise
  // answer srBof.
  if (bof && eof) return TStepResult::srBoth;
  if (bof) return TStepResult::srBof;
  if (eof) return TStepResult::srEof;
  return TStepResult::srOK;
}

void TBridge::SaveBookmark() {
  // Emptied first, so that without a data set no earlier position is left for RestoreBookmark.
  bookmark_.reset();
  if (HasDataSet()) bookmark_ = DataSet()->Bookmark();
}

void TBridge::RestoreBookmark() {
  if (!bookmark_) return;
  std::int64_t b = *bookmark_;
  // Given up before the jump, so a second restore does nothing.
  bookmark_.reset();
  if (HasDataSet()) DataSet()->GotoBookmark(b);
}

void TBridge::GetFieldNames(std::vector<std::string>& list) const {
  // Names are appended; what the list already holds stays.
  if (TDataSet* ds = DataSet())
    for (int i = 0; i < ds->FieldCount(); ++i) list.push_back(ds->FieldName(i));
}

void TBridge::GetFieldLabels(std::vector<std::string>& list) const {
  if (TDataSet* ds = DataSet())
    for (int i = 0; i < ds->FieldCount(); ++i) list.push_back(ds->FieldLabel(i));
}

TFieldTypeS TBridge::GetFieldDataType(int i) const { return DataSet()->FieldType(i); }
int TBridge::GetFieldAlignment(int i) const { return DataSet()->FieldAlignment(i); }
int TBridge::GetFieldWidth(int i) const { return DataSet()->FieldWidth(i); }
std::string TBridge::GetFieldDisplayText(int i) const { return DataSet()->DisplayText(i); }
std::string TBridge::GetFieldString(int i) const { return DataSet()->AsString(i); }
double TBridge::GetFieldFloat(int i) const { return DataSet()->AsFloat(i); }
bool TBridge::GetFieldBoolean(int i) const { return DataSet()->AsBoolean(i); }
bool TBridge::GetFieldIsNull(int i) const { return DataSet()->IsNull(i); }

bool TBridge::AssignFieldPicture(int i, TPicture& picture) const {
  std::string bytes = DataSet()->BlobContent(i);
  QImage img = QImage::fromData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  // Bytes that Qt cannot decode give a null image, which is still set before false is returned.
  picture.SetImage(img);
  return !img.isNull();
}

std::string TBridge::CopyFieldText(int i, int field_count) const {
  TDataSet* ds = DataSet();
  if (!ds) return {};
  if (ds->IsBlob(i)) return i >= 0 && i < field_count ? ds->BlobContent(i) : std::string();
  return ds->AsString(i);
}

}  // namespace pel::reportengine
