// The export commands of the tax filings: the file the user chooses in the
// save dialog (name and folder proposed), the filing saved there and valid
// against its published schema, Cancel that writes nothing, and files that
// cannot be read that write nothing either.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "filings/tax/TaxFilingExport.h"
#include "filings/tax/TaxStatementGenerator.h"
#include "filings/tax/tests/tax_test_files.h"
#include "testsupport/main/test_dirs.h"
#include "xml/bindings/XmlSchemaCheck.h"

namespace pel::filings::tax {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they were written. A file that cannot be opened gives an empty
// string.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool HasLine(const core::TExtInfotext& p, const std::string& fragment) {
  for (const auto& l : p.Lines())
    if (l.Text.find(fragment) != std::string::npos) return true;
  return false;
}

// One employee with the same figures in all months, at the one place listed, which is also the
// default (7 in both). The "&" in the company name is there so that the export has something to
// escape.
TTaxStatementInput OneEmployeeYear() {
  TTaxStatementInput in;
  in.company.P012 = in.company.P608 = "Kovárna & syn s.r.o.";
  in.company.P401 = "2000";
  in.company.P403 = "P";
  in.company.P604 = "12345678";
  in.company.P701 = "P";
  TTaxStatementEmployee e;
  for (auto& m : e.months) m = TTaxStatementMonth{true, 1000, 200, 30000, 1};
  in.employees.push_back(e);
  in.places = {TTaxStatementPlace{7, 500054, "Praha 1", 1100, "Praha", "Dílna"}};
  in.default_place = 7;
  return in;
}

class TaxFilingExport : public testfiles::TaxFileTest {
 protected:
  TaxFilingExport() {
    // The folder members already have their values here: they are built from dir_, which belongs
    // to the base class and is constructed first. The folder for the chosen file is created, while
    // export_folder is only named.
    paths = TTaxStatementPaths::InFolder(dir_.path() + "/tax");
    fs::create_directories(dir_.path() + "/tax");
    fs::create_directories(chosen_folder);
  }
  // The chooser is set through a free function and its lambda holds this, so leaving it in place
  // would let a later export call into a destroyed fixture. Clearing it also gives the test
  // without a dialog its starting state.
  ~TaxFilingExport() override { (void)SetTaxFilingSaveChooser(nullptr); }

  // A dialog that keeps what it was offered and answers with the chosen
  // folder and name (or Cancel).
  void Dialog(bool confirm) {
    (void)SetTaxFilingSaveChooser([this, confirm](std::string& name, std::string& folder, const std::string& ext) {
      // Noted before the answer is given, so a cancelled dialog leaves its entry too.
      offered.push_back(folder + name + " " + ext);
      if (!confirm) return false;
      // The proposal arrives and the answer goes back through the same two references; on Cancel
      // they keep the proposed values.
      name = "rok2026.xml";
      folder = chosen_folder;  // without the separator: the command adds it
      return true;
    });
  }
  static std::string Schema(const char* name) {
    return testsupport::SourcePath(std::string("filings/schemas/mfcr/") + name);
  }

  TTaxStatementPaths paths;
  // The proposed folder ends with a separator, because the dialog's record joins folder and name
  // directly.
  std::string export_folder = dir_.path() + "/EXPORT/FIRMA001/";
  std::string chosen_folder = dir_.path() + "/vybrano";
  std::vector<std::string> offered;
};

TEST_F(TaxFilingExport, TheStatementGoesWhereTheUserChoseAndIsValid) {
  ASSERT_TRUE(CreateTaxStatementWithAnnexes(OneEmployeeYear(), {}, paths, nullptr));
  Dialog(true);
  core::TExtInfotext protocol;
  EXPECT_TRUE(ExportTaxStatementXml(protocol, paths, export_folder));
  // Exactly one entry: the dialog was opened once, with the proposed folder, name and extension.
  EXPECT_EQ(offered, (std::vector<std::string>{export_folder + "DPZVD6.XML XML"}));
  const std::string path = chosen_folder + "/rok2026.xml";
  ASSERT_TRUE(fs::exists(path));
  // The proposal is only a proposal: once the user picks another place, nothing may appear under
  // the proposed name.
  EXPECT_FALSE(fs::exists(export_folder + "DPZVD6.XML"));
  EXPECT_TRUE(HasLine(protocol, "Export do XML souboru : " + path + " byl úspěšně proveden."));
  const std::string doc = ReadText(path);
  EXPECT_NE(doc.find("&amp; syn s.r.o."), std::string::npos) << doc;
  if (!fs::exists(Schema("dpzvd6.xsd"))) FAIL() << "the published schema " << Schema("dpzvd6.xsd") << " is missing";
  EXPECT_EQ(xml::SchemaErrors(Schema("dpzvd6.xsd"), doc), "") << doc;
}

TEST_F(TaxFilingExport, CancelAndUnreadableFilesWriteNothing) {
  struct Case {
    const char* what;
    bool confirm;
    bool annex_missing;
    bool error_line;
  };
  // Each pass creates the statement and its annexes afresh. Both exports return false, but only
  // the missing annex is an error; a Cancel must not leave an error line in the protocol.
  for (const Case& c : {Case{"cancelled", false, false, false}, Case{"an annex file is missing", true, true, true}}) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(CreateTaxStatementWithAnnexes(OneEmployeeYear(), {}, paths, nullptr));
    if (c.annex_missing) fs::remove(paths.new_annex[2]);
    Dialog(c.confirm);
    core::TExtInfotext protocol;
    EXPECT_FALSE(ExportTaxStatementXml(protocol, paths, export_folder));
    EXPECT_FALSE(fs::exists(chosen_folder + "/rok2026.xml"));
    EXPECT_EQ(HasLine(protocol, "Chyba při ukládání dat do souboru : " + chosen_folder + "/rok2026.xml"), c.error_line);
  }
}

TEST_F(TaxFilingExport, AFolderThatCannotBeWrittenIsReportedAsAFailure) {
  ASSERT_TRUE(CreateTaxStatementWithAnnexes(OneEmployeeYear(), {}, paths, nullptr));
  std::ofstream(dir_.path() + "/soubor") << "x";
  // No folder can be created below a plain file, so the write fails whatever rights the user
  // running the test has.
  chosen_folder = dir_.path() + "/soubor/pod";  // below a plain file
  Dialog(true);
  core::TExtInfotext protocol;
  EXPECT_FALSE(ExportTaxStatementXml(protocol, paths, export_folder));
  // The failure is told twice, as a line of the protocol and as a box to the user.
  EXPECT_TRUE(HasLine(protocol, "byl proveden s chybami."));
  EXPECT_TRUE(host().saw("převod dat bude přerušen")) << host().texts();
}

TEST_F(TaxFilingExport, WithoutADialogTheProposedFileIsTaken) {
  ASSERT_TRUE(CreateTaxStatementWithAnnexes(OneEmployeeYear(), {}, paths, nullptr));
  fs::create_directories(export_folder);
  // A protocol that already tells of an earlier step's error.
  core::TExtInfotext protocol;
  // The result has to tell of this export alone: the earlier error line stays in the protocol, and
  // the call must still return true.
  protocol.AddLine("Chyba dřívějšího kroku", core::kLineError);
  EXPECT_TRUE(ExportTaxStatementXml(protocol, paths, export_folder));
  EXPECT_TRUE(fs::exists(export_folder + "DPZVD6.XML"));
}

}  // namespace
}  // namespace pel::filings::tax
