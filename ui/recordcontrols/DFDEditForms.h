#pragma once
// Showing a record in all the bound controls of a form and storing them back
// in one call, with one message for the codes that the combo boxes could not
// find among their entries.

#include <QWidget>

#include "records/dfd/Data_obj.h"

namespace pel::records {

// Off in the modes where missing codes are expected (the forms switch it
// off around their calls); on otherwise.
void SetReportMissingComboValues(bool report);

void ShowRecordInDfdEdits(QWidget* owner, Type_Data_obj& record);
// Record A for the controls of definition file `file`, B for the others.
void ShowTwoRecordsInDfdEdits(QWidget* form, int file, Type_Data_obj& a, Type_Data_obj& b);
void StoreDfdEditsInTwoRecords(QWidget* form, int file, Type_Data_obj& a, Type_Data_obj& b);

}  // namespace pel::records
