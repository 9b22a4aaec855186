// SPDX-License-Identifier: GPL-3.0-or-later
// A list of text lines held in one block of characters. A long game's move
// list is hundreds of thousands of lines of two to seven characters; as a
// string each they would cost 32 bytes apiece and most of a long mail's
// start in page faults.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

class LineList {
 public:
  // The lines in order, each as a view into the list: valid until the list
  // changes.
  class const_iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using iterator_concept = std::bidirectional_iterator_tag;
    using value_type = std::string_view;
    using reference = std::string_view;
    using difference_type = std::ptrdiff_t;

    const_iterator() = default;
    std::string_view operator*() const { return (*list_)[index_]; }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++index_;
      return before;
    }
    const_iterator& operator--() {
      --index_;
      return *this;
    }
    const_iterator operator--(int) {
      const_iterator before = *this;
      --index_;
      return before;
    }
    bool operator==(const const_iterator& other) const {
      return index_ == other.index_;
    }

   private:
    friend class LineList;
    const_iterator(const LineList* list, size_t index)
        : list_(list), index_(index) {}
    const LineList* list_ = nullptr;
    size_t index_ = 0;
  };
  using iterator = const_iterator;
  using value_type = std::string_view;

  LineList() = default;
  LineList(std::initializer_list<std::string_view> lines);

  size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  void clear();
  // Room for `lines` lines of `bytes` characters in all. Room that is never
  // filled is never touched, so a generous guess costs only address space.
  void reserve(size_t lines, size_t bytes);
  // std::length_error when the characters would pass 4 GiB.
  void push_back(std::string_view line) {
    if (line.size() > kMaxBytes - text_.size()) ThrowTooLong();
    text_.append(line);
    ends_.push_back(static_cast<uint32_t>(text_.size()));
  }
  // Takes the last line back. Only when not empty().
  void pop_back() {
    ends_.pop_back();
    text_.resize(ends_.empty() ? 0 : ends_.back());
  }

  std::string_view operator[](size_t index) const {
    const size_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(text_).substr(begin, ends_[index] - begin);
  }
  std::string_view back() const { return (*this)[size() - 1]; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

  // A copy of the lines as strings.
  std::vector<std::string> Strings() const;

  bool operator==(const LineList& other) const = default;
  bool operator==(const std::vector<std::string>& lines) const;

 private:
  static constexpr size_t kMaxBytes = UINT32_MAX;
  [[noreturn]] static void ThrowTooLong();

  std::string text_;            // the lines one after another
  std::vector<uint32_t> ends_;  // where each line ends in text_
};

}  // namespace qx
