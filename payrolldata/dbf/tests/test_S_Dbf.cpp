#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/codepages/code_pages.h"
#include "payrolldata/dbf/S_Dbf.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel::payrolldata;

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

unsigned Byte(const std::string& s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

class DbfTest : public ::testing::Test {
 protected:
  DbfTest() : guard_(std::make_unique<platform::RecordingDialogHost>()) {}
  platform::RecordingDialogHost& Host() { return static_cast<platform::RecordingDialogHost&>(platform::dialog_host()); }

  // Fields "A" C 10 and "B" N 8.2 in the given form.
  void Declare(TypStruktDBF& def, const std::string& name, bool text_form) {
    ASSERT_TRUE(DbfTxtWriterInit(def, dir_.path() + name, text_form, 4));
    ASSERT_TRUE(DbfTxtWriterAddField(def, "a", 'S', 0, 10, 'C'));
    ASSERT_TRUE(DbfTxtWriterAddField(def, "B", 'S', 2, 8, 'N'));
  }

  pel::samples::TempDir dir_;
  platform::ScopedDialogHost guard_;
};

TEST_F(DbfTest, InitSplitsTheExtensionOffTheFileNameOnly) {
  struct Case {
    std::string name;
    bool text;
    std::string file, ext;
  } cases[] = {
      {"EXPORT", true, "EXPORT", ".TXT"},
      {"EXPORT", false, "EXPORT", ".DBF"},
      {"EXPORT.CSV", true, "EXPORT", ".CSV"},
      // A dot in a folder or an earlier dot of the name is not the extension.
      {"/data/firma.2025/EXPORT", false, "/data/firma.2025/EXPORT", ".DBF"},
      {"/data/EXPORT.2025.CSV", true, "/data/EXPORT.2025", ".CSV"},
  };
  for (const Case& c : cases) {
    TypStruktDBF def;
    DbfTxtWriterInit(def, c.name, c.text, 4);
    EXPECT_EQ(def.FileName, c.file) << c.name;
    EXPECT_EQ(def.Extension, c.ext) << c.name;
  }
}

TEST_F(DbfTest, DbfFileLayoutByteForByte) {
  TypStruktDBF def;
  Declare(def, "OUT", false);
  ASSERT_TRUE(DbfTxtWriterAddField(def, "DAT", 'S', 0, 8, 'D'));
  ASSERT_TRUE(DbfTxtWriterAddField(def, "OK", 'b', 0, 1, 'L'));
  ASSERT_TRUE(DbfTxtWriterAddField(def, "POCET", 'I', 0, 4, 'N'));
  ASSERT_TRUE(DbfTxtWriterCreateFile(def, "DBF 2"));
  const char* names[] = {"Žluťoučký", "b", "c"};
  for (int r = 0; r < 3; ++r) {
    ASSERT_TRUE(DbfTxtWriterPutField(def, "A", std::string(names[r])));
    ASSERT_TRUE(DbfTxtWriterPutField(def, "b", std::string("12.5")));
    ASSERT_TRUE(DbfTxtWriterPutField(def, "DAT", std::string(r == 0 ? "31.12.2025" : "")));
    ASSERT_TRUE(DbfTxtWriterPutField(def, "OK", r == 0));
    ASSERT_TRUE(DbfTxtWriterPutField(def, "POCET", std::int64_t{r * 7}));
    ASSERT_TRUE(DbfTxtWriterWriteRecord(def, "DBF 3"));
  }
  ASSERT_TRUE(DbfTxtWriterClose(def, "DBF 4"));

  const std::string f = ReadAll(dir_.path() + "OUT.DBF");
  const unsigned header = 32 * 5 + 33, record = 1 + 10 + 8 + 8 + 1 + 4;
  ASSERT_EQ(f.size(), header + 3 * record + 1);
  EXPECT_EQ(Byte(f, 0), 3u);
  EXPECT_EQ(Byte(f, 4) | Byte(f, 5) << 8 | Byte(f, 6) << 16 | Byte(f, 7) << 24, 3u);
  EXPECT_EQ(Byte(f, 8) | Byte(f, 9) << 8, header);
  EXPECT_EQ(Byte(f, 10) | Byte(f, 11) << 8, record);
  EXPECT_EQ(Byte(f, 29), 0xC8u);
  // Descriptors: name padded with zero bytes, type, offset, length, decimals.
  EXPECT_EQ(f.substr(32, 11), std::string("A\0\0\0\0\0\0\0\0\0\0", 11));
  EXPECT_EQ(f[32 + 11], 'C');
  EXPECT_EQ(Byte(f, 32 + 12), 1u);
  EXPECT_EQ(Byte(f, 32 + 16), 10u);
  EXPECT_EQ(f[64 + 11], 'N');
  EXPECT_EQ(Byte(f, 64 + 12), 11u);
  EXPECT_EQ(Byte(f, 64 + 16), 8u);
  EXPECT_EQ(Byte(f, 64 + 17), 2u);
  EXPECT_EQ(Byte(f, header - 1), 0x0Du);
  const std::string r0 = f.substr(header, record);
  EXPECT_EQ(r0, " " + pel::core::FromUtf8(4, "Žluťoučký ") + "   12.50" + "20251231" + "T" + "   0");
  const std::string r1 = f.substr(header + record, record);
  EXPECT_EQ(r1, std::string(" b            12.50        F   7"));
  EXPECT_EQ(Byte(f, f.size() - 1), 0x1Au);
}

// The bytes the table builder leaves to the caller: the version byte
// chosen, every descriptor's offset, the "I" marker, a memo's zero bytes.
// A table written over a longer one replaces it whole, without a .cpg or a
// temporary file beside it; a table without records is a valid one.
TEST_F(DbfTest, RewrittenTableKeepsVersionOffsetsMarkersAndMemoBytes) {
  for (int records : {2, 0}) {
    SCOPED_TRACE(records);
    TypStruktDBF def;
    ASSERT_TRUE(DbfTxtWriterInit(def, dir_.path() + "MEMO", false, 5));
    DbfTxtWriterSetVersion(def, 0x83);
    ASSERT_TRUE(DbfTxtWriterAddField(def, "KOD", 'S', 0, 3, 'C'));
    ASSERT_TRUE(DbfTxtWriterAddField(def, "POZN", 'f', 0, 10, 'M'));
    ASSERT_TRUE(DbfTxtWriterAddField(def, "CIS", 'i', 0, 4, 'I'));
    ASSERT_TRUE(DbfTxtWriterCreateFile(def, "M 1"));
    for (int r = 0; r < records; ++r) {
      ASSERT_TRUE(DbfTxtWriterPutField(def, "KOD", std::string("A") + std::to_string(r)));
      ASSERT_TRUE(DbfTxtWriterPutField(def, "POZN", std::int64_t{0}));
      ASSERT_TRUE(DbfTxtWriterPutField(def, "CIS", std::int64_t{r + 5}));
      ASSERT_TRUE(DbfTxtWriterWriteRecord(def, "M 2"));
    }
    ASSERT_TRUE(DbfTxtWriterClose(def, "M 3"));

    const std::string f = ReadAll(dir_.path() + "MEMO.DBF");
    const unsigned header = 32 * 3 + 33, record = 1 + 3 + 10 + 4;
    ASSERT_EQ(f.size(), header + records * record + 1u);
    EXPECT_EQ(Byte(f, 0), 0x83u);
    EXPECT_EQ(Byte(f, 4), static_cast<unsigned>(records));
    EXPECT_EQ(Byte(f, 29), 0u);  // ISO 8859-2 has no driver
    const unsigned offsets[] = {1, 4, 14}, markers[] = {0, 0, 4};
    for (unsigned i = 0; i < 3; ++i) {
      EXPECT_EQ(Byte(f, 32 + 32 * i + 12), offsets[i]) << i;
      EXPECT_EQ(Byte(f, 32 + 32 * i + 18), markers[i]) << i;
    }
    if (records > 0) {
      // The integer field holds 6 in four binary bytes, low byte first.
      EXPECT_EQ(f.substr(header + record, record), std::string(" A1 ") + std::string(10, '\0') + std::string("\x06\0\0\0", 4));
    }
    EXPECT_EQ(Byte(f, f.size() - 1), 0x1Au);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir_.path())) ++files;
    EXPECT_EQ(files, 1u);
  }
}

