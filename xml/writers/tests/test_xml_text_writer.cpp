// The writer of streamed XML texts: the layout of each line, escapes that
// every parser reads back as the given text, the declared code page as
// iconv reads it, and the refusal of what XML cannot carry.
#include <gtest/gtest.h>

#include <string>

#include "testsupport/fixtures/outside_tool.h"
#include "xml/bindings/XmlBinding.h"
#include "xml/writers/XmlTextWriter.h"

using pel::xml::XmlError;
using pel::xml::XmlLayout;
using pel::xml::XmlTextWriter;

namespace {

constexpr const char* kTricky = "Dvořák & syn <s.r.o.> \"Pila\" 'Šumava'";

std::string Sample(XmlTextWriter w) {
  w.Open("a:root").Attribute("xmlns:a", "urn:x").Attribute("name", kTricky);
  w.Element("a:text", kTricky).Element("a:empty", "");
  w.Open("a:group").Element("a:inner", "1").Close();
  w.Open("a:amount").Attribute("cur", "CZK").Text("-1234.50").Close();
  w.Open("a:flag").Close();
  return w.Finish();
}

}  // namespace

TEST(XmlTextWriter, LaysOutEachElementOnItsLineAsAsked) {
  struct Case {
    XmlLayout layout;
    const char* body;
  };
  const Case cases[] = {
      {{"\t", "\r\n"},
       "<a:root xmlns:a=\"urn:x\" name=\"N\">\r\n\t<a:text>T</a:text>\r\n\t<a:empty></a:empty>\r\n\t<a:group>\r\n"
       "\t\t<a:inner>1</a:inner>\r\n\t</a:group>\r\n\t<a:amount cur=\"CZK\">-1234.50</a:amount>\r\n\t<a:flag/>\r\n"
       "</a:root>"},
      {{"", "\n"},
       "<a:root xmlns:a=\"urn:x\" name=\"N\">\n<a:text>T</a:text>\n<a:empty></a:empty>\n<a:group>\n"
       "<a:inner>1</a:inner>\n</a:group>\n<a:amount cur=\"CZK\">-1234.50</a:amount>\n<a:flag/>\n</a:root>"},
      {{},
       "<a:root xmlns:a=\"urn:x\" name=\"N\"><a:text>T</a:text><a:empty></a:empty><a:group><a:inner>1</a:inner>"
       "</a:group><a:amount cur=\"CZK\">-1234.50</a:amount><a:flag/></a:root>"},
  };
  const std::string name = "Dvořák &amp; syn &lt;s.r.o.&gt; &quot;Pila&quot; 'Šumava'";
  for (const Case& c : cases) {
    std::string body = c.body;
    body.replace(body.find("\"N\""), 3, "\"" + name + "\"");
    body.replace(body.find(">T<"), 3, ">" + name + "<");
    const std::string newline(c.layout.newline);
    EXPECT_EQ(Sample(XmlTextWriter("UTF-8", c.layout)),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + newline + body + newline);
    EXPECT_EQ(Sample(XmlTextWriter::Fragment(c.layout)), body);
  }
}

TEST(XmlTextWriter, EveryParserReadsTheGivenTextsBack) {
  // The canonical form has the attribute's quotes escaped and the rest
  // literal: what a parser read, not what the writer chose to escape.
  const std::string canonical = pel::testsupport::CanonicalXml(Sample(XmlTextWriter("utf-8", {"\t", "\r\n"})));
  EXPECT_NE(canonical.find("name=\"Dvořák &amp; syn &lt;s.r.o.> &quot;Pila&quot; 'Šumava'\""), std::string::npos)
      << canonical;
  EXPECT_NE(canonical.find("<a:text>Dvořák &amp; syn &lt;s.r.o.&gt; \"Pila\" 'Šumava'</a:text>"), std::string::npos)
      << canonical;
  EXPECT_EQ(canonical, pel::testsupport::CanonicalXml(Sample(XmlTextWriter("Windows-1250", {"\t", "\r\n"}))));
}

