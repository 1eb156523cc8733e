// For a target that links the record files' library: besides the system
// headers, the engine's own headers that some 700 of the build's 1,200
// compilations include (text, numbers and dates, the record lists, the
// files and their definitions).  Parsed once a target instead of once a
// compilation (cmake/PelPrecompiled.cmake): alone they took 0.6 s to
// parse, and a cold build of the tests' suite did 3 % less compile work.
// Only headers of the libraries every such target links, so that no code
// sees a library it does not stand on.
#pragma once

#include <pel_pch.h>

#include "base/files/FileLabel.h"
#include "base/files/S_Soubor.h"
#include "base/files/TCommonException.h"
#include "base/files/TFixedFileStream.h"
#include "core/codepages/code_pages.h"
#include "core/dates/S_DATE.h"
#include "core/recordlist/TExtObjectList.h"
#include "core/recordlist/TExtObjectListStream.h"
#include "core/recordlist/TListFileStream.h"
#include "core/recordlist/TObject.h"
#include "core/recordlist/TObjectList.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "platform/bytes/field.h"
#include "platform/bytes/le_bytes.h"
#include "platform/bytes/record.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "platform/memory/huge_pages.h"
#include "platform/memory/mapped_file_guard.h"
#include "platform/memory/uninitialized_bytes.h"
#include "records/dfd/DFDFiles.h"
#include "records/dfd/Data_obj.h"
#include "records/dfd/DfdDefinition.h"
#include "records/dfd/Udaj_spec.h"
