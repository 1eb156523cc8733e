/*
 * Takes an import run through its whole life against fakes: input set, input loaded, steps run,
 * result handed over as a list item with its files. RunImportSteps returns 0 or the number of the
 * step that failed, and a failed run leaves no envelope, so a later hand-over refuses. ImportRig
 * holds all that a run talks to and fixes the clock, which makes identifiers predictable. The
 * tests cover both client variants, in interactive runs that ask questions and in hidden ones that
 * must decide without them.
 */
#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "clients/submission/GovTalkEnvelope.h"
#include "clients/submission/ImportResultLines.h"
#include "clients/submission/tests/platform_import_dialogs.h"
#include "clients/submission/SubmissionImport.h"
#include "clients/submission/tests/import_fakes.h"
#include "core/files/base64.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/main/test_dirs.h"
#include "xml/bindings/XmlSchemaCheck.h"

namespace pel::clients::submission {
namespace {

using namespace fakes;

std::string GovTalkEnvelopeXsd() { return testsupport::SourcePath("clients/submission/tests/data/GovTalkEnvelope.xsd"); }

// 10 March 2025, noon, local time: day 9200 (23F0 hex) since 1 January 2000.
std::chrono::system_clock::time_point ImportDay() {
  // tm counts years from 1900 and months from zero, so 125 and 2 mean March 2025.
  std::tm tm{};
  tm.tm_year = 125;
  tm.tm_mon = 2;
  tm.tm_mday = 10;
  tm.tm_hour = 12;
  // Lets mktime work out whether summer time applies, so the hour is noon in whatever zone the
  // test runs.
  tm.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

// The vs attribute is the number an interactive run proposes when the settings hold none. The text
// is longer than 100 bytes, which matters for the file size checked below.
const char* const kDzdpnQuery =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<DZDPN xmlns="http://schemas.cssz.cz/nem/DZDPN20" verze="2020.0" vs="1234567890" nam="Pila Dolní s.r.o.">
  <datumOd>2025-02-07</datumOd>
</DZDPN>
)";

// Everything one import run talks to, with the list's new items kept.
struct ImportRig {
  // The run keeps pointers to these members and its callbacks capture the rig itself, so the rig
  // has to be declared before the run and must not be moved.
  FakeCrypto crypto;
  FakeCertificates certificates;
  ScriptedDialogs dialogs;
  MemoryStore store;
  std::vector<TNewQueryItem> items;
  std::vector<std::string> client_errors;
  std::set<std::string> known_digests;
  int signing_jobs = 0;
  bool listing_error = false;

  std::unique_ptr<TSubmissionImport> Make(TClientVariant variant, bool interactive) {
    TSubmissionImportSeams seams;
    seams.crypto = &crypto;
    seams.certificates = &certificates;
    seams.dialogs = &dialogs;
    seams.store = &store;
    // The flag is read when the listing is made, so a test may set it after Make. The third value,
    // "REQ-1", comes back as the item's ident in the labour office test.
    seams.list_details = [this](const std::string&, int kind) {
      return TListingResult{{"Druh podání: " + std::to_string(kind)}, listing_error, "REQ-1"};
    };
    seams.list_employees = [](const std::string&, int) { return TListingResult{{"Zaměstnanci: žádní"}, false, ""}; };
    // Runs the job at once on the calling thread and counts it, which is enough to see that
    // signing goes through the worker.
    seams.signing_worker = [this](const std::function<std::optional<std::string>()>& job) {
      ++signing_jobs;
      return job();
    };
    seams.add_item = [this](const TNewQueryItem& item) {
      items.push_back(item);
      return true;
    };
    seams.digest_known = [this](const std::string& digest) { return known_digests.count(digest) != 0; };
    seams.now = [] { return ImportDay(); };
    auto run = std::make_unique<TSubmissionImport>(variant, std::move(seams), interactive);
    // The sink and the settings belong to the run, not to the seams, so they are filled in after
    // construction; tests then override single settings.
    run->Results().SetErrorSink([this](const std::string& text) { client_errors.push_back(text); });
    run->Settings().variable_number = "1234567890";
    run->Settings().sender_id = "AAA";
    run->Settings().email = "mzdy@example.cz";
    return run;
  }
};

bool HasLine(const TSubmissionImport& run, const std::string& line) {
  // The cast only serves to reach Results() through a const reference; nothing is changed.
  return const_cast<TSubmissionImport&>(run).Results().Contains(line);
}

TEST(SubmissionImportResultLines, LevelsGiveTheirPrefixes) {
  struct Case {
    int level;
    const char* line;
  };
  // Levels outside 0 to 2, here 3 and -1, give the bare text without a prefix.
  const Case cases[] = {{0, "( OK ): text"}, {1, "( Varování ): text"}, {2, "( Error ): text"}, {3, "text"}, {-1, "text"}};
  for (const auto& c : cases) EXPECT_EQ(ResultLine(c.level, "text"), c.line) << c.level;

  std::vector<std::string> errors;
  TImportResultLines lines;
  lines.SetErrorSink([&](const std::string& text) { errors.push_back(text); });
  lines.Add(TResultLevel::Ok, "a");
  lines.Add(TResultLevel::Warning, "b");
  lines.Add(TResultLevel::Error, "c");
  EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"( OK ): a", "( Varování ): b", "( Error ): c"}));
  // Only the error lines reach the client's error list.
  EXPECT_EQ(errors, std::vector<std::string>{"c"});
}

