#include "input_decoder.h"

#include <algorithm>

#include "cp437.h"
#include "terminal.h"

namespace {

constexpr char kEscByte = '\x1b';
// A sequence longer than this is no key of any terminal: it is dropped.
constexpr size_t kLongestSequence = 32;
// A sequence already begun (ESC and at least one more byte) may wait a little longer than a
// lone ESC for its remaining bytes, which a slow link can deliver late.
constexpr double kSequenceDelay = 0.1;
// A paste whose end marker never comes ends after this much silence.
constexpr double kPasteSilence = 1.0;
const std::string kPasteEnd = "\x1b[201~";
// More of a paste than this is no field's text: the rest is dropped.
constexpr size_t kLongestPaste = 4096;

// The parameters of a sequence: its numbers, as written between ';' (sub-parameters after ':'
// are ignored); missing numbers are 0.
std::vector<int> Numbers(std::string_view parameters) {
  std::vector<int> out(1, 0);
  bool sub = false;
  for (char c : parameters) {
    if (c == ';') {
      out.push_back(0);
      sub = false;
    } else if (c == ':') {
      sub = true;
    } else if (c >= '0' && c <= '9' && !sub) {
      out.back() = std::min(out.back() * 10 + (c - '0'), 100000);
    }
  }
  return out;
}

// A modifier parameter (1 + shift, alt, ctrl bits) other than "none".
bool Modified(const std::vector<int>& numbers, size_t at) {
  return numbers.size() > at && numbers[at] > 1;
}

// The final bytes both the CSI and the SS3 forms use: arrows (also rxvt's lower-case ones),
// Home, End and F1..F4; a function key with a modifier is nothing. "" for any other byte.
std::string CursorOrFunctionKey(char final, bool modifiedFunctionKey) {
  switch (final) {
    case 'A':
    case 'a':
      return keys::kUp;
    case 'B':
    case 'b':
      return keys::kDown;
    case 'C':
    case 'c':
      return keys::kRight;
    case 'D':
    case 'd':
      return keys::kLeft;
    case 'H':
      return keys::kHome;
    case 'F':
      return keys::kEnd;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return modifiedFunctionKey ? "" : keys::F(final - 'P' + 1);
    default:
      return "";
  }
}

// The editing keys of the "ESC [ n ~" forms (vt220, xterm, rxvt, PuTTY, the Linux console).
std::string EditingKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return keys::kHome;
    case 2:
      return keys::kIns;
    case 3:
      return keys::kDel;
    case 4:
    case 8:
      return keys::kEnd;
    case 5:
      return keys::kPgUp;
    case 6:
      return keys::kPgDn;
    default:
      return "";
  }
}

// Arrows, Home, End, PgUp, PgDn, Ins, Del and Shift-TAB: the extended keys but F1..F10.
bool IsCursorOrEditingKey(const std::string& key) {
  if (key.size() != 2 || key[0] != '\0') return false;
  for (int n = 1; n <= 10; ++n)
    if (key == keys::F(n)) return false;
  return true;
}

// F1..F10 of the "ESC [ n ~" forms.
std::string FunctionKey(int n) {
  if (n >= 11 && n <= 15) return keys::F(n - 10);
  if (n >= 17 && n <= 21) return keys::F(n - 11);
  return "";
}

}  // namespace

InputDecoder::InputDecoder(bool utf8, double escapeDelaySeconds)
    : utf8_(utf8), escapeDelay_(escapeDelaySeconds) {}

void InputDecoder::Define(std::string bytes, std::string key) {
  if (bytes.empty() || key.empty()) return;
  Match built = Parse(bytes);
  if (built.outcome == Outcome::kKey && built.length == bytes.size()) return;
  defined_.emplace_back(std::move(bytes), std::move(key));
}

void InputDecoder::Feed(std::string_view bytes, double now) {
  Expire(now);
  if (pending_.empty()) pendingSince_ = now;
  pending_.append(bytes);
  Drain(now, false);
}

void InputDecoder::Expire(double now) {
  double wait = TimeToExpiry(now);
  if (wait != 0) return;
  if (inPaste_) {
    // What waits is at most the start of an end marker that never came.
    pending_.clear();
    EndPaste();
    return;
  }
  Drain(now, true);
}

double InputDecoder::TimeToExpiry(double now) const {
  if (pending_.empty() && !inPaste_) return -1;
  double limit = inPaste_ ? kPasteSilence : Delay();
  return std::max(0.0, pendingSince_ + limit - now);
}

