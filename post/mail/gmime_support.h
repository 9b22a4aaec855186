// SPDX-License-Identifier: GPL-3.0-or-later
// GMime for the post office: library start-up and ownership of its objects.
#pragma once

#include <gmime/gmime.h>

#include <string_view>

namespace qx::post {

// Initialises GMime once per process; every use of GMime calls it first.
void EnsureGMime();

// Owns one reference of a GObject.
template <typename T>
class GPtr {
 public:
  GPtr() = default;
  explicit GPtr(T* object) : object_(object) {}
  ~GPtr() {
    if (object_ != nullptr) g_object_unref(object_);
  }
  GPtr(GPtr&& other) noexcept : object_(other.object_) {
    other.object_ = nullptr;
  }
  GPtr& operator=(GPtr&& other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  GPtr(const GPtr&) = delete;
  GPtr& operator=(const GPtr&) = delete;

  T* get() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  T* object_ = nullptr;
};

// A GMime memory stream holding a copy of the bytes, positioned at the start.
GPtr<GMimeStream> StreamOver(std::string_view bytes);

// The message in `raw` (one RFC 5322 message), or an empty pointer when GMime
// finds none.
GPtr<GMimeMessage> ParseMessage(std::string_view raw);

}  // namespace qx::post
