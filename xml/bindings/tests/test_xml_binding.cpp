/*
 * The tests build or load a document in memory, bind its root to a small node class, and read or
 * write children through that class before comparing values and saved bytes. The node classes name
 * their children in AfterConstruction, and the typed accessors depend on that registration to get
 * objects of the right class. NewRoot binds the root and Saved gives the unindented bytes, so the
 * expected markup can stand as exact strings. Tests that need real files make a folder of their
 * own under the system's temporary directory and remove it at the end. The last test uses no
 * bindings: it writes a schema to disk and checks literal documents against it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "xml/bindings/XmlBinding.h"
#include "xml/bindings/XmlSchemaCheck.h"

namespace pel::xml {
namespace {

constexpr const char* kTestNs = "http://example.test/bind";

// A small binding of the shapes the filings use: a root with plain children,
// a class-bound child, a repeated record among other children (hosted), a
// container of periods (a collection of its own) and a list of plain values.
class TBindPeriod : public TXMLNode {};
// The item name given to SetupItems decides which child elements count as items and what Add
// creates; other children of the container are not counted.
class TBindPeriods : public TXMLNodeCollection<TBindPeriod> {
 protected:
  void AfterConstruction() override { SetupItems("obdobi"); }
};
class TBindCodes : public TXMLValueCollection {
 protected:
  void AfterConstruction() override { SetupItems("kod"); }
};
class TBindRecord : public TXMLNode {
 public:
  TBindPeriods& Periods() { return Child<TBindPeriods>("seznamObdobi"); }
  TBindCodes& Codes() { return Child<TBindCodes>("kody"); }

 protected:
  // Each name registered here must match the name and class its accessor passes to Child. Without
  // the registration the element would get a plain node object, and Child would throw XmlError
  // instead of returning it.
  void AfterConstruction() override {
    RegisterChildNode("seznamObdobi", NodeClass<TBindPeriods>());
    RegisterChildNode("kody", NodeClass<TBindCodes>());
  }
};
class TBindVendor : public TXMLNode {};
class TBindRoot : public TXMLNode {
 public:
  TBindVendor& Vendor() { return Child<TBindVendor>("VENDOR"); }
  THostedCollection<TBindRecord>& Records() { return *records_; }

 protected:
  void AfterConstruction() override {
    RegisterChildNode("VENDOR", NodeClass<TBindVendor>());
    RegisterChildNode("datovaVeta", NodeClass<TBindRecord>());
    // Built here because the collection works on this node's own children rather than on a
    // container element. Records() dereferences the pointer unchecked, so it relies on this hook
    // having run.
    records_ = std::make_unique<THostedCollection<TBindRecord>>(*this, "datovaVeta");
  }

 private:
  std::unique_ptr<THostedCollection<TBindRecord>> records_;
};

// The reference points into the document, so the caller must keep the document alive. An existing
// root is bound, not replaced, and one in a different namespace gives XmlError.
TBindRoot& NewRoot(const std::shared_ptr<TXMLDocument>& doc) { return doc->GetDocBindingAs<TBindRoot>("ROOT", kTestNs); }

std::string Saved(const TXMLDocument& doc) { return doc.SaveToBytes(false); }

TEST(XmlBinding, WritingBuildsTheTreeInTheOrderItIsTouchedWithOneNamespaceOnTheRoot) {
  auto doc = TXMLDocument::Create();
  TBindRoot& root = NewRoot(doc);
  NewRoot(doc);  // a second binding adds no second root
  // Writing b before a shows that the output follows the order of first touch, not the alphabet.
  root.SetText("b", "2");
  root.SetText("a", "1");
  root.Vendor().SetAttribute("productName", "Pel & <spol>");
  EXPECT_EQ(&root.Vendor(), &root.Vendor());
  // Reading a child that does not exist creates it empty, so even a read changes the saved
  // document. The second read finds that element, which is why the output has a single
  // <missing></missing>.
  EXPECT_EQ(root.GetText("missing"), "");
  EXPECT_EQ(root.GetText("missing"), "");
  EXPECT_EQ(Saved(*doc),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<ROOT xmlns=\"http://example.test/bind\"><b>2</b><a>1</a>"
            "<VENDOR productName=\"Pel &amp; &lt;spol&gt;\"/><missing></missing></ROOT>\n");
}

// A value set through its parent makes no node object; reached later as a
// node, the element gets the object of its registered class, the same one
// from then on, and a root bound again by another class sees its children
// as that class registers them.
TEST(XmlBinding, AValueChildReachedLaterAsANodeIsOneObjectOfItsClass) {
  auto doc = TXMLDocument::Create();
  TBindRoot& root = NewRoot(doc);
  root.SetText("VENDOR", "v");
  root.SetText("id", "1");
  TBindVendor& vendor = root.Vendor();
  EXPECT_EQ(vendor.Text(), "v");
  EXPECT_EQ(root.FindChildAs<TBindVendor>("VENDOR"), &vendor);
  ASSERT_EQ(root.ChildNodes().size(), 2U);
  EXPECT_EQ(root.ChildNodes().front(), &vendor);
  // The value is set through the parent while a node object already exists for the element; the
  // object must show the new text, not keep a copy of "v".
  root.SetText("VENDOR", "w");
  EXPECT_EQ(vendor.Text(), "w");
  TXMLNode& id = root.ChildNode("id");
  EXPECT_EQ(&root.ChildNode("id"), &id);
  EXPECT_EQ(root.ChildNodes().back(), &id);

  // TXMLNode registers no child classes, so under this binding VENDOR becomes a plain node: the
  // typed Child call throws, while FindChild still reads the same element's text.
  TXMLNode& plain = doc->GetDocBinding("ROOT", kTestNs, NodeClass<TXMLNode>());
  EXPECT_THROW((void)plain.Child<TBindVendor>("VENDOR"), XmlError);
  EXPECT_EQ(plain.FindChild("VENDOR")->Text(), "w");
  // Binding the root again gives a new set of node objects over the same elements. The earlier
  // root keeps its own, so references taken from it still hold.
  EXPECT_NE(&NewRoot(doc).Vendor(), &vendor);
  EXPECT_EQ(&root.Vendor(), &vendor);
  EXPECT_EQ(Saved(*doc),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<ROOT xmlns=\"http://example.test/bind\"><VENDOR>w</VENDOR><id>1</id></ROOT>\n");
}

TEST(XmlBinding, ValueKindsWriteTheirTextsAndReadOrRefuseAsTheirKindSays) {
  auto doc = TXMLDocument::Create();
  TBindRoot& root = NewRoot(doc);
  root.SetBool("t", true);
  root.SetBool("f", false);
  root.SetUInt("u", 4294967295U);
  // Written as a subtraction because 2147483648 does not fit an int, so the smallest int has no
  // literal of its own.
  root.SetInt("i", -2147483647 - 1);
  EXPECT_EQ(root.GetText("t"), "true");
  EXPECT_EQ(root.GetText("f"), "false");
  EXPECT_EQ(root.GetText("u"), "4294967295");
  EXPECT_EQ(root.GetInt("i"), -2147483647 - 1);

  struct BoolCase {
    const char* text;
    int expected;  // -1: a conversion error
  };
  // The words are accepted in any of these letter cases, and a number counts as true unless it is
  // zero, so "-3" reads as true. An empty text is an error, not false.
  for (const BoolCase& c : {BoolCase{"TRUE", 1}, {"true", 1}, {"1", 1}, {"-3", 1}, {"0", 0}, {"False", 0},
                            {"ano", -1}, {"", -1}}) {
    root.SetText("b", c.text);
    if (c.expected < 0) {
      try {
        (void)root.GetBool("b");
        ADD_FAILURE() << c.text;
      } catch (const XmlError& e) {
        EXPECT_EQ(std::string(e.what()), std::string("'") + c.text + "' není platná boolean hodnota");
      }
    } else {
      EXPECT_EQ(root.GetBool("b"), c.expected == 1) << c.text;
    }
  }

  struct Failing {
    const char* text;
    std::function<void()> read;
    const char* message;
  };
  // The readers all look at the child "v", which the loop sets just before calling them. An empty
  // text fails for both integer kinds, but with a different message for each.
  const std::vector<Failing> failing = {
      {"12a", [&] { (void)root.GetInt("v"); }, "'12a' není platná celočíselná hodnota"},
      {"", [&] { (void)root.GetInt("v"); }, "'' není platná celočíselná hodnota"},
      {"", [&] { (void)root.GetUInt("v"); }, "Could not convert variant of type (Null) into type (LongWord)"},
  };
  for (const Failing& c : failing) {
    root.SetText("v", c.text);
    try {
      c.read();
      ADD_FAILURE() << c.message;
    } catch (const XmlError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(XmlBinding, TextsKeepCzechLettersAndFoldWhatWindows1250CannotHold) {
  auto doc = TXMLDocument::Create();
  TBindRoot& root = NewRoot(doc);
  root.SetText("jmeno", "Žluťoučký kůň");
  EXPECT_EQ(root.GetText("jmeno"), "Žluťoučký kůň");

  auto loaded = TXMLDocument::Create();
  loaded->LoadFromBytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ROOT xmlns=\"http://example.test/bind\">"
                        "<a>Łódź ĉ 日</a><n><x/></n></ROOT>");
  TBindRoot& read = NewRoot(loaded);
  // Folding is seen here on reading a loaded document; the result then serves as the expected text
  // for both ways of writing below.
  const std::string folded = read.GetText("a");
  EXPECT_EQ(folded.find("日"), std::string::npos);
  EXPECT_EQ(folded.find("ĉ"), std::string::npos);
  EXPECT_EQ(folded.rfind("Łódź ", 0), 0U);  // all four are Windows-1250 letters
  EXPECT_NE(folded.find('?'), std::string::npos);
  // A text set is stored folded the same way, and written so by the
  // indented writer; one the code page holds whole stays as it went in.
  for (const bool written : {false, true}) {
    std::string saved;
    if (written) {
      TXMLIndentedWriter writer;
      const auto part = writer.Begin(saved, 0, "ROOT", 0);
      part.Set("a", "Łódź ĉ 日");
      part.Set("b", "Łódź");
      // End returns where the written part stops, and the buffer may be longer than that, so it is
      // cut to that length before it is searched.
      saved.resize(writer.End());
    } else {
      const auto made = TXMLDocument::Create();
      TBindRoot& set = NewRoot(made);
      set.SetText("a", "Łódź ĉ 日");
      set.SetText("b", "Łódź");
      saved = made->SaveToBytes(false);
    }
    EXPECT_NE(saved.find("<a>" + folded + "</a>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<b>Łódź</b>"), std::string::npos) << saved;
  }
  // The element n holds another element instead of text, and reading it as a value must throw
  // rather than give an empty string.
  try {
    (void)read.GetText("n");
    ADD_FAILURE();
  } catch (const XmlError& e) {
    EXPECT_EQ(std::string(e.what()), "Element does not contain a single text node");
  }
}

TEST(XmlBinding, CollectionsCountAndIndexTheirItemsOnly) {
  auto doc = TXMLDocument::Create();
  TBindRoot& root = NewRoot(doc);
  root.Vendor().SetAttribute("x", "1");
  root.SetText("SENDER", "s");
  TBindRecord& first = root.Records().Add();
  first.SetText("id", "A");
  root.Records().Add().SetText("id", "C");
  // Inserted before the third child node (the second record).
  root.Records().Insert(3).SetText("id", "B");
  ASSERT_EQ(root.Records().Count(), 3);
  EXPECT_EQ(&root.Records()[0], &first);
  EXPECT_EQ(root.Records()[1].GetText("id"), "B");
  EXPECT_EQ(root.Records()[2].GetText("id"), "C");
  for (int bad : {-1, 3}) {
    try {
      (void)root.Records()[bad];
      ADD_FAILURE() << bad;
    } catch (const XmlError& e) {
      EXPECT_EQ(std::string(e.what()), "List index out of bounds (" + std::to_string(bad) + ")");
    }
  }
  // The root has five children by now, so position 7 lies past the end and is refused rather than
  // treated as an append.
  EXPECT_THROW(root.Records().Insert(7), XmlError);

  TBindPeriods& periods = first.Periods();
  periods.Add().SetText("mesic", "01");
  periods.Add().SetText("mesic", "02");
  EXPECT_EQ(periods.Count(), 2);
  EXPECT_EQ(periods[1].GetText("mesic"), "02");

  TBindCodes& codes = first.Codes();
  codes.Add("X1");
  // An empty value is stored and saved as <kod></kod>, yet reading it back by index throws.
  codes.Add("");
  EXPECT_EQ(codes[0], "X1");
  EXPECT_THROW((void)codes[1], XmlError);

  const std::string bytes = Saved(*doc);
  EXPECT_NE(bytes.find("<VENDOR x=\"1\"/><SENDER>s</SENDER><datovaVeta><id>A</id>"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("<kody><kod>X1</kod><kod></kod></kody>"), std::string::npos) << bytes;
}

TEST(XmlBinding, LoadedDocumentsMatchNamesInTheParentsNamespaceOnly) {
  auto doc = TXMLDocument::Create();
  doc->LoadFromBytes("<r:ROOT xmlns:r=\"HTTP://EXAMPLE.TEST/BIND\" xmlns:o=\"urn:other\">"
                     "<o:a>other</o:a><o:b>theirs</o:b><r:b>mine</r:b><r:VENDOR/></r:ROOT>");
  TBindRoot& root = NewRoot(doc);  // the namespace differs in letter case only
  EXPECT_EQ(root.GetText("b"), "mine");  // not the name's first holder, of another namespace
  EXPECT_EQ(root.GetText("r:b"), "mine");
  EXPECT_EQ(root.GetText("a"), "");  // a new empty element beside the other one
  // Four children were loaded, and reading "a" added the fifth, because the existing a belongs to
  // the other namespace.
  EXPECT_EQ(root.ChildNodes().size(), 5U);
  // The new element takes the namespace as the document spells it, not as kTestNs does.
  EXPECT_EQ(root.ChildNodes().back()->NamespaceURI(), "HTTP://EXAMPLE.TEST/BIND");
  (void)root.Vendor();

  auto other = TXMLDocument::Create();
  other->LoadFromBytes("<ROOT xmlns=\"urn:other\"/>");
  EXPECT_THROW(NewRoot(other), XmlError);

  // A record that is no binding of that class is refused, not misread.
  auto plain = TXMLDocument::Create();
  // ChildNode creates VENDOR with the plain class, as this root registers nothing, so asking for
  // it as TBindVendor must fail.
  TXMLNode& untyped = plain->GetDocBinding("ROOT", kTestNs, NodeClass<TXMLNode>());
  (void)untyped.ChildNode("VENDOR");
  EXPECT_THROW((void)untyped.Child<TBindVendor>("VENDOR"), XmlError);
}

TEST(XmlBinding, ReceivedFilesAreParsedWithoutEntitiesOrTheNetwork) {
  const auto dir = std::filesystem::temp_directory_path() / "xml_binding_entities";
  std::filesystem::create_directories(dir);
  const auto secret = dir / "secret.txt";
  { std::ofstream(secret) << "SECRET"; }
  auto doc = TXMLDocument::Create();
  doc->LoadFromBytes("<?xml version=\"1.0\"?><!DOCTYPE ROOT [<!ENTITY x SYSTEM \"file://" + secret.string() +
                     "\">]><ROOT xmlns=\"http://example.test/bind\"><a>&x;</a></ROOT>");
  TBindRoot& root = NewRoot(doc);
  // Both outcomes are accepted: an empty or unexpanded text, or an XmlError that leaves this
  // string empty. What matters is that the file's content appears neither in the value nor in the
  // saved bytes.
  std::string text;
  try {
    text = root.GetText("a");
  } catch (const XmlError&) {
  }
  EXPECT_EQ(text.find("SECRET"), std::string::npos);
  EXPECT_EQ(doc->SaveToBytes(false).find("SECRET"), std::string::npos);

  // The three inputs are no content at all, a start tag cut short, and an end tag that does not
  // match.
  for (const char* broken : {"", "<ROOT", "<?xml version=\"1.0\"?><a></b>"}) {
    auto bad = TXMLDocument::Create();
    EXPECT_THROW(bad->LoadFromBytes(broken), XmlError) << broken;
  }
  std::filesystem::remove_all(dir);
}

TEST(XmlBinding, SavingInWindows1250WritesThatDeclarationAndSingleBytes) {
  auto doc = TXMLDocument::Create();
  TBindRoot& root = NewRoot(doc);
  root.SetText("p", "Říha");
  doc->SetDeclaration("1.0", "windows-1250");
  const std::string bytes = doc->SaveToBytes(false);
  EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"windows-1250\"?>", 0), 0U) << bytes;
  // In Windows-1250 Ř is the single byte D8 and í is ED; in UTF-8 each would take two bytes.
  EXPECT_NE(bytes.find("<p>\xD8\xED\x68\x61</p>"), std::string::npos) << bytes;

  const auto dir = std::filesystem::temp_directory_path() / "xml_binding_save";
  std::filesystem::create_directories(dir);
  const auto path = (dir / "out.xml").string();
  ASSERT_TRUE(doc->SaveToFile(path, true));
  std::ifstream in(path, std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(written.find("\xD8\xED\x68\x61"), std::string::npos);

  // A declaration no converter knows fails the save and keeps the old file.
  doc->SetDeclaration("1.0", "no-such-encoding");
  std::string error;
  // The file from the successful save is still at this path, so the comparison below shows that a
  // failed save leaves it byte for byte as it was.
  EXPECT_FALSE(doc->SaveToFile(path, true, &error));
  EXPECT_FALSE(error.empty());
  std::ifstream again(path, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), written);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pel::xml

namespace pel::xml {
namespace {

TEST(XmlSchemaCheck, ReportsWhatTheSchemaRefusesAndNothingForAValidDocument) {
  const auto dir = std::filesystem::temp_directory_path() / "xml_schema_check";
  std::filesystem::create_directories(dir);
  const auto xsd = (dir / "t.xsd").string();
  {
    // The temporary stream closes at the end of this statement, so the schema is complete on disk
    // before SchemaErrors opens it by path.
    std::ofstream(xsd) << "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:t\" "
                          "elementFormDefault=\"qualified\"><xs:element name=\"r\"><xs:complexType><xs:sequence>"
                          "<xs:element name=\"a\" type=\"xs:int\"/></xs:sequence></xs:complexType></xs:element>"
                          "</xs:schema>";
  }
  // With qualified elements, a must be in urn:t too, which the default namespace on r provides.
  // The refused cases are a text that is no integer, the required a left out, markup that is not
  // well formed, and a schema file that does not exist.
  EXPECT_EQ(SchemaErrors(xsd, "<r xmlns=\"urn:t\"><a>5</a></r>"), "");
  EXPECT_NE(SchemaErrors(xsd, "<r xmlns=\"urn:t\"><a>x</a></r>"), "");
  EXPECT_NE(SchemaErrors(xsd, "<r xmlns=\"urn:t\"/>"), "");
  EXPECT_NE(SchemaErrors(xsd, "<r"), "");
  EXPECT_NE(SchemaErrors((dir / "missing.xsd").string(), "<r/>"), "");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pel::xml