TEST(SubmissionImportRun, AutomaticQueryBecomesAReadyItemWithAValidEnvelope) {
  ImportRig rig;
  auto run = rig.Make(TClientVariant::SickLeave, false);
  run->SetInputBytes(kDzdpnQuery);
  ASSERT_TRUE(run->LoadInput());
  // Returns 0 when all steps passed, otherwise the number of the failed one; the result lines are
  // printed to show why.
  ASSERT_EQ(run->RunImportSteps(), 0) << ::testing::PrintToString(run->Results().Lines());
  EXPECT_EQ(run->StepsDone(), std::vector<bool>(9, true));
  EXPECT_TRUE(HasLine(*run, "( OK ): DZDPN"));
  EXPECT_TRUE(rig.dialogs.messages.empty());

  // Signed and encrypted is the filing exactly as read; one signing job on the worker.
  EXPECT_EQ(rig.signing_jobs, 1);
  EXPECT_EQ(rig.crypto.signed_bytes, kDzdpnQuery);
  EXPECT_TRUE(rig.crypto.last_detached);
  EXPECT_EQ(rig.crypto.encrypted_bytes, kDzdpnQuery);
  // The fake starts this flag as true, so false here also proves that the call was made.
  EXPECT_FALSE(rig.crypto.last_gzip_first);

  const std::string envelope = run->Envelope();
  EXPECT_EQ(pel::xml::SchemaErrors(GovTalkEnvelopeXsd(), envelope), "");
  EXPECT_NE(envelope.find("<Class>CSSZ_DZDPN</Class>"), std::string::npos);
  EXPECT_NE(envelope.find("eType=\"DZDPN20\""), std::string::npos);
  EXPECT_NE(envelope.find(">" + run->Signature() + "</Signature>"), std::string::npos);
  // The fake encryption only puts a marker in front, so decoding the base64 must give the marker
  // and the untouched filing.
  EXPECT_EQ(core::DecodeBase64Strict(run->EncryptedData()).value_or(""), std::string("ENVELOPED:") + kDzdpnQuery);

  THandOverOptions options;
  options.automatic = true;
  ASSERT_TRUE(run->HandOver(options));
  ASSERT_EQ(rig.items.size(), 1u);
  const TNewQueryItem& item = rig.items.front();
  // The four hex digits of the day, 23F0, followed by a two-digit counter that starts at 01.
  EXPECT_EQ(item.file_ident, "23F001");
  // An automatic hand-over asks for no name, so the identifier serves as the name.
  EXPECT_EQ(item.name, "23F001");
  EXPECT_EQ(item.state, 2);
  EXPECT_EQ(item.state_text, "Připravena k odeslání");
  EXPECT_EQ(item.type_number, 17);
  EXPECT_EQ(item.type_text, "Dotaz na data o pracovní neschopnosti zaměstnanců");
  EXPECT_EQ(item.digest, "D" + std::to_string(std::string(kDzdpnQuery).size()));
  // Not the length of the filing, which is greater: an input given as bytes to an automatic
  // hand-over is entered as "100". The interactive test with a real file expects the true size.
  EXPECT_EQ(item.file_size, "100");
  EXPECT_EQ(item.ident, "-");
  EXPECT_EQ(item.note, "-");
  EXPECT_EQ(item.date_sent, "-");
  EXPECT_EQ(item.date_got, "-");
  EXPECT_EQ(item.server, "1");
  EXPECT_EQ(item.time_difference, 180);
  EXPECT_EQ(item.error_number, "0");
  EXPECT_EQ(item.company, "");
  EXPECT_EQ(item.created, ImportDay());
  EXPECT_EQ(item.next_time, ImportDay());
  // The C file reserves the identifier and holds nothing but a line end.
  EXPECT_EQ(rig.store.Get(TStoreFolder::Rep, "C23F001.Rep").value_or("?"), "\r\n");
  EXPECT_EQ(rig.store.Get(TStoreFolder::Out, "O23F001.Xml").value_or(""), envelope);
  // The input is stored beside the envelope only on request, here neither by the verbose log nor
  // by the keep marker.
  EXPECT_FALSE(rig.store.Get(TStoreFolder::In, "I23F001.Xml"));
}

TEST(SubmissionImportRun, MalformedFileGivesAnErrorAndIsKept) {
  samples::TempDir dir;
  const std::string path = dir.write_file("dotaz.xml", "<?xml version=\"1.0\"?><DZDPN verze=\"2020.0\"><a></DZDPN>");
  ImportRig rig;
  auto run = rig.Make(TClientVariant::SickLeave, true);
  run->SetInputFile(path);
  // Loading only reads the bytes, so a malformed file still loads; the parser finds the fault in
  // step 1.
  ASSERT_TRUE(run->LoadInput());
  EXPECT_EQ(run->RunImportSteps(), 1);
  const auto& lines = run->Results().Lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.front().rfind("( Error ): ", 0), 0u);
  EXPECT_NE(lines.front().find("řádek 1"), std::string::npos) << lines.front();
  EXPECT_EQ(lines.back(), "( Error ): import dat přerušen");
  EXPECT_TRUE(rig.dialogs.Shown("Import dat přerušen !!!"));
  // The sink gets the text without the "( Error ): " prefix that the result line carries.
  EXPECT_EQ(rig.client_errors.back(), "import dat přerušen");
  EXPECT_EQ(rig.crypto.signed_bytes, "");

  THandOverOptions options;
  // After a failed run the hand-over must end before it reserves an identifier: no item, no file
  // in the store, and the input stays on disk.
  EXPECT_FALSE(run->HandOver(options));
  EXPECT_TRUE(rig.items.empty());
  EXPECT_TRUE(rig.store.files.empty());
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(SubmissionImportRun, UnreadableInputFailsTheLoading) {
  ImportRig rig;
  auto run = rig.Make(TClientVariant::SickLeave, true);
  run->SetInputFile("/nonexistent/folder/dotaz.xml");
  EXPECT_FALSE(run->LoadInput());
  // The box names the file without its folder, while the result line names no file at all.
  EXPECT_TRUE(rig.dialogs.Shown("Chyba při načítání souboru ( dotaz.xml ) !!!"));
  EXPECT_EQ(run->Results().Lines(), std::vector<std::string>{"( Error ): Chyba při načítání souboru"});
  // Running the steps after a failed load must not go on with empty data; it fails at step 1.
  EXPECT_EQ(run->RunImportSteps(), 1);
}