TEST(XmlTextWriter, AWindows1250DocumentIsInThatCodePage) {
  XmlTextWriter w("Windows-1250", {"\t", "\r\n"});
  w.Open("P").Attribute("jmeno", "Přemysl Šťastný").Element("POZN", "Žluťoučký kůň úpěl ďábelské ódy");
  // A letter the code page lacks takes its near letter, as the bindings
  // fold texts, never bytes of another encoding.
  w.Element("X", "Łódź € Жø");
  const std::string bytes = w.Finish();
  const auto read = pel::testsupport::RunTool({"iconv", "-f", "WINDOWS-1250", "-t", "UTF-8"}, bytes);
  ASSERT_EQ(read.exit_code, 0) << read.output;
  EXPECT_EQ(read.output,
            "<?xml version=\"1.0\" encoding=\"Windows-1250\"?>\r\n<P jmeno=\"Přemysl Šťastný\">\r\n"
            "\t<POZN>Žluťoučký kůň úpěl ďábelské ódy</POZN>\r\n\t<X>Łódź € ?\?</X>\r\n</P>\r\n");
  EXPECT_EQ(bytes.find("\xC5"), std::string::npos) << "UTF-8 bytes in a Windows-1250 file";

  // A declaration spelt the recipient's way stands as given.
  XmlTextWriter spelt("Windows-1250", {"\t", "\r\n"}, "<?xml version = \"1.0\" encoding = \"Windows-1250\"?>");
  spelt.Element("P", "ř");
  EXPECT_EQ(spelt.Finish(), "<?xml version = \"1.0\" encoding = \"Windows-1250\"?>\r\n<P>\xF8</P>\r\n");
}

TEST(XmlTextWriter, RefusesWhatXmlCannotCarry) {
  struct Case {
    const char* what;
    void (*write)(XmlTextWriter&);
  };
  const Case cases[] = {
      {"text", [](XmlTextWriter& w) { w.Element("a", std::string("Nov\x01\x1f") + "ák"); }},
      {"attribute", [](XmlTextWriter& w) { w.Open("a").Attribute("n", std::string("x\0y", 3)); }},
      {"added text", [](XmlTextWriter& w) { w.Open("a").Text("\x0b"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    XmlTextWriter w("UTF-8");
    try {
      c.write(w);
      ADD_FAILURE() << "written";
    } catch (const XmlError& e) {
      EXPECT_NE(std::string(e.what()).find("obsahuje řídicí znak, který XML nepřenese"), std::string::npos) << e.what();
    }
  }
  // Tabs and line ends are XML's own white space and stay.
  XmlTextWriter w = XmlTextWriter::Fragment();
  w.Element("a", "1\t2\n3");
  EXPECT_EQ(w.Finish(), "<a>1\t2\n3</a>");
  // A text that is no UTF-8 is refused, not written as bytes.
  for (const char* encoding : {"UTF-8", "Windows-1250"}) {
    XmlTextWriter bad(encoding);
    EXPECT_THROW(bad.Element("a", "\xE8" "ek"), XmlError) << encoding;
  }
}

TEST(XmlTextWriter, APieceAtATimeJoinsToTheWholeDocument) {
  for (bool fragment : {false, true}) {
    XmlTextWriter whole = fragment ? XmlTextWriter::Fragment({"\t", "\r\n"}) : XmlTextWriter("utf-8", {"\t", "\r\n"});
    XmlTextWriter pieces = fragment ? XmlTextWriter::Fragment({"\t", "\r\n"}) : XmlTextWriter("utf-8", {"\t", "\r\n"});
    for (XmlTextWriter* w : {&whole, &pieces}) w->Open("Document").Open("Block");
    std::string joined = pieces.TakeWritten();
    for (int i = 0; i < 3; ++i) {
      for (XmlTextWriter* w : {&whole, &pieces}) w->Open("Tx").Element("Nm", "Šťastná & " + std::to_string(i)).Close();
      const std::string piece = pieces.TakeWritten();
      EXPECT_NE(piece.find("<Nm>Šťastná &amp; " + std::to_string(i) + "</Nm>"), std::string::npos) << piece;
      joined += piece;
    }
    joined += pieces.Finish();
    EXPECT_EQ(joined, whole.Finish()) << fragment;
  }
}