// dbfread, as an office's own tools read the file: the texts in the code
// page the header's language driver names, amounts typed or shown with a
// decimal comma and grouped thousands as numbers, the date of the last
// update in this century.
TEST_F(DbfTest, AnOutsideReaderTakesTheCodePageTheNumbersAndTheDate) {
  struct Case {
    std::uint8_t table;
    unsigned driver;
    const char* python_codec;  // "": the reader has none (Kamenický)
    const char* name_read;
  } cases[] = {{1, 0x64, "cp852", "Dvořáková"},
               {2, 0x68, "", ""},
               {3, 0x01, "cp437", "Dvorakova"},
               {4, 0xC8, "", "Dvořáková"},  // the reader's own choice by the driver
               {5, 0x00, "iso8859_2", "Dvořáková"}};
  const std::string script =
      "import sys, dbfread\n"
      "t = dbfread.DBF(sys.argv[1], encoding=sys.argv[2] or None, char_decode_errors='strict')\n"
      "print(t.header.language_driver, t.date.year)\n"
      "for r in t:\n"
      "    print(r['JMENO'] if sys.argv[2] != 'latin1' else '', repr(r['CASTKA']), repr(r['POCET']))\n";
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.table));
    TypStruktDBF def;
    ASSERT_TRUE(DbfTxtWriterInit(def, dir_.path() + "CP", false, c.table));
    ASSERT_TRUE(DbfTxtWriterAddField(def, "JMENO", 'S', 0, 20, 'C'));
    ASSERT_TRUE(DbfTxtWriterAddField(def, "CASTKA", 'S', 4, 14, 'N'));
    ASSERT_TRUE(DbfTxtWriterAddField(def, "POCET", 'S', 0, 6, 'N'));
    ASSERT_TRUE(DbfTxtWriterCreateFile(def, "CP 1"));
    const char* amounts[][2] = {{"28543,50", "12"}, {"28\u00a0543,5", "-3"}, {"1.234,05", "+7"}};
    for (const auto& a : amounts) {
      ASSERT_TRUE(DbfTxtWriterPutField(def, "JMENO", std::string("Dvořáková")));
      ASSERT_TRUE(DbfTxtWriterPutField(def, "CASTKA", std::string(a[0])));
      ASSERT_TRUE(DbfTxtWriterPutField(def, "POCET", std::string(a[1])));
      ASSERT_TRUE(DbfTxtWriterWriteRecord(def, "CP 2"));
    }
    ASSERT_TRUE(DbfTxtWriterClose(def, "CP 3"));
    const std::string codec = *c.name_read ? c.python_codec : "latin1";
    const auto r = pel::testsupport::RunTool({pel::testsupport::kSystemPython, "-c", script, dir_.path() + "CP.DBF", codec});
    ASSERT_EQ(r.exit_code, 0) << r.output;
    const std::string name = *c.name_read ? std::string(c.name_read) : std::string();
    EXPECT_EQ(r.output, std::to_string(c.driver) + " " + std::to_string(1900 + tm.tm_year) + "\n" + name +
                            " 28543.5 12\n" + name + " 28543.5 -3\n" + name + " 1234.05 7\n");
  }
}

