/*
 * Runs short XML texts through the notification-file functions and checks the answer and the bytes
 * left behind. The namespace tests work on strings alone. The file tests write an input into a
 * temporary folder, call the kind function, which rewrites the file in place when it answers
 * ready, and read the same path again. Refused and failed inputs must keep their bytes. Where a
 * message box may appear, a recording dialog host has to be in place before the call, and a
 * write-failure hook set for one check has to be put back after it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/files/shared_file.h"
#include "sickleave/xml/DpnNotificationFile.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::sickleave::xml {
namespace {

// Both quotes are part of the text, so a search for it cannot be satisfied by a longer namespace
// that merely begins with the same characters.
const std::string kV2Declaration = std::string("xmlns=\"") + kDzdpn20V2Namespace + "\"";

// Binary mode and stream-buffer iterators keep line ends, blanks and a byte-order mark as they are
// on disk. A path that cannot be opened gives an empty string, not an error.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(NotificationNamespaces, OlderResponsesAndEmbeddedPreviewsAreRewrittenFromSeventyBytesOn) {
  // 69 bytes holding the older namespace stay as they are; padded to 70
  // they are rewritten.
  std::string short_text = std::string("<a xmlns=\"") + kDzdpn20Namespace + "\"/>";
  short_text.append(69 - short_text.size(), ' ');
  ASSERT_EQ(short_text.size(), 69U);
  // An empty optional means that nothing had to change; a value carries the whole rewritten text.
  EXPECT_FALSE(RewriteResponseNamespaces(short_text).has_value());
  const auto rewritten = RewriteResponseNamespaces(short_text + " ");
  ASSERT_TRUE(rewritten.has_value());
  EXPECT_NE(rewritten->find(kV2Declaration), std::string::npos);

  // The padding takes the text past the length limit, so the empty answer can come from the
  // current namespace alone and not from the text being short.
  std::string current = "<DZDPNOdpoved " + kV2Declaration + "><Notifikace/></DZDPNOdpoved>";
  current.append(80, ' ');
  EXPECT_FALSE(RewriteResponseNamespaces(current).has_value());

  // The root is already current here, so what makes the answer non-empty is the declaration on the
  // embedded element, which is dropped while the element and its content stay.
  const std::string previews = "<DZDPNOdpoved " + kV2Declaration + "><Notifikace><PodaniPdp xmlns=\"" +
                               kDznp25Namespace + "\"><x/></PodaniPdp></Notifikace></DZDPNOdpoved>";
  const auto merged = RewriteResponseNamespaces(previews);
  ASSERT_TRUE(merged.has_value());
  EXPECT_NE(merged->find("<PodaniPdp><x/>"), std::string::npos) << *merged;
}

TEST(NotificationNamespaces, FindSecondCharCountsFromTheStartPosition) {
  struct Case {
    int start;
    int expected;
  };
  // Positions count from 1. In a"b"c the quotes stand at 2 and 4, so a search from 1 answers 4.
  // From 3 only one quote is left, 6 is past the five characters and 0 is before the first, so
  // each of these answers -1.
  for (const Case& c : {Case{1, 4}, Case{3, -1}, Case{6, -1}, Case{0, -1}}) {
    EXPECT_EQ(FindSecondChar("a\"b\"c", c.start, '"'), c.expected) << c.start;
  }
}

TEST(NotificationFiles, HandImportedFilesBecomeCompleteResponsesInWindows1250) {
  struct Case {
    const char* name;
    std::string input;
    // Each text in `present` must occur in the rewritten file and none of those in `absent` may,
    // so a case can show both what was put in and what was taken out.
    std::vector<std::string> present;
    std::vector<std::string> absent;
  };
  const std::string v2 = kDzdpn20V2Namespace;
  const std::vector<Case> table = {
      {"utf-8 with a byte-order mark",
       "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><DZDPNOdpoved " + kV2Declaration +
           "><Notifikace><TrvaniDpnInfo><p>Říha</p></TrvaniDpnInfo></Notifikace></DZDPNOdpoved>",
       {"<?xml version=\"1.0\" encoding=\"Windows-1250\"?><DZDPNOdpoved", "<p>\xD8\xED\x68\x61</p>"},
       {"UTF-8", "\xEF\xBB\xBF"}},
      {"no declaration",
       "<DZDPNOdpoved " + kV2Declaration + "><Notifikace/></DZDPNOdpoved>",
       {"<?xml version=\"1.0\" encoding=\"Windows-1250\"?><DZDPNOdpoved " + kV2Declaration + ">"},
       {}},
      {"prefixed root of the older namespace",
       std::string("<ns0:DZDPNOdpoved xmlns:ns0=\"") + kDzdpn20Namespace +
           "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"a b\">"
           "<ns0:Notifikace/></ns0:DZDPNOdpoved>",
       {"<DZDPNOdpoved " + kV2Declaration + "><Notifikace/></DZDPNOdpoved>"},
       {"ns0", "xsi", "XMLSchema-instance"}},
      {"a bare notification of the older name",
       "<TrvaniDpnInfoType><id>1</id></TrvaniDpnInfoType>",
       {"<DZDPNOdpoved verze=\"2020.1\" " + kV2Declaration +
        "><Zamestnavatel/><IntervalNotifikaci/><Notifikace><TrvaniDpnInfo><id>1</id></TrvaniDpnInfo>"
        "</Notifikace></DZDPNOdpoved>"},
       {"DpnInfoType"}},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.name);
    samples::TempDir dir;
    const std::string path = dir.write_file("DZDPN/in.xml", c.input);
    // An assertion that ends the test, because the searches below mean nothing if the file was not
    // rewritten.
    ASSERT_EQ(DpnNotificationFileKind(path), kNotificationReady);
    const std::string out = ReadBytes(path);
    for (const auto& text : c.present) {
      EXPECT_NE(out.find(text), std::string::npos) << text << "\n" << out;
    }
    for (const auto& text : c.absent) {
      EXPECT_EQ(out.find(text), std::string::npos) << text << "\n" << out;
    }
  }
}

bool FailTheRename(platform::SafeWriteStage stage) { return stage == platform::SafeWriteStage::Rename; }

TEST(NotificationFiles, RefusedMissingEmptyAndUnwritableFilesStayAsTheyWere) {
  // The scoped object takes ownership; the plain pointer is kept to question the host and is valid
  // as long as `scoped` lives.
  auto* host = new platform::RecordingDialogHost;
  platform::ScopedDialogHost scoped{std::unique_ptr<platform::DialogHost>(host)};
  samples::TempDir dir;
  const std::string notice = "<?xml version=\"1.0\"?><VznikDpnOznam><x/></VznikDpnOznam>";
  const std::string refused = dir.write_file("a.xml", notice);
  EXPECT_EQ(DpnNotificationFileKind(refused), kNotificationRefused);
  EXPECT_EQ(ReadBytes(refused), notice);
  EXPECT_TRUE(host->saw("Soubor oznámení není určen pro import."));
  // Emptied so that the check for no entries further down speaks of the three failing files alone.
  host->clear();

  EXPECT_EQ(DpnNotificationFileKind(dir.path() + "/none.xml"), kNotificationFailed);
  EXPECT_EQ(DpnNotificationFileKind(dir.write_file("empty.xml", "")), kNotificationFailed);
  EXPECT_EQ(DpnNotificationFileKind(dir.write_file("blank.xml", "   ")), kNotificationFailed);
  EXPECT_TRUE(host->entries().empty());

  // A bare notification like this is wrapped in an envelope when the write succeeds, so unchanged
  // bytes show that the failed rename left the first content in place.
  const std::string bare = "<TrvaniDpnInfo><id>1</id></TrvaniDpnInfo>";
  const std::string kept = dir.write_file("kept.xml", bare);
  // The hook is global to the process. The check before it is restored is an EXPECT, which does
  // not leave the test early, so later tests never inherit the failure.
  const auto previous = platform::set_safe_write_failure_hook(&FailTheRename);
  EXPECT_EQ(DpnNotificationFileKind(kept), kNotificationFailed);
  platform::set_safe_write_failure_hook(previous);
  EXPECT_EQ(ReadBytes(kept), bare);
}

TEST(NotificationFiles, HandImportedDznpResponsesGetTheirNamespaceOnTheRootOrAnEnvelope) {
  struct Case {
    const char* name;
    std::string input;
    std::string expected;
  };
  const std::vector<Case> table = {
      {"a response with foreign declarations",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ns0:DZNPOdpoved xmlns:ns0=\"urn:x\" verze=\"2025.1\">"
       "<ns0:OdpovedData>Říha</ns0:OdpovedData></ns0:DZNPOdpoved>",
       "<?xml version=\"1.0\" encoding=\"Windows-1250\"?><DZNPOdpoved xmlns=\"" + std::string(kDznp25Namespace) +
           "\" verze=\"2025.1\"><OdpovedData>\xD8\xED\x68\x61</OdpovedData></DZNPOdpoved>"},
      {"a bare notification",
       "<UkonceniDpnInfoType><id>2</id></UkonceniDpnInfoType>",
       "<?xml version=\"1.0\" encoding=\"Windows-1250\"?><DZNPOdpoved verze=\"2020.1\" xmlns=\"" +
           std::string(kDznp20V2Namespace) +
           "\"><Zamestnavatel/><IntervalNotifikaci/><Notifikace><UkonceniDpnInfo><id>2</id></UkonceniDpnInfo>"
           "</Notifikace></DZNPOdpoved>"},
  };
  // Both inputs lie in the same folder yet receive different namespaces, so the folder does not
  // decide which one is written. The comparison covers the whole file, including the order of the
  // attributes.
  for (const Case& c : table) {
    SCOPED_TRACE(c.name);
    samples::TempDir dir;
    const std::string path = dir.write_file("DZDPN25/in.xml", c.input);
    ASSERT_EQ(DznpNotificationFileKind(path), kNotificationReady);
    EXPECT_EQ(ReadBytes(path), c.expected);
  }
  samples::TempDir dir;
  auto* host = new platform::RecordingDialogHost;
  platform::ScopedDialogHost scoped{std::unique_ptr<platform::DialogHost>(host)};
  const std::string notice = "<VznikDpnOznamType/>";
  const std::string refused = dir.write_file("n.xml", notice);
  EXPECT_EQ(DznpNotificationFileKind(refused), kNotificationRefused);
  EXPECT_EQ(ReadBytes(refused), notice);
  EXPECT_EQ(DznpNotificationFileKind(dir.path() + "/none.xml"), kNotificationFailed);
}

}  // namespace
}  // namespace pel::sickleave::xml
