#pragma once
// Tabular exports as dBASE III files (".DBF") or as separated text files
// (".TXT" with a ".HD" description of the fields), and the reading of dBASE
// III files. A caller fills a TypStruktDBF, declares the fields, creates the
// file, puts each field's value and writes the record, and closes the file.
//
// Texts handed in and read back are UTF-8; the file holds them in its code
// table (FileCodeTable). A fault of the caller (a value that does not fit, an
// unknown field) is shown and ends the export: the half-written file is
// deleted and every later call answers false.

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace pel::base {
class TCommonFileStream;
}

namespace pel::payrolldata {

// The dBase III form is built and read by shapelib in memory (see S_Dbf.cpp).
struct TDbfShapeTable;

struct TDbfFieldDesc {
  std::string Name;  // at most 10 characters, upper case
  char InputKind = 'S';
  char FieldType = 'C';
  std::int32_t Length = 0;
  std::uint8_t Decimals = 0;
  std::uint8_t Marker = 0;  // 4 for type "I"
  std::int32_t Offset = 0;  // of the field in the record
  // The field's text as it goes to (or came from) the file: file bytes.
  std::string ValueBuffer;
};

struct TypStruktDBF {
  TypStruktDBF();
  ~TypStruktDBF();
  TypStruktDBF& operator=(TypStruktDBF&&) noexcept;

  std::string FileName;   // without extension (may hold the folder)
  std::string Extension;  // with its dot
  std::unique_ptr<base::TCommonFileStream> Stream;
  // The dBase form: the table shapelib builds until it is closed and goes
  // to Stream in one piece, or the one it reads from the bytes Stream gave.
  std::unique_ptr<TDbfShapeTable> Table;
  std::uint8_t TextCodeTable = 2;
  std::uint8_t FileCodeTable = 4;
  bool TextForm = false;
  std::uint8_t Version = 3;
  std::string FieldSeparator;
  std::string LineEnd;
  char DecimalChar = '.';
  bool KeepSpaces = true;
  bool LeadingZeros = false;
  bool ReadMode = false;
  std::int32_t RecordCount = 0;
  std::int32_t RecordLength = 0;
  std::int32_t FieldCount = 0;
  std::int32_t CurrentField = 0;
  std::vector<TDbfFieldDesc> Fields;
  std::string FileDate;  // reading: "DD.MM.YYYY"

  // Records read so far (reading).
  std::int32_t RecordsRead = 0;
  // The header's size (reading).
  std::int32_t HeaderLength = 0;

  // FileName + Extension.
  [[nodiscard]] std::string Path() const;
};

// What a caller hands to DbfTxtWriterPutField; the field's input kind says
// how it is read: "b" a Boolean; "C" one character (a text); "D" a date
// packed as year * 65536 + month * 256 + day; "B", "W", "I", "L", "i"
// integers; "R", "d" reals; "S" a text; "f" the memo marker (any value).
using TDbfValue = std::variant<bool, std::int64_t, double, std::string>;

// The exchange's definition of one column.
struct TDbfFieldDef {
  std::int32_t Index = -1;  // filled by DbfTxtWriterAddFieldDef
  char InputKind = 'S';
  std::string Name;
  char FieldType = 'C';
  std::int32_t Length = 0;
  std::uint8_t Decimals = 0;
};

// The message of the writer and reader: caption "Chyba" or "Info", the
// heading as the first line, every "|" of the text a line break.
void ShowDbfMessage(const std::string& text, const std::string& heading, bool is_error);

bool DbfTxtWriterInit(TypStruktDBF& def, const std::string& file_name, bool text_form,
                      std::uint8_t file_code_table);
bool DbfTxtWriterReset(TypStruktDBF& def, bool text_form);
void DbfTxtWriterSetTextCodeTable(TypStruktDBF& def, std::uint8_t table);
void DbfTxtWriterSetVersion(TypStruktDBF& def, std::uint8_t version);
bool DbfTxtWriterSetTextOptions(TypStruktDBF& def, const std::string& separator,
                                const std::string& line_end, char decimal_char, bool keep_spaces,
                                bool leading_zeros);
bool DbfTxtWriterAddField(TypStruktDBF& def, const std::string& name, char input_kind,
                          std::uint8_t decimals, std::int32_t length, char field_type);
bool DbfTxtWriterAddFieldDef(TypStruktDBF& def, TDbfFieldDef& field);
bool DbfTxtWriterCreateFile(TypStruktDBF& def, const std::string& place);
bool DbfTxtWriterPutField(TypStruktDBF& def, const std::string& name, const TDbfValue& value);
// Converts a value into field `index`'s buffer (also without a file: the
// exchange formats its cells this way). A failure is shown and ends the
// export like DbfTxtWriterPutField.
bool DbfTxtWriterStoreValue(TypStruktDBF& def, std::int32_t index, const TDbfValue& value);
bool DbfTxtWriterWriteRecord(TypStruktDBF& def, const std::string& place);
bool DbfTxtWriterClose(TypStruktDBF& def, const std::string& place);
// Frees the buffers and the stream and deletes the output file.
void DbfTxtWriterAbort(TypStruktDBF& def);

// Opens FileName + Extension and declares its fields (input kind "S"), as
// shapelib reads them. A header whose sizes, field offsets or lengths do not
// fit the file is refused with a message.
bool DbfReaderOpen(TypStruktDBF& def, const std::string& place);
// Whether the file at `path` is one DbfReaderOpen takes (its header checked
// against its size), after the reader's message naming the file when not:
// an import that stores a file from outside checks it so before the file
// replaces the former one.
[[nodiscard]] bool IsReadableDbfFile(const std::string& path, const std::string& place);
// The next record into the fields' buffers; false at the end or on error.
bool DbfReaderReadRecord(TypStruktDBF& def, const std::string& place);
void DbfReaderClose(TypStruktDBF& def);
// The value read (UTF-8); question marks for a bad index.
[[nodiscard]] std::string DbfReaderFieldValue(const TypStruktDBF& def, std::int32_t index);

}  // namespace pel::payrolldata