// Texts holding the separator, a quote or a line break are quoted as
// RFC 4180 has it: Python's csv reader gets every field back whole.
TEST_F(DbfTest, TextFormQuotesFieldsAnOutsideReaderWouldSplit) {
  TypStruktDBF def;
  ASSERT_TRUE(DbfTxtWriterInit(def, dir_.path() + "ADR", true, 4));
  ASSERT_TRUE(DbfTxtWriterSetTextOptions(def, ";", "\r\n", ',', false, false));
  ASSERT_TRUE(DbfTxtWriterAddField(def, "ADRESA", 'S', 0, 30, 'C'));
  ASSERT_TRUE(DbfTxtWriterAddField(def, "CASTKA", 'S', 2, 10, 'N'));
  ASSERT_TRUE(DbfTxtWriterCreateFile(def, "ADR 1"));
  const char* addresses[] = {"Nám. Míru 5; vchod B", "Dlouhá 1\r\n2. patro", "\"U Zlatého\" 3", "Krátká 2"};
  for (const char* a : addresses) {
    ASSERT_TRUE(DbfTxtWriterPutField(def, "ADRESA", std::string(a)));
    ASSERT_TRUE(DbfTxtWriterPutField(def, "CASTKA", std::string("12.5")));
    ASSERT_TRUE(DbfTxtWriterWriteRecord(def, "ADR 2"));
  }
  ASSERT_TRUE(DbfTxtWriterClose(def, "ADR 3"));
  const auto r = pel::testsupport::RunTool(
      {pel::testsupport::kSystemPython, "-c",
       "import csv, sys\n"
       "for row in csv.reader(open(sys.argv[1], encoding='cp1250', newline=''), delimiter=';'):\n"
       "    print(repr(row))\n",
       dir_.path() + "ADR.TXT"});
  EXPECT_EQ(r.output,
            "['Nám. Míru 5; vchod B', '12,50']\n"
            "['Dlouhá 1\\r\\n2. patro', '12,50']\n"
            "['\"U Zlatého\" 3', '12,50']\n"
            "['Krátká 2', '12,50']\n");
}

