#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "xml/bindings/XmlBinding.h"

namespace pel::xml {
namespace {

// The markup of one element read and written again indented by libxml2,
// as a document saved with indent writes an element `level` deep in it:
// the text path the tree's indented save must give the bytes of.
std::string IndentElementText(std::string_view markup, int level) {
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  xmlDoc* doc = xmlReadMemory(markup.data(), static_cast<int>(markup.size()), nullptr, "UTF-8", options);
  if (doc == nullptr) throw XmlError("Soubor není platný dokument XML.");
  xmlOutputBuffer* out = xmlAllocOutputBuffer(nullptr);
  xmlNodeDumpOutput(out, doc, xmlDocGetRootElement(doc), level, 1, "UTF-8");
  (void)xmlOutputBufferFlush(out);
  std::string bytes(reinterpret_cast<const char*>(xmlOutputBufferGetContent(out)), xmlOutputBufferGetSize(out));
  (void)xmlOutputBufferClose(out);
  xmlFreeDoc(doc);
  return bytes;
}

// An ordinary document's element as libxml2's own element writer gives it
// (UTF-8, no indent): the tree whose text the indented writer is held to.
std::string Markup(const TXMLNode& node) {
  xmlOutputBuffer* out = xmlAllocOutputBuffer(nullptr);
  xmlNodeDumpOutput(out, node.DomNode()->doc, node.DomNode(), 0, 0, "UTF-8");
  (void)xmlOutputBufferFlush(out);
  std::string bytes(reinterpret_cast<const char*>(xmlOutputBufferGetContent(out)), xmlOutputBufferGetSize(out));
  (void)xmlOutputBufferClose(out);
  return bytes;
}

constexpr const char* kEditNs = "http://example.test/edit";

class TEditItem : public TXMLNode {};
class TEditList : public TXMLNodeCollection<TEditItem> {
 protected:
  void AfterConstruction() override { SetupItems("item"); }
};
class TEditRoot : public TXMLNode {
 public:
  TEditList& List() { return Child<TEditList>("list"); }

 protected:
  void AfterConstruction() override { RegisterChildNode("list", NodeClass<TEditList>()); }
};

std::string EditNames(TXMLNode& node) {
  std::string names;
  for (TXMLNode* child : node.ChildNodes()) {
    names += (names.empty() ? "" : " ") + child->LocalName();
    const std::string text = child->ChildNodes().empty() ? child->Text() : std::string();
    if (!text.empty()) names += "=" + text;
  }
  return names;
}

TEST(XmlInjectNamespace, DeclaresTheNamespaceOnEveryStartTagOfThatElementOnly) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"<a><souhrn><b/></souhrn></a>", "<a><souhrn xmlns=\"u\"><b/></souhrn></a>"},
      {"<souhrn a=\"1\"/>", "<souhrn xmlns=\"u\" a=\"1\"/>"},
      {"<souhrn\ta=\"1\"/>", "<souhrn xmlns=\"u\"\ta=\"1\"/>"},
      {"<souhrn\n/>", "<souhrn xmlns=\"u\"\n/>"},
      {"<souhrn\r\n/>", "<souhrn xmlns=\"u\"\r\n/>"},
      // Both empty-element forms end in a space, a slash and ">".
      {"<souhrn/>", "<souhrn xmlns=\"u\" />"},
      {"<souhrn />", "<souhrn xmlns=\"u\" />"},
      // Every occurrence; end tags, longer names and the end of the text not.
      {"<souhrn></souhrn><souhrn>", "<souhrn xmlns=\"u\"></souhrn><souhrn xmlns=\"u\">"},
      {"<souhrnDataZec><souhrn_x/></souhrnDataZec>", "<souhrnDataZec><souhrn_x/></souhrnDataZec>"},
      {"<x:souhrn/><souhrn", "<x:souhrn/><souhrn"},
      {"", ""},
      {"text < souhrn", "text < souhrn"},
  };
  for (const Case& c : cases) EXPECT_EQ(InjectNamespace(c.in, "souhrn", "u"), c.out) << c.in;
}

