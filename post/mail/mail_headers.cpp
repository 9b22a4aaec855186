// SPDX-License-Identifier: GPL-3.0-or-later
#include "post/mail/mail_headers.h"

#include "post/mail/gmime_support.h"

namespace qx::post {
namespace {

// Reads the fields of a parsed message into plain strings. Texts pass through one cleaning
// function, which also takes null for a missing field, and addresses come from the first mailbox
// found in their list. GMime keeps its own objects; what is returned is copied.
std::vector<std::string> MessageIds(GMimeMessage* message, const char* header) {
  std::vector<std::string> ids;
  const char* value = g_mime_object_get_header(GMIME_OBJECT(message), header);
  if (value == nullptr) return ids;
  GMimeReferences* references = g_mime_references_parse(nullptr, value);
  if (references == nullptr) return ids;
  const int count = g_mime_references_length(references);
  for (int i = 0; i < count; ++i) {
    std::string id =
        CleanHeaderText(g_mime_references_get_message_id(references, i));
    // An id that is blank after cleaning is left out, so the lists hold no empty entries.
    if (!id.empty()) ids.push_back(std::move(id));
  }
  g_mime_references_free(references);
  return ids;
}

// The first mailbox of a list, looking into groups.
InternetAddressMailbox* FirstMailbox(InternetAddressList* list, int depth = 0) {
  // Groups may nest; depths 0 to 4 are searched, which bounds the recursion on odd input.
  if (list == nullptr || depth > 4) return nullptr;
  const int count = internet_address_list_length(list);
  for (int i = 0; i < count; ++i) {
    InternetAddress* address = internet_address_list_get_address(list, i);
    if (INTERNET_ADDRESS_IS_MAILBOX(address))
      return INTERNET_ADDRESS_MAILBOX(address);
    if (INTERNET_ADDRESS_IS_GROUP(address)) {
      InternetAddressList* members =
          internet_address_group_get_members(INTERNET_ADDRESS_GROUP(address));
      // A group without a mailbox does not end the search; the next address is tried.
      if (InternetAddressMailbox* found = FirstMailbox(members, depth + 1))
        return found;
    }
  }
  return nullptr;
}

}  // namespace

std::string CleanHeaderText(const char* text) {
  if (text == nullptr) return {};
  std::string clean(text);
  for (char& c : clean) {
    // The unsigned cast keeps UTF-8 bytes from 0x80 up, which would be negative in a signed char
    // and turn into blanks.
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  }
  const size_t start = clean.find_first_not_of(' ');
  if (start == std::string::npos) return {};
  // "\tHi\r\n" is " Hi  " by now: start 1, last 2, so 2 characters are kept.
  return clean.substr(start, clean.find_last_not_of(' ') - start + 1);
}

MailHeaders ReadMailHeaders(GMimeMessage* message) {
  MailHeaders headers;
  if (message == nullptr) return headers;
  InternetAddressMailbox* from = FirstMailbox(g_mime_message_get_from(message));
  // Sender: stands in when From: has no mailbox at all.
  if (from == nullptr) from = FirstMailbox(g_mime_message_get_sender(message));
  if (from != nullptr) {
    headers.from_address =
        CleanHeaderText(internet_address_mailbox_get_addr(from));
    headers.from_name =
        CleanHeaderText(internet_address_get_name(INTERNET_ADDRESS(from)));
  }
  if (InternetAddressMailbox* to =
          FirstMailbox(g_mime_message_get_to(message))) {
    headers.to_address = CleanHeaderText(internet_address_mailbox_get_addr(to));
  }
  headers.subject = CleanHeaderText(g_mime_message_get_subject(message));
  headers.message_id = CleanHeaderText(g_mime_message_get_message_id(message));
  headers.in_reply_to = MessageIds(message, "In-Reply-To");
  headers.references = MessageIds(message, "References");
  if (GDateTime* date = g_mime_message_get_date(message)) {
    // Counted in UTC, so the zone written in the mail no longer matters.
    headers.date_s = g_date_time_to_unix(date);
  }
  return headers;
}

}  // namespace qx::post