TEST_F(DbfTest, TextFormWritesLinesAndTheDescriptionFile) {
  for (bool keep : {true, false}) {
    TypStruktDBF def;
    ASSERT_TRUE(DbfTxtWriterInit(def, dir_.path() + "OUT", true, 4));
    ASSERT_TRUE(DbfTxtWriterSetTextOptions(def, ";", "\r\n", ',', keep, true));
    ASSERT_TRUE(DbfTxtWriterAddField(def, "A", 'S', 0, 10, 'C'));
    ASSERT_TRUE(DbfTxtWriterAddField(def, "B", 'S', 2, 8, 'N'));
    ASSERT_TRUE(DbfTxtWriterAddField(def, "DAT", 'D', 0, 8, 'D'));
    ASSERT_TRUE(DbfTxtWriterAddField(def, "OK", 'b', 0, 1, 'L'));
    EXPECT_EQ(def.Fields[1].Offset, 11);
    ASSERT_TRUE(DbfTxtWriterCreateFile(def, "TXT 2"));
    ASSERT_TRUE(DbfTxtWriterPutField(def, "A", std::string("Čížek")));
    ASSERT_TRUE(DbfTxtWriterPutField(def, "B", std::string("12.5")));
    ASSERT_TRUE(DbfTxtWriterPutField(def, "DAT", std::int64_t{(2025 << 16) | (12 << 8) | 31}));
    ASSERT_TRUE(DbfTxtWriterPutField(def, "OK", false));
    ASSERT_TRUE(DbfTxtWriterWriteRecord(def, "TXT 3"));
    ASSERT_TRUE(DbfTxtWriterPutField(def, "DAT", std::int64_t{0}));
    ASSERT_TRUE(DbfTxtWriterWriteRecord(def, "TXT 3"));
    ASSERT_TRUE(DbfTxtWriterClose(def, "TXT 4"));
    const std::string body = pel::core::ToUtf8(4, ReadAll(dir_.path() + "OUT.TXT"));
    if (keep)
      EXPECT_EQ(body,
                "Čížek     ;00012,50;31.12.2025;NE \r\n"
                "Čížek     ;00012,50;00.00.0000;NE \r\n");
    else
      EXPECT_EQ(body, "Čížek;12,50;31.12.2025;NE\r\nČížek;12,50;;NE\r\n");
    EXPECT_EQ(pel::core::ToUtf8(4, ReadAll(dir_.path() + "OUT.HD")),
              "Název: A             Typ: ZNAKOVÝ      Desetiny:   0    Délka: 10\r\n"
              "Název: B             Typ: NUMERICKÝ    Desetiny:   2    Délka: 8\r\n"
              "Název: DAT           Typ: DATUM        Desetiny:   0    Délka: 8\r\n"
              "Název: OK            Typ: LOGICKÝ      Desetiny:   0    Délka: 1\r\n");
  }
  // Leading zeros without padding is a warning, and the zeros are dropped.
  EXPECT_TRUE(Host().saw("Při odstraňování mezer nelze současně přidávat nuly"));
}