TEST(XmlBindingEdits, RemoveChildElementTakesTheFirstOfThatNameOnly) {
  auto document = TXMLDocument::Create();
  auto& root = document->GetDocBindingAs<TEditRoot>("root", kEditNs);
  root.SetText("a", "1");
  root.ChildNode("b").SetText("first");
  root.SetText("c", "3");
  // A second b only by building the element next to the first.
  auto& list = root.List();
  (void)list;
  EXPECT_FALSE(root.RemoveChildElement("zz"));
  EXPECT_EQ(EditNames(root), "a=1 b=first c=3 list");
  EXPECT_TRUE(root.RemoveChildElement("b"));
  EXPECT_EQ(EditNames(root), "a=1 c=3 list");
  // A new b after the removal is made again, at the end.
  root.SetText("b", "again");
  EXPECT_EQ(EditNames(root), "a=1 c=3 list b=again");
  const std::string saved = document->SaveToBytes(false);
  EXPECT_EQ(saved.find("first"), std::string::npos);

  // Of two children of one name the first goes.
  auto loaded = TXMLDocument::Create();
  loaded->LoadFromBytes("<root xmlns=\"http://example.test/edit\"><b>1</b><b>2</b></root>");
  auto& again = loaded->GetDocBindingAs<TEditRoot>("root", kEditNs);
  EXPECT_TRUE(again.RemoveChildElement("b"));
  EXPECT_EQ(EditNames(again), "b=2");
}

TEST(XmlBindingEdits, RemoveChildTakesThatChildAndRefusesAnyOther) {
  auto loaded = TXMLDocument::Create();
  loaded->LoadFromBytes("<root xmlns=\"http://example.test/edit\"><b>1</b><b>2<c>x</c></b><b>3</b></root>");
  auto& root = loaded->GetDocBindingAs<TEditRoot>("root", kEditNs);
  TXMLNode* second = root.ChildNodes()[1];
  TXMLNode* grandchild = second->ChildNodes()[0];
  // Not a direct child: nothing changes.
  EXPECT_FALSE(root.RemoveChild(*grandchild));
  EXPECT_FALSE(root.RemoveChild(root));
  EXPECT_EQ(root.ChildNodes().size(), 3U);
  EXPECT_TRUE(root.RemoveChild(*second));
  EXPECT_EQ(EditNames(root), "b=1 b=3");
  // Removed once, it is no child any more; its node object is still readable.
  EXPECT_FALSE(root.RemoveChild(*second));
  EXPECT_EQ(grandchild->Text(), "x");
  EXPECT_EQ(loaded->SaveToBytes(false).find(">2<"), std::string::npos);
}

TEST(XmlBindingEdits, ListsRemoveTheirItemsOnly) {
  auto document = TXMLDocument::Create();
  auto& list = document->GetDocBindingAs<TEditRoot>("root", kEditNs).List();
  list.Add().SetText("x", "1");
  list.ChildNode("other").SetText("keep");
  auto& second = list.Add();
  second.SetText("x", "2");
  list.Add().SetText("x", "3");
  list.Insert(0).SetText("x", "0");
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list.Remove(second), 2);
  EXPECT_EQ(list.Remove(second), -1);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list[0].GetText("x"), "0");
  EXPECT_EQ(list[1].GetText("x"), "1");
  EXPECT_EQ(list[2].GetText("x"), "3");
  EXPECT_THROW((void)list[3], XmlError);
  for (auto* item : {&list[2], &list[1], &list[0]}) (void)list.Remove(*item);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(EditNames(list), "other=keep");
  list.Add().SetText("x", "new");
  EXPECT_EQ(list.Count(), 1);
}

