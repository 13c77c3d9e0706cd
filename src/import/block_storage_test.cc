#include "import/block_storage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kinspan::gedcom {
namespace {

// Lengths at the edges of the length's bytes (127/128, 16383/16384) and
// of an arena block (65,536 bytes), an empty text, and a text larger than
// two blocks: each kept text reads back whole after all were kept, as
// later ones must not move or overwrite earlier ones.
TEST(TextArenaTest, EveryTextReadsBackAfterLaterOnes) {
  std::vector<std::string> texts;
  for (std::size_t length : {0, 1, 127, 128, 16383, 16384, 65533, 65536, 65537, 3, 140000, 5}) {
    std::string text(length, 'a');
    for (std::size_t i = 0; i < length; ++i)
      text[i] = static_cast<char>('a' + (i * 7 + length) % 26);
    texts.push_back(std::move(text));
  }
  TextArena arena;
  std::vector<std::uint32_t> offsets;
  offsets.reserve(texts.size());
  for (const std::string& text : texts) offsets.push_back(arena.Keep(text));
  for (std::size_t k = 0; k < texts.size(); ++k) {
    EXPECT_EQ(arena.Text(offsets[k]), texts[k]) << "text " << k;
  }
}

TEST(BlockListTest, IndexesAndDrainsInOrderAcrossBlocks) {
  BlockList<std::string> list;
  const std::size_t count = 2500;  // more than two blocks
  for (std::size_t i = 0; i < count; ++i) list.push_back(std::to_string(i));
  ASSERT_EQ(list.size(), count);
  EXPECT_EQ(list[0], "0");
  EXPECT_EQ(list[1023], "1023");
  EXPECT_EQ(list[1024], "1024");
  EXPECT_EQ(list[count - 1], std::to_string(count - 1));

  list.ForEach([](std::string& value) { value += "!"; });
  std::vector<std::string> drained;
  list.Drain([&](std::string&& value) { drained.push_back(std::move(value)); });
  ASSERT_EQ(drained.size(), count);
  for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(drained[i], std::to_string(i) + "!");
  EXPECT_EQ(list.size(), 0U);

  list.push_back("again");  // usable after a drain
  EXPECT_EQ(list.size(), 1U);
  EXPECT_EQ(list[0], "again");
}

}  // namespace
}  // namespace kinspan::gedcom
