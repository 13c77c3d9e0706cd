/*
 * Checks the HTML page by searching its text. Each test builds a list of events, by hand or from a
 * shared sample, has HtmlDocument turn it into a page, and looks for exact pieces of markup or
 * compares the sets of ids and link targets. The last test hands a page to xmllint, which judges
 * the markup as a whole. The expected strings hold the order of attributes and the line breaks
 * too, so a change to the writer's layout shows up here even where a browser would see no
 * difference.
 */
#include "output/html_sink.h"

#include <gtest/gtest.h>

#include <set>

#include "output/test_events.h"
#include "output/test_tools.h"
#include "tests/support/temp_dir.h"

namespace kinspan {
namespace {

// Every value of the attribute `name` (written name="value").
std::set<std::string> Values(const std::string& html, const std::string& name) {
  // A set, so a value that occurs twice counts once: the sizes checked below are numbers of
  // different targets.
  std::set<std::string> found;
  // The leading blank keeps the name from matching the tail of a longer one.
  const std::string lead = " " + name + "=\"";
  for (std::size_t at = html.find(lead); at != std::string::npos; at = html.find(lead, at)) {
    // Moves to the value's first character, from which both the closing quote and the next match
    // are sought. Quotes within values are escaped in the page, so the next plain one ends the
    // value.
    at += lead.size();
    found.insert(html.substr(at, html.find('"', at) - at));
  }
  return found;
}
std::set<std::string> Ids(const std::string& html) { return Values(html, "id"); }
// The targets of the links within the page, without their "#".
std::set<std::string> Links(const std::string& html) {
  std::set<std::string> links;
  for (const std::string& href : Values(html, "href")) {
    // Each link has to stay within the page; the check makes one that leaves it fail here.
    EXPECT_EQ(href.substr(0, 1), "#") << href;
    links.insert(href.substr(1));
  }
  return links;
}

bool Holds(const std::string& html, const std::string& text) {
  return html.find(text) != std::string::npos;
}

TEST(HtmlTest, EveryLineHasItsAnchorAndEveryIndexEntryLinksToOne) {
  const std::vector<ReportEvent> events = HoltEvents();
  const std::string html = HtmlDocument(events, false);
  const std::set<std::string> ids = Ids(html);
  for (const ReportEvent& event : events) {
    if (const auto* relative = std::get_if<RelativeEvent>(&event)) {
      // Expects a "rin-" anchor even for a spouse line, which works because this sample has none.
      EXPECT_TRUE(ids.count("rin-" + std::to_string(relative->rin))) << relative->rin;
    }
  }
  const std::set<std::string> links = Links(html);
  // The seven index entries, the starting individual's included, and the
  // contents' three sections and index.
  EXPECT_EQ(links.size(), 11u);
  // Following each link to an existing id catches an anchor spelt differently in the index and in
  // the lines.
  for (const std::string& link : links) EXPECT_TRUE(ids.count(link)) << link;
  // The surname is in capitals and the heading has the starting individual's anchor, which the
  // index entry checked below links to.
  EXPECT_TRUE(Holds(html, "<h1 id=\"rin-1\">Relatives of Sam HOLT</h1>"));
  EXPECT_TRUE(Holds(html, "<h2>Great GrandParents</h2>"));
  EXPECT_TRUE(Holds(html, "<li id=\"rin-5\"><span class=\"rin\">5.</span> Ida MOSS</li>"));
  EXPECT_TRUE(Holds(html, "<a href=\"#rin-1\">HOLT, Sam - i</a>"));
  EXPECT_TRUE(Holds(html, "<p class=\"summary\">There are 4 GrandParents</p>"));
}

TEST(HtmlTest, ASpouseWhoIsNoRelativeHasOneAnchorForTheIndexToLinkTo) {
  // Una is only a spouse and has two lines, the first before any heading. Cora is both a spouse
  // and a relative, so she needs two different anchors.
  std::vector<ReportEvent> events = {
      TitleEvent{1, Named("Sam", "HOLT"), "03-07-1991"},
      RelativeEvent{9, Named("Una", "MOSS"), true},
      SectionHeadingEvent{"Parents"},
      RelativeEvent{2, Named("Abel", "HOLT")},
      RelativeEvent{3, Named("Cora", "HOLT"), true},
      RelativeEvent{3, Named("Cora", "HOLT")},
      RelativeEvent{9, Named("Una", "MOSS"), true},
      SectionsEndEvent{},
      IndexHeadingEvent{},
      IndexEntryEvent{3, Indexed("HOLT", "Cora", " - m")},
      IndexEntryEvent{9, Indexed("MOSS", "Una", " - sp of i"), true},
      ReportEndEvent{},
  };
  const std::string html = HtmlDocument(events, false);
  // Comparing the whole set also shows that no unexpected id appears: Cora has both "sp-3" and
  // "rin-3".
  EXPECT_EQ(Ids(html), (std::set<std::string>{"rin-1", "rin-2", "rin-3", "sp-3", "sp-9", "sec-1",
                                               "index"}));
  // Cora's entry is not marked as a spouse's and leads to "rin-3", so nothing links to "sp-3".
  // Una's is marked and leads to "sp-9".
  EXPECT_EQ(Links(html), (std::set<std::string>{"rin-3", "sp-9", "sec-1", "index"}));
  // The id belongs to her line before the heading, the first of the two.
  EXPECT_TRUE(Holds(html, "<li class=\"spouse\" id=\"sp-9\"><span class=\"rin\">m. 9.</span> Una "
                          "MOSS</li>"));
  // Their style rules come with them alone: a page without is as it was.
  EXPECT_TRUE(Holds(html, "li.spouse {"));
  EXPECT_FALSE(Holds(HtmlDocument(HoltEvents(), false), "spouse"));
}

TEST(HtmlTest, SelfContainedReadableOnAPhoneAndPrintable) {
  const std::string html = HtmlDocument(HoltEvents(), false);
  EXPECT_TRUE(Holds(html, "<meta charset=\"utf-8\" />"));
  EXPECT_TRUE(Holds(html, "name=\"viewport\" content=\"width=device-width, initial-scale=1\""));
  EXPECT_TRUE(Holds(html, "max-width:"));
  EXPECT_TRUE(Holds(html, "@media print"));
  // The title keeps the two blanks between name and date that the title line has.
  EXPECT_TRUE(Holds(html, "<title>Relatives of Sam HOLT  03-07-1991</title>"));
  // These are the ways a page would fetch something from outside: linked sheets, images or
  // scripts, style imports and absolute links.
  for (const char* external : {"<link", "src=", "url(", "@import", "href=\"http"}) {
    EXPECT_FALSE(Holds(html, external)) << external;
  }
}

TEST(HtmlTest, NamesAreEscapedAndSurnamesInCapitals) {
  // The names are CP437: \x81 is ü and \x82 is é. The literals are split after \x82 because the e
  // that follows would otherwise be read as another hex digit.
  std::vector<ReportEvent> events = {
      TitleEvent{1, Named("Jo & \"Al\"", "M\x81LLER"), "01-02-2026"},
      SectionHeadingEvent{" Aunts and Uncles"},
      RelativeEvent{2, Named("<b>Ren\x82" "e</b>", "O'NEIL")},
      SectionsEndEvent{},
      IndexHeadingEvent{},
      IndexEntryEvent{2, Indexed("O'NEIL", "<b>Ren\x82" "e</b>", " - a")},
      IndexEntryEvent{0, Indexed("X", "Y", " - c")},
      ReportEndEvent{},
  };
  const std::string html = HtmlDocument(events, false);
  // The ü of the surname becomes Ü, while the given names keep their case and have & and the
  // quotes escaped.
  EXPECT_TRUE(Holds(html, "Relatives of Jo &amp; &quot;Al&quot; MÜLLER</h1>"));
  // The blank before the heading's title is gone.
  EXPECT_TRUE(Holds(html, "<h2>Aunts and Uncles</h2>"));
  // The é comes out as UTF-8 in its own case, as it is not part of the surname.
  EXPECT_TRUE(Holds(html, "&lt;b&gt;Renée&lt;/b&gt; O&#39;NEIL</li>"));
  // Looks at the whole page, so it covers the index entry too; "<body>" does not match.
  EXPECT_FALSE(Holds(html, "<b>"));
  // An entry whose RIN is not known has no link.
  EXPECT_TRUE(Holds(html, "<li>X, Y - c</li>"));
}

// One part per report; the same RIN in two reports has two anchors, and
// each index links within its own part.
TEST(HtmlTest, BatchIsOneDocumentWithPrefixedAnchors) {
  // The sample is used twice, so both reports hold the same RINs and only the prefix can tell
  // their anchors apart.
  std::vector<ReportEvent> events = HoltEvents();
  events.push_back(BatchNoticeEvent{"Line 2 of RINS.TXT skipped: it holds no number."});
  for (const ReportEvent& event : HoltEvents()) events.push_back(event);
  const std::string html = HtmlDocument(events, true);
  const std::set<std::string> ids = Ids(html);
  // In a batch the article of each report has an id of its own.
  EXPECT_TRUE(ids.count("r1") && ids.count("r2"));
  EXPECT_TRUE(ids.count("r1-rin-7") && ids.count("r2-rin-7"));
  // The form without a prefix must be gone, or links of both reports could lead to the same place.
  EXPECT_FALSE(ids.count("rin-7"));
  const std::set<std::string> links = Links(html);
  EXPECT_EQ(links.size(), 22u);  // 7 index entries and 4 contents entries a report
  for (const std::string& link : links) EXPECT_TRUE(ids.count(link)) << link;
  // The notice stands between the articles, not inside the first.
  EXPECT_TRUE(Holds(html, "</article>\n<p class=\"notice\">Line 2 of RINS.TXT skipped"));
  EXPECT_TRUE(Holds(html, "<title>Relatives of Sam HOLT  03-07-1991 and 1 more</title>"));
}

// A report with the words of its codes: a cousin section on each side, a
// spouse, an entry with other codes.
std::vector<ReportEvent> CousinEvents(bool abandoned) {
  return {
      TitleEvent{1, Named("Sam", "HOLT"), "03-07-1991"},
      SectionHeadingEvent{"First Cousins Once Removed", "1 generation younger"},
      RelativeEvent{2, Named("Abel", "HOLT"), false, "first cousin once removed"},
      RelativeEvent{3, Named("Ann", "HOLT"), false, "first cousin once removed"},
      RelativeEvent{9, Named("Una", "MOSS"), true, "spouse of first cousin once removed"},
      SectionSummaryEvent{"There are 2 First Cousins Once Removed"},
      SectionHeadingEvent{"First Cousins Once Removed", "1 generation older"},
      RelativeEvent{4, Named("Gil", "HOLT"), false, "first cousin once removed"},
      SectionSummaryEvent{"There are 1 First Cousins Once Removed"},
      SectionsEndEvent{},
      IndexHeadingEvent{},
      IndexEntryEvent{2, Indexed("HOLT", "Abel", " - 1c1r"), false, " (also 2c)",
                      {{"1c1r", "first cousin once removed"}, {"2c", "second cousin"}}},
      IndexEntryEvent{1, Indexed("HOLT", "Sam", " - i"), false, "",
                      {{"i", "the starting individual"}}},
      ReportEndEvent{abandoned, 17,
                     {{"i", "the starting individual"},
                      {"1c1r", "first cousin once removed"},
                      {"2c", "second cousin"}}},
  };
}

TEST(HtmlTest, EachReportLeadsWithItsContentsSectionsSaySidesAndCodesTheirWords) {
  const std::string html = HtmlDocument(CousinEvents(false), false);
  // The contents, in order, between the header and the first section.
  const std::string contents =
      "</header>\n<nav class=\"contents\"><ul>\n"
      "<li><a href=\"#sec-1\">First Cousins Once Removed (1 generation younger)</a>: 2</li>\n"
      "<li><a href=\"#sec-2\">First Cousins Once Removed (1 generation older)</a>: 1</li>\n"
      "<li><a href=\"#index\">Index of Names</a>: 2</li>\n"
      "<li><a href=\"#key\">Relationship codes</a>: 3</li>\n"
      "</ul></nav>\n<section id=\"sec-1\">\n"
      "<h2>First Cousins Once Removed (1 generation younger)</h2>";
  // The first section counts 2 although it has three lines, as the spouse's is left out. The
  // contents also list the index and the key, in the order they were written.
  EXPECT_TRUE(Holds(html, contents)) << html;
  EXPECT_TRUE(Holds(html, "<h2>First Cousins Once Removed (1 generation older)</h2>"));
  // Tooltips on the lines and the codes.
  EXPECT_TRUE(Holds(html, "<li id=\"rin-2\" title=\"first cousin once removed\"><span"));
  EXPECT_TRUE(Holds(html, "id=\"sp-9\" title=\"spouse of first cousin once removed\">"));
  // The link ends before the other codes, but their tooltips are there too.
  EXPECT_TRUE(Holds(html, "<a href=\"#rin-2\">HOLT, Abel - <abbr title=\"first cousin once "
                          "removed\">1c1r</abbr></a> (also <abbr title=\"second "
                          "cousin\">2c</abbr>)</li>"));
  // The key ends the report.
  EXPECT_TRUE(Holds(html, "<section class=\"key\" id=\"key\">\n<h2>Relationship codes</h2>\n<ul>\n"
                          "<li><span class=\"code\">i</span> - the starting individual</li>\n"
                          "<li><span class=\"code\">1c1r</span> - first cousin once removed</li>\n"
                          "<li><span class=\"code\">2c</span> - second cousin</li>\n"
                          "</ul>\n</section>\n</article>"));
  // Searches for the whole tag, since the word alone is in the style sheet of every page.
  EXPECT_FALSE(Holds(html, "<p class=\"abandoned\">"));
  // In a batch each report has its own contents and key.
  std::vector<ReportEvent> batch = CousinEvents(false);
  for (const ReportEvent& event : CousinEvents(false)) batch.push_back(event);
  const std::string two = HtmlDocument(batch, true);
  // Each id must be both linked to and present, which shows that contents and sections use the
  // same prefix.
  for (const char* id : {"r1-sec-2", "r2-sec-2", "r1-key", "r2-key", "r2-index"}) {
    EXPECT_TRUE(Holds(two, std::string("<a href=\"#") + id + "\">")) << id;
    EXPECT_TRUE(Ids(two).count(id)) << id;
  }
}

// The notice stands at the top of the report and at its end; the
// contents list what was written.
TEST(HtmlTest, AnAbandonedReportSaysSoAtItsTopAndEnd) {
  std::vector<ReportEvent> events = CousinEvents(true);
  // Keeps the title, the heading and its three lines, so the report breaks off inside a section,
  // without a summary or an index.
  events.resize(5);
  events.push_back(ReportEndEvent{true, 9, {{"1c1r", "first cousin once removed"}}});
  events.push_back(BatchNoticeEvent{"Line 2 skipped."});
  const std::string html = HtmlDocument(events, true);
  const std::string notice = "<p class=\"abandoned\">Report abandoned after 9 of its lines</p>\n";
  // With a count of 9, the notice comes directly after the header and before the contents.
  EXPECT_TRUE(Holds(html, "</header>\n" + notice + "<nav class=\"contents\">")) << html;
  // The end event has to close the open section itself, as no event for the sections' end came.
  EXPECT_TRUE(Holds(html, "</section>\n" + notice + "</article>\n<p class=\"notice\">"));
  // The key follows the only section in the contents, with no entry for the index that was never
  // reached.
  EXPECT_TRUE(Holds(html, "Removed (1 generation younger)</a>: 2</li>\n<li><a href=\"#r1-key\">"));
  EXPECT_FALSE(Holds(html, "Index of Names"));
}

// Parsed by libxml2 both as XML (every element closed, every reference
// known) and as HTML.
TEST(HtmlTest, ParsesAsXmlAndAsHtml) {
  if (!HaveTool("xmllint")) GTEST_SKIP() << "xmllint is not installed";
  std::vector<ReportEvent> events = HoltEvents();
  // Holds characters that need escaping and CP437 box-drawing bytes, which would not be valid
  // UTF-8 if they were passed through unconverted.
  events.push_back(BatchNoticeEvent{"Line 9 & <10> \xC9\xCD\xBB"});
  for (const ReportEvent& event : LargeFamilyEvents()) events.push_back(event);
  // Brings tooltips, spouse lines, the key and the abandoned notice into the parsed page.
  for (const ReportEvent& event : CousinEvents(true)) events.push_back(event);
  TempDir dir;
  const std::string path = dir.prefix() + "report.html";
  WriteBytes(path, HtmlDocument(events, true));
  int exitCode = 0;
  // Error output is joined to the result, so even a warning that leaves the exit code at 0 fails
  // the test.
  EXPECT_EQ(RunTool("xmllint --noout " + path + " 2>&1", &exitCode), "");
  EXPECT_EQ(exitCode, 0);
  // Here the messages are dropped and the exit code alone decides.
  RunTool("xmllint --html --noout " + path + " 2>/dev/null", &exitCode);
  EXPECT_EQ(exitCode, 0);
}

}  // namespace
}  // namespace kinspan