// A filing written a part at a time must come out as the whole document's
// save, and the tests below hold it to a part's markup indented at its
// depth: that is the text the whole indented save has for the part,
// whatever the part holds (text with Czech
// letters and characters to escape, attributes, an empty element, a part
// with a namespace of its own, a deeper tree).
TEST(XmlBindingParts, APartSavedAndIndentedAtItsDepthIsTheWholeSavesTextOfIt) {
  struct Case {
    const char* part;
    const char* inner;
  };
  const Case cases[] = {
      {"a", "<jmeno>Jiří &amp; Dvořák &lt;3</jmeno><prazdny/>"},
      {"b", "<blok kod=\"1\" typ=\"&quot;x&quot;\"><hodnota>42</hodnota></blok>"},
      {"c", "<druh xmlns=\"http://example.test/other\"><x>1</x><y/></druh>"},
      {"d", "<u><v><w>hluboko</w></v></u><text>jen text</text>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    const std::string element = std::string("<cast>") + c.inner + "</cast>";
    const std::string whole = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<koren xmlns=\"") + kEditNs +
                              "\"><hlavicka>1</hlavicka><seznam>" + element + element + "</seznam></koren>";
    TXMLDocument document;
    document.LoadFromBytes(whole);
    const std::string indented = document.SaveToBytes(true);
    TXMLNode& list = *document.GetDocBinding("koren", kEditNs, NodeClass<TXMLNode>()).FindChild("seznam");
    TXMLNode& part = *list.ChildNodes().front();
    const std::string markup = Markup(part);
    EXPECT_EQ(markup, element);
    const std::string text = IndentElementText(markup, 2);
    EXPECT_NE(indented.find("\n    " + text + "\n    " + text + "\n  </seznam>"), std::string::npos) << indented;
  }
  EXPECT_THROW((void)IndentElementText("<cast><neuzavreno></cast>", 2), XmlError);
}

// One part built twice at once: in an ordinary document, and written by
// TXMLIndentedWriter as it goes.
struct TTwinPart {
  TXMLNode* twin;
  TXMLIndentedWriter::Element out;

  [[nodiscard]] TTwinPart Child(std::string_view name) const { return {&twin->ChildNode(name), out.Child(name)}; }
  // An item of the list (the root's "list").
  [[nodiscard]] TTwinPart Add(std::string_view name) const {
    return {&dynamic_cast<TEditList&>(*twin).Add(), out.Add(name)};
  }
  void Set(std::string_view name, std::string_view text) const {
    twin->SetText(name, text);
    out.Set(name, text);
  }
};

