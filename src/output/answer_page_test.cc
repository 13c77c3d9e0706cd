/*
 * Runs two answers through the page and compares the markup as one unbroken piece, so order,
 * nesting and closing tags are checked together.
 */
#include "output/answer_page.h"

#include <gtest/gtest.h>

namespace kinspan {
namespace {

TEST(AnswerPageTest, EachAnswerASectionAndEachPathAList) {
  // The byte \x82 and the "e" after it are separate literals because a hex escape would take the
  // "e" as another digit. No empty line follows the second answer, so its section is closed by the
  // end of the input.
  const std::string page = AnswerPage(
      "RIN 7 Kit CARR in the complete report of RIN 6: Half Siblings - hs (half-sister)\r\n"
      "Common ancestor: RIN 5 Hal <ROSE>\r\n"
      "Path:\r\n"
      "     6.  Bess ROSE (1533-1603)\r\n"
      "     5.  Hal <ROSE>\r\n"
      "Also: First Cousins - 1c (first cousin), through RIN 1 and RIN 2:\r\n"
      "     6.  Ren\x82" "e ROSE\r\n"
      "Relatedness: 37.5%\r\n"
      "\r\n"
      "RIN 17 is not related by blood to RIN 6\r\n");
  EXPECT_EQ(page.find("<!DOCTYPE html>"), 0u);
  // Reaches to the closing main tag, which shows that nothing follows the last section.
  EXPECT_NE(page.find("<section>\n<h2>RIN 7 Kit CARR in the complete report of RIN 6: Half "
                      "Siblings - hs (half-sister)</h2>\n<p>Common ancestor: RIN 5 Hal "
                      "&lt;ROSE&gt;</p>\n<p>Path:</p>\n<ol class=\"path\">\n"
                      "<li><span class=\"rin\">6.</span>Bess ROSE (1533-1603)</li>\n"
                      "<li><span class=\"rin\">5.</span>Hal &lt;ROSE&gt;</li>\n</ol>\n"
                      "<p>Also: First Cousins - 1c (first cousin), through RIN 1 and RIN 2:</p>\n"
                      "<ol class=\"path\">\n<li><span class=\"rin\">6.</span>Renée ROSE</li>\n"
                      "</ol>\n<p>Relatedness: 37.5%</p>\n</section>\n"
                      "<section>\n<h2>RIN 17 is not related by blood to RIN 6</h2>\n</section>\n"
                      "</main>"),
            std::string::npos)
      << page;
}

}  // namespace
}  // namespace kinspan
