// The main window's side of an import: which file reaches the import form
// with which fields, where the next open dialog starts, the DZDPN query
// through the shared import run, and sending an item's source again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "clients/kovralink/sync/ItemImport.h"
#include "clients/kovralink/sync/ItemStore.h"
#include "clients/store/StoreMode.h"
#include "clients/store/tests/store_test_support.h"
#include "clients/submission/tests/import_fakes.h"
#include "samples/TempDir.h"

namespace pel::clients::kovralink::sync {
namespace {

namespace fs = std::filesystem;
using namespace submission::fakes;

// Runs ItemImport against a recording window and checks what reaches the import form, the status
// line and the settings. ImportSourceFile takes a path or asks the dialog, then shows the form
// between switching the import actions off and on. DzdpnQuery bypasses the form and goes through a
// real TSubmissionImport whose surroundings are fakes, and MnSendZnovuClick copies a stored source
// to disk for the form. The fixture's settings are read at the time of a call, so a test may
// change them after building the ItemImport.
class RecordingImportHost : public ImportHost {
 public:
  bool enabled = true;
  std::vector<std::string> log;
  std::vector<ImportFormFields> forms;
  // Without a value the dialog counts as cancelled, which is the starting state.
  std::optional<std::string> dialog_answer;
  std::string dialog_started_in;
  int synchronized = 0;
  // What the form finds when it is shown (the re-sent copy must be there).
  std::vector<bool> source_there;
  [[nodiscard]] bool ImportActionEnabled() const override { return enabled; }
  void EnableImportActions(bool on) override { log.push_back(on ? "actions-on" : "actions-off"); }
  void ShowStatus(const std::string& text) override { log.push_back(text); }
  std::optional<std::string> OpenSourceDialog(const std::string& start) override {
    dialog_started_in = start;
    return dialog_answer;
  }
  void Message(const std::string& text, char kind) override { log.push_back(std::string(1, kind) + ":" + text); }
  void SetModified() override { log.push_back("modified"); }
  void ShowImportForm(const ImportFormFields& fields) override {
    forms.push_back(fields);
    source_there.push_back(fs::exists(fields.source_file));
  }
  void Synchronize() override { ++synchronized; }
};

// The temporary folder is the first member, so it is destroyed last, after the host and settings
// that carry paths into it.
class KovralinkItemImport : public ::testing::Test {
 protected:
  void SetUp() override {
    program_ = dir_.make_dir("Program");
    file_ = dir_.write_file("Export/ELDP2026.XML", "<ELDP09/>");
    settings_.pvs_user = "1234567890";
    settings_.pvs_uid = "UID7";
    settings_.pvs_password_placeholder = "********";
    settings_.email = "mzdy@example.cz";
    // This only records the folder and leaves input_folder as it is, so the start folder of the
    // next dialog does not come from this callback.
    settings_.save_input_folder = [this](const std::string& f) { saved_folders_.push_back(f); };
  }
  samples::TempDir dir_;
  std::string program_;
  std::string file_;
  ImportSettingsView settings_;
  std::vector<std::string> saved_folders_;
  RecordingImportHost host_;
};

TEST_F(KovralinkItemImport, AFileReachesTheFormAndItsFolderStartsTheNextDialog) {
  ItemImport import(host_, settings_, program_);
  import.ImportSourceFile("  " + file_ + " ");
  ASSERT_EQ(host_.forms.size(), 1U);
  const ImportFormFields& f = host_.forms[0];
  // The path was passed with blanks around it and must arrive trimmed, or the form would look for
  // a file that does not exist.
  EXPECT_EQ(f.source_file, file_);
  EXPECT_EQ(f.input_name, "ELDP2026.XML");
  EXPECT_EQ(f.output_name, "1.xml");
  EXPECT_EQ(f.pvs_user, "1234567890");
  EXPECT_EQ(f.pvs_password, "********");
  // The settings hold no identifier yet, so the form gets the placeholder; once "ABC" is set
  // further down, the same field carries that.
  EXPECT_EQ(f.pvs_identifier, kPvsIdentifierPlaceholder);
  EXPECT_EQ(f.mode, 0);
  // The actions are off before anything else happens and on again at the very end, so no second
  // import can begin while the form is open.
  EXPECT_EQ(host_.log, (std::vector<std::string>{"actions-off", "Probíhá Import dat.", "modified", "Import dat ukončen.",
                                                 "actions-on"}));
  EXPECT_EQ(saved_folders_, (std::vector<std::string>{dir_.path() + "Export/"}));

  // The next dialog starts there; cancelling it changes nothing.
  settings_.pvs_identifier = "ABC";
  // Clearing the log makes the "actions-on" check below speak for the cancelled call alone.
  host_.log.clear();
  import.ImportSourceFile("");
  EXPECT_EQ(host_.dialog_started_in, dir_.path() + "Export/");
  EXPECT_EQ(host_.forms.size(), 1U);
  EXPECT_EQ(saved_folders_.size(), 1U);
  // Cancelling must also switch the actions back on, otherwise one cancelled dialog would block
  // importing for good.
  EXPECT_EQ(host_.log.back(), "actions-on");
  host_.dialog_answer = file_;
  import.ImportSourceFile("");
  ASSERT_EQ(host_.forms.size(), 2U);
  EXPECT_EQ(host_.forms[1].pvs_identifier, "ABC");

  // A settings folder that is gone: the dialog starts in the program folder.
  settings_.input_folder = dir_.path() + "gone/";
  // With the answer removed the dialog is cancelled again; only the folder it started in matters
  // here.
  host_.dialog_answer.reset();
  import.ImportSourceFile("");
  EXPECT_EQ(host_.dialog_started_in, program_);
}

// ImportSourceFile stays silent in both cases and does not even touch the actions. OpenImportForm,
// called directly with the same missing path, does report it: kind E, with the bare file name and
// no folder.
TEST_F(KovralinkItemImport, NothingHappensWhileAnImportRunsOrForAMissingFile) {
  ItemImport import(host_, settings_, program_);
  host_.enabled = false;
  import.ImportSourceFile(file_);
  host_.enabled = true;
  import.ImportSourceFile(dir_.path() + "missing.XML");
  EXPECT_TRUE(host_.forms.empty());
  EXPECT_TRUE(host_.log.empty());
  EXPECT_FALSE(import.OpenImportForm(dir_.path() + "missing.XML"));
  EXPECT_EQ(host_.log, (std::vector<std::string>{"E:Importovaný soubor ( missing.XML ) neexistuje !!!"}));
}

// Wires a real import run to fakes that the test can inspect afterwards. The run keeps pointers to
// these members and a lambda holding this, so the rig has to outlive it; the test declares the rig
// first, and the run is therefore destroyed first.
struct QueryRig {
  FakeCrypto crypto;
  FakeCertificates certificates;
  ScriptedDialogs dialogs;
  MemoryStore store;
  std::vector<submission::TNewQueryItem> items;
  std::unique_ptr<submission::TSubmissionImport> Make() {
    submission::TSubmissionImportSeams seams;
    seams.crypto = &crypto;
    seams.certificates = &certificates;
    seams.dialogs = &dialogs;
    seams.store = &store;
    seams.list_details = [](const std::string&, int) { return submission::TListingResult{{"DZDPN"}, false, ""}; };
    seams.list_employees = [](const std::string&, int) { return submission::TListingResult{{}, false, ""}; };
    // Runs the job at once on the calling thread, so its result is there when the query returns
    // and the test needs no waiting.
    seams.signing_worker = [](const std::function<std::optional<std::string>()>& job) { return job(); };
    seams.add_item = [this](const submission::TNewQueryItem& item) {
      items.push_back(item);
      return true;
    };
    // Answering false for every digest keeps the repeated queries in the test from being taken for
    // known ones.
    seams.digest_known = [](const std::string&) { return false; };
    seams.now = [] { return std::chrono::system_clock::now(); };
    return std::make_unique<submission::TSubmissionImport>(submission::TClientVariant::ESubmission, std::move(seams),
                                                           false);
  }
};

TEST_F(KovralinkItemImport, TheDzdpnQueryCarriesItsDatesAndIsSynchronised) {
  ItemImport import(host_, settings_, program_);
  QueryRig rig;
  auto run = rig.Make();
  answers::QuerySettings query;
  query.commercial_certificate_named = true;
  query.load_commercial_certificate = [] { return std::optional<std::string>("Q0VSVElGSUNBVEU="); };
  ASSERT_TRUE(import.DzdpnQuery(query, {2026, 3, 1}, {2026, 3, 15}, *run));
  ASSERT_EQ(rig.items.size(), 1U);
  EXPECT_EQ(host_.synchronized, 1);
  // The stored source is found through the identifier the run gave the new item: "I" + identifier
  // + ".Xml" in the In folder. If it is absent the text is empty and the searches below fail with
  // a readable result.
  const std::string source = rig.store.Get(submission::TStoreFolder::In, "I" + rig.items[0].file_ident + ".Xml")
                                 .value_or("");
  EXPECT_NE(source.find("<DatumOd>2026-03-01</DatumOd>"), std::string::npos) << source;
  EXPECT_NE(source.find("<DatumDo>2026-03-15</DatumDo>"), std::string::npos);
  // This number comes from pvs_user in the settings, not from the query.
  EXPECT_NE(source.find("<VS>1234567890</VS>"), std::string::npos);
  EXPECT_TRUE(host_.forms.empty());

  // No certificate to carry: no query, no item, no synchronisation.
  query.load_commercial_certificate = [] { return std::optional<std::string>(); };
  EXPECT_FALSE(import.DzdpnQuery(query, {2026, 3, 1}, {2026, 3, 15}, *run));
  // The import run fails: no item, no synchronisation either.
  query.load_commercial_certificate = [] { return std::optional<std::string>("Q0VSVElGSUNBVEU="); };
  // The certificate is put back first, so the refusal now comes from the encryption and not from
  // the earlier check.
  rig.crypto.fail_encrypt = true;
  EXPECT_FALSE(import.DzdpnQuery(query, {2026, 3, 1}, {2026, 3, 15}, *run));
  // Both counts still stand at one, from the successful query, which covers the two failed ones
  // together.
  EXPECT_EQ(rig.items.size(), 1U);
  EXPECT_EQ(host_.synchronized, 1);
}

TEST_F(KovralinkItemImport, AnItemIsSentAgainFromItsStoredSource) {
  const std::string client = dir_.make_dir("Kovrawire");
  const std::string archive = dir_.make_dir("KovrawireArchiv");
  std::string error;
  // Packs an empty Data folder so that there is a store file to open; Open below depends on it.
  ASSERT_TRUE(store::PackFolderIntoStore(dir_.make_dir("Kovrawire/Data"), client + "QVX.dta",
                                         store::kDefaultStorePassword, &error));
  store::ClientStore s(client, store::kDefaultStorePassword, true, QvxStoreNames(false));
  ASSERT_TRUE(s.Open());
  ItemImport import(host_, settings_, program_);
  import.MnSendZnovuClick(s, client + "Data/", archive, "44");
  // Item 44 has no stored source yet, so the call before this ends without a form.
  EXPECT_TRUE(host_.forms.empty());

  s.SaveBytes("<?xml version=\"1.0\" encoding=\"windows-1250\"?><ELDP09/>", client + "Data/In/I44.Xml");
  import.MnSendZnovuClick(s, client + "Data/", archive, "44");
  ASSERT_EQ(host_.forms.size(), 1U);
  // The source lives inside the packed store, where the form cannot read it as a file. It is
  // therefore written to the archive instance's transfer folder for as long as the form is shown,
  // and the form gets that path.
  EXPECT_EQ(host_.forms[0].source_file, archive + "Import/In/I44.Xml");
  EXPECT_TRUE(host_.source_there[0]);
  // The copy is not left for the archive instance to take in.
  EXPECT_FALSE(fs::exists(archive + "Import/In/I44.Xml"));
}

}  // namespace
}  // namespace pel::clients::kovralink::sync