double InputDecoder::Delay() const {
  return pending_.size() == 1 ? escapeDelay_ : std::max(escapeDelay_, kSequenceDelay);
}

std::string InputDecoder::TakeKey() {
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void InputDecoder::Discard() {
  keys_.clear();
  pending_.clear();
  inPaste_ = false;
  pasted_.clear();
}

bool InputDecoder::DrainPaste() {
  size_t end = pending_.find(kPasteEnd);
  size_t text = end;
  if (end == std::string::npos) {
    // The bytes that could begin the end marker wait for the rest of it.
    size_t keep = std::min(pending_.size(), kPasteEnd.size() - 1);
    while (keep > 0 && pending_.compare(pending_.size() - keep, keep, kPasteEnd, 0, keep) != 0)
      --keep;
    text = pending_.size() - keep;
  }
  // Only printable ASCII is pasted: control bytes, line ends and other characters are dropped.
  for (size_t i = 0; i < text && pasted_.size() < kLongestPaste; ++i) {
    auto c = static_cast<unsigned char>(pending_[i]);
    if (c >= 32 && c < 127) pasted_ += char(c);
  }
  if (end == std::string::npos) {
    pending_.erase(0, text);
    return false;
  }
  pending_.erase(0, end + kPasteEnd.size());
  EndPaste();
  return true;
}

void InputDecoder::EndPaste() {
  inPaste_ = false;
  if (!pasted_.empty()) keys_.push_back(keys::Pasted(pasted_));
  pasted_.clear();
}

void InputDecoder::Drain(double now, bool expired) {
  while (!pending_.empty() || inPaste_) {
    if (inPaste_) {
      pendingSince_ = now;
      if (!DrainPaste()) return;
      continue;
    }
    Match m = Parse(pending_);
    if (m.outcome == Outcome::kMore) {
      if (!expired) return;
      // Nothing followed in time: a lone ESC is the ESC key, anything longer a sequence cut
      // short, which means nothing.
      if (pending_.size() == 1 && pending_[0] == kEscByte) keys_.push_back(keys::kEsc);
      pending_.clear();
      return;
    }
    if (m.outcome == Outcome::kKey) keys_.push_back(std::move(m.key));
    // A paste is not typing: its text comes as one key at its end marker.
    if (m.outcome == Outcome::kPasteStart) inPaste_ = true;
    pending_.erase(0, m.length);
    pendingSince_ = now;
  }
}

InputDecoder::Match InputDecoder::Parse(std::string_view b) const {
  Match defined = ParseDefined(b);
  if (defined.outcome != Outcome::kNothing) return defined;
  if (b[0] != kEscByte) return ParseCharacter(b);
  if (b.size() == 1) return {Outcome::kMore};
  switch (b[1]) {
    case '[':
      return ParseCsi(b);
    case 'O':
      return ParseSs3(b);
    default:
      break;
  }
  // Alt with a key: ESC and the key's own bytes. A cursor or editing key is the plain key, as
  // in the modifier forms of other terminals; anything else is swallowed whole.
  Match rest = b[1] == kEscByte || static_cast<unsigned char>(b[1]) >= 0x80
                   ? Parse(b.substr(1))
                   : Match{Outcome::kNothing, 1};
  if (rest.outcome == Outcome::kMore) return rest;
  if (rest.outcome == Outcome::kKey && IsCursorOrEditingKey(rest.key))
    return {Outcome::kKey, 1 + rest.length, rest.key};
  return {rest.outcome == Outcome::kPasteStart ? rest.outcome : Outcome::kNothing, 1 + rest.length};
}

InputDecoder::Match InputDecoder::ParseDefined(std::string_view b) const {
  bool longer = false;
  for (const auto& [bytes, key] : defined_) {
    if (b.substr(0, bytes.size()) == bytes) return {Outcome::kKey, bytes.size(), key};
    if (std::string_view(bytes).substr(0, b.size()) == b) longer = true;
  }
  // A lone ESC begins every sequence; the families below decide about it.
  if (longer && b.size() > 1) return {Outcome::kMore};
  return {Outcome::kNothing};
}

InputDecoder::Match InputDecoder::ParseCharacter(std::string_view b) const {
  auto first = static_cast<unsigned char>(b[0]);
  if (first == 0) return {Outcome::kNothing, 1};
  if (first == 8 || first == 127) return {Outcome::kKey, 1, keys::kBackspace};
  if (first == '\r' || first == '\n') return {Outcome::kKey, 1, keys::kEnter};
  if (first < 0x80) return {Outcome::kKey, 1, std::string(1, char(first))};
  char32_t point = first;
  size_t length = 1;
  if (utf8_) {
    int more = first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : -1;
    if (more < 0 || first >= 0xF8) return {Outcome::kNothing, 1};
    point = first & (0x3F >> more);
    for (int i = 1; i <= more; ++i) {
      if (size_t(i) >= b.size()) return {Outcome::kMore};
      auto next = static_cast<unsigned char>(b[size_t(i)]);
      if ((next & 0xC0) != 0x80) return {Outcome::kNothing, size_t(i)};
      point = (point << 6) | (next & 0x3F);
    }
    length = size_t(more) + 1;
  }
  int byte = UnicodeToCp437(point);
  if (byte < 0) return {Outcome::kNothing, length};
  return {Outcome::kKey, length, std::string(1, char(byte))};
}

InputDecoder::Match InputDecoder::ParseCsi(std::string_view b) {
  if (b.size() < 3) return {Outcome::kMore};
  if (b[2] == '[') {  // the Linux console's F1..F5: ESC [ [ A .. E
    if (b.size() < 4) return {Outcome::kMore};
    if (b[3] >= 'A' && b[3] <= 'E') return {Outcome::kKey, 4, keys::F(b[3] - 'A' + 1)};
    return {Outcome::kNothing, 4};
  }
  if (b[2] == 'M') {  // a mouse report: three bytes follow, whatever they are
    if (b.size() < 6) return {Outcome::kMore};
    return {Outcome::kNothing, 6};
  }
  size_t i = 2;
  while (i < b.size() && b[i] >= 0x30 && b[i] <= 0x3F) ++i;
  size_t parametersEnd = i;
  // rxvt ends its shifted editing keys with '$', which is no final byte elsewhere.
  bool rxvtShift = i < b.size() && b[i] == '$' && i > 2;
  if (!rxvtShift)
    while (i < b.size() && b[i] >= 0x20 && b[i] <= 0x2F) ++i;
  if (i >= b.size())
    return i >= kLongestSequence ? Match{Outcome::kNothing, i} : Match{Outcome::kMore};
  char final = b[i];
  size_t length = i + 1;
  if (!rxvtShift && (final < 0x40 || final > 0x7E)) return {Outcome::kNothing, i};  // cut short
  std::string_view parameters = b.substr(2, parametersEnd - 2);
  if (parametersEnd != i && !rxvtShift) return {Outcome::kNothing, length};
  if (!parameters.empty() && (parameters[0] < '0' || parameters[0] > ';'))
    return {Outcome::kNothing, length};  // private forms: mouse, terminal reports
  std::vector<int> n = Numbers(parameters);
  std::string key = CursorOrFunctionKey(final, Modified(n, 1) || n[0] > 1);
  if (!key.empty()) return {Outcome::kKey, length, key};
  switch (final) {
    case 'Z':
      return {Outcome::kKey, length, keys::kShiftTab};
    case '~':
    case '$':
    case '^':
    case '@': {
      key = EditingKey(n[0]);
      if (key.empty() && final == '~' && !Modified(n, 1)) key = FunctionKey(n[0]);
      if (!key.empty()) return {Outcome::kKey, length, key};
      if (final == '~' && n[0] == 200) return {Outcome::kPasteStart, length};
      return {Outcome::kNothing, length};
    }
    default:
      return {Outcome::kNothing, length};
  }
}

InputDecoder::Match InputDecoder::ParseSs3(std::string_view b) {
  size_t i = 2;
  while (i < b.size() && ((b[i] >= '0' && b[i] <= '9') || b[i] == ';')) ++i;
  if (i >= b.size())
    return i >= kLongestSequence ? Match{Outcome::kNothing, i} : Match{Outcome::kMore};
  char final = b[i];
  size_t length = i + 1;
  if (final < 0x40 || final > 0x7E) return {Outcome::kNothing, i};
  std::string key = CursorOrFunctionKey(final, i > 2);
  if (!key.empty()) return {Outcome::kKey, length, key};
  switch (final) {
    case 'M':
      return {Outcome::kKey, length, keys::kEnter};
    case 'I':
      return {Outcome::kKey, length, keys::kTab};
    case 'X':
      return {Outcome::kKey, length, "="};
    default:
      break;
  }
  if (final >= 'j' && final <= 'y') {  // keypad * + , - . / 0..9
    static constexpr char kKeypad[] = "*+,-./0123456789";
    return {Outcome::kKey, length, std::string(1, kKeypad[final - 'j'])};
  }
  return {Outcome::kNothing, length};
}
