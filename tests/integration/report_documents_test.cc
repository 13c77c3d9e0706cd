// The HTML page and the PDF of a real report, the sample family's RIN 122,
// read back by the tools a reader's programs use: libxml2's HTML parser
// and poppler's text extraction.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "database/record_count.h"
#include "host/clock.h"
#include "text/cp437.h"
#include "host/memory_console.h"
#include "host/memory_file_system.h"
#include "host/printer.h"
#include "import/import_job.h"
#include "output/printer_sink.h"
#include "output/report_format.h"
#include "output/test_tools.h"
#include "report/kin.h"
#include "tests/support/database_form.h"
#include "tests/support/host_files.h"
#include "tests/support/temp_dir.h"

namespace kinspan {
namespace {

const std::string kDir = "C:\\DB\\";

// The small letters for the accented capitals that the new formats give a
// surname, so that those lines compare with the printer's a-to-z ones.
std::string Folded(std::string text) {
  const std::pair<const char*, const char*> pairs[] = {
      {"\xC3\x9C", "\xC3\xBC"}, {"\xC3\x89", "\xC3\xA9"}, {"\xC3\x84", "\xC3\xA4"},
      {"\xC3\x96", "\xC3\xB6"}, {"\xC3\x85", "\xC3\xA5"}, {"\xC3\x86", "\xC3\xA6"},
      {"\xC3\x91", "\xC3\xB1"}, {"\xC3\x87", "\xC3\xA7"}};
  for (const auto& [capital, small] : pairs) {
    for (std::size_t at; (at = text.find(capital)) != std::string::npos;) {
      text.replace(at, 2, small);
    }
  }
  return text;
}

// A section title without the side the newer formats add to it.
std::string WithoutSide(std::string line) {
  for (const char* side : {" generation older)", " generations older)", " generation younger)",
                           " generations younger)"}) {
    if (!line.ends_with(side)) continue;
    const std::size_t open = line.rfind(" (");
    if (open != std::string::npos) line.erase(open);
  }
  return line;
}

// The codes an index line shows: its own after the last " - ", then those
// of " (also a, b)".
std::vector<std::string> CodesOfIndexLine(std::string line) {
  std::vector<std::string> codes;
  if (const std::size_t also = line.find(" (also "); also != std::string::npos) {
    std::string rest = line.substr(also + 7);
    line.erase(also);
    if (!rest.empty() && rest.back() == ')') rest.pop_back();
    for (std::size_t comma; (comma = rest.find(", ")) != std::string::npos;) {
      codes.push_back(rest.substr(0, comma));
      rest.erase(0, comma + 2);
    }
    codes.push_back(rest);
  }
  const std::size_t dash = line.rfind(" - ");
  if (dash != std::string::npos) codes.insert(codes.begin(), line.substr(dash + 3));
  return codes;
}

// The titles of the PDF's outline: literal strings, or UTF-16 in hex
// (cairo's form for one with parentheses), read for their ASCII. The
// document's own title is not one.
std::vector<std::string> OutlineTitles(const std::string& pdf) {
  std::vector<std::string> titles;
  const std::string lead = "<< /Title ";
  for (std::size_t at = pdf.find(lead); at != std::string::npos; at = pdf.find(lead, at)) {
    at += lead.size();
    std::string title;
    if (pdf[at] == '(') {
      title = pdf.substr(at + 1, pdf.find(')', at) - at - 1);
    } else {
      const std::string hex = pdf.substr(at + 5, pdf.find('>', at) - at - 5);  // after <FEFF
      for (std::size_t i = 0; i + 4 <= hex.size(); i += 4) {
        title += static_cast<char>(std::stoi(hex.substr(i, 4), nullptr, 16));
      }
    }
    titles.push_back(title);
  }
  return titles;
}

// The RIN of a relative's line ("   181.  Amos ..."), or "".
std::string RinOf(const std::string& line) {
  const std::size_t digits = line.find_first_not_of(' ');
  if (digits == std::string::npos) return "";
  const std::size_t end = line.find_first_not_of("0123456789", digits);
  if (end == digits || end == std::string::npos || line.compare(end, 3, ".  ") != 0) return "";
  return line.substr(digits, end - digits);
}

// Every value that follows `lead` up to the next quote.
std::vector<std::string> Quoted(const std::string& html, const std::string& lead) {
  std::vector<std::string> values;
  for (std::size_t at = html.find(lead); at != std::string::npos; at = html.find(lead, at)) {
    at += lead.size();
    values.push_back(html.substr(at, html.find('"', at) - at));
  }
  return values;
}

class ReportDocumentsTest : public ::testing::Test {
 protected:
  ReportDocumentsTest() {
    files.Put("C:\\IN\\FAMILY.GED", ReadHostFile(KINSPAN_SAMPLE_GEDCOM));
    ImportReport imported = ImportGedcomFile(files, "C:\\IN\\FAMILY.GED", "C:\\DB", {});
    EXPECT_TRUE(imported.status.ok()) << imported.status.message();
    settings.databaseDir = kDir;
    settings.individualCount = ReadRecordCount(files, kDir, "INDIV2.DAT").value_or(0);
    settings.marriageCount = ReadRecordCount(files, kDir, "MARR2.DAT").value_or(0);
  }

