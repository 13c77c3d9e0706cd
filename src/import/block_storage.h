#ifndef KINSPAN_IMPORT_BLOCK_STORAGE_H_
#define KINSPAN_IMPORT_BLOCK_STORAGE_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

// The containers a GEDCOM reading keeps its millions of small pieces in.
// Both grow a block at a time and never move what they hold.

namespace kinspan::gedcom {

// A list that grows a block at a time: no element is ever copied to make
// room, and no more than a block is spare.
template <typename T>
class BlockList {
 public:
  void push_back(T value) {
    if (blocks_.empty() || blocks_.back().size() == kBlock) blocks_.emplace_back().reserve(kBlock);
    blocks_.back().push_back(std::move(value));
    ++size_;
  }
  std::size_t size() const { return size_; }
  T& operator[](std::size_t i) { return blocks_[i / kBlock][i % kBlock]; }
  const T& operator[](std::size_t i) const { return blocks_[i / kBlock][i % kBlock]; }
  template <typename Visit>
  void ForEach(Visit visit) {
    for (std::vector<T>& block : blocks_) {
      for (T& value : block) visit(value);
    }
  }
  // Hands every element on in order, letting each block go once it is
  // done; the list is empty after.
  template <typename Take>
  void Drain(Take take) {
    for (std::vector<T>& block : blocks_) {
      for (T& value : block) take(std::move(value));
      block = std::vector<T>();
    }
    blocks_.clear();
    size_ = 0;
  }

 private:
  static constexpr std::size_t kBlock = 1024;
  std::vector<std::vector<T>> blocks_;
  std::size_t size_ = 0;
};

// Texts kept in blocks that never move, each named by a 32-bit offset;
// a text is its length (seven bits a byte, low first) and its bytes.
// Text(offset) is the text that Keep returned `offset` for; an arena
// holds at most 4 GiB.
class TextArena {
 public:
  std::uint32_t Keep(std::string_view text) {
    char length[10];
    std::size_t used = 0;
    for (std::size_t n = text.size();; n >>= 7) {
      length[used++] = static_cast<char>((n & 0x7F) | (n >= 0x80 ? 0x80 : 0));
      if (n < 0x80) break;
    }
    const std::size_t need = used + text.size();
    if (blocks_.empty() || used_ + need > kBlock) {
      // A text larger than a block takes the numbers of as many blocks.
      const std::size_t spans = std::max<std::size_t>(1, (need + kBlock - 1) / kBlock);
      current_ = blocks_.size();
      blocks_.push_back(std::make_unique<char[]>(spans * kBlock));
      blocks_.resize(current_ + spans);
      used_ = 0;
    }
    char* at = blocks_[current_].get() + used_;
    std::copy(length, length + used, at);
    std::copy(text.begin(), text.end(), at + used);
    const auto offset = static_cast<std::uint32_t>(current_ * kBlock + used_);
    used_ += need;
    return offset;
  }

  std::string_view Text(std::uint32_t offset) const {
    const char* at = blocks_[offset / kBlock].get() + offset % kBlock;
    std::size_t length = 0;
    for (int shift = 0;; shift += 7) {
      const auto byte = static_cast<unsigned char>(*at++);
      length |= static_cast<std::size_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) break;
    }
    return {at, length};
  }

 private:
  static constexpr std::size_t kBlock = 1 << 16;
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t current_ = 0;  // the block being filled
  std::size_t used_ = 0;     // its bytes taken
};

}  // namespace kinspan::gedcom

#endif  // KINSPAN_IMPORT_BLOCK_STORAGE_H_