TEST_F(DbfTest, CallerFaultsEndTheExportAndDeleteTheFile) {
  struct Case {
    const char* what;
    std::string field;
    TDbfValue value;
    std::string message;
  } cases[] = {
      {"too many decimals", "B", std::string("12.345"),
       "Interní chyba. Chybná délka desetin: B\nTyp: N:8:2\nZa tečkou: \"345\""},
      {"too long", "A", std::string("12345678901"), "Interní chyba. Chybná délka dat: A"},
      {"grows past the field", "B", std::string("123456.5"), "Interní chyba. Chybná délka dat: B"},
      {"unknown field", "x", std::string("1"), "Interní chyba. Nesouhlasí název položky DBF\nX"},
      {"wrong value type", "A", 1.5, "Nesprávná kombinace typu vstupu a dbf položky : A"},
  };
  for (const Case& c : cases) {
    Host().clear();
    TypStruktDBF def;
    Declare(def, "BAD", false);
    ASSERT_TRUE(DbfTxtWriterCreateFile(def, "DBF 2"));
    ASSERT_TRUE(DbfTxtWriterPutField(def, "A", std::string("x")));
    ASSERT_TRUE(DbfTxtWriterWriteRecord(def, "DBF 3"));
    EXPECT_FALSE(DbfTxtWriterPutField(def, c.field, c.value)) << c.what;
    EXPECT_TRUE(Host().saw(c.message)) << c.what << "\n" << Host().texts();
    EXPECT_TRUE(Host().saw("CHYBA")) << c.what;
    EXPECT_FALSE(std::filesystem::exists(dir_.path() + "BAD.DBF")) << c.what;
    // The export is over: nothing more is written.
    EXPECT_FALSE(DbfTxtWriterWriteRecord(def, "DBF 3")) << c.what;
    EXPECT_FALSE(DbfTxtWriterClose(def, "DBF 4")) << c.what;
  }
}

TEST_F(DbfTest, FieldDeclarationChecks) {
  struct Case {
    char type;
    std::uint8_t decimals;
    std::int32_t length;
    const char* message;  // null: accepted
  } cases[] = {
      {'C', 1, 10, "Interní chyba. Typ \"C\" nemá Desetiny"},
      {'I', 1, 4, "Interní chyba. Typ \"I\" nemá Desetiny"},
      {'D', 0, 6, "Interní chyba. Typ \"D\" má délku: 6 a měl by mít: 8"},
      {'L', 0, 2, "Interní chyba. Typ \"L\" má délku: 2 a měl by mít: 1"},
      {'N', 3, 12, nullptr},
  };
  for (const Case& c : cases) {
    Host().clear();
    TypStruktDBF def;
    DbfTxtWriterInit(def, dir_.path() + "X", false, 4);
    EXPECT_EQ(DbfTxtWriterAddField(def, "F", 'S', c.decimals, c.length, c.type), c.message == nullptr);
    if (c.message) {
      EXPECT_TRUE(Host().saw(c.message)) << Host().texts();
    }
  }
  TypStruktDBF def;
  Declare(def, "LATE", false);
  ASSERT_TRUE(DbfTxtWriterCreateFile(def, "DBF 2"));
  EXPECT_FALSE(DbfTxtWriterAddField(def, "C", 'S', 0, 5, 'C'));
  EXPECT_TRUE(Host().saw("Interní chyba. Již nelze přidat položku C"));
}

TEST_F(DbfTest, ReaderReadsWhatTheWriterWrote) {
  TypStruktDBF def;
  Declare(def, "RT", false);
  ASSERT_TRUE(DbfTxtWriterAddField(def, "DAT", 'S', 0, 8, 'D'));
  ASSERT_TRUE(DbfTxtWriterAddField(def, "OK", 'b', 0, 1, 'L'));
  ASSERT_TRUE(DbfTxtWriterAddField(def, "BLANK", 'd', 1, 6, 'N'));
  ASSERT_TRUE(DbfTxtWriterCreateFile(def, "DBF 2"));
  ASSERT_TRUE(DbfTxtWriterPutField(def, "A", std::string("Řehoř")));
  ASSERT_TRUE(DbfTxtWriterPutField(def, "B", std::string("-3.1")));
  ASSERT_TRUE(DbfTxtWriterPutField(def, "DAT", std::string("2025.02.03")));
  ASSERT_TRUE(DbfTxtWriterPutField(def, "OK", true));
  ASSERT_TRUE(DbfTxtWriterWriteRecord(def, "DBF 3"));
  ASSERT_TRUE(DbfTxtWriterPutField(def, "A", std::string("x")));
  ASSERT_TRUE(DbfTxtWriterPutField(def, "OK", false));
  ASSERT_TRUE(DbfTxtWriterWriteRecord(def, "DBF 3"));
  ASSERT_TRUE(DbfTxtWriterClose(def, "DBF 4"));

  TypStruktDBF in;
  in.FileName = dir_.path() + "RT";
  in.Extension = ".DBF";
  ASSERT_TRUE(DbfReaderOpen(in, "R"));
  EXPECT_EQ(in.RecordCount, 2);
  EXPECT_EQ(in.FileDate.size(), 10u);
  ASSERT_GE(in.Fields.size(), 2u);
  EXPECT_EQ(in.Fields[1].Decimals, 2);
  ASSERT_TRUE(DbfReaderReadRecord(in, "R"));
  EXPECT_EQ(DbfReaderFieldValue(in, 0), "Řehoř     ");
  EXPECT_EQ(DbfReaderFieldValue(in, 1), "   -3.10");
  EXPECT_EQ(DbfReaderFieldValue(in, 2), "03.02.2025");
  EXPECT_EQ(DbfReaderFieldValue(in, 3), "ANO");
  ASSERT_TRUE(DbfReaderReadRecord(in, "R"));
  EXPECT_EQ(DbfReaderFieldValue(in, 4), "0,0");  // a blank number with decimals
  EXPECT_EQ(DbfReaderFieldValue(in, 3), "NE ");
  EXPECT_FALSE(DbfReaderReadRecord(in, "R"));
}