  // The report of RIN 122 to `printer`, or to the report file `path` in
  // the format its name asks for; the file's bytes.
  std::string Report(OutputDestination destination, const std::string& path, Printer& printer) {
    settings.destination = destination;
    MemoryConsole console;
    ReportFileSink file(files, path, ReportFormatOfName(path, false), {settings.page});
    PrinterSink printed(printer, settings.page);
    ReportSink* output = &printed;
    if (destination == OutputDestination::File) output = &file;
    const auto form = FormOf(files, kDir);
    ReportTargets targets{console, *form, clock, output};
    EXPECT_EQ(RunRelativesReport(targets, 122, settings, workspace).outcome,
              ReportOutcome::Written);
    EXPECT_TRUE(output->Close().ok());
    return destination == OutputDestination::File ? files.Get(path) : "";
  }
  std::string Report(const std::string& path) {
    MemoryPrinter none;
    return Report(OutputDestination::File, path, none);
  }

  MemoryFileSystem files;
  FixedClock clock{CalendarDate{2, 11, 2024}};
  OutputSettings settings;
  ReportWorkspace workspace;
  TempDir dir;
};

// Every RIN of the text report has its line's anchor, every index link
// leads to an anchor, and libxml2 reads the page as HTML.
TEST_F(ReportDocumentsTest, TheHtmlPageHoldsEveryRinAndEveryLinkResolves) {
  if (!HaveTool("xmllint")) GTEST_SKIP() << "xmllint is not installed";
  const std::string text = Report("C:\\DB\\R122.TXT");
  const std::string html = Report("C:\\DB\\R122.HTM");

  std::set<std::string> rins;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (std::string rin = RinOf(line); !rin.empty()) rins.insert(rin);
  }
  ASSERT_GT(rins.size(), 100u);

  const std::vector<std::string> idList = Quoted(html, "id=\"");
  const std::set<std::string> ids(idList.begin(), idList.end());
  for (const std::string& rin : rins) EXPECT_TRUE(ids.count("rin-" + rin)) << rin;
  EXPECT_TRUE(ids.count("rin-122"));  // the title, for the starting individual's entry

  const std::vector<std::string> links = Quoted(html, "href=\"#");
  for (const std::string& link : links) EXPECT_TRUE(ids.count(link)) << link;
  // One index entry for each, and Rufus's; the other links are the
  // contents'.
  const auto entries = std::count_if(links.begin(), links.end(),
                                     [](const std::string& link) { return link.starts_with("rin-"); });
  EXPECT_EQ(static_cast<std::size_t>(entries), rins.size() + 1);