TEST(SubmissionImportRun, UnknownFilingStopsAtRecognition) {
  ImportRig rig;
  auto run = rig.Make(TClientVariant::SickLeave, false);
  run->SetInputBytes("<Neco/>");
  ASSERT_TRUE(run->LoadInput());
  // The element is well formed, so step 1 passes and the recognition in step 2 stops the run.
  EXPECT_EQ(run->RunImportSteps(), 2);
  // This line carries the OK prefix although the run fails, so the failure has to be read from the
  // step number and not from the level of the line.
  EXPECT_TRUE(HasLine(*run, "( OK ): Neznámý Xml soubor - nelze odeslat."));
  EXPECT_EQ(rig.crypto.signed_bytes, "");
}

// The failures of the steps, each with its step number and the line it leaves.
TEST(SubmissionImportRun, StepFailuresAndTheirLines) {
  struct Case {
    const char* what;
    bool interactive;
    // Called after Make and before loading. This works because the fakes are reached by pointer
    // and the settings are read only during the run.
    std::function<void(ImportRig&, TSubmissionImport&)> arrange;
    int failed_step;
    const char* line;
  };
  // Two days before the fixed clock. A hidden run cannot ask whether to go on with an expired
  // certificate, so it stops with nothing but the closing line; the same goes for a differing
  // serial number.
  const auto past = ImportDay() - std::chrono::hours(48);
  const Case cases[] = {
      {"hidden run without variable number", false,
       [](ImportRig&, TSubmissionImport& run) { run.Settings().variable_number = " "; }, 2,
       "( Error ): Nebylo vyplněno var. číslo !!!"},
      {"no signing certificate set", false,
       [](ImportRig& rig, TSubmissionImport&) { rig.certificates.signing.status = TLocatedCertificate::TStatus::NotConfigured; },
       3, "( Error ): není nastaven podpisový certifikát"},
      {"certificate file missing", false,
       [](ImportRig& rig, TSubmissionImport&) {
         // The path is set as well, because the expected line quotes it.
         rig.certificates.signing.status = TLocatedCertificate::TStatus::FileMissing;
         rig.certificates.signing.file = "/k/podpis.pfx";
       },
       3, "( Error ): nenalezen soubor ( /k/podpis.pfx)"},
      {"certificate not in the store", false,
       [](ImportRig& rig, TSubmissionImport&) { rig.certificates.signing.status = TLocatedCertificate::TStatus::NotFound; },
       3, "( Error ): Nenalezen podpisový certifikát"},
      {"hidden run, expired signing certificate", false,
       [past](ImportRig& rig, TSubmissionImport&) { rig.certificates.signing.not_after = past; }, 3,
       "( Error ): import dat přerušen"},
      {"hidden run, other serial number", false,
       [](ImportRig& rig, TSubmissionImport&) { rig.certificates.signing.serial = "FFFF"; }, 3,
       "( Error ): import dat přerušen"},
      {"signing fails", false, [](ImportRig& rig, TSubmissionImport&) { rig.crypto.fail_sign = true; }, 4,
       "( Error ): Chyba při podepisování dat!!!"},
      {"listing reports an error", true, [](ImportRig& rig, TSubmissionImport&) { rig.listing_error = true; }, 4, "( Error ): Chyba při sekundarní kontrole dat!!!"},
      {"encryption certificate missing, no default", false,
       [](ImportRig& rig, TSubmissionImport&) {
         rig.certificates.encryption.status = TLocatedCertificate::TStatus::NotConfigured;
         rig.certificates.default_works = false;
       },
       5, "( Error ): není nastaven šifrovací certifikát"},
      {"encryption fails", true, [](ImportRig& rig, TSubmissionImport&) { rig.crypto.fail_encrypt = true; }, 6,
       "( Error ): Chyba při šifrování dat!!!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh rig for each case, so that one failure cannot hide behind another.
    ImportRig rig;
    auto run = rig.Make(TClientVariant::SickLeave, c.interactive);
    c.arrange(rig, *run);
    run->SetInputBytes(kDzdpnQuery);
    ASSERT_TRUE(run->LoadInput());
    EXPECT_EQ(run->RunImportSteps(), c.failed_step);
    EXPECT_TRUE(HasLine(*run, c.line)) << ::testing::PrintToString(run->Results().Lines());
    // Whatever the cause, the interruption is reported last, after the line that gives the reason.
    EXPECT_EQ(run->Results().Lines().back(), "( Error ): import dat přerušen");
    EXPECT_TRUE(run->Envelope().empty());
    // A hidden run shows nothing.
    if (!c.interactive) {
      EXPECT_TRUE(rig.dialogs.messages.empty());
      EXPECT_TRUE(rig.dialogs.questions.empty());
    }
  }
}

TEST(SubmissionImportRun, InteractiveAnswersGoOnWithWarnings) {
  // One run meets several obstacles: no variable number, a differing serial, an expired
  // certificate and a failing digest. Those answered with yes leave a warning and the run goes on;
  // the unanswered one stops it.
  ImportRig rig;
  auto run = rig.Make(TClientVariant::SickLeave, true);
  rig.certificates.signing.not_after = ImportDay() - std::chrono::hours(48);
  rig.certificates.signing.serial = "FFFF";
  rig.crypto.fail_digest = true;
  rig.dialogs.answers["Sériové číslo nalezeného certifikátu se neshoduje s nastaveným certifikát, chcete pokračovat ? !!!"] =
      true;
  run->Settings().variable_number = "";
  rig.dialogs.input_answers = {std::string(" "), std::string(" 555 ")};  // a blank answer asks again
  // Refusing to store the number does not stop the run: 555 is used this time, the writer is not
  // called, and a warning tells that it was not saved.
  rig.dialogs.answers["Uložit var. číslo do nastavení ?"] = false;
  std::string saved;
  run->Settings().save_variable_number = [&](const std::string& v) { saved = v; };
  run->SetInputBytes(kDzdpnQuery);
  ASSERT_TRUE(run->LoadInput());
  // The expiry question is not answered: the run stops at step 3.
  EXPECT_EQ(run->RunImportSteps(), 3);
  ASSERT_EQ(rig.dialogs.inputs.size(), 2u);
  EXPECT_EQ(rig.dialogs.inputs.front().second, "1234567890");  // the document's variable number proposed
  EXPECT_EQ(run->Settings().variable_number, "555");
  EXPECT_EQ(saved, "");
  EXPECT_TRUE(HasLine(*run, "( Varování ): není uloženo var. číslo"));
  EXPECT_TRUE(HasLine(*run, "( Varování ): sériové číslo nalezeného certifikátu se nechoduje s nastaveným"));
  ASSERT_FALSE(rig.dialogs.questions.empty());
  // The question goes on with the expiry date, so only its beginning is compared.
  EXPECT_EQ(rig.dialogs.questions.back().rfind("Certifikát již není platný ( do ", 0), 0u);

  // The date makes the full wording awkward to write down, so the recorded question itself becomes
  // the key for the yes. The input is then loaded again for a second run.
  rig.dialogs.answers[rig.dialogs.questions.back()] = true;
  ASSERT_TRUE(run->LoadInput());
  rig.dialogs.input_answers = {std::string("555")};
  EXPECT_EQ(run->RunImportSteps(), 0);
  // A missing digest is only a warning: the run still ends with 0.
  EXPECT_TRUE(HasLine(*run, "( Varování ): Chyba při tvorbe otisku dat!!!"));
  bool expiry_warning = false;
  for (const auto& line : run->Results().Lines())
    expiry_warning |= line.rfind("( Varování ): Certifikát má již ukončenou platnost ( do ", 0) == 0;
  EXPECT_TRUE(expiry_warning);
}

// The certificate must name the authority and be valid on the day of the import; otherwise the run
// switches to the default one. It fails at step 5 only if that switch fails too.
TEST(SubmissionImportRun, EncryptionCertificateWithoutAuthorityFallsBackToTheDefault) {
  struct Case {
    const char* subject;
    bool expired;
    bool default_works;
    int result;
  };
  const Case cases[] = {
      {"CN=cssz šifrování", false, true, 0},  // accepted in any letter case
      {"CN=Jiná autorita", false, true, 0},
      {"CN=CSSZ", true, true, 0},
      {"CN=Jiná autorita", false, false, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.subject);
    ImportRig rig;
    auto run = rig.Make(TClientVariant::SickLeave, false);
    rig.certificates.encryption.subject = c.subject;
    // One hour before the fixed clock is enough to count as expired.
    if (c.expired) rig.certificates.encryption.not_after = ImportDay() - std::chrono::hours(1);
    rig.certificates.default_works = c.default_works;
    run->SetInputBytes(kDzdpnQuery);
    ASSERT_TRUE(run->LoadInput());
    EXPECT_EQ(run->RunImportSteps(), c.result);
    const bool replaced = HasLine(
        *run, "( Varování ): Chybně nastavený šifrovací certifikát - program si sám přenastavil na základní.");
    const bool accepted = std::string(c.subject) == "CN=cssz šifrování";
    // The default is tried once or not at all. An accepted certificate must not cause the call,
    // even when it would succeed.
    EXPECT_EQ(rig.certificates.default_calls, accepted ? 0 : 1);
    // The warning speaks of a completed switch, so it is missing in the last case, where the
    // default failed.
    EXPECT_EQ(replaced, !accepted && c.default_works);
  }
}

TEST(SubmissionImportHandOver, IdentifiersRunThroughTheDayAndStopAfter254) {
  ImportRig rig;
  auto run = rig.Make(TClientVariant::SickLeave, false);
  run->SetInputBytes(kDzdpnQuery);
  ASSERT_TRUE(run->LoadInput());
  ASSERT_EQ(run->RunImportSteps(), 0);
  // 01 and 02 sent already (their R files), 03 free.
  ASSERT_TRUE(rig.store.Save(TStoreFolder::Rep, "R23F001.Rep", ""));
  ASSERT_TRUE(rig.store.Save(TStoreFolder::Rep, "R23F002.Rep", ""));
  THandOverOptions automatic;
  automatic.automatic = true;
  ASSERT_TRUE(run->HandOver(automatic));
  // The counter takes the first free number: R files exist for 01 and 02, which leaves 03.
  EXPECT_EQ(rig.items.back().file_ident, "23F003");

  // A name hint goes in front of the counter.
  automatic.name_hint = "DZDPN";
  // With a hint the file names differ, "ODZDPN (23F001).Xml" instead of "O23F001.Xml", so the
  // numbers taken without a hint do not count and the counter starts again at 01.
  ASSERT_TRUE(run->HandOver(automatic));
  EXPECT_EQ(rig.items.back().file_ident, "DZDPN (23F001)");
  EXPECT_TRUE(rig.store.Get(TStoreFolder::Out, "ODZDPN (23F001).Xml"));

  automatic.name_hint.clear();
  // The counter is written in hex: 1 gives R23F001.Rep, 10 gives R23F00A.Rep and 254 gives
  // R23F0FE.Rep. With these taken the day is full, and the hand-over must refuse without adding an
  // item.
  for (int i = 1; i <= 254; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "R23F0%02X.Rep", i);
    ASSERT_TRUE(rig.store.Save(TStoreFolder::Rep, name, ""));
  }
  const std::size_t items = rig.items.size();
  EXPECT_FALSE(run->HandOver(automatic));
  EXPECT_EQ(rig.items.size(), items);
  EXPECT_EQ(run->Results().Lines().back(),
            "( Error ): Překročen maximální počet souborů importovatelných v jednom dnu( max 255 )!!! - import přerušen");
}