// The indented writer gives the bytes of the same tree built in an
// ordinary document, its text edited as the filing's is (the empty blocks
// and empty texts out, the namespace declared), read again and indented
// by libxml2: whatever the texts hold, however deep it goes, whatever a
// part dropped before it in the same place held.
TEST(XmlIndentedWriter, WritesTheBytesOfTheSameTreeEditedSavedAndIndented) {
  struct Case {
    const char* what;
    int level;
    void (*build)(const TTwinPart& part);
  };
  const Case cases[] = {
      {"texts to escape, cut at a zero byte", 2, [](const TTwinPart& p) {
         p.Set("a", "x < y > z & \"q\" 'r'");
         p.Set("b", "řádek\r\ndruhý\tkonec\n");
         p.Set("c", "&amp;&#13;");
         p.Set("d", std::string("do\0za", 5));
         p.Set("e", std::string("šum\0řev", 9));
       }},
      {"letters the code page has and has not", 1, [](const TTwinPart& p) {
         p.Set("jmeno", "Jiří Dvořák");
         p.Set("cizi", "Łódź Ærø 中 ÿ €");
         p.Child("blok").Set("jen", "Ω");
       }},
      {"empty blocks, one inside another, and a parent left empty", 2, [](const TTwinPart& p) {
         (void)p.Child("prazdny");
         p.Set("hodnota", "1");
         (void)p.Child("vnejsi").Child("prazdny");
         (void)p.Child("dalsi").Child("prazdny").Child("prazdny");
         (void)p.Child("posledni").Child("prazdny");
       }},
      {"empty texts", 2, [](const TTwinPart& p) {
         p.Set("cislo", "");
         p.Set("jine", "");
         p.Set("prazdny", "");
         p.Child("osoba").Set("cislo", std::string("\0x", 2));
         p.Child("osoba").Set("jmeno", "Jiří & <Dvořák>");
       }},
      {"namespaced kinds", 2, [](const TTwinPart& p) {
         p.Child("druh").Set("x", "1");
         (void)p.Child("u").Child("druh");
         p.Set("druhX", "2");
       }},
      {"an open block reached again, list items", 1, [](const TTwinPart& p) {
         p.Child("blok").Child("vnitrni").Set("a", "1");
         p.Child("blok").Set("b", "2");
         const TTwinPart list = p.Child("list");
         list.Add("item").Set("x", "1");
         (void)list.Add("item");
         (void)list.Add("item").Child("prazdny");
         p.Set("po", "3");
       }},
      {"deeper than the indent goes, long names", 3, [](const TTwinPart& p) {
         TTwinPart at = p;
         for (int depth = 0; depth < 34; ++depth) at = at.Child(depth % 2 == 0 ? "u" : "v");
         at.Set("dno", "x");
         p.Child(std::string_view("dddddddddddddddddddddddddddddddddddddddd")).Set(
             "eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee", std::string(300, '&'));
       }},
  };
  const std::string_view blocks[] = {"prazdny"};
  const std::string_view or_blank[] = {"cislo"};
  const std::string_view kinds[] = {"druh"};
  const auto remove_all = [](std::string text, const std::string& what) {
    for (std::size_t at; (at = text.find(what)) != std::string::npos;) text.erase(at, what.size());
    return text;
  };
  TXMLIndentedWriter writer;
  writer.SetEdits(blocks, or_blank, kinds, "urn:druh");
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    // Written after what stands in the buffer, over a part begun there
    // before and dropped (another case's).
    std::string buffer = "x";
    TXMLDocument dropped;
    cases[(i + 1) % std::size(cases)].build(
        {&dropped.GetDocBindingAs<TEditRoot>("root", kEditNs), writer.Begin(buffer, 1, "root", c.level)});
    TXMLDocument document;
    auto& twin = document.GetDocBindingAs<TEditRoot>("root", kEditNs);
    c.build({&twin, writer.Begin(buffer, 1, "root", c.level)});
    const std::size_t end = writer.End();
    EXPECT_FALSE(writer.Refused());
    std::string text = Markup(twin);
    // The twin's root carries the document's namespace; the part does not.
    text = remove_all(text, std::string(" xmlns=\"") + kEditNs + "\"");
    text = remove_all(remove_all(remove_all(text, "<prazdny/>"), "<cislo/>"), "<cislo></cislo>");
    EXPECT_EQ(buffer.substr(0, end), "x" + IndentElementText(InjectNamespace(text, "druh", "urn:druh"), c.level));
  }
}

// What the writer cannot give the bytes of is refused: a text XML does not
// carry marks the part as not to be used, and an element reached after the
// text past it was written is a fault of its caller.
TEST(XmlIndentedWriter, RefusesControlCharactersAndElementsReachedTooLate) {
  TXMLIndentedWriter writer;
  std::string buffer;
  const auto root = writer.Begin(buffer, 0, "koren", 0);
  root.Set("a", "ok");
  EXPECT_FALSE(writer.Refused());
  root.Set("jmeno", "a\x01z");
  EXPECT_TRUE(writer.Refused());
  const auto first = root.Child("prvni");
  first.Set("x", "1");
  root.Set("b", "2");
  EXPECT_THROW(first.Set("y", "3"), std::logic_error);
  EXPECT_THROW((void)first.Child("z"), std::logic_error);
  // A new part starts clean.
  (void)writer.Begin(buffer, 0, "koren", 0);
  EXPECT_FALSE(writer.Refused());
  EXPECT_EQ(buffer.substr(0, writer.End()), "<koren/>");
}

}  // namespace
}  // namespace pel::xml