  const std::string path = dir.prefix() + "R122.HTM";
  WriteBytes(path, html);
  int exitCode = 0;
  const std::string said = RunTool("xmllint --html --noout " + path + " 2>&1", &exitCode);
  EXPECT_EQ(exitCode, 0) << said;
}

// Every code the index shows is in the key, with its words, and the two
// sections of first cousins once removed say which is which: in the HTML
// page, the text the PDF holds and the UTF-8 text with the key asked for.
TEST_F(ReportDocumentsTest, TheKeyExplainsEveryCodeTheReportShows) {
  if (!HaveTool("pdftotext")) GTEST_SKIP() << "poppler is not installed";
  const std::string path = dir.prefix() + "R122.PDF";
  WriteBytes(path, Report("C:\\DB\\R122.PDF"));
  std::vector<std::string> pdf;
  for (const std::vector<std::string>& page : PdfPages(path)) {
    for (const std::string& line : page) {
      if (!line.starts_with("Page ")) pdf.push_back(line);
    }
  }
  const std::string html = Report("C:\\DB\\R122.HTM");
  // The HTML's lines, its tags gone, one element a line.
  std::vector<std::string> page;
  std::istringstream in(html);
  for (std::string line; std::getline(in, line);) {
    std::string text;
    bool tag = false;
    for (char c : line) {
      if (c == '<') tag = true;
      if (!tag) text += c;
      if (c == '>') tag = false;
    }
    page.push_back(Normal(text));
  }
  for (const std::vector<std::string>* lines : {&pdf, &page}) {
    const auto index = std::find(lines->begin(), lines->end(), "Index of Names");
    const auto key = std::find(index, lines->end(), "Relationship codes");
    ASSERT_NE(key, lines->end());
    std::set<std::string> used;
    for (auto line = index + 1; line != key; ++line) {
      for (const std::string& code : CodesOfIndexLine(*line)) used.insert(code);
    }
    std::map<std::string, std::string> words;
    for (auto line = key + 1; line != lines->end(); ++line) {
      if (line->empty()) continue;
      const std::size_t dash = line->find(" - ");
      if (dash == std::string::npos) break;
      words[line->substr(0, dash)] = line->substr(dash + 3);
    }
    EXPECT_GE(used.size(), 40u);
    for (const std::string& code : used) {
      EXPECT_FALSE(words[code].empty()) << code;
    }
    EXPECT_EQ(words["2c2r"], "second cousin twice removed");
    EXPECT_EQ(words["4ggc"], "2nd great-grandchild");
    for (const char* side : {"First Cousins Once Removed (1 generation older)",
                             "First Cousins Once Removed (1 generation younger)"}) {
      EXPECT_EQ(std::count(lines->begin(), key, side), 1) << side;
    }
  }
  // The HTML's contents link to every section, the PDF's outline has a
  // bookmark for each.
  const std::vector<std::string> sections = Quoted(html, "<section id=\"");
  const std::vector<std::string> links = Quoted(html, "<li><a href=\"#");
  for (const std::string& section : sections) {
    EXPECT_NE(std::find(links.begin(), links.end(), section), links.end()) << section;
  }
  const std::vector<std::string> titles = OutlineTitles(files.Get("C:\\DB\\R122.PDF"));
  const std::vector<std::string> expected = {"Relatives of Rufus ASHCOMBE Rev.", "Children: 4",
                                             "First Cousins Once Removed (1 generation younger): 5",
                                             "First Cousins Once Removed (1 generation older): 6",
                                             "Index of Names: 220", "Relationship codes: 42"};
  for (const std::string& title : expected) {
    EXPECT_NE(std::find(titles.begin(), titles.end(), title), titles.end()) << title;
  }
  EXPECT_EQ(titles.size(), sections.size() + 3);  // the report, the index and the key
}

// The PDF's pages are the printer's: page by page the same non-blank
// lines (the PDF adds its page number in the bottom margin), and as many
// pages, with the printer settings as the user set them. The capitals of
// accented surname letters are the one difference, and are folded.
TEST_F(ReportDocumentsTest, ThePdfHoldsThePrintersLinesPageByPage) {
  if (!HaveTool("pdftotext") || !HaveTool("pdfinfo")) GTEST_SKIP() << "poppler is not installed";
  settings.page.leftMargin = 4;
  settings.page.compressed = -1;
  MemoryPrinter printer;
  Report(OutputDestination::Printer, "", printer);
  ASSERT_EQ(printer.jobs().size(), 1u);
  std::vector<std::vector<std::string>> printed(1);
  std::istringstream job(printer.jobs()[0]);
  for (std::string line; std::getline(job, line, '\n');) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The compressed-print codes are no text.
    std::erase_if(line, [](char c) { return c == '\x0F' || c == '\x12'; });
    auto add = [&](const std::string& bytes) {
      if (std::string shown = Normal(Cp437ToUtf8(bytes)); !shown.empty()) {
        printed.back().push_back(shown);
      }
    };
    for (std::size_t feed; (feed = line.find('\f')) != std::string::npos;) {
      add(line.substr(0, feed));
      printed.emplace_back();
      line.erase(0, feed + 1);
    }
    add(line);
  }
  if (printed.back().empty()) printed.pop_back();  // the line end after the last form feed
  ASSERT_GT(printed.size(), 2u);

  const std::string path = dir.prefix() + "R122.PDF";
  WriteBytes(path, Report("C:\\DB\\R122.PDF"));
  std::vector<std::vector<std::string>> pages = PdfPages(path);
  for (std::vector<std::string>& page : pages) {
    for (std::string& line : page) line = WithoutSide(Folded(line));
  }
  // The PDF adds the key to the codes after the index.
  ASSERT_FALSE(pages.empty());
  std::vector<std::string>& last = pages.back();
  const auto key = std::find(last.begin(), last.end(), "Relationship codes");
  ASSERT_NE(key, last.end());
  last.erase(key, std::find_if(key, last.end(), [](const std::string& line) {
               return line.starts_with("Page ");
             }));
  ASSERT_EQ(pages.size(), printed.size());
  for (std::size_t n = 0; n < pages.size(); ++n) {
    std::vector<std::string> page = pages[n];
    // The page number stands in the middle of the bottom margin, unless a
    // line is printed there (headings and summaries never turn a page).
    const std::string number =
        "Page " + std::to_string(n + 1) + " of " + std::to_string(pages.size());
    if (auto at = std::find(page.begin(), page.end(), number); at != page.end()) page.erase(at);
    std::vector<std::string> expected;
    for (const std::string& line : printed[n]) expected.push_back(Folded(line));
    EXPECT_EQ(page, expected) << "page " << n + 1;
  }

  const std::string count = PdfInfo(path, "Pages");
  EXPECT_EQ(count, std::to_string(printed.size()));
}

}  // namespace
}  // namespace kinspan