TEST(SubmissionImportHandOver, SameDataAsksInteractivelyButNeverAutomatically) {
  ImportRig rig;
  auto run = rig.Make(TClientVariant::SickLeave, true);
  run->SetInputBytes(kDzdpnQuery);
  ASSERT_TRUE(run->LoadInput());
  ASSERT_EQ(run->RunImportSteps(), 0);
  // The digest comes out of the import steps, so it can be marked as known only after they have
  // run.
  rig.known_digests.insert(run->Digest());

  THandOverOptions interactive;
  // The fake answers an unlisted question with no, so the hand-over stops. The store stays empty,
  // which shows that the question comes before an identifier is reserved.
  EXPECT_FALSE(run->HandOver(interactive));
  EXPECT_EQ(rig.dialogs.questions.back(), "Položka se stejnými daty je již importována, chcete pokračovat ? !!!");
  EXPECT_TRUE(HasLine(*run, "( Varování ): Položka se stejnými daty je již importována."));
  EXPECT_EQ(run->Results().Lines().back(), "( Varování ): Předání přerušeno.");
  EXPECT_TRUE(rig.items.empty());
  EXPECT_TRUE(rig.store.files.empty());

  const std::size_t asked = rig.dialogs.questions.size();
  THandOverOptions automatic;
  automatic.automatic = true;
  // The refusal left the envelope in place, so the same run can be handed over again. The
  // automatic option skips the question, though the run itself was made interactive.
  EXPECT_TRUE(run->HandOver(automatic));
  EXPECT_EQ(rig.dialogs.questions.size(), asked);
  EXPECT_EQ(rig.items.size(), 1u);
}