// An integer field holds its number in four binary bytes, whatever its
// digits: dbfread and python-dbf (which knows the type only in a FoxPro
// table) read the numbers to the last of the 32 bits, and so does the
// suite's own reader; a number past them is refused.
TEST_F(DbfTest, IntegerFieldsAreBinaryAsTheOutsideReadersTakeThem) {
  TypStruktDBF def;
  ASSERT_TRUE(DbfTxtWriterInit(def, dir_.path() + "INT", false, 4));
  ASSERT_TRUE(DbfTxtWriterAddField(def, "TEXT", 'S', 0, 12, 'C'));
  ASSERT_TRUE(DbfTxtWriterAddField(def, "JEDNOTKA", 'I', 0, 4, 'I'));
  ASSERT_TRUE(DbfTxtWriterCreateFile(def, "I 1"));
  const std::pair<const char*, TDbfValue> rows[] = {{"Příplatek", std::int64_t{-1234567}},
                                                    {"nula", std::int64_t{0}},
                                                    {"nejvíc", std::int64_t{2147483647}},
                                                    {"nejméně", std::int64_t{-2147483648}}};
  for (const auto& [text, number] : rows) {
    ASSERT_TRUE(DbfTxtWriterPutField(def, "TEXT", std::string(text)));
    ASSERT_TRUE(DbfTxtWriterPutField(def, "JEDNOTKA", number));
    ASSERT_TRUE(DbfTxtWriterWriteRecord(def, "I 2"));
  }
  ASSERT_TRUE(DbfTxtWriterClose(def, "I 3"));
  const std::string file = dir_.path() + "INT.DBF";
  const std::string script =
      "import sys, dbfread, dbf\n"
      "print([(r['TEXT'], r['JEDNOTKA']) for r in dbfread.DBF(sys.argv[1], char_decode_errors='strict')])\n"
      "t = dbf.Table(sys.argv[1], codepage='cp1250')\n"
      "t.open()\n"
      "print([(r.text.strip(), r.jednotka) for r in t])\n"
      "t.close()\n";
  const auto r = pel::testsupport::RunTool({pel::testsupport::kSystemPython, "-W", "ignore", "-c", script, file});
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const std::string read =
      "[('Příplatek', -1234567), ('nula', 0), ('nejvíc', 2147483647), ('nejméně', -2147483648)]\n";
  EXPECT_EQ(r.output, read + read);
  TypStruktDBF in;
  in.FileName = dir_.path() + "INT";
  in.Extension = ".DBF";
  ASSERT_TRUE(DbfReaderOpen(in, "R"));
  ASSERT_TRUE(DbfReaderReadRecord(in, "R"));
  EXPECT_EQ(DbfReaderFieldValue(in, 1), "-1234567");

  TypStruktDBF big;
  ASSERT_TRUE(DbfTxtWriterInit(big, dir_.path() + "BIG", false, 4));
  ASSERT_TRUE(DbfTxtWriterAddField(big, "JEDNOTKA", 'I', 0, 4, 'I'));
  ASSERT_TRUE(DbfTxtWriterCreateFile(big, "I 1"));
  EXPECT_FALSE(DbfTxtWriterPutField(big, "JEDNOTKA", std::int64_t{2147483648}));
}

