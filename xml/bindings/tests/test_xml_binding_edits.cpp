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
// (UTF-8, no indent): the tree whose text an output document's indented
// save is held to.
std::string Markup(const TXMLNode& node) {
  xmlOutputBuffer* out = xmlAllocOutputBuffer(nullptr);
  xmlNodeDumpOutput(out, node.DomNode()->doc, node.DomNode(), 0, 0, "UTF-8");
  (void)xmlOutputBufferFlush(out);
  std::string bytes(reinterpret_cast<const char*>(xmlOutputBufferGetContent(out)), xmlOutputBufferGetSize(out));
  (void)xmlOutputBufferClose(out);
  return bytes;
}

// What SaveIndentedInto writes of an output document's element into a
// buffer of its own.
std::string SavedIndented(const TXMLNode& part, int level) {
  std::string buffer;
  const std::size_t end = part.SaveIndentedInto(buffer, 0, level);
  return buffer.substr(0, end);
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

// Written from an output document, an element reads as its text edited
// and indented again: the empty blocks found before any goes, the
// namespace on every start tag of that name, and empty texts as the
// reading drops them.
TEST(XmlSaveIndented, WritesWhatTheTextEditedAndReadAgainGives) {
  struct Case {
    const char* what;
    void (*build)(TXMLNode& part);
  };
  const Case cases[] = {
      {"empty blocks, one inside another", [](TXMLNode& p) {
         p.ChildNode("prazdny");
         p.ChildNode("vnejsi").ChildNode("prazdny");
         p.ChildNode("prazdny").ChildNode("prazdny");
         p.ChildNode("hodnota").SetText("1");
       }},
      {"empty texts", [](TXMLNode& p) {
         p.ChildNode("cislo").SetText("");
         p.ChildNode("jine").SetText("");
         p.ChildNode("prazdny").SetText("");
         p.ChildNode("jmeno").SetText("Jiří & <Dvořák>");
       }},
      {"namespaced kinds", [](TXMLNode& p) {
         p.ChildNode("druh").ChildNode("x").SetText("1");
         p.ChildNode("u").ChildNode("druh");
         p.ChildNode("druhX").SetText("2");
       }},
  };
  const std::string_view blocks[] = {"prazdny"};
  const std::string_view or_blank[] = {"cislo"};
  const std::string_view kinds[] = {"druh"};
  const auto remove_all = [](std::string text, const std::string& what) {
    for (std::size_t at; (at = text.find(what)) != std::string::npos;) text.erase(at, what.size());
    return text;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TXMLDocument document;
    TXMLNode& twin = document.GetDocBinding("koren", kEditNs, NodeClass<TXMLNode>()).ChildNode("cast");
    c.build(twin);
    std::string text = Markup(twin);
    text = remove_all(remove_all(remove_all(text, "<prazdny/>"), "<cislo/>"), "<cislo></cislo>");
    const std::string expected = IndentElementText(InjectNamespace(text, "druh", "urn:druh"), 2);
    const auto output = TXMLDocument::CreateOutput();
    output->SetIndentedEdits(blocks, or_blank, kinds, "urn:druh");
    TXMLNode& part = output->GetDocBinding("koren", kEditNs, NodeClass<TXMLNode>()).ChildNode("cast");
    c.build(part);
    EXPECT_EQ(SavedIndented(part, 2), expected);
    // Written on after what stands in the buffer, whose room past the end
    // is no text.
    std::string buffer = "x" + std::string(3, '?');
    const std::size_t end = part.SaveIndentedInto(buffer, 1, 2);
    EXPECT_EQ(buffer.substr(0, end), "x" + expected);
  }
  const auto output = TXMLDocument::CreateOutput();
  TXMLNode& part = output->GetDocBinding("koren", kEditNs, NodeClass<TXMLNode>()).ChildNode("cast");
  part.ChildNode("jmeno").SetText("a\x01z");
  EXPECT_THROW((void)SavedIndented(part, 2), XmlError);
}

// An output document gives the bytes of the same tree built in an
// ordinary one, saved, read again and indented by libxml2, whatever the
// texts hold, however deep it goes (libxml2 stops indenting deeper than
// thirty levels), however the elements were reached, and whatever the
// part built before it in the same document held.
TEST(XmlSaveIndented, AnOutputDocumentGivesTheBytesOfTheSameTreeSavedAndIndented) {
  struct Case {
    const char* what;
    int level;
    void (*build)(TEditRoot& root);
  };
  const Case cases[] = {
      {"texts to escape", 2, [](TEditRoot& r) {
         r.ChildNode("a").SetText("x < y > z & \"q\" 'r'");
         r.ChildNode("b").SetText("řádek\r\ndruhý\tkonec\n");
         r.ChildNode("c").SetText("&amp;&#13;");
         r.SetText("d", std::string("do\0za", 5));
         // A zero byte after a letter beyond ASCII, and before one.
         r.SetText("e", std::string("šum\0řev", 9));
         r.SetText("f", std::string("do\0ža", 6));
       }},
      {"empty texts among elements", 0, [](TEditRoot& r) {
         r.ChildNode("a").SetText("");
         r.ChildNode("b").ChildNode("c").SetText("1");
         r.ChildNode("b").ChildNode("d");
         (void)r.GetText("e");
       }},
      {"deeper than the indent goes", 3, [](TEditRoot& r) {
         TXMLNode* at = &r;
         for (int depth = 0; depth < 34; ++depth) at = &at->ChildNode(depth % 2 == 0 ? "u" : "v");
         at->SetText("dno");
         r.ChildNode("w").SetText("2");
       }},
      {"a block reached again after its siblings, a text set twice", 1, [](TEditRoot& r) {
         r.ChildNode("blok").SetText("a", "1");
         r.SetInt("cislo", -5);
         r.ChildNode("blok").SetBool("b", true);
         r.SetText("cislo", "6");
         r.ChildNode("prazdny").SetText("");
         r.ChildNode("prazdny").ChildNode("uvnitr").SetUInt("n", 7);
       }},
      {"lists", 2, [](TEditRoot& r) {
         TEditList& list = r.List();
         list.Add().SetText("x", "1");
         list.ChildNode("other").SetText("keep");
         TEditItem& second = list.Add();
         second.SetText("x", "2");
         list.Add().SetText("x", "3");
         list.Insert(0).SetText("x", "0");
         (void)list.Remove(second);
         list[2].SetText("y", list[0].GetText("x"));
         r.SetText("pred", "a");
         r.SetText("po", "b");
         (void)r.RemoveChildElement("pred");
       }},
      // The save makes its room once for the part: names longer than the
      // padding they are copied with, and a text that is all references.
      {"long names, a text all references", 4, [](TEditRoot& r) {
         const std::string longer(40, 'd');
         TXMLNode& outer = r.ChildNode(longer);
         outer.ChildNode(std::string(70, 'e')).SetText(std::string(300, '&'));
         outer.ChildNode(std::string(70, 'e') + "f").SetText("<\r>");
         r.SetText(longer + "x", "");
       }},
      // More names than a parent's mask has bits, each set again (found,
      // not made twice), named by texts that stand where the one before
      // stood and by a member's tag.
      {"a hundred names set twice, by text and by tag", 1, [](TEditRoot& r) {
         static const TXMLTag kFirst("n0");
         for (int i = 0; i < 100; ++i) r.SetText("n" + std::to_string(i), "a");
         for (int i = 99; i >= 0; --i) r.SetInt("n" + std::to_string(i), i);
         r.SetText(kFirst, "tag");
         r.ChildNode(kFirst).SetText(r.GetText("n99"));
       }},
  };
  const auto output = TXMLDocument::CreateOutput();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    TXMLDocument document;
    auto& twin = document.GetDocBindingAs<TEditRoot>("root", kEditNs);
    c.build(twin);
    // The part before it in the same document is another case's.
    output->ClearOutput();
    cases[(i + 1) % std::size(cases)].build(output->GetDocBindingAs<TEditRoot>("root", kEditNs));
    output->ClearOutput();
    auto& root = output->GetDocBindingAs<TEditRoot>("root", kEditNs);
    c.build(root);
    EXPECT_EQ(SavedIndented(root, c.level), IndentElementText(Markup(twin), c.level));
    EXPECT_EQ(EditNames(root), EditNames(twin));
  }
}

// What an output document does not hold is refused where it is made, with
// the message the user reads.
TEST(XmlOutputDocument, RefusesAttributesAndTextBesideElements) {
  const auto output = TXMLDocument::CreateOutput();
  TXMLNode& root = output->GetDocBinding("koren", kEditNs, NodeClass<TXMLNode>());
  EXPECT_THROW(root.ChildNode("a").SetAttribute("kod", "1"), XmlError);
  root.SetText("b", "text");
  EXPECT_THROW(root.ChildNode("b").ChildNode("c"), XmlError);
  root.ChildNode("d").ChildNode("e");
  EXPECT_THROW(root.SetText("d", "text"), XmlError);
  EXPECT_EQ(SavedIndented(root, 0),
            std::string("<koren xmlns=\"") + kEditNs + "\">\n  <a/>\n  <b>text</b>\n  <d>\n    <e/>\n  </d>\n</koren>");
}

}  // namespace
}  // namespace pel::xml