// The input file is deleted only when the box is ticked and nothing asks to keep it. In the cases
// below the verbose log keeps it for the sick-leave client and the keep marker for the
// e-submission client.
TEST(SubmissionImportHandOver, InteractiveNameAndInputFileDeletion) {
  struct Case {
    const char* what;
    TClientVariant variant;
    bool delete_box;
    bool verbose;
    bool keep_marker;
    bool kept;
  };
  const Case cases[] = {
      {"sick-leave, box ticked", TClientVariant::SickLeave, true, false, false, false},
      {"sick-leave, box cleared", TClientVariant::SickLeave, false, false, false, true},
      {"sick-leave, verbose log", TClientVariant::SickLeave, true, true, false, true},
      {"e-submission, box ticked", TClientVariant::ESubmission, true, false, false, false},
      {"e-submission, keep marker", TClientVariant::ESubmission, true, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    samples::TempDir dir;
    const std::string path = dir.write_file("dotaz.xml", kDzdpnQuery);
    ImportRig rig;
    auto run = rig.Make(c.variant, true);
    run->SetInputFile(path);
    run->SetInputCaption("dotaz.xml");
    rig.dialogs.input_answers = {std::string("  ")};  // a blank name takes the identifier
    ASSERT_TRUE(run->LoadInput());
    ASSERT_EQ(run->RunImportSteps(), 0) << ::testing::PrintToString(run->Results().Lines());
    THandOverOptions options;
    options.delete_input = c.delete_box;
    options.verbose_answer_log = c.verbose;
    options.keep_input_marker = c.keep_marker;
    ASSERT_TRUE(run->HandOver(options));
    ASSERT_EQ(rig.items.size(), 1u);
    EXPECT_EQ(rig.items.front().name, "23F001");
    // The proposed name is the identifier, an underscore and the input caption. A blank answer
    // does not take this proposal but the bare identifier.
    EXPECT_EQ(rig.dialogs.inputs.back().second, "23F001_dotaz.xml");
    // For an input read from a file the real length in bytes is entered.
    EXPECT_EQ(rig.items.front().file_size, std::to_string(std::string(kDzdpnQuery).size()));
    EXPECT_TRUE(HasLine(*run, "( OK ): Zápis konfiguračních souborů: " + path));
    EXPECT_EQ(std::filesystem::exists(path), c.kept);
  }
}

TEST(SubmissionImportHandOver, EnvelopeThatCannotBeStoredAddsNoItem) {
  ImportRig rig;
  auto run = rig.Make(TClientVariant::SickLeave, false);
  run->SetInputBytes(kDzdpnQuery);
  ASSERT_TRUE(run->LoadInput());
  ASSERT_EQ(run->RunImportSteps(), 0);
  // Only the envelope file is refused. The C file is written before it, so the failure comes with
  // the identifier already reserved.
  rig.store.refused.insert("O23F001.Xml");
  THandOverOptions automatic;
  automatic.automatic = true;
  EXPECT_FALSE(run->HandOver(automatic));
  EXPECT_TRUE(rig.items.empty());
  EXPECT_EQ(run->Results().Lines().back(), "( Error ): Chyba při zápisu souboru: O23F001.Xml");
  // The reservation stays, so the identifier is not handed out twice.
  EXPECT_TRUE(rig.store.Get(TStoreFolder::Rep, "C23F001.Rep"));
}

TEST(SubmissionImportESubmission, OddLengthUtf8FilingIsSignedWithTheDeclarationPadded) {
  std::string filing = R"(<?xml version="1.0" encoding="UTF-8"?><PVPOJ><vs>42</vs><nazev>Kůň</nazev></PVPOJ>)";
  if (filing.size() % 2 == 0) filing += "\n";
  // An even number of blanks keeps the length odd, which is the condition this test is about.
  filing += std::string(80, ' ');
  if (filing.size() % 2 == 0) filing += " ";
  ASSERT_EQ(filing.size() % 2, 1u);
  ImportRig rig;
  auto run = rig.Make(TClientVariant::ESubmission, true);
  run->SetInputBytes(filing);
  ASSERT_TRUE(run->LoadInput());
  ASSERT_EQ(run->RunImportSteps(), 0) << ::testing::PrintToString(run->Results().Lines());
  // One more blank between version and encoding makes the odd length even, without touching the
  // content of the document.
  EXPECT_EQ(rig.crypto.signed_bytes.size() % 2, 0u);
  EXPECT_EQ(rig.crypto.signed_bytes.rfind(R"(<?xml version="1.0"  encoding="UTF-8"?>)", 0), 0u);
  // Signature, encryption and digest must all work on the padded bytes; a mix with the bytes as
  // read would make the signature belong to other data than those sent.
  EXPECT_EQ(rig.crypto.encrypted_bytes, rig.crypto.signed_bytes);
  EXPECT_EQ(run->Digest(), "D" + std::to_string(rig.crypto.signed_bytes.size()));
  EXPECT_NE(run->Envelope().find("eType=\"PVPOJ25\""), std::string::npos);
  EXPECT_EQ(pel::xml::SchemaErrors(GovTalkEnvelopeXsd(), run->Envelope()), "");
}

TEST(SubmissionImportESubmission, LabourOfficeFilingAsksForTheIcoAndIsNotEncrypted) {
  const std::string filing = std::string(R"(<?xml version="1.0" encoding="UTF-8"?>)") +
                             R"(<CizSdeleniNastup xmlns="urn:mpsv:cizinci"><osoba>Ivan</osoba></CizSdeleniNastup>)" +
                             std::string(20, ' ') + "\n";
  ImportRig rig;
  auto run = rig.Make(TClientVariant::ESubmission, true);
  // "AAA" does not count as a filled-in number, so the run asks for one and, after the yes to
  // storing it, passes the trimmed 12345678 to the writer.
  run->Settings().ico = "AAA";
  std::string saved_ico;
  run->Settings().save_ico = [&](const std::string& ico) { saved_ico = ico; };
  rig.dialogs.input_answers = {std::string(" 12345678 ")};
  rig.dialogs.answers["Uložit IČ do nastavení ?"] = true;
  run->SetInputBytes(filing);
  ASSERT_TRUE(run->LoadInput());
  ASSERT_EQ(run->RunImportSteps(), 0) << ::testing::PrintToString(run->Results().Lines());
  ASSERT_FALSE(rig.dialogs.inputs.empty());
  EXPECT_EQ(rig.dialogs.inputs.front().first, "IČ organizace");
  EXPECT_EQ(saved_ico, "12345678");
  EXPECT_TRUE(HasLine(*run, "( OK ): Hlášení cizinců na úřad práce"));
  EXPECT_TRUE(rig.crypto.last_outside_signer);
  EXPECT_EQ(rig.crypto.encrypt_calls, 0);
  // Nothing is encrypted: the data are the plain base64 of the input. The comparison uses the
  // run's own input, because this client may have padded the bytes it was given.
  EXPECT_EQ(core::DecodeBase64Strict(run->EncryptedData()).value_or(""), run->Input().bytes);

  const std::string& envelope = run->Envelope();
  EXPECT_EQ(envelope.find("<?xml"), std::string::npos);
  EXPECT_EQ(pel::xml::SchemaErrors(GovTalkEnvelopeXsd(), envelope), "");
  EXPECT_NE(envelope.find("<Key Type=\"ico\">12345678</Key>"), std::string::npos);
  EXPECT_NE(envelope.find("<X509Certificate>Q0VSVElGSUNBVEU=</X509Certificate>"), std::string::npos);

  THandOverOptions options;
  options.keep_input_marker = true;
  rig.dialogs.input_answers = {std::string("Cizinec nástup")};
  ASSERT_TRUE(run->HandOver(options));
  const TNewQueryItem& item = rig.items.back();
  // The typed text becomes the name shown in the list, while the files below still go by the
  // identifier 23F001.
  EXPECT_EQ(item.name, "Cizinec nástup");
  EXPECT_EQ(item.type_number, 32);
  EXPECT_EQ(item.type_text, "Hlášení cizinců - Sdělení(mimo EU), nástup ");
  EXPECT_EQ(item.error_number, "");
  // Taken from the listing result, where the rig supplies "REQ-1".
  EXPECT_EQ(item.ident, "REQ-1");
  // The e-submission client reserves R, E and C and keeps the input beside the envelope.
  for (const char* name : {"R23F001.Rep", "E23F001.Rep", "C23F001.Rep"})
    EXPECT_EQ(rig.store.Get(TStoreFolder::Rep, name).value_or("?"), "\r\n") << name;
  EXPECT_EQ(rig.store.Get(TStoreFolder::In, "I23F001.Xml").value_or(""), run->Input().bytes);
  // The listings as client text files: Windows-1250, CR LF.
  EXPECT_EQ(rig.store.Get(TStoreFolder::In, "P23F001.TXT").value_or(""), "Druh pod\xE1n\xED: 32\r\n");
  // The literal is split because the d after \xE1 is a hex digit itself and would be read as part
  // of the escape.
  EXPECT_EQ(rig.store.Get(TStoreFolder::In, "S23F001.TXT").value_or(""), "Zam\xECstnanci: \x9E\xE1" "dn\xED\r\n");
}

TEST(SubmissionImportESubmission, LabourOfficeEnvelopeNeedsTheEmail) {
  ImportRig rig;
  auto run = rig.Make(TClientVariant::ESubmission, true);
  run->Settings().ico = "12345678";
  // As with the number above, "AAA" counts as not filled in. The address is needed first for the
  // envelope, so the run gets as far as step 7.
  run->Settings().email = "AAA";
  run->SetInputBytes(std::string(R"(<?xml version="1.0" encoding="UTF-8"?><CizInformace/>)") + std::string(40, ' '));
  ASSERT_TRUE(run->LoadInput());
  EXPECT_EQ(run->RunImportSteps(), 7);
  EXPECT_TRUE(rig.dialogs.Shown(
      "Chyba, pro podáná na ÚP nutno vyplnit email uživatele, v nastavení si doplňte...Import dat přerušen !!!"));
}

TEST(SubmissionImportESubmission, IdentifierIsFreeOnlyWhenNoneOfItsFilesExists) {
  struct Case {
    TStoreFolder folder;
    const char* name;
  };
  // One existing file of the five is enough to make 01 unusable, even an empty one, so the
  // hand-over must move on to 02.
  const Case taken[] = {{TStoreFolder::In, "I23F001.Xml"},
                        {TStoreFolder::Out, "O23F001.Xml"},
                        {TStoreFolder::Rep, "R23F001.Rep"},
                        {TStoreFolder::Rep, "E23F001.Rep"},
                        {TStoreFolder::Rep, "C23F001.Rep"}};
  for (const auto& c : taken) {
    SCOPED_TRACE(c.name);
    ImportRig rig;
    auto run = rig.Make(TClientVariant::ESubmission, true);
    run->SetInputBytes(std::string(R"(<?xml version="1.0" encoding="UTF-8"?><DZMH variabilniSymbol="9"/>)") +
                       std::string(40, ' '));
    ASSERT_TRUE(run->LoadInput());
    ASSERT_EQ(run->RunImportSteps(), 0) << ::testing::PrintToString(run->Results().Lines());
    // Saved after the steps have passed, since the identifier is chosen only in the hand-over.
    ASSERT_TRUE(rig.store.Save(c.folder, c.name, ""));
    THandOverOptions automatic;
    automatic.automatic = true;
    ASSERT_TRUE(run->HandOver(automatic));
    EXPECT_EQ(rig.items.back().file_ident, "23F002");
  }
}

}  // namespace
}  // namespace pel::clients::submission