// A header that lies about its sizes must be refused before anything is cut
// from a record with them.
TEST_F(DbfTest, ReaderRefusesMalformedHeaders) {
  TypStruktDBF def;
  Declare(def, "GOOD", false);
  ASSERT_TRUE(DbfTxtWriterCreateFile(def, "DBF 2"));
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(DbfTxtWriterPutField(def, "A", std::string("x")));
    ASSERT_TRUE(DbfTxtWriterWriteRecord(def, "DBF 3"));
  }
  ASSERT_TRUE(DbfTxtWriterClose(def, "DBF 4"));
  const std::string good = ReadAll(dir_.path() + "GOOD.DBF");

  struct Case {
    const char* what;
    std::size_t at;
    std::string bytes;  // put at `at`; empty with at = size: cut the file there
    const char* message;
  } cases[] = {
      {"version", 0, "\x04", "verze 4"},
      {"header length not of whole fields", 8, std::string("\x62\x00", 2), "délka hlavičky 98"},
      {"header longer than the file", 8, std::string("\x01\x7f", 2), "hlavička je delší než soubor"},
      {"zero record length", 10, std::string("\x00\x00", 2), "nulová délka věty"},
      {"more records than the file holds", 4, std::string("\x10\x27\x00\x00", 4), "počet vět (10000)"},
      {"one record more than the file holds", 4, std::string("\x03\x00\x00\x00", 4), "počet vět (3)"},
      {"1.9 billion records", 4, std::string("\x00\xb3\x3f\x71", 4), "počet vět (1900000000)"},
      {"a count past 2^31", 4, std::string("\x00\xff\xff\xff", 4), "počet vět (4294967040)"},
      {"field offset past the record", 32 + 32 + 12, std::string("\x0f\x00\x00\x00", 4), "položka B leží mimo větu"},
      {"field length past the record", 32 + 16, std::string("\xff", 1), "položka A leží mimo větu"},
      {"zero field length", 32 + 16, std::string("\x00", 1), "položka A má nulovou délku"},
  };
  for (const Case& c : cases) {
    Host().clear();
    std::string bad = good;
    bad.replace(c.at, c.bytes.size(), c.bytes);
    std::ofstream(dir_.path() + "BAD.DBF", std::ios::binary | std::ios::trunc) << bad;
    TypStruktDBF in;
    in.FileName = dir_.path() + "BAD";
    in.Extension = ".DBF";
    EXPECT_FALSE(DbfReaderOpen(in, "R")) << c.what;
    EXPECT_TRUE(Host().saw("není platný DBF soubor")) << c.what << Host().texts();
    EXPECT_TRUE(Host().saw(c.message)) << c.what << "\n" << Host().texts();
    EXPECT_FALSE(DbfReaderReadRecord(in, "R")) << c.what;
  }
  // A file cut short: inside its header, inside its last record, or to nothing.
  const struct {
    const char* what;
    std::size_t size;
    const char* message;
  } cuts[] = {
      {"inside the header", 20, "soubor je kratší než hlavička"},
      {"the closing mark and a byte of the last record", good.size() - 2, "počet vět (2)"},
      {"half the last record", good.size() - 1 - 4, "počet vět (2)"},
      {"to nothing", 0, "soubor je kratší než hlavička"},
  };
  for (const auto& c : cuts) {
    Host().clear();
    std::ofstream(dir_.path() + "BAD.DBF", std::ios::binary | std::ios::trunc) << good.substr(0, c.size);
    TypStruktDBF in;
    in.FileName = dir_.path() + "BAD";
    in.Extension = ".DBF";
    EXPECT_FALSE(DbfReaderOpen(in, "R")) << c.what;
    EXPECT_TRUE(Host().saw("Soubor " + dir_.path() + "BAD.DBF není platný DBF soubor")) << c.what << Host().texts();
    EXPECT_TRUE(Host().saw(c.message)) << c.what << "\n" << Host().texts();
  }
  // The same check before an import stores a table from outside.
  EXPECT_FALSE(IsReadableDbfFile(dir_.path() + "BAD.DBF", "R"));
  EXPECT_TRUE(IsReadableDbfFile(dir_.path() + "GOOD.DBF", "R"));
}

}  // namespace