namespace pel::clients::submission {
namespace {

TEST(SubmissionImportDialogs, TheSuitesDialogHostShowsAndAnswers) {
  auto host = std::make_unique<platform::RecordingDialogHost>();
  // The reference is taken before the host is moved away, so the test can still script and read
  // it.
  platform::RecordingDialogHost& recorded = *host;
  platform::ScopedDialogHost scoped(std::move(host));
  recorded.queue_text(std::string("777"));
  recorded.queue_answer(platform::Answer::No);  // "Uložit var. číslo do nastavení ?"

  ImportRig rig;
  TPlatformImportDialogs dialogs;
  // Filled by hand to put the real dialog adapter in place of the scripted one. The settings stay
  // empty, so the run has to ask for the variable number and proposes the one from the document.
  TSubmissionImportSeams seams;
  seams.crypto = &rig.crypto;
  seams.certificates = &rig.certificates;
  seams.dialogs = &dialogs;
  seams.store = &rig.store;
  seams.now = [] { return ImportDay(); };
  auto run = std::make_unique<TSubmissionImport>(TClientVariant::SickLeave, seams, true);
  // Makes the run stop at step 6, so that an error box and the interruption box are shown through
  // the host.
  rig.crypto.fail_encrypt = true;
  run->SetInputBytes(kDzdpnQuery);
  ASSERT_TRUE(run->LoadInput());
  EXPECT_EQ(run->RunImportSteps(), 6);
  ASSERT_EQ(recorded.text_requests().size(), 1u);
  EXPECT_EQ(recorded.text_requests().front().caption, "Var. číslo organizace");
  EXPECT_EQ(recorded.text_requests().front().initial, "1234567890");
  EXPECT_EQ(run->Settings().variable_number, "777");
  EXPECT_TRUE(recorded.saw("Chyba při šifrování dat!!!"));
  EXPECT_TRUE(recorded.saw("Import dat přerušen !!!"));
  // The input box has a caption of its own, so the common caption is checked only for one message
  // and one question.
  for (const auto& entry : recorded.entries()) {
    if (entry.message.text == "Chyba při šifrování dat!!!" || entry.message.text == "Uložit var. číslo do nastavení ?") {
      EXPECT_EQ(entry.message.caption, "Kovra info :");
    }
  }
}

}  // namespace
}  // namespace pel::clients::submission

namespace pel::clients::submission {
namespace {

TEST(SubmissionImportHandOver, AFailedRerunNeverHandsOverTheEarlierEnvelope) {
  ImportRig rig;
  auto run = rig.Make(TClientVariant::SickLeave, false);
  run->SetInputBytes(kDzdpnQuery);
  ASSERT_TRUE(run->LoadInput());
  ASSERT_EQ(run->RunImportSteps(), 0);
  // The same run object, next filing broken: the envelope of the first is gone.
  run->SetInputBytes("<DZDPN>");
  ASSERT_TRUE(run->LoadInput());
  EXPECT_EQ(run->RunImportSteps(), 1);
  EXPECT_TRUE(run->Envelope().empty());
  THandOverOptions automatic;
  automatic.automatic = true;
  EXPECT_FALSE(run->HandOver(automatic));
  EXPECT_TRUE(rig.items.empty());
  EXPECT_TRUE(rig.store.files.empty());
}

}  // namespace
}  // namespace pel::clients::submission

namespace pel::clients::submission {
namespace {

TEST(SubmissionImportAutomatic, StepsAndHandOverWithoutTheForm) {
  ImportRig rig;
  auto run = rig.Make(TClientVariant::SickLeave, false);
  THandOverOptions options;
  options.verbose_answer_log = true;  // the verbose log keeps the built query beside the envelope
  // One call sets the input, loads it, runs the steps and hands over. The options do not say
  // automatic, yet neither a question nor an input box may appear.
  const TAutomaticImportResult ok = ImportAutomatically(*run, kDzdpnQuery, options);
  EXPECT_EQ(ok.failed_step, 0);
  EXPECT_TRUE(ok.handed_over);
  ASSERT_EQ(rig.items.size(), 1u);
  EXPECT_EQ(rig.store.Get(TStoreFolder::In, "I23F001.Xml").value_or(""), kDzdpnQuery);
  EXPECT_TRUE(rig.dialogs.questions.empty());
  EXPECT_TRUE(rig.dialogs.inputs.empty());

  rig.crypto.fail_encrypt = true;
  // The same run is used again. The failure has to be reported with its step, and the item of the
  // first call must stay the only one.
  const TAutomaticImportResult failed = ImportAutomatically(*run, kDzdpnQuery, options);
  EXPECT_EQ(failed.failed_step, 6);
  EXPECT_FALSE(failed.handed_over);
  EXPECT_EQ(rig.items.size(), 1u);
}

TEST(SubmissionImportESubmission, DataToSignNeedTheSignersApproval) {
  for (const bool approved : {false, true}) {
    SCOPED_TRACE(approved);
    ImportRig rig;
    TSubmissionImportSeams seams;
    seams.crypto = &rig.crypto;
    seams.certificates = &rig.certificates;
    seams.dialogs = &rig.dialogs;
    seams.store = &rig.store;
    std::string shown;
    // Stands in for the window that shows the data to the signer. It is called in step 4 before
    // the signing, and its answer decides whether the signing takes place.
    seams.approve_signature = [&](const std::string& text, const TListingResult&, const TListingResult&) {
      shown = text;
      return approved;
    };
    TSubmissionImport run(TClientVariant::ESubmission, seams, true);
    run.Settings().variable_number = "1";
    run.Settings().show_data_to_sign = true;
    const std::string filing = std::string(R"(<?xml version="1.0" encoding="UTF-8"?><DZMH variabilniSymbol="9"/>)") +
                               std::string(40, ' ');
    run.SetInputBytes(filing);
    ASSERT_TRUE(run.LoadInput());
    EXPECT_EQ(run.RunImportSteps(), approved ? 0 : 4);
    // The signer must see exactly the bytes that will be signed, so the text is compared with the
    // run's own input and not with the string built above.
    EXPECT_EQ(shown, run.Input().bytes);
    // Without approval not a byte may reach the signing: the run ends at step 4 and shows the
    // interruption box.
    EXPECT_EQ(rig.crypto.signed_bytes.empty(), !approved);
    EXPECT_EQ(rig.dialogs.Shown("Import dat přerušen !!!"), !approved);
  }
}

}  // namespace
}  // namespace pel::clients::submission
